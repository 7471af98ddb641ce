#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "content/ui/MoreGamePanelBuilder.h"
#include "content/ui/UiBuild.h"
#include "engine/backends/ffmpeg/FfmpegVideoDecoder.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/time/Time.h"
#include "game/services/AppPromotion.h"
#include "game/services/CreativeCache.h"
#include "game/services/MoreGamePanel.h"
#include "game/services/PromotionServer.h"
#include "tests/sdk/SdkTestWorld.h"
#include "tools/promo-server/PromoServer.h"

namespace Tessel {
namespace {

namespace fs = std::filesystem;
using PromoTools::PromoServer;

const std::string kCandy = "Candy Drop", kPet = "Pet Salon", kGarden = "Sky Garden", kNail = "Nail Studio";

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A game run against a promotion server started on a free port over a copy of the sample data,
// so a test can change what it serves.
class PromotionTest : public SdkTesting::SdkWorld {
 protected:
  void SetUp() override {
    SdkWorld::SetUp();
    root = dir / "server";
    fs::copy(PromoServer::SampleRoot(), root, fs::copy_options::recursive);
    server = std::make_unique<PromoServer>(PromoServer::Options{0, root});
    std::string error;
    ASSERT_TRUE(server->Start(error)) << error;
    Engine::Settings::Set(PromotionServer::urlSetting, server->BaseUrl());
    Engine::Reachability::SetReachable(true);
    Engine::UrlOpener::SetHeadless(true);
    prefs = Engine::PreferenceStore::Open(dir / "prefs.sqlite");
    Boot();
  }

  void TearDown() override {
    world.reset();
    server.reset();
    Engine::Reachability::SetReachable(true);
    SdkWorld::TearDown();
  }

  void Boot() {
    world->preferences = prefs.get();
    Engine::VideoDecoder::Install(*world, std::make_shared<Engine::FfmpegVideoDecoder>());
  }
  void RelaunchGame() {
    Relaunch();
    Boot();
  }

  MoreGamePanel& MakePanel(int tiles) {
    Engine::World::BuildScope scope(*world);
    Engine::GameObject& canvas = Content::UiBuild::MakeCanvas("Screen", nullptr, 0).gameObject();
    return Content::MoreGamePanelBuilder::Build(canvas, TypeMoreGamePanel::SceneMainHome, tiles, {180, 290},
                                                Content::kTop, {0, -420});
  }

  static void Install(const std::vector<std::string>& packages) {
    Engine::Settings::Set("installed_apps", nlohmann::json(packages));
  }

  // "name/creative/source" of every tile on show.
  static std::set<std::string> Shown(const MoreGamePanel& panel) {
    std::set<std::string> out;
    for (const auto& tile : panel.listGames) {
      if (!tile->gameObject().activeInHierarchy() || tile->nowState != AppInfoItem::State::Playing) continue;
      const char* source = tile->source == AppInfoItem::Source::Server  ? "server"
                           : tile->source == AppInfoItem::Source::Cache ? "cache"
                                                                        : "default";
      out.insert(tile->config->Name + "/" + ToString(tile->config->Type) + "/" + source);
    }
    return out;
  }

  bool WaitShown(const MoreGamePanel& panel, size_t count) {
    return WaitFor([&] { return Shown(panel).size() >= count; });
  }

  // Every creative of the sample on disk, so the next run can use the cache.
  bool WaitAllCached() {
    return WaitFor([&] {
      for (const char* package : {"com.lumora.candy.drop", "com.lumora.sky.garden", "com.lumora.nail.studio",
                                  "com.lumora.pet.salon"})
        if (prefs->GetInt(CreativeCache::VersionKey(package), 0) == 0) return false;
      return true;
    });
  }

  int CreativeHits(const std::string& file) const { return server->Hits("/creatives/" + file); }

  AppInfoItem* TileOf(const MoreGamePanel& panel, const std::string& name) {
    for (const auto& tile : panel.listGames)
      if (tile->config && tile->config->Name == name) return tile.Get();
    return nullptr;
  }

  fs::path root;
  std::unique_ptr<PromoServer> server;
  std::unique_ptr<Engine::PreferenceStore> prefs;
};

TEST_F(PromotionTest, ServedTilesLeaveOutTheInstalledGameAndTheVideoPlays) {
  Install({"com.lumora.candy.drop"});
  MoreGamePanel& panel = MakePanel(3);
  ASSERT_TRUE(WaitShown(panel, 3));
  EXPECT_EQ(Shown(panel), (std::set<std::string>{"Pet Salon/Video/server", "Sky Garden/Image/server",
                                                 "Nail Studio/Image/server"}));
  EXPECT_NE(prefs->GetString(MoreGamePanel::cacheKey).find("com.lumora.pet.salon"), std::string::npos)
      << "the document is kept for an offline start";

  // The video tile shows the player's frames, and they move on with time.
  AppInfoItem* pet = TileOf(panel, kPet);
  ASSERT_TRUE(pet && pet->Icon->sprite && pet->Icon->sprite->pixels);
  EXPECT_EQ(pet->Icon->sprite->size, (Engine::Vector2{320, 240}));
  const uint64_t shownVersion = pet->Icon->sprite->pixelsVersion;
  Run(1.0);
  EXPECT_GT(pet->Icon->sprite->pixelsVersion, shownVersion + 10) << "about 15 frames a second";

  ASSERT_TRUE(WaitFor([&] { return prefs->GetInt(CreativeCache::VersionKey("com.lumora.pet.salon")) == 1; }));
  const fs::path cache = Engine::DataFolder::Get() / "AppPromotion";
  EXPECT_TRUE(fs::exists(cache / "Image" / "com.lumora.sky.garden13"));
  EXPECT_TRUE(fs::exists(cache / "Video" / "com.lumora.pet.salon.mp4"));
  EXPECT_FALSE(fs::exists(cache / "Image" / "com.lumora.candy.drop11")) << "an installed game is not fetched";
  EXPECT_EQ(CreativeHits("candy_creative.png"), 0);
}

TEST_F(PromotionTest, TilesBeyondTheCandidatesKeepWhatTheyShowed) {
  MoreGamePanel& panel = MakePanel(3);
  ASSERT_TRUE(WaitShown(panel, 3));
  const std::optional<PromotionConfig> third = panel.listGames[2]->config;

  struct Case {
    std::vector<std::string> installed;
    size_t refilled;
  };
  const Case cases[] = {
      {{"com.lumora.candy.drop", "com.lumora.sky.garden"}, 2},
      {{"com.lumora.candy.drop", "com.lumora.sky.garden", "com.lumora.nail.studio"}, 1},
      {{"com.lumora.candy.drop", "com.lumora.sky.garden", "com.lumora.nail.studio", "com.lumora.pet.salon"},
       0},
  };
  for (const Case& c : cases) {
    Install(c.installed);
    panel.Fill();
    for (size_t i = 0; i < c.refilled; ++i) {
      const std::string package = panel.listGames[i]->config->PackageName;
      EXPECT_EQ(std::count(c.installed.begin(), c.installed.end(), package), 0)
          << package << " is installed but shown, with " << c.installed.size() << " installed";
    }
    EXPECT_EQ(panel.listGames[2]->config->PackageName, third->PackageName)
        << "the third tile keeps its game with " << c.installed.size() << " installed";
  }
}

TEST_F(PromotionTest, EveryGameInstalledShowsNoTile) {
  Install(
      {"com.lumora.candy.drop", "com.lumora.sky.garden", "com.lumora.nail.studio", "com.lumora.pet.salon"});
  MoreGamePanel& panel = MakePanel(3);
  ASSERT_TRUE(WaitFor([] { return MoreGamePanel::data() != nullptr; }));
  Run(0.5);
  for (const auto& tile : panel.listGames) EXPECT_FALSE(tile->gameObject().activeSelf());
}

TEST_F(PromotionTest, ANewPanelShowsNoCardUntilItsGamesAreIn) {
  MoreGamePanel& panel = MakePanel(3);
  for (const auto& tile : panel.listGames) EXPECT_FALSE(tile->gAds->activeInHierarchy()) << "a blank card";
  ASSERT_TRUE(WaitShown(panel, 3));
  for (const auto& tile : panel.listGames) EXPECT_TRUE(tile->gAds->activeInHierarchy());
}

TEST_F(PromotionTest, AVersionRaiseDownloadsThatCreativeOnceThenTheCacheServes) {
  ASSERT_TRUE(WaitShown(MakePanel(4), 4));
  ASSERT_TRUE(WaitAllCached());
  const int garden = CreativeHits("garden_creative.jpg"), nail = CreativeHits("nail_creative.png");

  // A new picture on the server: its game's Version goes up by one.
  WriteFile(root / "creatives" / "garden_creative.jpg", ReadFile(root / "creatives" / "candy_creative.png"));
  RelaunchGame();
  MoreGamePanel& second = MakePanel(4);
  ASSERT_TRUE(WaitShown(second, 4));
  EXPECT_EQ(Shown(second), (std::set<std::string>{"Candy Drop/Image/cache", "Pet Salon/Video/cache",
                                                  "Sky Garden/Image/server", "Nail Studio/Image/cache"}));
  EXPECT_EQ(CreativeHits("garden_creative.jpg"), garden + 1);
  EXPECT_EQ(CreativeHits("nail_creative.png"), nail);
  EXPECT_EQ(prefs->GetInt(CreativeCache::VersionKey("com.lumora.sky.garden")), 2);

  RelaunchGame();
  MoreGamePanel& third = MakePanel(4);
  ASSERT_TRUE(WaitShown(third, 4));
  EXPECT_EQ(TileOf(third, kGarden)->source, AppInfoItem::Source::Cache);
  EXPECT_EQ(CreativeHits("garden_creative.jpg"), garden + 1);
}

TEST_F(PromotionTest, StartingOfflineShowsTheCachedTiles) {
  ASSERT_TRUE(WaitShown(MakePanel(4), 4));
  ASSERT_TRUE(WaitAllCached());
  RelaunchGame();
  server->Stop();
  Engine::Reachability::SetReachable(false);
  MoreGamePanel& panel = MakePanel(4);
  ASSERT_TRUE(RunUntil([&] { return Shown(panel).size() == 4; }, 2));
  EXPECT_EQ(Shown(panel), (std::set<std::string>{"Candy Drop/Image/cache", "Pet Salon/Video/cache",
                                                 "Sky Garden/Image/cache", "Nail Studio/Image/cache"}));
}

TEST_F(PromotionTest, AGifEntryIsNeverShown) {
  WriteFile(root / "promotion.json", R"({"App": [
      {"PackageName": "com.lumora.gif.game", "Name": "Gif Game", "Type": 1, "Creative": "{server}/creatives/candy_creative.png"},
      {"PackageName": "com.lumora.nail.studio", "Name": "Nail Studio", "Id": 14, "Type": 0,
       "Creative": "{server}/creatives/nail_creative.png"}]})");
  MoreGamePanel& panel = MakePanel(2);
  ASSERT_TRUE(WaitShown(panel, 1));
  Run(0.5);
  EXPECT_EQ(Shown(panel), (std::set<std::string>{"Nail Studio/Image/server"}));
  AppInfoItem* gif = TileOf(panel, "Gif Game");
  ASSERT_TRUE(gif);
  EXPECT_FALSE(gif->gAds->activeSelf());
  EXPECT_EQ(gif->nowState, AppInfoItem::State::None);
  EXPECT_EQ(CreativeHits("candy_creative.png"), 0);
}

// What the document and each of its games both carry is read at both levels, and a value of the
// wrong type is refused saying where it stands.
TEST(PromotionDocument, TheSharedFieldsAreReadOnTheDocumentAndOnEachGame) {
  const nlohmann::json listing = {{"PackageName", "com.a.b"}, {"Name", "A"},  {"Description", "D"},
                                  {"Icon", "http://i/x.png"}, {"Bonus", "5"}, {"Platform", 2},
                                  {"Url", "https://u/a"}};
  nlohmann::json document = listing;
  document["App"] = nlohmann::json::array({listing});
  std::string problem;
  const auto read = AppPromotion::Parse(document.dump(), problem);
  ASSERT_TRUE(read) << problem;
  ASSERT_EQ(read->App.size(), 1u);
  const auto fieldsOf = [](const auto& l) {
    return std::vector<std::string>{
        l.PackageName, l.Name, l.Description, l.Icon, l.Bonus, std::to_string(l.Platform), l.Url};
  };
  const std::vector<std::string> expected{"com.a.b", "A", "D", "http://i/x.png", "5", "2", "https://u/a"};
  EXPECT_EQ(fieldsOf(*read), expected);
  EXPECT_EQ(fieldsOf(read->App[0]), expected);

  for (const auto& [key, value] : listing.items()) {
    const nlohmann::json wrong = value.is_string() ? nlohmann::json(3) : nlohmann::json("3");
    const std::string kind = value.is_string() ? "a text" : "a whole number";
    nlohmann::json onDocument = document;
    onDocument[key] = wrong;
    EXPECT_FALSE(AppPromotion::Parse(onDocument.dump(), problem)) << key;
    EXPECT_EQ(problem, "\"" + key + "\" is not " + kind);
    nlohmann::json onGame = document;
    onGame["App"][0][key] = wrong;
    EXPECT_FALSE(AppPromotion::Parse(onGame.dump(), problem)) << key;
    EXPECT_EQ(problem, "game 0: \"" + key + "\" is not " + kind);
  }
}

TEST(PromotionCacheNames, FollowThePackageAndId) {
  PromotionConfig game;
  game.PackageName = "com.example.game";
  game.Id = 12;
  EXPECT_EQ(CreativeCache::ImageFile(game).filename(), "com.example.game12");
  EXPECT_EQ(CreativeCache::ImageFile(game).parent_path(),
            Engine::DataFolder::Get() / "AppPromotion" / "Image");
  EXPECT_EQ(CreativeCache::VideoFile(game).filename(), "com.example.game.mp4");
  EXPECT_EQ(CreativeCache::VersionKey(game.PackageName), "VeltoPromoVersion_com.example.game");
}

TEST(PromotionPackageNames, AKeptGameHasBothCacheFilesWhateverItsId) {
  PromotionConfig game;
  game.PackageName = std::string(200, 'a');
  for (const int id : {0, -2147483647 - 1, 2147483647}) {
    game.Id = id;
    EXPECT_FALSE(CreativeCache::ImageFile(game).empty()) << id;
    EXPECT_FALSE(CreativeCache::VideoFile(game).empty()) << id;
  }
}

TEST(PromotionPackageNames, ThoseThatCouldLeaveTheCacheFolderAreRefused) {
  const std::string hostile[] = {
      "../evil", "..", "/etc/passwd",         "a/b",           "a\\b",  std::string("a\0b", 3), ".hidden",
      "-rf",     "",   std::string(201, 'a'), "com.x/../../y", "com.x."};
  for (const std::string& name : hostile) {
    EXPECT_FALSE(PromotionConfig::IsSafePackageName(name)) << name;
    PromotionConfig game;
    game.PackageName = name;
    EXPECT_TRUE(CreativeCache::ImageFile(game).empty()) << name;
    EXPECT_TRUE(CreativeCache::VideoFile(game).empty()) << name;
    std::string problem;
    const auto document = AppPromotion::Parse(
        nlohmann::json{{"App", {{{"PackageName", name}, {"Id", 1}}, {{"PackageName", "com.ok.game"}}}}}
            .dump(),
        problem);
    ASSERT_TRUE(document) << problem;
    ASSERT_EQ(document->App.size(), 1u) << name << " is left out, the rest stands";
    EXPECT_EQ(document->App[0].PackageName, "com.ok.game");
  }
  EXPECT_TRUE(PromotionConfig::IsSafePackageName("com.lumora.pet_salon-2"));
}

TEST_F(PromotionTest, OnlyWebLinksAreOpened) {
  struct Case {
    std::string url;
    bool opened;
  };
  const Case cases[] = {
      {"https://play.example.com/details?id=com.a", true},
      {"http://store.example.com/a?x=1", true},
      {"file:///etc/passwd?x", false},
      {"javascript:alert(1)", false},
      {"market://details?id=com.a", false},
      {"", false},
  };
  MoreGamePanel& panel = MakePanel(1);
  Run(0.1);
  AppInfoItem& tile = *panel.listGames[0];
  tile.gameObject().SetActive(true);
  for (const Case& c : cases) {
    PromotionConfig game;
    game.PackageName = "com.a";
    game.Url = c.url;
    game.Type = CreativeType::Video;
    tile.LoadInfo(game, TypeMoreGamePanel::EndGame_SceneLevel);
    const size_t before = Engine::UrlOpener::Opened().size();
    tile.OnOpenButtonClick();
    ASSERT_EQ(Engine::UrlOpener::Opened().size(), before + (c.opened ? 1 : 0)) << c.url;
    if (c.opened)
      EXPECT_EQ(Engine::UrlOpener::Opened().back(),
                c.url + "&c=com.mirrow.arcade.dash&af_adset=EndGame_SceneLevel&af_ad=Video");
  }
}

TEST_F(PromotionTest, RefusedCreativesLeaveTheTileHiddenAndStoreNothing) {
  // A picture over the size cap (a PNG header and padding), and creatives outside http(s).
  std::string huge = ReadFile(root / "creatives" / "candy_creative.png");
  huge.resize(CreativeCache::maxImageBytes + 1024, '\0');
  WriteFile(root / "creatives" / "huge.png", huge);
  WriteFile(root / "promotion.json", R"({"App": [
      {"PackageName": "com.huge.game", "Name": "Huge", "Id": 1, "Creative": "{server}/creatives/huge.png"},
      {"PackageName": "com.file.game", "Name": "File", "Id": 2, "Creative": "file:///etc/passwd"},
      {"PackageName": "com.ftp.game", "Name": "Ftp", "Id": 3, "Type": 2, "Creative": "ftp://127.0.0.1/x.mp4"}]})");
  MoreGamePanel& panel = MakePanel(3);
  ASSERT_TRUE(WaitFor([&] {
    return CreativeHits("huge.png") == 1 && TileOf(panel, "Huge") &&
           TileOf(panel, "Huge")->nowState == AppInfoItem::State::None;
  }));
  Run(0.2);
  EXPECT_TRUE(Shown(panel).empty());
  EXPECT_TRUE(LogHas("too large")) << "the download was cut at the cap";
  EXPECT_TRUE(LogHas("com.file.game's creative is not an http or https address"));
  EXPECT_TRUE(LogHas("com.ftp.game's creative is not an http or https address"));
  EXPECT_FALSE(fs::exists(Engine::DataFolder::Get() / "AppPromotion"));
}

TEST_F(PromotionTest, ABadDocumentLeavesTheCachedOneInForce) {
  ASSERT_TRUE(WaitShown(MakePanel(4), 4));
  const std::string cached = prefs->GetString(MoreGamePanel::cacheKey);
  ASSERT_FALSE(cached.empty());

  struct Case {
    const char* what;
    std::string body;
  };
  const Case cases[] = {
      {"not JSON", "<html>503</html>"},
      {"a list", "[]"},
      {"App not a list", R"({"App": 5})"},
      {"a Version of text", R"({"App": [{"PackageName": "com.a", "Version": "2"}]})"},
      {"a Version past int", R"({"App": [{"PackageName": "com.a", "Version": 2147483648}]})"},
      {"too large", R"({"App": [], "Name": ")" + std::string(AppPromotion::maxDocumentBytes, 'x') + "\"}"},
  };
  for (const Case& c : cases) {
    WriteFile(root / "promotion.json", c.body);
    RelaunchGame();
    MoreGamePanel& panel = MakePanel(4);
    EXPECT_TRUE(WaitShown(panel, 4)) << c.what << ": the cached games are shown";
    EXPECT_EQ(prefs->GetString(MoreGamePanel::cacheKey), cached) << c.what;
  }
}

TEST_F(PromotionTest, ACreativeThatCannotBeDecodedShowsTheGamesIcon) {
  WriteFile(root / "creatives" / "nail_creative.png", "not a picture at all");
  WriteFile(root / "creatives" / "pet_creative.mp4", std::string(4096, 'v'));
  MoreGamePanel& panel = MakePanel(4);
  ASSERT_TRUE(WaitShown(panel, 4));
  EXPECT_EQ(Shown(panel), (std::set<std::string>{"Candy Drop/Image/server", "Pet Salon/Video/default",
                                                 "Sky Garden/Image/server", "Nail Studio/Image/default"}));
  EXPECT_TRUE(
      LogHas("com.lumora.nail.studio: its creative is not a PNG or JPEG picture; its icon is shown instead"));
  EXPECT_TRUE(LogHas("com.lumora.pet.salon: its video cannot be played; its icon is shown instead"));
  EXPECT_EQ(prefs->GetInt(CreativeCache::VersionKey("com.lumora.nail.studio")), 0)
      << "nothing undecodable is kept";
}

TEST_F(PromotionTest, ASlowServerDoesNotHoldUpTheFrames) {
  server->SetDelay(120);
  MoreGamePanel& panel = MakePanel(3);
  world->Step(kFrame);
  ASSERT_EQ(Engine::HttpClient::Current().InFlight(), 1u);
  const int64_t frames = Engine::Time::frameCount();
  const double gameTime = Now();
  Run(3.0);
  EXPECT_GE(Engine::Time::frameCount() - frames, 170) << "the frames went on while the list was asked for";
  EXPECT_GE(Now() - gameTime, 2.9);
  EXPECT_EQ(Engine::HttpClient::Current().InFlight(), 1u) << "still waiting for the answer";
  EXPECT_TRUE(Shown(panel).empty());
}

}  // namespace
}  // namespace Tessel
