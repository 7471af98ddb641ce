/*
 * Covers the platform helpers: which links may be opened, who hears pause and back events, and how
 * settings are read from a file or by number. These helpers keep static state, so the tests reset
 * it around their work and drop any log sink that captures their locals. The link and number tests
 * run through tables in which each row gives the input and the expected answer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppState.h"
#include "engine/platform/InstalledApps.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"

using namespace Engine;

namespace {

// Carries no behaviour; the subscriptions below need a component as their owner.
class Plain : public Component {};

TEST(UrlOpenerTest, OnlyWebAndStoreLinksOpen) {
  // Apart from wrong schemes, the refused rows cover an empty host, a host with a leading hyphen,
  // a user part, whitespace or a newline, and a port above 65535. The accepted ones include a port
  // with path, query and fragment, an IPv6 literal and an IPv4 address.
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {
      {"https://example.com/game", true},
      {"http://example.com", true},
      {"market://details?id=com.studio.game", true},
      {"itms-apps://itunes.apple.com/app/id1", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"https://", false},
      {"https://ok.example/\n; rm -rf ~", false},
      {"", false},
      {"ftp://example.com", false},
      // Only the scheme was checked once: these reached the opener.
      {"http://--help", false},
      {"https:///etc/passwd", false},
      {"https://-x.example/", false},
      {"-https://example.com", false},
      {"https://user@example.com/", false},
      {"https://example.com:99999/", false},
      {"https://exa mple.com/", false},
      {"market://", false},
      {"https://example.com:8080/store?id=1#top", true},
      {"https://[::1]/game", true},
      {"https://192.168.0.1", true},
  };
  // Open is called below on the accepted links too, so headless mode has to be on before the loop.
  UrlOpener::SetHeadless(true);
  for (const auto& c : cases) {
    EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed) << c.url;
    EXPECT_EQ(UrlOpener::Open(c.url), c.allowed) << c.url;
  }
}

TEST(AppStateTest, ListenersOfDestroyedComponentsAreNotCalled) {
  World world;
  // Subscriptions are static, so those of an earlier test are cleared first, and the ones made
  // here, which capture locals, are cleared at the end.
  AppState::Clear();
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  auto& ca = a.AddComponent<Plain>();
  auto& cb = b.AddComponent<Plain>();
  int paused = 0, resumed = 0, backs = 0;
  AppState::SubscribePause(ca, [&](bool p) { p ? ++paused : ++resumed; });
  AppState::SubscribePause(cb, [&](bool p) { p ? ++paused : ++resumed; });
  AppState::SubscribeBack(cb, [&] { ++backs; });
  AppState::SetPaused(true);
  AppState::SetPaused(true);  // no change, no call
  // Both listeners heard the pause, so paused is 2. After the step only the first component is
  // left, so resumed ends at 1 and the back press reaches nobody.
  world.Destroy(&b);
  world.Step(0.016f);
  AppState::SetPaused(false);
  AppState::PressBack();
  EXPECT_EQ(paused, 2);
  EXPECT_EQ(resumed, 1);
  EXPECT_EQ(backs, 0);
  AppState::Clear();
}

TEST(SettingsTest, BadFileKeepsDefaultsAndGoodFileIsRead) {
  const auto dir = std::filesystem::temp_directory_path() / ("mk-settings-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  Settings::Reset();
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // reads it.
  std::ofstream(dir / "bad.json") << "{ not json";
  Settings::Load(dir / "bad.json");
  // The network counts as reachable by default, so this shows that the malformed file changed
  // nothing.
  EXPECT_TRUE(Reachability::IsReachable());
  // The number in the list is no valid name; it must be skipped without losing the entry beside
  // it.
  std::ofstream(dir / "good.json") << R"({"network": false, "installed_apps": ["com.studio.other", 5]})";
  Settings::Load(dir / "good.json");
  EXPECT_FALSE(Reachability::IsReachable());
  EXPECT_TRUE(InstalledApps::IsInstalled("com.studio.other"));
  EXPECT_FALSE(InstalledApps::IsInstalled("com.studio.game"));
  Settings::Load(dir / "missing.json");
  EXPECT_FALSE(Reachability::IsReachable()) << "a missing file changes nothing";
  Settings::Reset();
  std::filesystem::remove_all(dir);
}

TEST(SettingsTest, NumbersOutsideTheirRangeAnswerTheFallbackAloud) {
  std::vector<std::string> warnings;
  Log::SetSink([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  Settings::Reset();
  // The range is 0 to 60 with both ends included, and the fallback is 7. A number outside it
  // answers 7 with a warning, while a value of another type or an absent one answers 7 silently.
  struct Case {
    const char* name;
    nlohmann::json value;
    double read;
    bool warned;
  } cases[] = {
      {"in range", 2.5, 2.5, false},      {"at the low end", 0, 0, false}, {"at the high end", 60, 60, false},
      {"negative", -1, 7, true},          {"huge", 1e300, 7, true},        {"past the end", 60.5, 7, true},
      {"not a number", "soon", 7, false}, {"missing", nullptr, 7, false},
  };
  for (const Case& c : cases) {
    warnings.clear();
    // A null value marks the row where the setting is absent: everything is reset and nothing is
    // set.
    if (c.value.is_null())
      Settings::Reset();
    else
      Settings::Set("delay", c.value);
    EXPECT_EQ(Settings::GetNumber("delay", 7, 0, 60), c.read) << c.name;
    EXPECT_EQ(!warnings.empty(), c.warned) << c.name;
  }
  // NaN compares false with both bounds, so a check that only asks whether the value is below or
  // above the range would let it through.
  Settings::Set("delay", std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(Settings::GetNumber("delay", 7, 0, 60), 7) << "not a number at all";
  ASSERT_FALSE(warnings.empty());
  EXPECT_NE(warnings.back().find("settings: 'delay' is nan, outside 0 to 60; 7 is used"), std::string::npos)
      << warnings.back();
  // The sink captures a local vector by reference and must be gone before the test returns.
  Log::SetSink(nullptr);
  Settings::Reset();
}

}  // namespace
