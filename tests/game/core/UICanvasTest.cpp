#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/ui/UICanvas.h"

namespace Tessel::UI::Testing {
namespace {

using Lines = std::vector<std::string>;

// Three screens side by side under one canvas; `screen` is the first of them.
class UICanvasTest : public ::testing::Test {
 protected:
  UICanvasTest() {
    Engine::GameObject& root = Engine::GameObject::Create("Canvas", nullptr, true);
    Engine::GameObject& object = Engine::GameObject::Create("Screen", &root, true);
    Engine::GameObject::Create("Other1", &root, true);
    Engine::GameObject::Create("Other2", &root, true);
    screen = &object.AddComponent<UICanvas>();
    screenRef = screen;
    screen->ActionOpen = [this] { Record("open"); };
    screen->ActionClose = [this] { Record("close"); };
  }
  void Record(const char* what) {
    lines.push_back(std::string(what) + (screen->gameObject().activeSelf() ? " active" : " inactive"));
  }
  int Index() const { return screen->gameObject().GetSiblingIndex(); }
  void ShowAtBack() {
    screen->Show(true, true);
    screen->gameObject().SetSiblingIndex(0);
    lines.clear();
  }

  Engine::World world;
  UICanvas* screen = nullptr;
  Engine::Ref<UICanvas> screenRef;
  Lines lines;
};

TEST_F(UICanvasTest, ShowingBringsToFrontActivatesAndThenRunsActionOpen) {
  screen->gameObject().SetActive(false);
  screen->Show(true, false);
  EXPECT_TRUE(screen->IsShow());
  EXPECT_EQ(Index(), 2);
  EXPECT_EQ(lines, (Lines{"open active"}));
}

TEST_F(UICanvasTest, ShowingAShownScreenOnlyBringsItToFront) {
  ShowAtBack();
  screen->Show(true, true);
  EXPECT_EQ(Index(), 2);
  EXPECT_TRUE(lines.empty()) << "ActionOpen runs once per opening";
}

TEST_F(UICanvasTest, HidingAHiddenScreenDoesNothing) {
  screen->Show(false, true);
  EXPECT_FALSE(screen->IsShow());
  EXPECT_EQ(Index(), 0);
  EXPECT_TRUE(screen->gameObject().activeSelf()) << "nothing was closed";
  EXPECT_TRUE(lines.empty());
}

TEST_F(UICanvasTest, WithoutAutoSortingTheSiblingOrderIsKept) {
  screen->isAutoSetSortingLayer = false;
  screen->Show(true, true);
  EXPECT_EQ(Index(), 0);
  screen->Show(true, true);
  EXPECT_EQ(Index(), 0);
  EXPECT_EQ(lines, (Lines{"open active"}));
}

TEST_F(UICanvasTest, BackPressRunsActionCloseBeforeTheScreenGoes) {
  ShowAtBack();
  screen->OnBackPressed();
  EXPECT_FALSE(screen->IsShow());
  EXPECT_EQ(lines, (Lines{"close active"}));
  EXPECT_FALSE(screen->gameObject().activeSelf());
  EXPECT_EQ(Index(), 0) << "closing does not reorder";
}

TEST_F(UICanvasTest, ClosingDestroysOnlyAScreenMadeToBeThrownAway) {
  struct Case {
    bool isDisableWhenClosed;
    bool isDestroyWhenClosed;
    bool destroyed;
  };
  for (const Case& c : {Case{true, false, false}, Case{true, true, false}, Case{false, true, true},
                        Case{false, false, false}}) {
    SCOPED_TRACE(testing::Message() << "disable " << c.isDisableWhenClosed << ", destroy "
                                    << c.isDestroyWhenClosed);
    Engine::GameObject& object = Engine::GameObject::Create("Throwaway", nullptr, true);
    UICanvas& canvas = object.AddComponent<UICanvas>();
    Engine::Ref<Engine::GameObject> ref(object);
    canvas.isDisableWhenClosed = c.isDisableWhenClosed;
    canvas.isDestroyWhenClosed = c.isDestroyWhenClosed;
    canvas.Show(true, true);
    canvas.Show(false, true);
    world.Step(1 / 60.f);
    EXPECT_EQ(!ref, c.destroyed);
    if (ref) {
      EXPECT_FALSE(ref->activeSelf());
    }
  }
}

TEST_F(UICanvasTest, RectIsTheScreensRectangleLookedUpOnce) {
  EXPECT_EQ(screen->Rect(), screen->gameObject().rectTransform());
  EXPECT_NE(screen->Rect(), nullptr);
  UICanvas& plain = Engine::GameObject::Create("Plain").AddComponent<UICanvas>();
  EXPECT_EQ(plain.Rect(), nullptr);
  plain.Show(true, true);
  EXPECT_TRUE(plain.IsShow()) << "a screen without a rectangle still opens";
}

}  // namespace
}  // namespace Tessel::UI::Testing
