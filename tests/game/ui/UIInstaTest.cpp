/*
 * Checks the photo feed from stored records to what the player sees: which pages and thumbnails
 * are on, which photo each holds, and how the large view opens over them. Post writes records into
 * the player data, Open shows and fills the feed and runs a frame, and the helpers read the result
 * back from the object tree. Records and thumbnails run in opposite directions, so record r sits
 * in thumbnail 11 − r, and most lookups here rest on that. Later tests cover saved pictures,
 * damaged files, missing templates and the lobby button that opens the feed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "content/ui/InstaBuilder.h"
#include "content/ui/LobbyBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiLayout.h"
#include "game/core/UiController.h"
#include "game/data/PhotoAlbum.h"
#include "game/data/PrefabStorage.h"
#include "game/ui/ItemBGActor.h"
#include "game/ui/UIInsta.h"
#include "game/ui/UiMainLobby.h"
#include "tests/game/audio/SoundTestWorld.h"

namespace Tessel::Testing {
namespace {

using UI::ItemInsta;
using UI::UIInsta;

constexpr int kSlots = 2;
constexpr int kItemsPerSlot = 3;

// A character photo template: two choice slots of three items each, named after the template.
Engine::GameObject& BuildPhoto(const std::string& name, Engine::GameObject* parent) {
  Engine::GameObject& root = Engine::GameObject::Create(name, parent, true);
  auto& photo = root.AddComponent<UI::ItemBGActor>();
  for (int k = 0; k < kSlots; ++k) {
    Engine::GameObject& slot = Engine::GameObject::Create("slot" + std::to_string(k), &root, true);
    auto& choose = slot.AddComponent<UI::ItemBGChoose>();
    // Items are added in the order they become children, so an index in itemTurnOffOn equals the
    // child position that ShownItem returns.
    for (int j = 0; j < kItemsPerSlot; ++j)
      choose.itemTurnOffOn.push_back(&Engine::GameObject::Create("item" + std::to_string(j), &slot, true));
    photo.itemBGChoose.push_back(&choose);
  }
  return root;
}

// The item of a slot that is on, or −1.
int ShownItem(const Engine::GameObject& photo, int slot) {
  // Goes through the children and not through itemBGChoose. That works because BuildPhoto gives
  // the root nothing but slots, in slot order.
  const Engine::GameObject& items = *photo.children()[static_cast<size_t>(slot)];
  for (size_t j = 0; j < items.children().size(); ++j)
    if (items.children()[j]->activeSelf()) return static_cast<int>(j);
  return -1;
}

// The feed as the main scene builds it (four pages, twelve thumbnails) over the sound test world,
// with photo templates for two characters and the data folder in a temporary folder.
class UIInstaTest : public SoundTestWorld {
 protected:
  UIInstaTest() {
    // Set before anything is built, so no picture is looked up or written in the real data folder
    // during a test.
    Engine::DataFolder::SetOverride(folder.Path());
    for (const char* type : {"OFFICE", "CAT"})
      for (const char* kind : {"Plain", "Actor"}) {
        const std::string name = std::string("Photo") + kind + "_" + type;
        // The name is captured by value because the template is built long after this loop
        // variable is gone. It also becomes the name of the built object, which the tests use to
        // tell templates apart.
        world->templates.Register(name, [name](Engine::GameObject* parent) -> Engine::GameObject& {
          return BuildPhoto(name, parent);
        });
      }
    auto& storage = Engine::GameObject::Create("PrefabStorage").AddComponent<PrefabStorage>();
    // The stored names must match those registered above letter for letter, so ToString has to
    // return "OFFICE" and "CAT". Other types stay without a photo, which the missing-template test
    // relies on.
    for (TypeLevel type : {TypeLevel::OFFICE, TypeLevel::CAT}) {
      storage.itemBgNormal.Set(type, "PhotoPlain_" + ToString(type));
      storage.itemBgActor.Set(type, "PhotoActor_" + ToString(type));
    }
    registry = &Engine::GameObject::Create("UiController").AddComponent<UI::UiController>();
    gameManager->uiController = registry;
    feed = &Content::InstaBuilder::Build();
    registry->uiInsta = feed;
    Run(frame);
    Engine::Log::SetEnabled(true);  // the game manager switched it off; these tests read warnings
  }
  // The override is set through a static call and would outlive this fixture, leaving later tests
  // pointed at a temporary folder that is gone.
  ~UIInstaTest() override { Engine::DataFolder::SetOverride({}); }

  // Records 0 … count − 1 as the win screen writes them, with choices, likes and styles that
  // differ from record to record.
  void Post(int count) {
    // Starts at the present count, so a second call appends: Post(3) and then Post(1) writes
    // record 3. The end is fixed up front because the loop raises the stored count as it goes.
    for (int n = data->GetNumTexture(), end = n + count; n < end; ++n) {
      // Record 3, for example, becomes a CAT look with 503 likes, style 1, item 0 in the first
      // slot and item 1 in the second.
      data->SetNumActorEnd(n, n % 3 == 0 ? TypeLevel::CAT : TypeLevel::OFFICE);
      data->SetNumLike(n, 500 + n);
      data->SetNumStyle(n, n % 2);
      data->SetNumEnd(n, 0, n % kItemsPerSlot);
      data->SetNumEnd(n, 1, (n + 1) % kItemsPerSlot);
      data->SetNumTexture(n + 1);
    }
  }
  void Open() {
    feed->Show(true, true);
    feed->Init();
    Run(frame);  // the grid lays itself out; replaced photos go
  }

  // Records in the order the player sees them: shown thumbnails of the shown pages, top down
  // and left to right.
  std::vector<int> GridRecords() const {
    std::vector<int> records;
    // Walks the children of objPageOn, so the result follows their order in the tree and not the
    // order of objPage. A page parked under objPageOff adds nothing.
    for (const auto& page : feed->objPageOn->gameObject().children()) {
      if (!page->activeSelf()) continue;
      for (const auto& cell : page->children())
        if (cell->activeSelf()) records.push_back(cell->GetComponent<ItemInsta>()->numTexture);
    }
    return records;
  }
  std::vector<int> ShownPages() const {
    std::vector<int> pages;
    // Translates each shown page back to its index in objPage while keeping the order on screen,
    // so a wrong order fails as well as a wrong choice of pages.
    for (const auto& page : feed->objPageOn->gameObject().children())
      for (size_t p = 0; p < feed->objPage.size(); ++p)
        if (feed->objPage[p].Get() == page.get() && page->activeSelf()) pages.push_back(static_cast<int>(p));
    return pages;
  }
  int Starts(const std::string& clip) const {
    int count = 0;
    for (const auto& start : output.History()) count += start.clipName == clip;
    return count;
  }
  static bool Tap(const std::string& name) {
    // The name may carry a parent, as in "itemInsta9/btnItemIns", which is needed where every
    // thumbnail has a button of the same name. A button that is not found counts as a failed tap.
    Engine::Button* button = Engine::EventSystem::Current().FindClickable(name);
    return button && button->Click();
  }
  ItemInsta& Thumbnail(int index) const { return *feed->itemInstas[static_cast<size_t>(index)]; }
  void WritePicture(int numTexture, const std::string& bytes) const {
    // An output stream does not create missing folders, so the folder comes first. Binary mode
    // keeps line-feed bytes in the picture unchanged, and the temporary stream closes the file at
    // the end of its statement.
    std::filesystem::create_directories(PhotoAlbum::Folder());
    std::ofstream(PhotoAlbum::PathOf(numTexture), std::ios::binary) << bytes;
  }

  UI::UiController* registry = nullptr;
  UIInsta* feed = nullptr;
};

struct FeedCase {
  const char* name;
  friend void PrintTo(const FeedCase& c, std::ostream* out) { *out << c.name; }
  int posts;
  std::vector<int> pages;    // indexes of the pages on show, in their order on screen
  std::vector<int> records;  // records in the grid, in reading order
};

class UIInstaOrderTest : public UIInstaTest, public ::testing::WithParamInterface<FeedCase> {};

TEST_P(UIInstaOrderTest, PagesFillFromTheEndAndTheNewestRecordComesFirst) {
  const FeedCase& c = GetParam();
  // The checks below use 12 thumbnails, 4 pages and 11 − i as fixed numbers, so a feed of another
  // size has to stop the test here.
  ASSERT_EQ(feed->itemInstas.size(), 12u);
  ASSERT_EQ(feed->objPage.size(), 4u);
  Post(c.posts);
  Open();

  // The label counts all posts, even those that find no thumbnail: with 20 posts it says 20 while
  // 12 are on show.
  EXPECT_EQ(feed->txtNumPage->text, std::to_string(c.posts));
  EXPECT_EQ(ShownPages(), c.pages);
  EXPECT_EQ(GridRecords(), c.records);
  for (size_t p = 0; p < feed->objPage.size(); ++p) {
    const Engine::GameObject& page = *feed->objPage[p];
    const bool shown = std::find(c.pages.begin(), c.pages.end(), static_cast<int>(p)) != c.pages.end();
    EXPECT_EQ(page.activeSelf(), shown) << "page " << p;
    // A hidden page must also have moved to the other parent; switching it off in place is not
    // enough.
    EXPECT_EQ(page.parent(), shown ? &feed->objPageOn->gameObject() : &feed->objPageOff->gameObject())
        << "page " << p;
  }
  for (int i = 0; i < 12; ++i) {
    const ItemInsta& item = Thumbnail(i);
    // Thumbnail 11 holds record 0 and thumbnail 0 holds record 11. With four posts, thumbnails 8
    // to 11 are on and the rest are off.
    const int record = 11 - i;
    ASSERT_EQ(item.gameObject().activeSelf(), record < c.posts) << "thumbnail " << i;
    if (record >= c.posts) continue;
    ASSERT_TRUE(item.itemBgActor) << "thumbnail " << i;
    EXPECT_EQ(item.numLike, 500 + record);
    for (int k = 0; k < kSlots; ++k)
      EXPECT_EQ(ShownItem(*item.itemBgActor, k), data->GetNumEnd(record, k)) << "record " << record;
  }
  // The first record in reading order is the one drawn at the top left.
  if (c.records.size() > 1) {
    // The screen's y axis points up, so the newest record needs the smaller x and the larger y. A
    // single record has nothing to be compared with.
    const Engine::Vector2 first = Engine::UiLayout::ScreenCenter(Thumbnail(11 - c.records[0]).transform());
    const Engine::Vector2 last = Engine::UiLayout::ScreenCenter(Thumbnail(11 - c.records.back()).transform());
    EXPECT_LT(first.x, last.x) << "the newest at the left";
    EXPECT_GT(first.y, last.y) << "the newest at the top";
  }
}

// Twelve thumbnails on four pages make three a page. Four posts therefore need two pages: records
// 0 to 2 fill page 3 and record 3 goes on page 2. Of twenty posts, records 12 to 19 are not shown.
INSTANTIATE_TEST_SUITE_P(
    Posts, UIInstaOrderTest,
    ::testing::Values(FeedCase{"NoPosts", 0, {}, {}}, FeedCase{"OnePost", 1, {3}, {0}},
                      FeedCase{"FourPosts", 4, {2, 3}, {3, 2, 1, 0}},
                      FeedCase{"TwentyPostsShowTheFirstTwelve", 20, {0, 1, 2, 3},
                               {11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UIInstaTest, EachStyleShowsItsTemplateAtHalfSize) {
  Post(2);  // record 0: a CAT look with style 0, record 1: an OFFICE look with style 1
  Open();
  // The style chooses the table, itemBgNormal for 0 and itemBgActor for 1, and the look's type
  // chooses the entry in it.
  EXPECT_EQ(Thumbnail(11).itemBgActor->name, "PhotoPlain_CAT");
  EXPECT_EQ(Thumbnail(10).itemBgActor->name, "PhotoActor_OFFICE");
  for (int i : {10, 11}) {
    const Engine::GameObject& photo = *Thumbnail(i).itemBgActor;
    EXPECT_EQ(photo.parent(), &Thumbnail(i).parentBGActor->gameObject());
    EXPECT_FLOAT_EQ(photo.transform().localScale.x, 0.5f);
    EXPECT_FLOAT_EQ(photo.transform().localScale.y, 0.5f);
  }
}

TEST_F(UIInstaTest, ReopeningAfterAnotherWinPutsItFirstAndKeepsOnePhotoPerThumbnail) {
  Post(3);
  Open();
  feed->OnBackPressed();
  Post(1);
  Open();
  EXPECT_EQ(GridRecords(), (std::vector<int>{3, 2, 1, 0}));
  for (int i = 8; i < 12; ++i)
    EXPECT_EQ(Thumbnail(i).parentBGActor->gameObject().children().size(), 1u) << "thumbnail " << i;
  EXPECT_EQ(Thumbnail(8).itemBgActor->name, "PhotoActor_CAT") << "record 3";
}

TEST_F(UIInstaTest, TheLargeViewShowsAFullSizeCopyWithTheLikesAndClosesOnce) {
  Post(4);
  Open();
  EXPECT_FALSE(feed->postIns->gameObject().activeSelf());
  // Sounds are compared with this starting count, so whatever played before the first tap does not
  // matter.
  const int clicksBefore = Starts("AudioClickBtn");
  ASSERT_TRUE(Tap("itemInsta9/btnItemIns"));  // record 2
  UI::PostIns& post = *feed->postIns;
  ASSERT_TRUE(post.gameObject().activeInHierarchy());
  EXPECT_EQ(post.textLike->text, "502");
  ASSERT_TRUE(post.itemBgActor);
  const Engine::GameObject& copy = *post.itemBgActor;
  // Same template but another object: the view builds its own copy, which leaves the half-size
  // photo in the grid untouched.
  EXPECT_NE(&copy, Thumbnail(9).itemBgActor.Get());
  EXPECT_EQ(copy.name, Thumbnail(9).itemBgActor->name);
  EXPECT_EQ(copy.parent(), &post.parentBGActor->gameObject());
  EXPECT_FLOAT_EQ(copy.transform().localScale.x, 1);
  EXPECT_TRUE(copy.activeInHierarchy());
  for (int k = 0; k < kSlots; ++k) EXPECT_EQ(ShownItem(copy, k), data->GetNumEnd(2, k));
  EXPECT_FALSE(post.imgPhoto->gameObject().activeSelf()) << "no saved picture of this look";

  // A second photo replaces the first copy.
  post.OnClinkBack();
  ASSERT_TRUE(Tap("itemInsta11/btnItemIns"));  // record 0
  // The first copy leaves the tree during this frame; counting children earlier could still find
  // both.
  Run(frame);
  EXPECT_EQ(post.parentBGActor->gameObject().children().size(), 1u);
  EXPECT_EQ(post.textLike->text, "500");

  // The feed and the view each have a "btnBack". Closing the view while the feed stays shown
  // proves that the upper one took the tap.
  ASSERT_TRUE(Tap("btnBack")) << "the view's back button is the one on top";
  EXPECT_FALSE(post.gameObject().activeSelf());
  EXPECT_TRUE(feed->IsShow());
  post.OnClinkBack();  // a second back does nothing
  EXPECT_EQ(Starts("AudioClickBtn"), clicksBefore + 4) << "two photos, two backs, the repeat silent";
}

TEST_F(UIInstaTest, TheLargeViewShowsTheCameraPictureWhenOneWasSaved) {
  // The length is passed explicitly because the bytes contain zeros, and a string made from the
  // pointer alone would end at the first of them.
  static const std::string png(
      "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x04\x00\x00\x00\x02\x08\x06\x00"
      "\x00\x00\x7f\xa8\x7d\x63\x00\x00\x00\x12\x49\x44\x41\x54\x78\x9c\x63\xf8\xcf\xd0\xf0\x1f\x19\x33\xa0\x0b\x00"
      "\x00\x51\x21\x13\xf1\x7d\x95\x45\x89\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
      75);
  Post(2);
  WritePicture(1, png);
  Open();
  ASSERT_TRUE(Tap("itemInsta10/btnItemIns"));
  UI::PostIns& post = *feed->postIns;
  ASSERT_TRUE(post.imgPhoto->gameObject().activeSelf());
  ASSERT_TRUE(post.imgPhoto->sprite);
  EXPECT_EQ(post.imgPhoto->sprite->size, (Engine::Vector2{4, 2}));
  ASSERT_TRUE(post.itemBgActor);
  // The copy is still made when a picture exists and is merely switched off.
  EXPECT_FALSE(post.itemBgActor->activeSelf()) << "the picture stands in for the copy";

  post.OnClinkBack();
  ASSERT_TRUE(Tap("itemInsta11/btnItemIns"));  // record 0 has no picture
  // The view is reused, so the second opening has to undo the first: picture off, copy on. A
  // leftover would show record 1's picture for record 0.
  EXPECT_FALSE(post.imgPhoto->gameObject().activeSelf());
  EXPECT_TRUE(post.itemBgActor->activeSelf());
}

TEST_F(UIInstaTest, ADamagedPictureFallsBackToTheCopyWithAWarning) {
  Post(1);
  // The file exists but cannot be decoded, so the fallback must depend on loading the picture and
  // not just on finding it.
  WritePicture(0, "not a picture at all");
  Open();
  ASSERT_TRUE(Tap("itemInsta11/btnItemIns"));
  UI::PostIns& post = *feed->postIns;
  EXPECT_FALSE(post.imgPhoto->gameObject().activeSelf());
  ASSERT_TRUE(post.itemBgActor);
  EXPECT_TRUE(post.itemBgActor->activeInHierarchy());
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "photo 0 is unusable"));
}

TEST_F(UIInstaTest, ARecordWithoutATemplateShowsAnEmptyFrameAndSaysWhy) {
  Post(1);
  // Overwrites the type after posting with one that has no entry in the storage. Record 0 has
  // style 0, which is why the warning names itemBgNormal.
  data->SetNumActorEnd(0, TypeLevel::MERMAID);
  Open();
  EXPECT_TRUE(Thumbnail(11).gameObject().activeSelf());
  EXPECT_FALSE(Thumbnail(11).itemBgActor);
  EXPECT_TRUE(logs.Contains(Engine::LogLevel::Warning, "no itemBgNormal photo for MERMAID"));
  // The large view still opens and shows the likes; a missing photo costs nothing but the copy.
  ASSERT_TRUE(Tap("itemInsta11/btnItemIns"));
  EXPECT_EQ(feed->postIns->textLike->text, "500");
  EXPECT_FALSE(feed->postIns->itemBgActor);
}

TEST_F(UIInstaTest, TheBackControlClosesTheFeedWithTheClick) {
  Open();
  const int clicksBefore = Starts("AudioClickBtn");
  ASSERT_TRUE(Tap("btnBack"));
  EXPECT_FALSE(feed->IsShow());
  EXPECT_FALSE(feed->gameObject().activeSelf());
  Run(frame);
  EXPECT_EQ(Starts("AudioClickBtn"), clicksBefore + 1);
}

TEST_F(UIInstaTest, TheLobbyPhotoButtonOpensTheFilledFeed) {
  UI::UiMainLobby& lobby = Content::LobbyBuilder::Build();
  registry->uiMainLobby = &lobby;
  lobby.Show(true, true);
  Post(2);
  Run(frame);
  // Open() is left out on purpose: the button has to both show and fill the feed, and the label
  // and grid below would be stale if it did just the first.
  ASSERT_TRUE(Tap("btnInsta"));
  EXPECT_TRUE(feed->IsShow());
  EXPECT_EQ(feed->txtNumPage->text, "2");
  EXPECT_TRUE(lobby.IsShow()) << "the feed opens over the lobby";
  EXPECT_EQ(GridRecords(), (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace Tessel::Testing
