#pragma once

#include <cstdint>
#include <random>
#include <set>
#include <string>

#include "app/host/SimSession.h"

namespace Tools {

// A seeded player with no plan: it taps whatever button is up, presses and drags anywhere,
// presses back, moves the clock, turns the network off and on, relaunches and now and then lets
// the bot play a step, so it reaches every screen and popup. After every frame it checks what
// must always hold; equal seeds give equal runs, so a broken rule is replayed by its seed.
class Monkey {
 public:
  struct Figures {
    int64_t frames = 0;
    double gameSeconds = 0;
    int taps = 0;
    int presses = 0;
    int drags = 0;
    int backs = 0;
    int clockMoves = 0;
    int networkFlips = 0;
    int botSteps = 0;
    int relaunches = 0;
    std::set<std::string> screens;
  };

  Monkey(Host::SimSession& session, uint64_t seed);
  // Plays until `minutes` of game time have passed; answers the first broken rule with its frame
  // and seed, empty when every frame kept them all.
  std::string Run(double minutes);
  const Figures& figures() const { return counts; }
  // The figures as the last line of a run says them.
  std::string Summary() const;

 private:
  void Act();
  void Tap();
  void Poke();
  void Frames(int count);
  void AfterFrame();
  std::string Broken();
  double Uniform(double low, double high);
  int Below(int count);

  Host::SimSession& session;
  uint64_t seed;
  std::mt19937_64 random;
  Figures counts;
  bool online = true;
  bool fingerDown = false;
};

}  // namespace Tools
