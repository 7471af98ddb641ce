#pragma once

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Where one frame's time goes, part by part: scopes on the recording thread add their own time
// (less what scopes inside them took) under a label such as "update" or "raster hair_messy", and
// whoever measures frames takes the parts after each one. Off unless switched on, so the game
// pays one flag test per scope; other threads never record.
class FrameProfile {
 public:
  struct Part {
    std::string label;
    double ms = 0;
  };

  // Records on the calling thread from now on (or stops, and drops what was recorded).
  static void SetEnabled(bool on);
  static bool IsEnabled();
  // The parts recorded since the last call, largest first; the same label is added up.
  static std::vector<Part> TakeParts();

  class Scope {
   public:
    explicit Scope(std::string_view label) : Scope(label, {}) {}
    // Labelled "kind name", e.g. "raster" and the picture's name.
    Scope(std::string_view kind, std::string_view name);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    bool active = false;
    std::chrono::steady_clock::time_point start;
    double innerMs = 0;  // what scopes inside this one took
    Scope* outer = nullptr;
    std::string label;
  };
};

}  // namespace Engine
