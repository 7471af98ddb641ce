#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/AnswerQueue.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/DrawList.h"

namespace Host {

// Owns one run of the game: the World, the preference store in the data folder, and the
// build's content. Both apps drive it; relaunch ends the run and boots again from scene 0 with
// the same data folder, as a phone does when the app is killed and reopened.
class GameHost {
 public:
  struct Config {
    std::filesystem::path dataDir;
    uint64_t seed = 1;
    // Installs the build into a fresh world (scene table, templates, services).
    std::function<void(Engine::World&)> install;
    // How worker answers reach the game: at frames fixed by the seed, or (the window) on arrival.
    Engine::AnswerQueue::Delivery delivery = Engine::AnswerQueue::Delivery::Scheduled;
  };

  explicit GameHost(Config config);
  ~GameHost();

  // Points the process at `dir` for everything it stores, the log file included. The apps call
  // it before they read their settings; Boot calls it again.
  static void UseDataFolder(const std::filesystem::path& dir);

  void Boot();
  void Relaunch();
  void Shutdown();

  void Step(float seconds);
  // Runs whole frames of the fixed step until `seconds` of frame time have passed.
  void RunFor(double seconds);
  static constexpr float kFrame = 1.0f / 60.0f;

  // Called after every frame the host steps, e.g. by the window to draw and keep real time while
  // a bot plays.
  std::function<void()> afterStep;
  // Called after each worker answer has run, in every boot (the simulator's trace).
  std::function<void(const Engine::AnswerQueue::Delivered&)> onAnswer;
  // Told around each write of the preference store, in every boot (the simulator's trace).
  Engine::PreferenceStore::WriteWatcher onPrefsWrite;

  // Everything the screen shows this frame, scene first, then UI.
  void CollectFrame(Engine::DrawList& out) const;
  // What the screen hides now (closed screens and popups, switched-off sprites) as it would draw,
  // for a renderer to make its pictures ahead; every kPrepareFrames frames is often enough.
  void CollectHidden(Engine::DrawList& out) const;
  static constexpr int kPrepareFrames = 30;

  Engine::World& world() { return *worldPtr; }
  Engine::PreferenceStore& prefs() { return *store; }
  bool running() const { return worldPtr != nullptr; }
  const std::filesystem::path& dataDir() const { return config.dataDir; }

 private:
  Config config;
  std::unique_ptr<Engine::PreferenceStore> store;
  std::unique_ptr<Engine::World> worldPtr;
  std::filesystem::path logFile;  // closed at shutdown, so nothing writes into a removed folder
  uint64_t boots = 0;
};

}  // namespace Host
