#include "content/levels/TestLevel.h"

#include "content/Assets.h"
#include "content/levels/DragTool.h"
#include "content/ui/UiBuild.h"
#include "engine/core/World.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/ScratchMask.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"

namespace Content {

using namespace Engine;

namespace {

constexpr float kCleanEnough = 0.06f;  // share of dirt left that counts as clean

const ArtLibrary::Parameters kLook{
    {"skin", "#f6d2b8"},  {"skinShade", "#e0a98a"}, {"hair", "#f0c24a"},        {"hairShade", "#c8922a"},
    {"eyes", "#3f7fd0"},  {"outfit", "#ef5d9a"},    {"outfitShade", "#c93f7a"}, {"lip", "#d2345c"},
    {"blush", "#f58aa0"}, {"shadow", "#a878e0"},    {"lash", "#2a1a22"},
};

// Wins the level once the dirt is gone, and shows how much is left on the bar.
class TestLevelManager : public Tessel::LevelManager {
 public:
  ScratchMask* dirt = nullptr;
  UiImage* progress = nullptr;
  void StartLevel() override {}

 protected:
  void Update() override {
    if (!dirt) return;
    const float wiped = 1.0f - dirt->ShownRatio();
    if (progress) progress->fillAmount = wiped;
    if (Result() == Tessel::LevelResult::NotDecided && dirt->ShownRatio() <= kCleanEnough)
      EndGame(Tessel::LevelResult::Win);
  }
};

SpriteRenderer& AddSprite(GameObject* parent, const std::string& art, int order, float pixelsPerUnit = 100,
                          const ArtLibrary::Parameters& look = {}, const char* layer = "Character") {
  GameObject& g = GameObject::Create(art.substr(art.rfind('/') + 1), parent);
  auto& r = g.AddComponent<SpriteRenderer>();
  r.sprite = Assets::Sprite(art, pixelsPerUnit, look);
  r.sortingLayerName = layer;
  r.sortingOrder = order;
  return r;
}

ScratchMask& BuildCharacter() {
  GameObject& character = GameObject::Create("Character");
  character.transform().localPosition = {0, 1.5f, 0};
  const char* layers[] = {"character/hair_back_long", "character/body",     "character/face_oval",
                          "character/eyes",           "character/eyebrows", "character/hair_front_long"};
  int order = 0;
  for (const char* art : layers) AddSprite(&character, art, order++ * 10, 100, kLook);
  auto& mask = AddSprite(&character, "character/dirt", 25).gameObject().AddComponent<ScratchMask>();
  mask.brushSize = 0.9f;
  return mask;
}

void BuildSponge(ScratchMask& mask) {
  GameObject& sponge = GameObject::Create("Sponge");
  sponge.transform().localPosition = {3.6f, -6.5f, 0};
  SpriteRenderer& art = AddSprite(&sponge, "tools/sponge", 0, 120, {}, "Tool");
  // The working point is the middle of the sponge (0.50, 0.53 of the picture).
  GameObject& tip = GameObject::Create("Tip", &sponge);
  tip.transform().localPosition = {0, -0.03f * art.sprite->WorldSize().y, 0};
  mask.SetErasePoint(&tip.transform());
  sponge.AddComponent<DragTool>().masks = {&mask};
}

UiImage& BuildLevelUi() {
  Canvas& canvas = UiBuild::MakeCanvas("LevelCanvas", nullptr, 10);
  GameObject& root = canvas.gameObject();
  UiImage& frame = UiBuild::MakeImage("DirtBar", root, "ui/progress_frame", {0.5f, 1}, {0, -385}, {560, 60});
  UiImage& fill =
      UiBuild::MakeImage("Fill", frame.gameObject(), "ui/progress_fill", {0.5f, 0.5f}, {0, 0}, {536, 36});
  fill.type = UiImage::Type::Filled;
  fill.fillMethod = UiImage::FillMethod::Horizontal;
  fill.fillAmount = 0;
  return fill;
}

}  // namespace

void TestLevel::Build(Scene&) {
  SortingLayers::Current().Add("Character", 0);
  SortingLayers::Current().Add("Tool", 10);
  ScratchMask& dirt = BuildCharacter();
  BuildSponge(dirt);
  UiImage& progress = BuildLevelUi();
  auto& manager = GameObject::Create("LevelManager").AddComponent<TestLevelManager>();
  manager.dirt = &dirt;
  manager.progress = &progress;
}

}  // namespace Content
