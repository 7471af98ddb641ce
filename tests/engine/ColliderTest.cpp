#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"

using namespace Engine;

namespace {

struct Placement {
  Vector3 position;
  float rotation = 0;
  Vector3 scale{1, 1, 1};
};

void Place(GameObject& g, const Placement& p) {
  g.transform().localPosition = p.position;
  g.transform().localEulerAngles.z = p.rotation;
  g.transform().localScale = p.scale;
}

struct ShapeCase {
  const char* label;
  bool circle;
  Vector2 size;  // box size, or (radius, unused)
  Vector2 offset;
  Placement parent;
  Placement self;
  Vector2 point;
  bool inside;
};

const Placement still{};

const ShapeCase shapeCases[] = {
    // A 2 x 1 box at (1, 1) turned 90 degrees covers x 0.5..1.5, y 0..2.
    {"rotated box, near its turned end", false, {2, 1}, {}, still, {{1, 1, 0}, 90}, {1, 1.9f}, true},
    {"rotated box, where the unturned box would be",
     false,
     {2, 1},
     {},
     still,
     {{1, 1, 0}, 90},
     {1.9f, 1},
     false},
    {"rotated box, on its corner", false, {2, 1}, {}, still, {{1, 1, 0}, 90}, {0.5f, 0}, true},
    // Offset (1, 0) turned and doubled: the box spans x -1..1, y 1..3.
    {"offset box turned and scaled", false, {1, 1}, {1, 0}, still, {{}, 90, {2, 2, 1}}, {0.9f, 2.9f}, true},
    {"offset box, unturned place", false, {1, 1}, {1, 0}, still, {{}, 90, {2, 2, 1}}, {2, 0}, false},
    {"box under a rotated parent", false, {2, 1}, {}, {{5, 0, 0}, 90}, {{1, 0, 0}}, {5.4f, 1.9f}, true},
    {"box under a rotated parent, outside", false, {2, 1}, {}, {{5, 0, 0}, 90}, {{1, 0, 0}}, {6, 1}, false},
    {"box scaled to nothing", false, {2, 1}, {}, still, {{}, 0, {0, 1, 1}}, {0, 0}, false},
    {"mirrored box", false, {2, 1}, {0.5f, 0}, still, {{}, 0, {-1, 1, 1}}, {-1.4f, 0}, true},
    {"mirrored box, unmirrored side", false, {2, 1}, {0.5f, 0}, still, {{}, 0, {-1, 1, 1}}, {1.4f, 0}, false},
    // Radius 0.5 scaled (3, 1): a circle of radius 1.5, not an ellipse.
    {"scaled circle along x", true, {0.5f, 0}, {}, still, {{}, 0, {3, 1, 1}}, {1.4f, 0}, true},
    {"scaled circle along y", true, {0.5f, 0}, {}, still, {{}, 0, {3, 1, 1}}, {0, 1.4f}, true},
    {"scaled circle, beyond the diagonal",
     true,
     {0.5f, 0},
     {},
     still,
     {{}, 0, {3, 1, 1}},
     {1.1f, 1.1f},
     false},
    {"negative scale still a circle", true, {0.5f, 0}, {}, still, {{}, 0, {-2, 1, 1}}, {0, -0.95f}, true},
    // Offset (1, 0) under a parent at (5, 5) turned 90: the centre is at (5, 6).
    {"circle offset under a turned parent", true, {0.5f, 0}, {1, 0}, {{5, 5, 0}, 90}, {}, {5, 6.4f}, true},
    {"circle offset, unturned place", true, {0.5f, 0}, {1, 0}, {{5, 5, 0}, 90}, {}, {6, 5}, false},
};

TEST(ColliderTest, PointQueriesFollowTheWorldTransform) {
  for (const ShapeCase& c : shapeCases) {
    World world;
    GameObject& parent = GameObject::Create("parent");
    Place(parent, c.parent);
    GameObject& g = GameObject::Create("shape", &parent);
    Place(g, c.self);
    Collider2D* collider;
    if (c.circle) {
      auto& circle = g.AddComponent<CircleCollider2D>();
      circle.radius = c.size.x;
      collider = &circle;
    } else {
      auto& box = g.AddComponent<BoxCollider2D>();
      box.size = c.size;
      collider = &box;
    }
    collider->offset = c.offset;
    EXPECT_EQ(collider->OverlapPoint(c.point), c.inside) << c.label;
    EXPECT_EQ(Physics2D::OverlapPoint(c.point), c.inside ? collider : nullptr) << c.label;
    if (c.inside) EXPECT_TRUE(collider->bounds().Contains(c.point)) << c.label << ": bounds hold the point";
  }
}

class TopmostTest : public ::testing::Test {
 protected:
  BoxCollider2D& Box(const std::string& name, float z, int drawOrder = -1) {
    GameObject& g = GameObject::Create(name);
    g.transform().localPosition = {0, 0, z};
    if (drawOrder >= 0) g.AddComponent<SpriteRenderer>().sortingOrder = drawOrder;
    BoxCollider2D& box = g.AddComponent<BoxCollider2D>();
    box.size = {2, 2};
    return box;
  }
  std::vector<std::string> NamesAt(Vector2 p) {
    std::vector<std::string> names;
    for (Collider2D* c : Physics2D::OverlapPointAll(p)) names.push_back(c->gameObject().name);
    return names;
  }
  World world;
};

TEST_F(TopmostTest, NearestThenDrawnOnTopThenNewest) {
  Box("plain old", 0);
  Box("drawn low", 0, 1);
  Box("plain new", 0);
  Box("near", -1);
  Box("drawn high", 0, 5);
  Box("far", 3, 9);
  Box("elsewhere", 0).offset = {10, 0};
  EXPECT_EQ(NamesAt({0.5f, 0.5f}),
            (std::vector<std::string>{"near", "drawn high", "drawn low", "plain new", "plain old", "far"}));
  EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 0.5f})->gameObject().name, "near");
  EXPECT_EQ(NamesAt({10, 0}), (std::vector<std::string>{"elsewhere"}));
  EXPECT_TRUE(NamesAt({5, 0}).empty());
  EXPECT_EQ(Physics2D::OverlapPoint({5, 0}), nullptr);
}

TEST_F(TopmostTest, OnlyActiveEnabledCollidersAnswer) {
  BoxCollider2D& top = Box("top", -2);
  BoxCollider2D& middle = Box("middle", -1);
  BoxCollider2D& bottom = Box("bottom", 0);
  top.SetEnabled(false);
  EXPECT_FALSE(top.OverlapPoint({0, 0}));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &middle);
  middle.gameObject().SetActive(false);
  EXPECT_FALSE(middle.OverlapPoint({0, 0}));
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &bottom);
  world.Destroy(&bottom.gameObject());
  world.Step(1 / 60.f);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
  top.SetEnabled(true);
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), &top);
}

}  // namespace
