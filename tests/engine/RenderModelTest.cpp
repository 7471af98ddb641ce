/*
 * Checks the numbers a renderer would receive, without opening a window: camera mapping, draw
 * order, sprite and line geometry, and particle life. A test builds objects in the current World,
 * sets their public fields, may step time, and then has the current FrameComposer fill a DrawList
 * whose pixel values are compared with hand-worked ones. The helpers take no world argument, so a
 * test that loops over cases constructs a new World per case and relies on it being the current
 * one. Particle tests share a fixture that adds a frame runner and a counter of stop
 * notifications.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameComposer.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

constexpr float kModelFrame = 1 / 60.f;
// Absolute tolerance, used for pixels and world units alike. Near 1920 neighbouring floats lie
// about 0.00012 apart, so this still leaves room for a few rounding steps.
constexpr float kTol = 1e-3f;

// The fixture has a member of the same name that hides this one, so tests inside the fixture must
// write ::MakeSprite to reach it.
SpritePtr MakeSprite(std::string name, Vector2 pixels, Vector2 pivot = {0.5f, 0.5f}) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  s->size = pixels;
  s->pivot = pivot;
  return s;
}

// Uses EXPECT rather than ASSERT, so a wrong x still lets y and the later checks report. The text
// names the table case, which the values alone would not reveal.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTol) << what;
  EXPECT_NEAR(actual.y, expected.y, kTol) << what;
}

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  ExpectNear(Vector2(actual), Vector2(expected), what);
  EXPECT_NEAR(actual.z, expected.z, kTol) << what;
}

// Three corners fix a parallelogram; the fourth is topRight + bottomLeft - topLeft. Keeping them
// named also exposes mirroring, which a bounding box would hide.
struct Corners {
  Vector2 topLeft, topRight, bottomLeft;
};

// Reads the quad as an origin plus two edge vectors: (a, b) runs along the top edge and (c, d)
// down the left one. For the "centred" case the origin is (444, 912), and edges (192, 0) and (0,
// 96) give (636, 912) and (444, 1008).
Corners CornersOf(const DrawQuad& q) {
  return {{q.tx, q.ty}, {q.tx + q.a, q.ty + q.b}, {q.tx + q.c, q.ty + q.d}};
}

class RenderModelTest : public ::testing::Test {
 protected:
  // The default tag makes the new camera the one Camera::main() prefers; tests of the fallback
  // pass another tag.
  Camera& MakeCamera(Vector3 position, float size, std::string tag = "MainCamera") {
    GameObject& g = GameObject::Create("Camera");
    g.tag = std::move(tag);
    g.transform().localPosition = position;
    Camera& c = g.AddComponent<Camera>();
    c.orthographicSize = size;
    return c;
  }

  // Object and sprite share one name, so the list from DrawnSpriteNames can be matched to the
  // objects created here. At 100 px a unit the picture covers one world unit, which the culling
  // test relies on.
  SpriteRenderer& MakeSprite(const std::string& name, const std::string& layer = "Default", int order = 0) {
    SpriteRenderer& r = GameObject::Create(name).AddComponent<SpriteRenderer>();
    r.sprite = ::MakeSprite(name, {100, 100});
    r.sortingLayerName = layer;
    r.sortingOrder = order;
    return r;
  }

  // Starts from an empty list on each call, so a test can change a field and compose again without
  // items from the earlier call.
  DrawList Compose() {
    DrawList list;
    FrameComposer::Current().Compose(list);
    return list;
  }

  // Gives sprite names in draw order, back to front. Lines, texts and quads without a sprite are
  // skipped, so use Compose() where the total number of items matters.
  std::vector<std::string> DrawnSpriteNames() {
    std::vector<std::string> names;
    for (const DrawItem& item : Compose().items)
      if (item.kind == DrawItem::Kind::Quad && item.quad.sprite) names.push_back(item.quad.sprite->name);
    return names;
  }

  // GoogleTest builds a new fixture for each test, so objects made in one test do not reach the
  // next.
  World world;
};

// ----- camera -----

struct CameraCase {
  const char* label;
  Vector3 cameraPosition;
  float size;
  // Screen points have their origin at the bottom left with y going up, unlike the quad corners
  // further down. Their z is the distance in front of the camera: with the camera at z -10, a
  // screen z of 10 lands on world z 0, and 0 lands on -10.
  Vector3 screen;
  Vector3 world;
};

// Size is half the visible height in world units, and the width follows from 1080:1920. For
// "zoomed top left", size 3.1 gives a half width of 3.1 * 1080 / 1920 = 1.74375, so x is -3.6 -
// 1.74375 = -5.34375 and y is -7.7 + 3.1 = -4.6.
const CameraCase cameraCases[] = {
    // 1920 px show 20 units (96 px a unit), so 1080 px show 11.25.
    {"centre", {0, 0, -10}, 10, {540, 960, 10}, {0, 0, 0}},
    {"bottom left", {0, 0, -10}, 10, {0, 0, 0}, {-5.625f, -10, -10}},
    {"top right", {0, 0, -10}, 10, {1080, 1920, 0}, {5.625f, 10, -10}},
    {"bottom right", {0, 0, -10}, 10, {1080, 0, 10}, {5.625f, -10, 0}},
    {"top left", {0, 0, -10}, 10, {0, 1920, 10}, {-5.625f, 10, 0}},
    {"moved centre", {0, -1.8f, -10}, 10, {540, 960, 10}, {0, -1.8f, 0}},
    {"moved bottom left", {0, -1.8f, -10}, 10, {0, 0, 10}, {-5.625f, -11.8f, 0}},
    {"zoomed top left", {-3.6f, -7.7f, -10}, 3.1f, {0, 1920, 10}, {-5.34375f, -4.6f, 0}},
    {"zoomed quarter", {2, 3, -10}, 5, {270, 480, 10}, {2 - 1.40625f, 3 - 2.5f, 0}},
};

TEST_F(RenderModelTest, CameraMapsTheReferenceScreenBothWays) {
  for (const CameraCase& c : cameraCases) {
    World fresh;
    Camera& camera = MakeCamera(c.cameraPosition, c.size);
    ExpectNear(camera.ScreenToWorldPoint(c.screen), c.world, std::string(c.label) + " screen to world");
    ExpectNear(camera.WorldToScreenPoint(c.world), c.screen, std::string(c.label) + " world to screen");
    // An off-centre point with three unequal parts, so swapped axes or a lost depth cannot cancel
    // out in the round trip.
    const Vector3 odd{123.5f, 1777.25f, 3};
    ExpectNear(camera.WorldToScreenPoint(camera.ScreenToWorldPoint(odd)), odd,
               std::string(c.label) + " round trip");
  }
}

// The rig at (1, 2, 0) and the child offset (0, -1, -10) put the camera at (1, 1, -10), so the
// screen centre must give (1, 1, 0).
TEST_F(RenderModelTest, CameraUsesItsWorldPositionAndIgnoresRotation) {
  GameObject& rig = GameObject::Create("Rig");
  rig.transform().localPosition = {1, 2, 0};
  GameObject& g = GameObject::Create("Camera", &rig);
  g.transform().localPosition = {0, -1, -10};
  g.transform().localEulerAngles.z = 30;
  Camera& camera = g.AddComponent<Camera>();
  camera.orthographicSize = 10;
  ExpectNear(camera.ScreenToWorldPoint({540, 960, 10}), {1, 1, 0}, "centre");
  // This point shows whether rotation leaks in: with the 30 degrees applied, one unit right of the
  // centre would land near (1.87, 1.5) instead of (2, 1).
  ExpectNear(camera.ScreenToWorldPoint({540 + 96, 960, 10}), {2, 1, 0}, "one unit right");
}

// Walks through the fallback order: an enabled camera tagged MainCamera wins, otherwise the
// earliest created camera that is enabled and on an active object, otherwise null. Disabling the
// component and deactivating the object both take a camera out, and enabling it again restores its
// priority.
TEST_F(RenderModelTest, MainCameraPrefersTheTaggedEnabledCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& first = MakeCamera({}, 5, "Untagged");
  Camera& second = MakeCamera({}, 5, "Untagged");
  EXPECT_EQ(Camera::main(), &first);
  Camera& tagged = MakeCamera({}, 5, "MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::main(), &first);
  first.gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), &second);
  tagged.SetEnabled(true);
  EXPECT_EQ(Camera::main(), &tagged);
  world.Destroy(&tagged.gameObject());
  // A frame runs between Destroy and the lookup, so the test claims nothing about which camera is
  // found before that frame.
  world.Step(kModelFrame);
  EXPECT_EQ(Camera::main(), &second);
}

// ----- sorting -----

TEST_F(RenderModelTest, SceneDrawsByLayerThenOrderThenCreation) {
  MakeCamera({0, 0, -10}, 10);
  SortingLayers& layers = SortingLayers::Current();
  layers.Add("Background", -10);
  // Default exists without being added and sorts between -10 and 5.
  layers.Add("Character", 5);
  layers.Add("Tool");  // above every layer so far
  EXPECT_EQ(layers.Names(), (std::vector<std::string>{"Background", "Default", "Character", "Tool"}));

  // Created out of order on purpose; ties (same layer and order) keep creation order.
  MakeSprite("tool", "Tool", -100);
  MakeSprite("face", "Character", 1);
  MakeSprite("hair", "Character", 2);
  MakeSprite("bg", "Background", 50);
  MakeSprite("skin", "Character", 1);
  MakeSprite("plain", "Default", 0);
  MakeSprite("unknown layer", "No Such Layer", 1);  // drawn as Default
  MakeSprite("hidden", "Tool", 0).gameObject().SetActive(false);
  MakeSprite("disabled", "Tool", 0).SetEnabled(false);
  // The layer outranks the order: "bg" comes first despite order 50, and "tool" last despite -100.
  // Within Character, "face" and "skin" tie at 1 and keep creation order, below "hair" at 2.
  // "unknown layer" has order 1 in Default, so it follows "plain" at 0.
  EXPECT_EQ(DrawnSpriteNames(),
            (std::vector<std::string>{"bg", "plain", "unknown layer", "face", "skin", "hair", "tool"}));
}

TEST_F(RenderModelTest, SortingChangesTakeEffectNextFrame) {
  MakeCamera({0, 0, -10}, 10);
  SpriteRenderer& a = MakeSprite("a", "Default", 2);
  MakeSprite("b", "Default", 3);
  EXPECT_EQ(DrawnSpriteNames(), (std::vector<std::string>{"a", "b"}));
  a.sortingOrder = 3;  // tie again: creation order puts a first
  EXPECT_EQ(DrawnSpriteNames(), (std::vector<std::string>{"a", "b"}));
  a.sortingOrder = 4;
  EXPECT_EQ(DrawnSpriteNames(), (std::vector<std::string>{"b", "a"}));
  // Layer value 1 is above Default, so "a" stays on top even though its order drops to -5, below
  // the 3 of "b".
  SortingLayers::Current().Add("Top", 1);
  a.sortingLayerName = "Top";
  a.sortingOrder = -5;
  EXPECT_EQ(DrawnSpriteNames(), (std::vector<std::string>{"b", "a"}));
  // DrawOrder runs back to front, so the topmost renderer is the last element.
  EXPECT_EQ(SceneDrawer::DrawOrder().back(), &a);
}

TEST_F(RenderModelTest, ComposerRunsSourcesInLayerOrder) {
  // A source that appends one text item carrying its own name, so the position of that name in the
  // list tells when the source ran.
  struct Marker : DrawSource {
    std::string name;
    explicit Marker(std::string n) : name(std::move(n)) {}
    void AppendTo(DrawList& list) override {
      DrawItem item;
      item.kind = DrawItem::Kind::Text;
      item.text.text = name;
      list.items.push_back(item);
    }
  };
  Camera& camera = MakeCamera({0, 0, -10}, 10);
  camera.backgroundColor = Color(0.1f, 0.2f, 0.3f);
  MakeSprite("scene");
  Marker popup("popup"), screen("screen"), below("below");
  FrameComposer& composer = FrameComposer::Current();
  // Sources are added out of order to show that the number decides and not the call order. The
  // sprites take their turn between -1 and 10.
  composer.Add(popup, 20);
  composer.Add(screen, 10);
  composer.Add(below, -1);
  DrawList list = Compose();
  // An ASSERT, because the lines below index the list and must not run on a shorter one.
  ASSERT_EQ(list.items.size(), 4u);
  EXPECT_EQ(list.items[0].text.text, "below");
  EXPECT_EQ(list.items[1].quad.sprite->name, "scene");
  EXPECT_EQ(list.items[2].text.text, "screen");
  EXPECT_EQ(list.items[3].text.text, "popup");
  EXPECT_EQ(list.clearColor, camera.backgroundColor);
  // The markers are locals and die before the fixture's world, so they are taken out again; the
  // one item left is the scene's sprite.
  composer.Remove(screen);
  composer.Remove(below);
  composer.Remove(popup);
  EXPECT_EQ(Compose().items.size(), 1u);
}

// ----- sprite quads -----

struct QuadCase {
  const char* label;
  Vector3 cameraPosition;
  float cameraSize;
  Vector3 parentPosition;
  float parentRotation;
  Vector3 parentScale;
  Vector3 localPosition;
  float localRotation;
  Vector3 localScale;
  Vector2 pivot;
  bool flipX, flipY;
  Corners expected;  // screen pixels, top left origin
  // Edge lengths of the drawn sprite, not the size of its bounding box: they stay positive under
  // flips and ignore rotation. The rotated parent case gives 2 units * scale 2 * 96 = 384 wide and
  // 1 * 0.5 * 2 * 96 = 96 high, although the 384 px edge runs vertically on screen.
  int pixelWidth, pixelHeight;
};

// The sprite is 200 x 100 px at 100 px a unit: 2 x 1 world units. The camera at the origin with
// size 10 puts the world origin at pixel (540, 960) with 96 px a unit.
const QuadCase quadCases[] = {
    {"centred",
     {0, 0, -10},
     10,
     {},
     0,
     {1, 1, 1},
     {},
     0,
     {1, 1, 1},
     {0.5f, 0.5f},
     false,
     false,
     {{444, 912}, {636, 912}, {444, 1008}},
     192,
     96},
    {"bottom-left pivot, moved",
     {0, 0, -10},
     10,
     {},
     0,
     {1, 1, 1},
     {1, 2, 0},
     0,
     {1, 1, 1},
     {0, 0},
     false,
     false,
     {{636, 672}, {828, 672}, {636, 768}},
     192,
     96},
    {"flip x mirrors about the origin",
     {0, 0, -10},
     10,
     {},
     0,
     {1, 1, 1},
     {},
     0,
     {1, 1, 1},
     {0, 0},
     true,
     false,
     {{540, 864}, {348, 864}, {540, 960}},
     192,
     96},
    {"flip y",
     {0, 0, -10},
     10,
     {},
     0,
     {1, 1, 1},
     {},
     0,
     {1, 1, 1},
     {0.5f, 0.5f},
     false,
     true,
     {{444, 1008}, {636, 1008}, {444, 912}},
     192,
     96},
    {"rotated scaled parent, squashed child",
     {0, 0, -10},
     10,
     {2, 0, 0},
     90,
     {2, 2, 1},
     {1, 0, 0},
     0,
     {1, 0.5f, 1},
     {0.5f, 0.5f},
     false,
     false,
     {{684, 960}, {684, 576}, {780, 960}},
     384,
     96},
    {"child rotation adds to parent's",
     {0, 0, -10},
     10,
     {},
     45,
     {1, 1, 1},
     {},
     45,
     {1, 1, 1},
     {0.5f, 0.5f},
     false,
     false,
     {{492, 1056}, {492, 864}, {588, 1056}},
     192,
     96},
    {"moved, zoomed camera",
     {1, 1, -10},
     5,
     {},
     0,
     {1, 1, 1},
     {1, 1, 0},
     0,
     {1, 1, 1},
     {0.5f, 0.5f},
     false,
     false,
     {{348, 864}, {732, 864}, {348, 1056}},
     384,
     192},
};

// Traces "rotated scaled parent": the child offset (1, 0) is doubled and turned by 90 degrees to
// (0, 2), so its centre is at world (2, 2), pixel (732, 768). The top-left corner, (-2, 0.5) from
// the centre before turning, becomes (-0.5, -2), which is world (1.5, 0) and pixel (684, 960).
// Pixel y grows downwards here, so a higher world y gives a smaller number.
TEST_F(RenderModelTest, SpriteQuadFollowsTransformPivotAndFlip) {
  for (const QuadCase& c : quadCases) {
    // Each case needs a world of its own; a sprite left from the case before would break the
    // single-item check below.
    World fresh;
    MakeCamera(c.cameraPosition, c.cameraSize);
    GameObject& parent = GameObject::Create("parent");
    parent.transform().localPosition = c.parentPosition;
    parent.transform().localEulerAngles.z = c.parentRotation;
    parent.transform().localScale = c.parentScale;
    GameObject& child = GameObject::Create("child", &parent);
    child.transform().localPosition = c.localPosition;
    child.transform().localEulerAngles.z = c.localRotation;
    child.transform().localScale = c.localScale;
    SpriteRenderer& r = child.AddComponent<SpriteRenderer>();
    r.sprite = ::MakeSprite("s", {200, 100}, c.pivot);
    r.flipX = c.flipX;
    r.flipY = c.flipY;
    // Four different channel values, so a swapped or dropped channel shows up in the tint check.
    r.color = Color(1, 0.5f, 0.25f, 0.75f);
    r.mask = reinterpret_cast<const CoverageMask*>(&r);  // only passed through, never read

    DrawList list = Compose();
    ASSERT_EQ(list.items.size(), 1u) << c.label;
    const DrawQuad& q = list.items[0].quad;
    const Corners got = CornersOf(q);
    ExpectNear(got.topLeft, c.expected.topLeft, std::string(c.label) + " top left");
    ExpectNear(got.topRight, c.expected.topRight, std::string(c.label) + " top right");
    ExpectNear(got.bottomLeft, c.expected.bottomLeft, std::string(c.label) + " bottom left");
    EXPECT_EQ(q.pixelWidth, c.pixelWidth) << c.label;
    EXPECT_EQ(q.pixelHeight, c.pixelHeight) << c.label;
    EXPECT_EQ(q.sprite, r.sprite.get()) << c.label;
    EXPECT_EQ(q.tint, r.color) << c.label;
    EXPECT_EQ(q.mask, r.mask) << c.label;
  }
}

// With a bottom-left pivot the 2 x 1 rectangle covers x 0..2 and y 0..1. Turned by 90 degrees it
// covers x -1..0 and y 0..2, and moved by (3, 1) it covers x 2..3 and y 1..3. Bounds are world
// values, so no camera is needed.
TEST_F(RenderModelTest, SpriteBoundsCoverTheRotatedRectangle) {
  GameObject& g = GameObject::Create("g");
  g.transform().localPosition = {3, 1, 2};
  g.transform().localEulerAngles.z = 90;
  SpriteRenderer& r = g.AddComponent<SpriteRenderer>();
  r.sprite = ::MakeSprite("s", {200, 100}, {0, 0});
  const Bounds b = r.bounds();
  ExpectNear(b.min(), {2, 1, 2}, "min");
  ExpectNear(b.max(), {3, 3, 2}, "max");
  EXPECT_TRUE(b.Contains({2.5f, 2}));
  EXPECT_FALSE(b.Contains({3.5f, 2}));
}

TEST_F(RenderModelTest, NothingIsDrawnThatCannotShow) {
  MakeCamera({0, 0, -10}, 10);
  MakeSprite("on screen");
  // The view ends at x = 5.625 and this sprite starts at 19.5.
  MakeSprite("far away").transform().localPosition = {20, 0, 0};
  // Culling must go by the sprite's extent, not its centre: the centre at -6 is outside the edge
  // at -5.625, but the right side reaches -5.5.
  MakeSprite("just inside the edge").transform().localPosition = {-6, 0, 0};  // an eighth of a unit shows
  MakeSprite("invisible").color.a = 0;
  MakeSprite("flattened").transform().localScale = {0, 1, 1};
  MakeSprite("no picture").sprite = nullptr;
  EXPECT_EQ(DrawnSpriteNames(), (std::vector<std::string>{"on screen", "just inside the edge"}));
  world.Destroy(&Camera::main()->gameObject());
  world.Step(kModelFrame);
  EXPECT_TRUE(Compose().items.empty()) << "no camera, no scene";
}

// ----- lines -----

TEST_F(RenderModelTest, LineRendererDrawsItsPointsThroughTheCamera) {
  MakeCamera({0, 0, -10}, 10);
  GameObject& g = GameObject::Create("line");
  g.transform().localPosition = {1, 0, 0};
  LineRenderer& line = g.AddComponent<LineRenderer>();
  // Equal widths and colours at both ends let the whole line go out as one item; the tapered test
  // covers the case where they differ.
  line.startWidth = line.endWidth = 0.5f;
  line.startColor = line.endColor = Color(1, 0, 0);
  line.SetPositionCount(2);
  line.SetPosition(0, {0, 0, 0});
  line.SetPosition(1, {1, 1, 0});
  line.SetPosition(2, {9, 9, 9});  // out of range: ignored
  // Growing the count keeps the points already set, which the GetPosition(1) check confirms.
  line.SetPositionCount(3);
  line.SetPosition(2, {1, 2, 0});
  EXPECT_EQ(line.GetPosition(1), (Vector3{1, 1, 0}));

  DrawList list = Compose();
  ASSERT_EQ(list.items.size(), 1u);
  const DrawLine& drawn = list.items[0].line;
  EXPECT_EQ(list.items[0].kind, DrawItem::Kind::Line);
  ASSERT_EQ(drawn.points.size(), 3u);
  ExpectNear(drawn.points[0], {540, 960}, "world-space start ignores the object");
  // World (1, 2) is 96 px right of and 192 px above the centre (540, 960).
  ExpectNear(drawn.points[2], {636, 768}, "world-space end");
  EXPECT_NEAR(drawn.width, 48, kTol);
  EXPECT_EQ(drawn.color, Color(1, 0, 0));

  // Now the points are relative to the object at (1, 0, 0), so the first one moves 96 px to the
  // right.
  line.useWorldSpace = false;
  ExpectNear(Compose().items[0].line.points[0], {636, 960}, "local space follows the object");
}

// A drawn line has one width and one colour, so a taper is split into one item per segment, each
// taking the values at its middle. The middle is measured by length, not by point index: 0.5 / 4 =
// 0.125 and 2.5 / 4 = 0.625, giving widths of 84 and 36 px. By index it would be 0.25 and 0.75.
TEST_F(RenderModelTest, TaperedLineDrawsSegmentsWithTheirMidValues) {
  MakeCamera({0, 0, -10}, 10);
  LineRenderer& line = GameObject::Create("line").AddComponent<LineRenderer>();
  line.startWidth = 1;
  line.endWidth = 0;
  line.startColor = Color(1, 1, 1, 1);
  line.endColor = Color(1, 1, 1, 0);
  line.SetPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});  // segments of 1 and 3 units
  DrawList list = Compose();
  ASSERT_EQ(list.items.size(), 2u);
  EXPECT_NEAR(list.items[0].line.width, 96 * (1 - 0.125f), kTol);  // middle at 0.5 of 4
  EXPECT_NEAR(list.items[1].line.width, 96 * (1 - 0.625f), kTol);  // middle at 2.5 of 4
  EXPECT_NEAR(list.items[1].line.color.a, 1 - 0.625f, kTol);
  ExpectNear(list.items[1].line.points[0], {636, 960}, "segments join");
  line.SetPositionCount(1);
  EXPECT_TRUE(Compose().items.empty()) << "one point draws nothing";
}

// ----- particles -----

class ParticleTest : public RenderModelTest {
 protected:
  // Sets a quiet baseline: one cycle of one second and no emission, so particles come only from
  // what a test adds. Rates and bursts may be set after this returns as long as no frame has run,
  // but playOnAwake has to be passed in because waking reads it.
  ParticleSystem& MakeSystem(bool playOnAwake = true) {
    World::BuildScope scope(World::Current());  // fields are set before the system wakes
    ParticleSystem& ps = GameObject::Create("fx").AddComponent<ParticleSystem>();
    ps.playOnAwake = playOnAwake;
    ps.looping = false;
    ps.duration = 1;
    ps.rateOverTime = 0;
    ps.startLifetime = 0.5f;
    ps.onStopped.push_back([this] { ++stopped; });
    return ps;
  }
  // Rounds to whole frames, because the quotient may fall just under an integer and truncation
  // would then lose a frame; 0.5 s gives 30. It steps the current world rather than the member, so
  // it also works inside loops that construct their own.
  void Run(float seconds) {
    for (int i = 0, n = static_cast<int>(seconds / kModelFrame + 0.5f); i < n; ++i)
      World::Current().Step(kModelFrame);
  }
  int stopped = 0;
};

// The single step first puts every later check one frame past a burst time. The counts go 30, then
// 30 + 7 = 37, then 37 + 30 = 67 in the next cycle; the following 7 would make 74 and are cut to
// 70. The 10 s lifetime keeps deaths out of the sums.
TEST_F(ParticleTest, BurstsFireEveryCycle) {
  ParticleSystem& ps = MakeSystem();
  ps.bursts = {{0, 30}, {0.5f, 7}};
  ps.startLifetime = 10;
  ps.looping = true;
  world.Step(kModelFrame);
  EXPECT_EQ(ps.particleCount(), 30);
  Run(0.5f);
  EXPECT_EQ(ps.particleCount(), 37);
  Run(0.5f);
  EXPECT_EQ(ps.particleCount(), 67) << "the second cycle bursts again";
  ps.maxParticles = 70;
  Run(0.5f);
  EXPECT_EQ(ps.particleCount(), 70) << "capped";
}

TEST_F(ParticleTest, RateEmitsItsShareOfEachFrame) {
  ParticleSystem& ps = MakeSystem();
  ps.rateOverTime = 30;
  ps.startLifetime = 10;
  Run(0.5f);
  // 30 a second for 0.5 s is 15; the margin of one allows for a particle that falls due on either
  // side of a frame border.
  EXPECT_NEAR(ps.particleCount(), 15, 1);
  Run(1.0f);
  EXPECT_NEAR(ps.particleCount(), 30, 1) << "a non-looping system emits for its duration only";
  EXPECT_FALSE(ps.isEmitting());
  EXPECT_TRUE(ps.isPlaying()) << "still playing while particles live";
}

TEST_F(ParticleTest, StoppedFiresOnceWhenTheLastParticleDies) {
  struct Case {
    const char* label;
    bool looping;
    bool callStop;
    float stopAfter;
    float stillPlayingAt;  // seconds after the stop (or start)
    // Counted from the same moment as stillPlayingAt, so the end must fall between the two. At 20
    // a second the last particle before a stop is at most about 0.05 s old and lives 0.5 s, which
    // puts its death between 0.4 and 0.6.
    float doneBy;
  };
  const Case cases[] = {
      // The last particle leaves in the final frame before 1 s and lives 0.5 s.
      {"one-shot ends after duration and lifetimes", false, false, 0, 1.3f, 1.6f},
      {"looping runs until stopped", true, true, 3, 0.4f, 0.6f},
      {"stopping a one-shot early", false, true, 0.2f, 0.4f, 0.6f},
  };
  for (const Case& c : cases) {
    World fresh;
    // The counter belongs to the fixture and outlives each case's world, so it has to start again
    // here.
    stopped = 0;
    ParticleSystem& ps = MakeSystem();
    ps.looping = c.looping;
    ps.rateOverTime = 20;
    if (c.callStop) {
      Run(c.stopAfter);
      ps.Stop();
      EXPECT_FALSE(ps.isEmitting()) << c.label;
      EXPECT_GT(ps.particleCount(), 0) << c.label;
    }
    Run(c.stillPlayingAt);
    EXPECT_TRUE(ps.isPlaying()) << c.label;
    EXPECT_EQ(stopped, 0) << c.label;
    Run(c.doneBy - c.stillPlayingAt);
    EXPECT_FALSE(ps.isPlaying()) << c.label;
    EXPECT_EQ(ps.particleCount(), 0) << c.label;
    EXPECT_EQ(stopped, 1) << c.label;
    Run(1);
    EXPECT_EQ(stopped, 1) << c.label << ": only once";
  }
}

// Separates the two operations: Stop(true) removes the particles and ends the run, while Clear
// only removes particles. Play after a stop starts at time zero again, so the burst at 0 fires a
// second time.
TEST_F(ParticleTest, ClearThenPlayStartsOver) {
  ParticleSystem& ps = MakeSystem(false);
  ps.bursts = {{0, 5}};
  Run(0.1f);
  EXPECT_FALSE(ps.isPlaying());
  EXPECT_EQ(ps.particleCount(), 0);
  ps.Play();
  world.Step(kModelFrame);
  EXPECT_EQ(ps.particleCount(), 5);
  ps.Stop(true);
  world.Step(kModelFrame);
  EXPECT_EQ(stopped, 1) << "stopping with a clear ends at once";
  ps.Play();
  world.Step(kModelFrame);
  EXPECT_EQ(ps.particleCount(), 5);
  ps.Clear();
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isEmitting()) << "clearing does not stop emission";
}

TEST_F(ParticleTest, PlayOnAwakeReplaysOnEachActivation) {
  ParticleSystem& ps = MakeSystem();
  ps.bursts = {{0, 4}};
  ps.startLifetime = 10;
  world.Step(kModelFrame);
  EXPECT_EQ(ps.particleCount(), 4);
  ps.gameObject().SetActive(false);
  ps.gameObject().SetActive(true);
  // The old particles must go on reactivation, before any frame runs. With a 10 s lifetime they
  // would otherwise still be there, and the next count would be 8.
  EXPECT_EQ(ps.particleCount(), 0);
  world.Step(kModelFrame);
  EXPECT_EQ(ps.particleCount(), 4) << "a pooled effect starts over";
}

// Builds its own world and seeds before the system exists, so two calls with one seed draw the
// same random numbers. Speed and lifetime are ranges, which makes the result depend on those
// draws. Positions are copied out because the system dies with the local world.
std::vector<Vector2> PositionsAfterSeededRun(uint64_t seed) {
  World w;
  Random::Seed(seed);
  ParticleSystem& ps = GameObject::Create("fx").AddComponent<ParticleSystem>();
  ps.rateOverTime = 40;
  ps.startSpeed = {1, 4};
  ps.startLifetime = {0.5f, 2};
  ps.shapeRadius = 0.5f;
  ps.shapeAngle = 60;
  ps.gravityModifier = 0.3f;
  for (int i = 0; i < 60; ++i) w.Step(kModelFrame);
  std::vector<Vector2> out;
  for (const auto& p : ps.particles()) out.push_back(p.position);
  return out;
}

TEST_F(ParticleTest, SeededRunsRepeat) {
  const auto first = PositionsAfterSeededRun(7);
  // Guards the comparisons below, since two empty runs would also be equal.
  ASSERT_GT(first.size(), 20u);
  EXPECT_EQ(PositionsAfterSeededRun(7), first);
  EXPECT_NE(PositionsAfterSeededRun(8), first);
}

TEST_F(ParticleTest, MotionFollowsSpeedGravityAndTimeMode) {
  struct Case {
    const char* label;
    bool unscaled;
    float timeScale;
    Vector2 expectedAfterHalfSecond;
  };
  // Straight up at 2 units/s from (1, 0); gravity 9.81 * 0.5. Explicit Euler, 30 frames.
  const float g = 9.81f * 0.5f, dt = kModelFrame;
  // Velocity changes before position, and this order matters: it ends at y = 1 - 4.905 * 465 /
  // 3600, about 0.366, while moving first would give about 0.407, far outside the tolerance.
  float y = 0, v = 2;
  for (int i = 0; i < 30; ++i) {
    v -= g * dt;
    y += v * dt;
  }
  const Case cases[] = {
      {"scaled time", false, 1, {1, y}},
      {"paused", false, 0, {1, 0}},
      {"unscaled time ignores the pause", true, 0, {1, y}},
  };
  for (const Case& c : cases) {
    World fresh;
    fresh.time.timeScale = c.timeScale;
    ParticleSystem& ps = MakeSystem(false);
    ps.transform().localPosition = {1, 0, 0};
    ps.useUnscaledTime = c.unscaled;
    ps.startSpeed = 2;
    ps.startLifetime = 10;
    ps.shapeAngle = 0;
    ps.gravityModifier = 0.5f;
    // Emit adds a particle directly, so the system need not be playing.
    ps.Emit(1);
    Run(0.5f);
    ASSERT_EQ(ps.particleCount(), 1) << c.label;
    ExpectNear(ps.particles()[0].position, c.expectedAfterHalfSecond, c.label);
  }
}

TEST_F(ParticleTest, ParticlesDrawAsQuadsThatFade) {
  MakeCamera({0, 0, -10}, 10);
  ParticleSystem& ps = MakeSystem(false);
  ps.startSpeed = 0;
  ps.startLifetime = 1;
  ps.startSize = 0.5f;
  ps.startColor = Color(1, 0, 0, 1);
  ps.colorOverLifetime.enabled = true;
  ps.transform().localPosition = {1, 1, 0};
  ps.Emit(1);
  // Advances this system alone by a quarter of the one-second lifetime, so the fade leaves an
  // alpha of 0.75.
  ps.Simulate(0.25f);
  DrawList list = Compose();
  ASSERT_EQ(list.items.size(), 1u);
  const DrawQuad& q = list.items[0].quad;
  EXPECT_EQ(q.sprite, nullptr) << "no sprite: a solid square";
  EXPECT_NEAR(q.tint.r, 1, kTol);
  EXPECT_NEAR(q.tint.a, 0.75f, kTol);
  const Corners got = CornersOf(q);
  // The centre (1, 1) is pixel (636, 864), and 0.5 units are 48 px, so the corners lie 24 px to
  // each side.
  ExpectNear(got.topLeft, {612, 840}, "top left");
  ExpectNear(got.topRight, {660, 840}, "top right");
  ExpectNear(got.bottomLeft, {612, 888}, "bottom left");

  ps.sprite = ::MakeSprite("flake", {100, 200});
  // Held in a named variable because the reference below points into its items.
  const DrawList withSprite = Compose();
  const DrawQuad& tall = withSprite.items[0].quad;
  EXPECT_EQ(tall.sprite, ps.sprite.get());
  EXPECT_EQ(tall.pixelWidth, 48);
  EXPECT_EQ(tall.pixelHeight, 96) << "the sprite keeps its aspect";
}

}  // namespace
