/*
 * Drives the UI through whole frames of a World and checks what comes out: resolved rectangles,
 * button clicks, draw items and scroll offsets. The fixture builds a world and one canvas; tests
 * add boxes, pictures and buttons, queue pointer events and step the world so that they are
 * handled. Button listeners log object names in a shared list, which tests clear between gestures.
 * Drawing is checked by filling a fresh DrawList and reading its items. Layout and pointer
 * positions are y-up on a 1080 x 1920 screen while draw items are y-down, so many expected values
 * hold a flip such as 1920 - y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameComposer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiDrawer.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

using namespace Engine;

namespace {

constexpr float dt = 1 / 60.0f;

// Compares with a tolerance of a thousandth of a unit, because positions come out of float
// multiplications. The label is printed on failure, which is how a failing row of a table is told
// from its neighbours.
void ExpectRectNear(const Rect& actual, const Rect& expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << label;
  EXPECT_NEAR(actual.width, expected.width, 1e-3f) << label;
  EXPECT_NEAR(actual.height, expected.height, 1e-3f) << label;
}

// Shared setup for the tests below, with a new world for each test. The helpers fall into three
// groups: building objects, feeding the pointer and stepping frames, and drawing.
class UiTest : public ::testing::Test {
 protected:
  static GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject& g = GameObject::Create(name, nullptr, true);
    g.AddComponent<Canvas>().sortingOrder = sortingOrder;
    return g;
  }
  // A rectangle centred on `centre` (y-up screen point, for a parent covering the screen).
  static GameObject& Box(const std::string& name, GameObject& parent, Vector2 centre, Vector2 size) {
    // Both anchors sit on the parent's bottom-left corner, so anchoredPosition is measured from
    // there and sizeDelta is the full size. With the pivot left at its centred default, centre
    // {300, 350} and size {400, 300} put the corner at (300 - 200, 350 - 150) = (100, 200).
    GameObject& g = GameObject::Create(name, &parent, true);
    RectTransform& rt = *g.rectTransform();
    rt.anchorMin = rt.anchorMax = {0, 0};
    rt.anchoredPosition = centre;
    rt.sizeDelta = size;
    return g;
  }
  static UiImage& Picture(const std::string& name, GameObject& parent, Vector2 centre, Vector2 size,
                          Color color = Color::White()) {
    UiImage& image = Box(name, parent, centre, size).AddComponent<UiImage>();
    image.color = color;
    return image;
  }
  // The image comes with the button because it is the graphic that pointer hits land on and that
  // shows the press. With the default arguments the button covers x 440..640 and y 910..1010.
  Button& MakeButton(const std::string& name, GameObject& parent, Vector2 centre = {540, 960},
                     Vector2 size = {200, 100}) {
    GameObject& g = Box(name, parent, centre, size);
    g.AddComponent<UiImage>();
    Button& b = g.AddComponent<Button>();
    // The listener reads the object's name when the click happens, so a test sees which button
    // fired and in what order. It refers to the fixture and the object, and both must be alive
    // whenever the button is clicked.
    b.onClick.AddListener([this, &g] { clicks.push_back(g.name); });
    return b;
  }

  // Only stores the event; nothing reacts until world.Step runs. Queueing twice before one step is
  // how a test puts two events in the same frame.
  void Queue(Input::PointerKind kind, Vector2 p) { world.input.Queue(kind, p); }
  void Press(Vector2 p) {
    Queue(Input::PointerKind::Down, p);
    world.Step(dt);
  }
  void MoveTo(Vector2 p) {
    Queue(Input::PointerKind::Move, p);
    world.Step(dt);
  }
  void Release(Vector2 p) {
    Queue(Input::PointerKind::Up, p);
    world.Step(dt);
  }
  // Takes two frames, one for the press and one for the release. A tap within a single frame has
  // to be queued by hand.
  void Tap(Vector2 p) {
    Press(p);
    Release(p);
  }
  // Counts from 1 because Press has already placed the finger at `from`, and ends exactly on `to`
  // since the last step has i == moves. The default drag from x 700 to 100 therefore moves 100
  // units a frame and takes 8 frames with its press and release.
  void Drag(Vector2 from, Vector2 to, int moves = 6) {
    Press(from);
    for (int i = 1; i <= moves; ++i) MoveTo(Vector2::Lerp(from, to, static_cast<float>(i) / moves));
    Release(to);
  }
  // Steps in whole frames until the summed time reaches the limit, so Run(0.5f) is about 30
  // frames. No pointer event is queued, which leaves snapping to play out on its own.
  void Run(float seconds) {
    for (float t = 0; t < seconds; t += dt) world.Step(dt);
  }
  // Returns a new list on every call, so two draws in one test never add up. It does not step the
  // world: changes made to components just before it must show up without a frame in between.
  DrawList Draw() {
    DrawList list;
    drawer.AppendTo(list);
    return list;
  }

  // Members are built in this order and destroyed in reverse. The world has to come first, since
  // MakeCanvas creates an object during construction of the fixture, and it goes last, after the
  // drawer.
  World world;
  GameObject& canvas = MakeCanvas("Canvas");
  std::vector<std::string> clicks;
  UiDrawer drawer;
};

// ----- layout -----

TEST_F(UiTest, RectanglesResolveFromAnchorsPivotsAndSizes) {
  // The panel: 400 x 300 with its bottom-left corner at (100, 200).
  GameObject& panel = Box("panel", canvas, {300, 350}, {400, 300});
  // One placement and the screen rectangle it must give. inPanel picks the parent: the canvas, or
  // the panel whose edges are x 100..500 and y 200..500.
  struct Case {
    const char* label;
    bool inPanel;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector3 scale;
    Rect expected;
  };
  // Anchors give a span in the parent, sizeDelta is added to that span and the pivot is the point
  // that anchoredPosition moves. Top-right corner: (1080 - 10, 1920 - 20) = (1070, 1900) is the
  // rectangle's own top right, so 200 x 100 starts at (870, 1800). Stretched with margins: 1080 -
  // 40 = 1040 wide and 1920 - 100 = 1820 tall, centred, so it starts at (20, 50).
  const Case cases[] = {
      {"centred",
       false,
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {100, 50},
       {1, 1, 1},
       {490, 935, 100, 50}},
      {"bottom-left corner",
       false,
       {0, 0},
       {0, 0},
       {0, 0},
       {10, 20},
       {100, 50},
       {1, 1, 1},
       {10, 20, 100, 50}},
      {"top-right corner",
       false,
       {1, 1},
       {1, 1},
       {1, 1},
       {-10, -20},
       {200, 100},
       {1, 1, 1},
       {870, 1800, 200, 100}},
      {"stretched with margins",
       false,
       {0, 0},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {-40, -100},
       {1, 1, 1},
       {20, 50, 1040, 1820}},
      {"bottom strip", false, {0, 0}, {1, 0}, {.5f, 0}, {0, 30}, {0, 200}, {1, 1, 1}, {0, 30, 1080, 200}},
      {"stretched, pivot at a corner",
       false,
       {0, 0},
       {1, 1},
       {0, 0},
       {0, 0},
       {-100, 0},
       {1, 1, 1},
       {0, 0, 980, 1920}},
      {"scaled about its pivot",
       false,
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {100, 100},
       {2, 2, 1},
       {440, 860, 200, 200}},
      {"scaled about a corner pivot",
       false,
       {.5f, .5f},
       {.5f, .5f},
       {0, 0},
       {0, 0},
       {100, 100},
       {2, 2, 1},
       {540, 960, 200, 200}},
      {"panel's top-right corner",
       true,
       {1, 1},
       {1, 1},
       {.5f, .5f},
       {0, 0},
       {50, 50},
       {1, 1, 1},
       {475, 475, 50, 50}},
      {"panel's left half",
       true,
       {0, 0},
       {.5f, 1},
       {.5f, .5f},
       {0, 0},
       {0, 0},
       {1, 1, 1},
       {100, 200, 200, 300}},
      {"panel centre, moved",
       true,
       {.5f, .5f},
       {.5f, .5f},
       {.5f, .5f},
       {-50, 25},
       {20, 10},
       {1, 1, 1},
       {240, 370, 20, 10}},
  };
  // The objects stay in the scene from row to row. That does no harm to the results, since a
  // rectangle depends on its parent and its own values, not on its siblings.
  for (const Case& c : cases) {
    GameObject& g = GameObject::Create(c.label, c.inPanel ? &panel : &canvas, true);
    RectTransform& rt = *g.rectTransform();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;
    // Scale works about the pivot after the size is known. A 100 x 100 box centred on (540, 960)
    // and doubled starts at 540 - 100 = 440 with a centred pivot, but stays at 540 with its pivot
    // in the bottom-left corner.
    rt.localScale = c.scale;
    ExpectRectNear(UiLayout::ScreenRect(rt), c.expected, c.label);
  }
}

TEST_F(UiTest, RotationTurnsCornersAboutThePivotAndCanvasCoversTheScreen) {
  ExpectRectNear(UiLayout::ScreenRect(*canvas.rectTransform()), {0, 0, 1080, 1920}, "canvas");
  GameObject& g = Box("turned", canvas, {540, 960}, {100, 50});
  g.transform().localEulerAngles.z = 90;  // counter-clockwise, y up
  const auto corners = UiLayout::ScreenCorners(*g.rectTransform());
  // A quarter turn counter-clockwise sends an offset (x, y) from the pivot to (-y, x). The
  // bottom-left corner is at (-50, -25), becomes (25, -50) and lands on (565, 910). Corners keep
  // their names as they turn, so the first entry is no longer the leftmost one.
  const Vector2 expected[] = {{565, 910}, {515, 910}, {515, 1010}, {565, 1010}};  // BL, TL, TR, BR
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3f) << i;
    EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3f) << i;
  }
  // The screen rectangle of a turned box is the box around its corners, so 100 x 50 becomes 50 x
  // 100 about the same centre.
  ExpectRectNear(UiLayout::ScreenRect(*g.rectTransform()), {515, 910, 50, 100}, "bounds");
}

// ----- clicks -----

TEST_F(UiTest, PressAndReleaseOnTheSameButtonClicksOnce) {
  MakeButton("btn", canvas);  // spans x 440..640, y 910..1010
  struct Gesture {
    const char* label;
    Vector2 down, up;
    bool sameFrame;
    size_t clicks;
  };
  // The second row presses at (450, 920), ten units inside two edges, so it checks the button's
  // extent as well as the single-frame case. The sliding rows show that press and release must
  // both be on the button.
  const Gesture gestures[] = {
      {"tap", {540, 960}, {540, 960}, false, 1},
      {"down and up in one frame", {450, 920}, {450, 920}, true, 1},
      {"slide off before release", {540, 960}, {900, 960}, false, 0},
      {"slide on before release", {900, 960}, {540, 960}, false, 0},
      {"outside", {100, 100}, {100, 100}, false, 0},
  };
  for (const Gesture& g : gestures) {
    clicks.clear();
    if (g.sameFrame) {
      Queue(Input::PointerKind::Down, g.down);
      Queue(Input::PointerKind::Up, g.up);
      world.Step(dt);
    } else {
      Press(g.down);
      Release(g.up);
    }
    // One more frame after the release, so that a click arriving late or fired twice would still
    // be counted.
    world.Step(dt);
    EXPECT_EQ(clicks.size(), g.clicks) << g.label;
  }
}

// A press and the first move can land in one frame: the press is where the finger went down.
TEST_F(UiTest, APressBelongsToWhereTheFingerWentDownThoughItMovedInTheSameFrame) {
  MakeButton("btn", canvas);  // spans x 440..640, y 910..1010
  Queue(Input::PointerKind::Down, {540, 960});
  Queue(Input::PointerKind::Move, {900, 960});
  world.Step(dt);
  // The frame keeps two positions: where the press began, which decides what was pressed, and
  // where the finger is now. Using the latest position for both would lose this press, as 900 is
  // beyond the button's right edge at 640.
  EXPECT_EQ(Input::mouseDownPosition(), Vector2(540, 960));
  EXPECT_EQ(Input::mousePosition(), Vector2(900, 960));
  Release({540, 960});
  EXPECT_EQ(clicks, std::vector<std::string>{"btn"});

  clicks.clear();
  Queue(Input::PointerKind::Down, {900, 960});  // beside it, then onto it
  Queue(Input::PointerKind::Move, {540, 960});
  world.Step(dt);
  Release({540, 960});
  EXPECT_TRUE(clicks.empty()) << "a press that began beside the button is no tap on it";
}

TEST_F(UiTest, GameCodeStillSeesTheFingerOverAButton) {
  Button& b = MakeButton("btn", canvas);
  Press({540, 960});
  EXPECT_TRUE(Input::GetMouseButtonDown());
  EXPECT_TRUE(Input::GetMouseButton());
  EXPECT_EQ(Input::mousePosition(), Vector2(540, 960));
  EXPECT_TRUE(b.isPressed());
  EXPECT_TRUE(EventSystem::Current().IsPointerOverUi());
  // Moves by five units, which stays on the button and must not cancel the press; the click below
  // still has to come.
  MoveTo({545, 965});
  EXPECT_TRUE(Input::GetMouseButton());
  Release({545, 965});
  EXPECT_TRUE(Input::GetMouseButtonUp());
  EXPECT_EQ(clicks, std::vector<std::string>{"btn"});
  // The finger is already up, so this is a plain move. Being over the UI follows the pointer's
  // position and not just the last press.
  MoveTo({100, 100});
  EXPECT_FALSE(EventSystem::Current().IsPointerOverUi());
}

TEST_F(UiTest, TheTopmostGraphicTakesTheTap) {
  Button& under = MakeButton("under", canvas);
  Button& over = MakeButton("over", canvas, {600, 960});  // later sibling, overlaps x 500..640
  // At x 560 both buttons lie under the finger; x 460 is left of the upper one, which starts at
  // 500, so only the lower one is there.
  const Vector2 overlap{560, 960}, underOnly{460, 960};

  Tap(overlap);
  Tap(underOnly);
  EXPECT_EQ(clicks, (std::vector<std::string>{"over", "under"}));

  clicks.clear();
  under.transform().SetAsLastSibling();
  Tap(overlap);
  EXPECT_EQ(clicks, std::vector<std::string>{"under"}) << "brought to front";

  clicks.clear();
  // Puts `over` back on top first, so that the next check depends on raycastTarget alone and not
  // on the sibling order changed above.
  over.transform().SetAsLastSibling();
  over.GetComponent<UiImage>()->raycastTarget = false;
  Tap(overlap);
  EXPECT_EQ(clicks, std::vector<std::string>{"under"}) << "a graphic without raycastTarget lets it through";

  clicks.clear();
  over.GetComponent<UiImage>()->raycastTarget = true;
  // A button that cannot be used still takes the hit through its image. If it were skipped, a tap
  // on a greyed-out button would set off whatever lies behind it.
  over.interactable = false;
  Tap(overlap);
  EXPECT_TRUE(clicks.empty()) << "a disabled button still covers what is below it";

  clicks.clear();
  UiImage& cover = Picture("cover", canvas, {540, 960}, {1080, 400});
  // The caption is the last sibling and lies above everything, cover included. It stays in place
  // for both taps, so the final click has to pass through the text as well as through the
  // non-blocking group.
  Text& caption = Box("caption", canvas, {540, 960}, {1080, 400}).AddComponent<Text>();
  caption.text = "over everything";
  Tap(underOnly);
  EXPECT_TRUE(clicks.empty()) << "an image above the button catches the tap";
  cover.gameObject().AddComponent<CanvasGroup>().blocksRaycasts = false;
  Tap(underOnly);
  EXPECT_EQ(clicks, std::vector<std::string>{"under"}) << "texts and non-blocking groups let it through";
}

TEST_F(UiTest, HigherSortingOrderCanvasIsHitFirst) {
  // Both new buttons have the default place and size, so sorting order is the sole thing that
  // separates them. Creation order would pick the wrong one: the canvas made last has order 1 and
  // the popup has 5.
  GameObject& popup = MakeCanvas("Popup", 5);
  MakeButton("popupBtn", popup);
  GameObject& later = MakeCanvas("Later", 1);  // created last but sorts below the popup
  MakeButton("laterBtn", later);
  Tap({540, 960});
  EXPECT_EQ(clicks, std::vector<std::string>{"popupBtn"});
}

TEST_F(UiTest, UnusableButtonsNeitherFireNorClick) {
  struct Case {
    const char* label;
    // A plain function pointer is enough because the lambdas in the table capture nothing. The
    // second argument is the case's own canvas, so that a case can switch off an ancestor and not
    // just the button.
    void (*disable)(Button&, GameObject& canvas);
  };
  const Case cases[] = {
      {"usable", [](Button&, GameObject&) {}},
      {"not interactable", [](Button& b, GameObject&) { b.interactable = false; }},
      {"object inactive", [](Button& b, GameObject&) { b.gameObject().SetActive(false); }},
      {"component disabled", [](Button& b, GameObject&) { b.SetEnabled(false); }},
      {"group not interactable",
       [](Button& b, GameObject& c) { c.AddComponent<CanvasGroup>().interactable = false; }},
      {"canvas inactive", [](Button& b, GameObject& c) { c.SetActive(false); }},
  };
  for (const Case& c : cases) {
    GameObject& root = MakeCanvas(std::string("canvas for ") + c.label);
    Button& b = MakeButton(c.label, root);
    c.disable(b, root);
    // Gives the change one frame before the finger comes down.
    world.Step(dt);
    // Compared as strings, since == on two char pointers would compare addresses. The usable row
    // is the control: it proves that the same tap and the same Click() do work when nothing is
    // disabled.
    const bool usable = std::string(c.label) == "usable";
    clicks.clear();
    Tap({540, 960});
    EXPECT_EQ(clicks.size(), usable ? 1u : 0u) << c.label;
    clicks.clear();
    // The second way in: Click() called from code, without a pointer. It must obey the same
    // conditions as a tap, and its result says whether the click happened.
    EXPECT_EQ(b.Click(), usable) << c.label;
    EXPECT_EQ(clicks.size(), usable ? 1u : 0u) << c.label;
    // The buttons all share one spot, so a canvas left behind could take or block the tap of the
    // next row. `b` and `root` must not be used after this.
    world.DestroyImmediate(&root);
  }
}

TEST_F(UiTest, ClickListenersChangedDuringAClickApplyFromTheNextOne) {
  Button& b = MakeButton("btn", canvas);
  int second = 0;
  // Empties the listener list while that list is being called. The click under way still reaches
  // all three listeners, the counting one after this included; the second Click() finds none, so
  // both counts stay at 1.
  b.onClick.AddListener([&] { b.onClick.RemoveAllListeners(); });
  b.onClick.AddListener([&] { ++second; });
  EXPECT_TRUE(b.Click());
  EXPECT_EQ(second, 1);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_TRUE(b.Click()) << "a button without listeners still clicks";
  EXPECT_EQ(second, 1);
  // The handle returned by AddListener removes just that listener. The click afterwards must leave
  // the count unchanged.
  const int handle = b.onClick.AddListener([&] { ++second; });
  b.onClick.RemoveListener(handle);
  b.Click();
  EXPECT_EQ(second, 1);
}

// ----- drawing -----

uint32_t Key(const Color& c) {
  return static_cast<uint32_t>(c.r * 255 + 0.5f) << 16 | static_cast<uint32_t>(c.g * 255 + 0.5f) << 8 |
         static_cast<uint32_t>(c.b * 255 + 0.5f);
}

// Keeps the order of the list, which is the order of drawing from back to front. Text items are
// skipped, so the result holds colours of images alone.
std::vector<uint32_t> QuadColours(const DrawList& list) {
  std::vector<uint32_t> out;
  for (const DrawItem& item : list.items)
    if (item.kind == DrawItem::Kind::Quad) out.push_back(Key(item.quad.tint));
  return out;
}

TEST_F(UiTest, DrawOrderFollowsCanvasOrderThenSiblings) {
  UiImage& a = Picture("a", canvas, {300, 300}, {100, 100}, Color::FromHex(0xaa0000));
  Picture("b", canvas, {320, 320}, {100, 100}, Color::FromHex(0x00bb00));
  Picture("a child", a.gameObject(), {50, 50}, {10, 10}, Color::FromHex(0x0000cc));
  // Depth first: a picture, then its children, then its next sibling. That is why the child of `a`
  // comes before `b`, and why it moves along when `a` is brought to the front below.
  EXPECT_EQ(QuadColours(Draw()), (std::vector<uint32_t>{0xaa0000, 0x0000cc, 0x00bb00}));

  a.transform().SetAsLastSibling();
  EXPECT_EQ(QuadColours(Draw()), (std::vector<uint32_t>{0x00bb00, 0xaa0000, 0x0000cc}));

  GameObject& back = MakeCanvas("Back", -1);
  Picture("back", back, {300, 300}, {100, 100}, Color::FromHex(0x111111));
  // A canvas inside the back canvas. With overrideSorting it leaves its parent's place and sorts
  // by its own order of 10, above everything; without it the order is ignored and it draws right
  // after its parent's picture.
  GameObject& nested = GameObject::Create("Nested", &back, true);
  Canvas& nestedCanvas = nested.AddComponent<Canvas>();
  nestedCanvas.overrideSorting = true;
  nestedCanvas.sortingOrder = 10;
  Picture("front", nested, {300, 300}, {100, 100}, Color::FromHex(0x222222));
  EXPECT_EQ(QuadColours(Draw()), (std::vector<uint32_t>{0x111111, 0x00bb00, 0xaa0000, 0x0000cc, 0x222222}));

  nestedCanvas.overrideSorting = false;
  EXPECT_EQ(QuadColours(Draw()), (std::vector<uint32_t>{0x111111, 0x222222, 0x00bb00, 0xaa0000, 0x0000cc}));

  // Equal sorting orders follow the hierarchy, not the order canvases were enabled in.
  back.GetComponent<Canvas>()->sortingOrder = 0;
  back.transform().SetAsLastSibling();
  EXPECT_EQ(QuadColours(Draw()), (std::vector<uint32_t>{0x00bb00, 0xaa0000, 0x0000cc, 0x111111, 0x222222}));
  back.transform().SetAsFirstSibling();
  EXPECT_EQ(QuadColours(Draw()), (std::vector<uint32_t>{0x111111, 0x222222, 0x00bb00, 0xaa0000, 0x0000cc}));
}

// What a renderer makes ahead: closed screens, switched-off graphics and popups that have not
// faded in yet, each where and as it would draw, and nothing that draws now.
TEST_F(UiTest, HiddenUiIsWhatDrawsNothingNowAsItWouldDrawOpaque) {
  Picture("shown", canvas, {300, 300}, {100, 100}, Color::FromHex(0xaa0000));
  UiImage& closed = Picture("closed screen", canvas, {540, 960}, {1080, 1920}, Color::FromHex(0x00bb00));
  Picture("inside it", closed.gameObject(), {50, 50}, {10, 10}, Color::FromHex(0x0000cc));
  closed.gameObject().SetActive(false);
  UiImage& off = Picture("switched off", canvas, {700, 700}, {40, 40}, Color::FromHex(0x222222));
  off.SetEnabled(false);
  GameObject& popup = MakeCanvas("Popup", 5);
  // The popup is hidden twice over, by being inactive and by its group's zero alpha, so the hidden
  // list must see past both.
  popup.AddComponent<CanvasGroup>().alpha = 0;
  Picture("popup", popup, {540, 960}, {600, 400}, Color::FromHex(0x111111));
  popup.SetActive(false);
  world.Step(dt);
  EXPECT_EQ(QuadColours(Draw()), std::vector<uint32_t>{0xaa0000});

  DrawList hidden;
  drawer.AppendHidden(hidden, world);
  std::vector<uint32_t> colours = QuadColours(hidden);
  // Sorted because the test promises which items are offered and not in which order.
  std::sort(colours.begin(), colours.end());
  EXPECT_EQ(colours, (std::vector<uint32_t>{0x0000cc, 0x00bb00, 0x111111, 0x222222}));
  for (const DrawItem& item : hidden.items) EXPECT_FLOAT_EQ(item.quad.tint.a, 1);
  // Finds the closed screen by its width of 1080; the other hidden pictures are 10, 40 and 600
  // wide. The check after it must stop the test when nothing is found, since the iterator is read
  // next.
  const auto screen = std::find_if(hidden.items.begin(), hidden.items.end(),
                                   [](const DrawItem& item) { return item.quad.pixelWidth > 1000; });
  ASSERT_NE(screen, hidden.items.end());
  EXPECT_EQ(screen->quad.pixelHeight, 1920) << "laid out as when shown";

  DrawList composed;
  FrameComposer::Current().ComposeHidden(composed);
  EXPECT_EQ(composed.items.size(), hidden.items.size()) << "the world's composer asks its UI the same";
}

// A picture that changes what it shows (a praise and its words) has every one made ahead, even
// while an earlier fade-out left it see-through, and while it shows; shown, it draws only its own.
TEST_F(UiTest, HiddenImageOffersEachPictureItMayShow) {
  auto sprite = [](const char* name) {
    auto s = std::make_shared<Sprite>();
    s->name = name;
    return s;
  };
  UiImage& praise = Picture("praise", canvas, {540, 1300}, {800, 400}, Color(1, 1, 1, 0));
  praise.sprite = sprite("wow");
  // The current sprite is also first in laterSprites. It must be offered once all the same, which
  // the comparison of three names below checks.
  praise.laterSprites = {praise.sprite, sprite("great"), sprite("amazing")};
  praise.gameObject().SetActive(false);
  world.Step(dt);
  EXPECT_TRUE(Draw().items.empty());

  DrawList hidden;
  drawer.AppendHidden(hidden, world);
  std::vector<std::string> names;
  for (const DrawItem& item : hidden.items) {
    ASSERT_NE(item.quad.sprite, nullptr);
    names.push_back(item.quad.sprite->name);
    // The image's own alpha is 0 here, yet what is offered must be opaque.
    EXPECT_FLOAT_EQ(item.quad.tint.a, 1);
    EXPECT_EQ(item.quad.pixelWidth, 800);
    EXPECT_EQ(item.quad.pixelHeight, 400);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"wow", "great", "amazing"})) << "each once";

  praise.color = Color::White();
  praise.gameObject().SetActive(true);
  world.Step(dt);
  const DrawList shown = Draw();
  ASSERT_EQ(shown.items.size(), 1u);
  EXPECT_EQ(shown.items[0].quad.sprite->name, "wow");

  // While one word shows the others stay wanted, or they would be thrown away and made again.
  hidden.Clear();
  // AppendHidden adds to what is in the list, so the list had to be emptied first. The word on
  // show is offered along with the other two.
  drawer.AppendHidden(hidden, world);
  names.clear();
  for (const DrawItem& item : hidden.items) names.push_back(item.quad.sprite->name);
  EXPECT_EQ(names, (std::vector<std::string>{"wow", "great", "amazing"}));
}

TEST_F(UiTest, ImageQuadCarriesPlacementFillAndFadedColour) {
  auto sprite = std::make_shared<Sprite>();
  sprite->name = "bar";
  sprite->size = {300, 40};
  GameObject& panel = Box("panel", canvas, {540, 960}, {1080, 1920});
  panel.AddComponent<CanvasGroup>().alpha = 0.5f;
  UiImage& image = Picture("bar", panel, {100, 1800}, {10, 10}, Color(1, 1, 1, 0.8f));
  image.sprite = sprite;
  // Replaces the 10 x 10 size given above by the sprite's own 300 x 40. The expected placement
  // below rests on this size.
  image.SetNativeSize();
  EXPECT_EQ(image.rectTransform()->sizeDelta, Vector2(300, 40));
  image.type = UiImage::Type::Filled;
  image.fillAmount = 0.3f;

  // Pairs a fill method with the number the quad carries for it; 0 is the number of an image that
  // is not filled.
  struct Case {
    UiImage::FillMethod method;
    int kind;
  };
  for (const Case c : {Case{UiImage::FillMethod::Horizontal, 1}, Case{UiImage::FillMethod::Vertical, 2},
                       Case{UiImage::FillMethod::Radial360, 3}}) {
    image.fillMethod = c.method;
    const DrawList list = Draw();
    ASSERT_EQ(list.items.size(), 1u);
    const DrawQuad& q = list.items[0].quad;
    EXPECT_EQ(q.sprite, sprite.get());
    EXPECT_EQ(q.fillKind, c.kind);
    EXPECT_FLOAT_EQ(q.fillAmount, 0.3f);
    // Centre (100, 1800) y up = top-left corner (-50, 1920 - 1820) in y-down pixels.
    EXPECT_FLOAT_EQ(q.a, 300);
    EXPECT_FLOAT_EQ(q.b, 0);
    EXPECT_FLOAT_EQ(q.c, 0);
    EXPECT_FLOAT_EQ(q.d, 40);
    EXPECT_FLOAT_EQ(q.tx, -50);
    EXPECT_FLOAT_EQ(q.ty, 100);
    EXPECT_EQ(q.pixelWidth, 300);
    EXPECT_EQ(q.pixelHeight, 40);
    // The image's own alpha times its group's: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(q.tint.a, 0.4f);
  }
  image.type = UiImage::Type::Simple;
  // A simple image ignores its fillAmount, which is still 0.3 at this point.
  EXPECT_EQ(Draw().items[0].quad.fillKind, 0);
  image.type = UiImage::Type::Filled;
  image.fillAmount = 0;
  EXPECT_TRUE(Draw().items.empty()) << "an empty fill draws nothing";
  // Filled again before it is moved away, so that an empty list now can come from the position
  // alone. Being partly outside, as at x -50 above, was not enough to drop it.
  image.fillAmount = 1;
  image.gameObject().transform().localPosition.y = -5000;
  EXPECT_TRUE(Draw().items.empty()) << "wholly off screen";
}

TEST_F(UiTest, PreserveAspectAndRotationShapeTheQuad) {
  auto sprite = std::make_shared<Sprite>();
  sprite->size = {200, 100};
  UiImage& image = Picture("pic", canvas, {540, 960}, {100, 100});
  image.sprite = sprite;
  image.preserveAspect = true;
  DrawQuad q = Draw().items.at(0).quad;
  // A 200 x 100 sprite in a 100 x 100 box is halved to 100 x 50. Its top edge is at 960 + 25 = 985
  // y-up, hence the 1920 - 985 below.
  EXPECT_FLOAT_EQ(q.a, 100);
  EXPECT_FLOAT_EQ(q.d, 50);
  EXPECT_FLOAT_EQ(q.tx, 490);
  EXPECT_FLOAT_EQ(q.ty, 1920 - 985) << "letterboxed about the pivot";

  // Inside a turned, scaled parent the quad lands exactly on the layout's corners.
  image.preserveAspect = false;
  GameObject& holder = Box("holder", canvas, {300, 500}, {400, 400});
  holder.transform().localEulerAngles.z = 30;
  holder.transform().localScale = {1.5f, 0.5f, 1};
  image.gameObject().SetParent(&holder, false);
  image.rectTransform()->anchoredPosition = {80, 120};
  q = Draw().items.at(0).quad;
  const auto corners = UiLayout::ScreenCorners(*image.rectTransform());  // BL, TL, TR, BR
  const Vector2 unit[] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};               // (u, v), v down
  for (int i = 0; i < 4; ++i) {
    // The quad maps a unit square to the screen: x = a*u + c*v + tx and y = b*u + d*v + ty. With v
    // pointing down, the bottom-left corner is (0, 1), which is why the unit corners are listed in
    // that order to match the layout's corners.
    const Vector2 drawn{q.a * unit[i].x + q.c * unit[i].y + q.tx, q.b * unit[i].x + q.d * unit[i].y + q.ty};
    const Vector2 expected = UiLayout::ToTopLeft(corners[i]);
    EXPECT_NEAR(drawn.x, expected.x, 1e-2f) << i;
    EXPECT_NEAR(drawn.y, expected.y, 1e-2f) << i;
  }
}

// A 1 MB name once took the wrapping past 300 s; no screen shows more than Text::maxBytes.
TEST_F(UiTest, TextLongerThanAScreenIsDrawnCutOnAWholeCharacter) {
  Text& text = Box("name", canvas, {540, 960}, {400, 100}).AddComponent<Text>();
  // The accented letter takes two bytes in UTF-8. After maxBytes - 1 letters it would end one byte
  // past the limit, so it is dropped whole and not cut in half; after maxBytes - 2 it ends exactly
  // on the limit and stays.
  struct Case {
    std::string text, drawn;
  } cases[] = {
      {std::string(1 << 20, 'N'), std::string(Text::maxBytes, 'N')},
      {std::string(Text::maxBytes - 1, 'a') + "\u00e9", std::string(Text::maxBytes - 1, 'a')},
      {std::string(Text::maxBytes - 2, 'a') + "\u00e9", std::string(Text::maxBytes - 2, 'a') + "\u00e9"},
      {"Niveau 12", "Niveau 12"},
  };
  for (const Case& c : cases) {
    text.text = c.text;
    const DrawList list = Draw();
    ASSERT_EQ(list.items.size(), 1u);
    // Prints the length and not the text, which can be a megabyte.
    EXPECT_EQ(list.items[0].text.text, c.drawn) << c.text.size() << " bytes";
  }
}

TEST_F(UiTest, TextItemCarriesBoxAlignmentAndStyle) {
  GameObject& g = Box("label", canvas, {540, 1800}, {400, 100});
  Text& text = g.AddComponent<Text>();
  text.text = "Niveau 12 ✓";
  text.fontSize = 48;
  text.bold = true;
  text.color = Color(1, 0.5f, 0, 1);
  struct Case {
    Text::Alignment alignment;
    int h, v;
  };
  // Alignment is carried as two numbers: across, 0 left, 1 centre and 2 right; down, 0 top, 1
  // middle and 2 bottom. The three cases use each number once on either axis.
  for (const Case c : {Case{Text::Alignment::UpperRight, 2, 0}, Case{Text::Alignment::MiddleCenter, 1, 1},
                       Case{Text::Alignment::LowerLeft, 0, 2}}) {
    text.alignment = c.alignment;
    const DrawList list = Draw();
    ASSERT_EQ(list.items.size(), 1u);
    ASSERT_EQ(list.items[0].kind, DrawItem::Kind::Text);
    const DrawText& t = list.items[0].text;
    EXPECT_EQ(t.text, "Niveau 12 ✓");
    // In y-down pixels: left 540 - 200 = 340, top 1920 - (1800 + 50) = 70.
    ExpectRectNear(t.rect, {340, 70, 400, 100}, "text box");
    EXPECT_FLOAT_EQ(t.fontSize, 48);
    EXPECT_TRUE(t.bold);
    EXPECT_EQ(t.color, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(t.alignH, c.h);
    EXPECT_EQ(t.alignV, c.v);
    EXPECT_FLOAT_EQ(t.rotation, 0);
  }
  g.transform().localScale = {2, 2, 1};
  // Scale goes into both the font size and the box: 48 * 2 = 96, and 800 x 200 about the same
  // centre starts at (140, 20).
  const DrawText scaled = Draw().items.at(0).text;
  EXPECT_FLOAT_EQ(scaled.fontSize, 96);
  ExpectRectNear(scaled.rect, {140, 20, 800, 200}, "scaled about the centre");
  g.transform().localScale = {1, 1, 1};
  g.transform().localEulerAngles.z = 90;
  // Unlike scale, a turn is not worked into the box. The item keeps the upright rectangle and
  // carries the angle beside it, so whoever draws it has to turn it about the centre.
  const DrawText turned = Draw().items.at(0).text;
  EXPECT_FLOAT_EQ(turned.rotation, 90) << "counter-clockwise on screen";
  ExpectRectNear(turned.rect, {340, 70, 400, 100}, "the unturned box, about the same centre");
  text.text.clear();
  EXPECT_TRUE(Draw().items.empty());
}

TEST_F(UiTest, TheWorldsFrameDrawsCanvasesAboveTheScene) {
  // Stands in for a scene by adding one default item, so the list's first entry is the scene's and
  // the second the picture's.
  struct Marker : DrawSource {
    void AppendTo(DrawList& list) override { list.items.push_back({}); }
  } scene;
  FrameComposer& composer = FrameComposer::Current();
  composer.Add(scene, FrameComposer::sceneLayer);
  Picture("ui", canvas, {540, 960}, {100, 100}, Color::FromHex(0x123456));
  DrawList list;
  composer.Compose(list);
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_EQ(Key(list.items[1].quad.tint), 0x123456u);
  canvas.SetActive(false);
  // The same list is passed again without being cleared. One item, and not three, also shows that
  // Compose starts the list afresh.
  composer.Compose(list);
  EXPECT_EQ(list.items.size(), 1u) << "no enabled canvas, no UI";
  // The marker is a local and is gone when the test ends, before the fixture's world, so the
  // composer must let go of it first.
  composer.Remove(scene);
}

TEST_F(UiTest, HeldButtonShowsItsPress) {
  Button& tint = MakeButton("tint", canvas, {300, 960});
  Button& shrink = MakeButton("shrink", canvas, {800, 960});
  shrink.transition = Button::Transition::Scale;
  // Returns a copy of the quad, so it can be read after a temporary list from Draw() is gone.
  // Index 0 is the tinted button and 1 the shrinking one, in sibling order.
  auto quadOf = [&](const DrawList& list, int index) { return list.items.at(index).quad; };

  Press({300, 960});
  DrawList list = Draw();
  EXPECT_FLOAT_EQ(quadOf(list, 0).tint.r, 0.78f);
  EXPECT_FLOAT_EQ(quadOf(list, 1).a, 200);
  Release({300, 960});
  EXPECT_FLOAT_EQ(quadOf(Draw(), 0).tint.r, 1);

  Press({800, 960});
  list = Draw();
  // The width goes from 200 to 190, 95 percent, while the colour stays as it was: a button shows
  // its press in one way or the other.
  EXPECT_FLOAT_EQ(quadOf(list, 1).a, 190);
  EXPECT_FLOAT_EQ(quadOf(list, 1).tint.r, 1);
  Release({800, 960});
  EXPECT_FLOAT_EQ(quadOf(Draw(), 1).a, 200);
  EXPECT_EQ(clicks, (std::vector<std::string>{"tint", "shrink"}));

  tint.interactable = false;
  world.Step(dt);
  EXPECT_FLOAT_EQ(quadOf(Draw(), 0).tint.a, 0.5f) << "disabled look";
}

// ----- scroll views -----

class ScrollViewTest : public UiTest {
 protected:
  // Three full-width pages side by side in a 1080 x 600 viewport at the screen's centre.
  void SetUp() override {
    GameObject& viewObject = Box("feed", canvas, {540, 960}, {1080, 600});
    viewObject.AddComponent<UiImage>().color = Color::Clear();  // catches drags between items
    view = &viewObject.AddComponent<ScrollView>();
    GameObject& contentObject = GameObject::Create("content", &viewObject, true);
    RectTransform& content = *contentObject.rectTransform();
    // Anchored and pivoted at the viewport's left edge, so an x of 0 shows page 0 and page n is at
    // -1080 * n. The tests read the scroll position from that number.
    content.anchorMin = content.anchorMax = {0, 0.5f};
    content.pivot = {0, 0.5f};
    content.sizeDelta = {3 * 1080, 600};
    view->content = &content;
    for (int i = 0; i < 3; ++i)
      Picture("page" + std::to_string(i), contentObject, {540 + 1080.0f * i, 300}, {1000, 560},
              Color::FromHex(0x101010 * (i + 1)));
    // Page 0 is 1000 x 560, so (500, 280) is its middle, which is (540, 960) on the screen while
    // page 0 shows.
    MakeButton("photo", *contentObject.children()[0], {500, 280});
    view->onPageChanged.AddListener([this](int page) { pages.push_back(page); });
  }
  float ContentX() const { return view->content->anchoredPosition.x; }

  ScrollView* view = nullptr;
  std::vector<int> pages;
};

TEST_F(ScrollViewTest, ReleaseSnapsToTheNearestPage) {
  struct Case {
    const char* label;
    int fromPage;
    float fingerDx;
    int expectedPage;
    std::vector<int> events;
  };
  // Half a page is 540, so -600 turns the page and -400 falls back. From page 1 the offset 1080 -
  // 700 = 380 is nearer to 0 than to 1080. The last two drags push past the ends, where the page
  // stays and nothing is reported.
  const Case cases[] = {
      {"more than half a page left", 0, -600, 1, {1}}, {"less than half a page", 0, -400, 0, {}},
      {"back from the middle page", 1, 700, 0, {0}},   {"past the first page", 0, 900, 0, {}},
      {"past the last page", 2, -900, 2, {}},
  };
  for (const Case& c : cases) {
    view->GoToPage(c.fromPage, false);
    // Going to the starting page may report a change itself, so the log is emptied before the
    // drag.
    pages.clear();
    Drag({700, 900}, {700 + c.fingerDx, 900});
    // The new page counts from the release on, before the content has slid there; the position is
    // checked after half a second.
    EXPECT_EQ(view->currentPage(), c.expectedPage) << c.label;
    EXPECT_EQ(pages, c.events) << c.label;
    Run(0.5f);
    EXPECT_FLOAT_EQ(ContentX(), -1080.0f * c.expectedPage) << c.label;
    EXPECT_FALSE(view->isSnapping());
  }
}

TEST_F(ScrollViewTest, ContentFollowsTheFingerAndSwipesDoNotTap) {
  Press({540, 960});  // on the photo button of page 0
  MoveTo({440, 960});
  EXPECT_TRUE(view->isDragging());
  // The first move counts in full: 100 units of finger are 100 units of content.
  EXPECT_FLOAT_EQ(ContentX(), -100);
  MoveTo({240, 960});
  EXPECT_FLOAT_EQ(ContentX(), -300);
  EXPECT_TRUE(Input::GetMouseButton()) << "the game still sees the finger";
  MoveTo({540, 960});  // back over the button before letting go
  Release({540, 960});
  EXPECT_TRUE(clicks.empty()) << "a swipe that starts on a button does not click it";
  Run(0.5f);
  EXPECT_FLOAT_EQ(ContentX(), 0);

  // The swipe above must not leave anything behind that would keep the next tap from clicking.
  Tap({540, 960});
  EXPECT_EQ(clicks, std::vector<std::string>{"photo"}) << "a tap inside a page still clicks";
}

TEST_F(ScrollViewTest, GoToPageMovesAndReportsOnlyChanges) {
  view->GoToPage(2, false);
  EXPECT_FLOAT_EQ(ContentX(), -2160);
  // Already there, so nothing is reported. Without the second argument the move is animated, as
  // isSnapping shows further down.
  view->GoToPage(2);
  view->GoToPage(7, false);
  EXPECT_EQ(pages, std::vector<int>{2}) << "clamped to the last page, reported once";
  view->GoToPage(1);
  EXPECT_TRUE(view->isSnapping());
  Run(0.5f);
  EXPECT_FLOAT_EQ(ContentX(), -1080);
  EXPECT_EQ(pages, (std::vector<int>{2, 1}));

  // Pages outside the viewport are not drawn.
  const std::vector<uint32_t> drawn = QuadColours(Draw());
  // With the content at -1080, page 1 covers x 40..1040, page 0 ends at -40 and page 2 starts at
  // 1120, so the latter two are wholly outside.
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 0x202020u), 1);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 0x101010u), 0);
  EXPECT_EQ(std::count(drawn.begin(), drawn.end(), 0x303030u), 0);
  // What shows is cut at the viewport (top-left origin: 600 tall about the screen's middle).
  for (const DrawItem& item : Draw().items) {
    // Passes over the viewport's own image, which is fully transparent and is there to catch
    // drags.
    if (item.kind != DrawItem::Kind::Quad || item.quad.tint.a == 0) continue;
    EXPECT_TRUE(item.clipped);
    EXPECT_EQ(item.clip, (Rect{0, 660, 1080, 600}));
  }

  view->content->gameObject().children()[2]->SetActive(false);
  EXPECT_EQ(view->PageCount(), 2) << "pages are the content's active children";
}

TEST_F(UiTest, VerticalFreeScrollStaysWithinItsContent) {
  GameObject& viewObject = Box("list", canvas, {540, 960}, {800, 1000});
  viewObject.AddComponent<UiImage>();
  ScrollView& view = viewObject.AddComponent<ScrollView>();
  view.axis = ScrollView::Axis::Vertical;
  view.paging = false;
  GameObject& contentObject = GameObject::Create("content", &viewObject, true);
  RectTransform& content = *contentObject.rectTransform();
  // Hung from the middle of the viewport's top edge at y 1460, so an offset of 0 shows the top of
  // the content and a positive y moves it up.
  content.anchorMin = content.anchorMax = content.pivot = {0.5f, 1};
  content.sizeDelta = {800, 1600};
  view.content = &content;
  MakeButton("row", contentObject, {400, 300});  // at y 160 on screen, below the viewport

  Tap({540, 160});
  EXPECT_TRUE(clicks.empty()) << "content outside the viewport is not hit";
  Drag({540, 800}, {540, 1100});
  EXPECT_FLOAT_EQ(content.anchoredPosition.y, 300);
  Run(0.5f);
  EXPECT_FLOAT_EQ(content.anchoredPosition.y, 300) << "no snapping without pages";
  // The finger travels 800 on top of the 300 already scrolled, but the offset stops at 1600 - 1000
  // = 600. The drag after it goes 1300 the other way and stops at 0.
  Drag({540, 600}, {540, 1400});
  EXPECT_FLOAT_EQ(view.offset(), 600) << "content 1600 tall in a 1000 tall view";
  Drag({540, 1400}, {540, 100});
  EXPECT_FLOAT_EQ(view.offset(), 0);
  Drag({540, 600}, {540, 1000});
  // Scrolled by 400, the row has moved from y 160 to 560, above the viewport's bottom edge at 460,
  // so it can be hit.
  Tap({540, 560});
  EXPECT_EQ(clicks, std::vector<std::string>{"row"}) << "scrolled into view";
}

// ----- finding buttons by name -----

TEST_F(UiTest, FindClickableByNameOrPathSuffix) {
  GameObject& lobby = Box("Lobby", canvas, {540, 960}, {1080, 1920});
  GameObject& win = Box("Win", canvas, {540, 960}, {1080, 1920});
  GameObject& gameplay = Box("Gameplay", canvas, {540, 960}, {1080, 1920});
  Button& play = MakeButton("btnHide", lobby, {540, 300});
  Button& winNext = MakeButton("btnNext", win, {300, 1500});
  Button& gameplayNext = MakeButton("btnNext", gameplay, {800, 1500});
  EventSystem& events = EventSystem::Current();

  struct Case {
    const char* query;
    Button* expected;
  };
  // A query matches whole names from the end of the path. "obby/btnHide" ends the text of the path
  // but not at a name's start, and "btnHid" is just a part of a name, so neither finds anything.
  const Case cases[] = {
      {"btnHide", &play},         {"Lobby/btnHide", &play}, {"Canvas/Lobby/btnHide", &play},
      {"obby/btnHide", nullptr},  {"btnHid", nullptr},      {"Win/btnNext", &winNext},
      {"btnNext", &gameplayNext},  // both shown: the one drawn on top
      {"missing", nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(events.FindClickable(c.query), c.expected) << c.query;

  // Candidates that cannot be clicked are left out of the search. With the upper button's screen
  // closed the lower one is found, and once that is not interactable the result is null.
  gameplay.SetActive(false);
  EXPECT_EQ(events.FindClickable("btnNext"), &winNext);
  winNext.interactable = false;
  EXPECT_EQ(events.FindClickable("btnNext"), nullptr);

  const Vector2 centre = play.ScreenCenter();
  EXPECT_EQ(centre, Vector2(540, 300));
  // Shows that the position reported for a button found this way can be tapped as it is. The three
  // screen boxes carry no image, so they do not cover it.
  Tap(centre);
  EXPECT_EQ(clicks, std::vector<std::string>{"btnHide"});
}

TEST_F(UiTest, OneEventSystemPerWorldSurvivesSceneChanges) {
  EventSystem& first = EventSystem::Current();
  MakeCanvas("Another");
  EXPECT_EQ(&EventSystem::Current(), &first);
  // The event system belongs to the persistent scene and not to the scene of the canvas, which is
  // what lets it outlive the scene change below.
  EXPECT_EQ(first.gameObject().scene(), &world.PersistentScene());
  world.SetSceneTable({{"a", [](Scene&) {}}});
  world.LoadSceneAsync(0);
  // The load is asked for in the line above and given a frame here before the same object is
  // looked for again. The scene table's one entry builds nothing.
  world.Step(dt);
  EXPECT_EQ(&EventSystem::Current(), &first);
}

}  // namespace
