#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/DeviceClock.h"
#include "game/data/PlayerDataManager.h"

namespace Tessel::Testing {

class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "makeover-data-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path = pattern;
  }
  ~TemporaryFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
  const std::filesystem::path& Path() const { return path; }

 private:
  std::filesystem::path path;
};

// Log lines of a test, with the log switched off as the game manager leaves it, so only
// lines written with Log::Always are seen unless a test switches it on.
class LogCapture {
 public:
  struct Line {
    Engine::LogLevel level;
    std::string text;
  };
  LogCapture() : wasEnabled(Engine::Log::IsEnabled()) {
    Engine::Log::SetEnabled(false);
    Engine::Log::SetSink([this](Engine::LogLevel level, std::string_view text) {
      lines.push_back({level, std::string(text)});
    });
  }
  ~LogCapture() {
    Engine::Log::SetSink(nullptr);
    Engine::Log::SetEnabled(wasEnabled);
  }
  const std::vector<Line>& Lines() const { return lines; }
  bool Contains(Engine::LogLevel level, std::string_view part) const {
    for (const Line& line : lines)
      if (line.level == level && line.text.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  std::vector<Line> lines;
  bool wasEnabled;
};

// A fresh world with a preference store on a temporary file and the main scene's player data
// store in it; the device clock is put back after each test.
class DataTestWorld : public ::testing::Test {
 protected:
  DataTestWorld() {
    world.preferences = prefs.get();
    data = &Engine::GameObject::Create("PlayerDataManager").AddComponent<PlayerDataManager>();
  }
  ~DataTestWorld() override {
    Engine::DeviceClock::UseSystem();
    Engine::DeviceClock::SetLocalOffset(savedOffset);
  }

  std::filesystem::path PrefsFile() const { return folder.Path() / "prefs.db"; }

  const int64_t savedOffset = Engine::DeviceClock::LocalOffset();
  LogCapture logs;
  TemporaryFolder folder;
  std::unique_ptr<Engine::PreferenceStore> prefs = Engine::PreferenceStore::Open(PrefsFile());
  Engine::World world;
  PlayerDataManager* data = nullptr;
};

}  // namespace Tessel::Testing
