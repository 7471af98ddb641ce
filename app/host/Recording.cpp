#include "app/host/Recording.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/DeviceClock.h"

namespace Host {

namespace {

// The shortest text that reads back as the same number, so a replayed point is the point recorded.
std::string Exact(double value) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
  return {buffer, end};
}

// Keys are words, except a few with blanks ("LevelBonus 3"): those are written as JSON texts.
std::string KeyText(const std::string& key) {
  const bool word = !key.empty() && key[0] != '"' &&
                    std::none_of(key.begin(), key.end(), [](unsigned char c) { return std::isspace(c); });
  return word ? key : nlohmann::json(key).dump();
}

std::string PointerCommand(Engine::Input::PointerKind kind, Engine::Vector2 screen) {
  using Kind = Engine::Input::PointerKind;
  if (kind == Kind::Up) return "release";
  // Scripts count y from the top.
  const double y = Engine::Screen::height - static_cast<double>(screen.y);
  return std::string(kind == Kind::Down ? "press " : "move ") + Exact(screen.x) + " " + Exact(y);
}

}  // namespace

std::string FormatClock(int64_t epochSeconds) {
  const std::time_t t = static_cast<std::time_t>(epochSeconds);
  std::tm fields{};
  gmtime_r(&t, &fields);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &fields);
  return text;
}

std::unique_ptr<Recording> Recording::Start(const std::filesystem::path& file, uint64_t seed,
                                            std::string& why) {
  std::ofstream out(file, std::ios::trunc);
  if (!out) {
    why = "cannot write the recording '" + file.string() + "'";
    return nullptr;
  }
  std::unique_ptr<Recording> recording(new Recording(std::move(out)));
  // The simulator reads its clock as local time with no offset; the window does the same from now.
  const int64_t local = Engine::DeviceClock::Now() + Engine::DeviceClock::LocalOffset();
  Engine::DeviceClock::SetLocalOffset(0);
  Engine::DeviceClock::SetFixed(local);

  recording->Line("# A play recorded in the makeover window. Replay: makeover-sim --script " +
                  file.filename().string());
  recording->Line("seed " + std::to_string(seed));
  recording->Line("clock " + FormatClock(local));
  recording->Line("settings " + Engine::Settings::All().dump());
  const auto store = Engine::PreferenceStore::Open(Engine::DataFolder::PreferencesFile());
  for (const auto& entry : store->All())
    std::visit(
        [&](const auto& v) {
          recording->Line("pref " + KeyText(entry.key) + " " + nlohmann::json(v).dump());
        },
        entry.value);
  return recording;
}

void Recording::Line(const std::string& text) { out << text << std::endl; }

void Recording::At(double gameTime, const std::string& command) {
  char time[32];
  std::snprintf(time, sizeof time, "%.3f", gameTime);
  Line("at " + std::string(time) + (command.empty() ? "" : " " + command));
}

void Recording::Pointer(double gameTime, Engine::Input::PointerKind kind, Engine::Vector2 screen) {
  At(gameTime, PointerCommand(kind, screen));
}

void Recording::Network(double gameTime, bool on) { At(gameTime, on ? "network on" : "network off"); }

void Recording::Focus(double gameTime, bool on) { At(gameTime, on ? "focus on" : "focus off"); }

void Recording::Back(double gameTime) { At(gameTime, "back"); }

void Recording::Reload(double gameTime) { At(gameTime, "reload"); }

void Recording::Finish(double gameTime) {
  At(gameTime, "");
  Line("state");
}

}  // namespace Host
