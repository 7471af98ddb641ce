/*
 * Exercises the log's file output: which levels are kept when logging is switched off, how the
 * file is bounded, and what reopening it does. The fixture gives each test process its own folder,
 * points the log file into it and gathers sink output in a string. The log's settings are static
 * and outlast a test, so the fixture puts them back in TearDown.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Log.h"

using namespace Engine;

namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart. The folder is removed
    // first in case an earlier process with the same id left one behind.
    dir = std::filesystem::temp_directory_path() / ("mk-log-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    file = dir / "makeover.log";
    Log::SetSink([this](LogLevel, std::string_view line) { sunk += std::string(line) + "\n"; });
    Log::SetFile(file);
  }
  // The file is closed before its folder is deleted, and the sink is dropped before the string it
  // appends to is destroyed.
  void TearDown() override {
    Log::SetFile({});
    Log::SetSink(nullptr);
    Log::SetEnabled(true);
    std::filesystem::remove_all(dir);
  }
  // Opens the file anew while the log may still have it open, so a test passes only if each line
  // has reached the file by the time the logging call returns.
  static std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  std::filesystem::path dir, file;
  std::string sunk;
};

TEST_F(LogTest, WarningsAndErrorsOutliveTheSwitchInfoDoesNot) {
  Log::SetEnabled(false);  // as the game manager does at start-up
  Log::Warning("the sound 'AudioWin' plays silence");
  Log::Error("the level file names no tool");
  Log::Info("everyday chatter");
  const std::string kept = Read(file);
  EXPECT_NE(kept.find("[warning] the sound 'AudioWin' plays silence"), std::string::npos) << kept;
  EXPECT_NE(kept.find("[error] the level file names no tool"), std::string::npos) << kept;
  EXPECT_EQ(kept.find("everyday chatter"), std::string::npos) << kept;
  // An exact match: the sink gets the bare text without the "[warning]" tag that the file has, and
  // no info line.
  EXPECT_EQ(sunk, "the sound 'AudioWin' plays silence\nthe level file names no tool\n")
      << "standard error (here the sink) has them too";
  Log::SetEnabled(true);
  Log::Info("now it speaks");
  EXPECT_NE(Read(file).find("[info] now it speaks"), std::string::npos);
}

TEST_F(LogTest, TheFileIsBoundedAndKeepsTheNewestLines) {
  const std::string line(1000, 'x');
  for (int i = 0; i < 3000; ++i) Log::Warning(line + std::to_string(i));  // 3 MB written in all
  Log::Warning("the last word");
  // The older lines go to the same path with ".1" appended, here makeover.log.1. The size query
  // below throws if that file does not exist, so the test also requires that a rotation took
  // place.
  const auto rotated = std::filesystem::path(file).concat(".1");
  EXPECT_LE(std::filesystem::file_size(file), Log::kFileLimit);
  EXPECT_LE(std::filesystem::file_size(rotated), Log::kFileLimit);
  EXPECT_NE(Read(file).find("the last word"), std::string::npos);
  EXPECT_NE(Read(rotated).find(line), std::string::npos) << "the older lines are kept once";

  // A single line three times the limit cannot fit even in an empty file, so rotation alone would
  // not keep the bound.
  Log::Warning(std::string(3 * Log::kFileLimit, 'y'));
  EXPECT_LE(std::filesystem::file_size(file), Log::kFileLimit) << "one runaway line does not fill the disk";
}

TEST_F(LogTest, ReopeningAppendsAndAClosedFileGetsNothing) {
  Log::Warning("first run");
  Log::SetFile({});
  Log::Warning("between runs");
  // Opening the same path again has to append; if it truncated, "first run" would be lost.
  Log::SetFile(file);
  Log::Warning("second run");
  const std::string kept = Read(file);
  EXPECT_NE(kept.find("first run"), std::string::npos);
  EXPECT_EQ(kept.find("between runs"), std::string::npos);
  EXPECT_NE(kept.find("second run"), std::string::npos);
}

}  // namespace
