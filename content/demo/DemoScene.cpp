#include "content/demo/DemoScene.h"

#include "content/Assets.h"
#include "content/demo/DemoDrag.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace Content {

using namespace Engine;

namespace {

const ArtLibrary::Parameters kLook{
    {"skin", "#f6d2b8"},  {"skinShade", "#e0a98a"}, {"hair", "#f0c24a"},        {"hairShade", "#c8922a"},
    {"eyes", "#3f7fd0"},  {"outfit", "#ef5d9a"},    {"outfitShade", "#c93f7a"}, {"lip", "#d2345c"},
    {"blush", "#f58aa0"}, {"shadow", "#a878e0"},    {"lash", "#2a1a22"},
};

SpriteRenderer& AddSprite(GameObject* parent, const std::string& art, const char* layer, int order,
                          float pixelsPerUnit = 100, const ArtLibrary::Parameters& look = {}) {
  GameObject& g = GameObject::Create(art.substr(art.rfind('/') + 1), parent);
  auto& r = g.AddComponent<SpriteRenderer>();
  r.sprite = Assets::Sprite(art, pixelsPerUnit, look);
  r.sortingLayerName = layer;
  r.sortingOrder = order;
  return r;
}

RectTransform& UiRect(GameObject& g) { return *g.rectTransform(); }

GameObject& UiBox(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                  Vector2 size) {
  GameObject& g = GameObject::Create(name, &parent, true);
  RectTransform& rt = UiRect(g);
  rt.anchorMin = rt.anchorMax = anchor;
  rt.anchoredPosition = position;
  rt.sizeDelta = size;
  return g;
}

Button& UiButton(const std::string& name, GameObject& parent, const std::string& art, Vector2 anchor,
                 Vector2 position) {
  GameObject& g = UiBox(name, parent, anchor, position, {180, 180});
  g.AddComponent<UiImage>().sprite = Assets::Sprite(art);
  auto& b = g.AddComponent<Button>();
  b.transition = Button::Transition::Scale;
  return b;
}

// Fills the bar with how much of the dirt is gone.
class DirtMeter : public Component {
 public:
  ScratchMask* mask = nullptr;
  UiImage* fill = nullptr;

 protected:
  void LateUpdate() override {
    if (mask && fill) fill->fillAmount = 1.0f - mask->ShownRatio();
  }
};

}  // namespace

void BuildDemoScene(Scene&) {
  SortingLayers::Current().Add("Background", -10);
  SortingLayers::Current().Add("Character", 0);
  SortingLayers::Current().Add("Tool", 10);

  GameObject& cameraObject = GameObject::Create("Main Camera");
  cameraObject.tag = "MainCamera";
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = 10;
  camera.backgroundColor = Color::FromHex(0xf3dfe8);

  AddSprite(nullptr, "ui/bg_salon", "Background", 0, 96);

  GameObject& character = GameObject::Create("Character");
  character.transform().localPosition = {0, 1.5f, 0};
  const char* layers[] = {"character/hair_back_long", "character/body",     "character/face_oval",
                          "character/eyes",           "character/eyebrows", "character/hair_front_long"};
  int order = 0;
  for (const char* art : layers) AddSprite(&character, art, "Character", order++ * 10, 100, kLook);
  SpriteRenderer& dirt = AddSprite(&character, "character/dirt", "Character", 25);
  auto& mask = dirt.gameObject().AddComponent<ScratchMask>();
  mask.brushSize = 0.9f;

  GameObject& sponge = GameObject::Create("Sponge");
  sponge.transform().localPosition = {3.6f, -6.5f, 0};
  SpriteRenderer& spongeArt = AddSprite(&sponge, "tools/sponge", "Tool", 0, 120);
  // The working point is the middle of the sponge (0.50, 0.53 of the picture).
  GameObject& tip = GameObject::Create("Tip", &sponge);
  tip.transform().localPosition = {0, -0.03f * spongeArt.sprite->WorldSize().y, 0};
  mask.SetErasePoint(&tip.transform());
  sponge.AddComponent<DemoDrag>().masks = {&mask};

  GameObject& audioObject = GameObject::Create("Audio");
  auto& music = audioObject.AddComponent<AudioSource>();
  music.loop = true;
  music.volume = 0.5f;
  auto lobby = Assets::Sounds().FindList("AudiosLobby");
  if (!lobby.empty()) {
    music.clip = lobby.front();
    music.Play();
  }
  auto& effects = GameObject::Create("Effects", &audioObject).AddComponent<AudioSource>();

  GameObject& canvasObject = GameObject::Create("Canvas", nullptr, true);
  canvasObject.AddComponent<Canvas>();
  GameObject& title = UiBox("Title", canvasObject, {0.5f, 1}, {0, -150}, {900, 120});
  auto& text = title.AddComponent<Text>();
  text.text = "Drag the sponge to wipe her face clean";
  text.fontSize = 46;
  text.bold = true;
  text.color = Color::FromHex(0x5a2a4a);

  GameObject& bar = UiBox("DirtBar", canvasObject, {0.5f, 1}, {0, -260}, {640, 70});
  bar.AddComponent<UiImage>().sprite = Assets::Sprite("ui/progress_frame");
  GameObject& fillObject = UiBox("Fill", bar, {0.5f, 0.5f}, {0, 0}, {612, 42});
  auto& fill = fillObject.AddComponent<UiImage>();
  fill.sprite = Assets::Sprite("ui/progress_fill");
  fill.type = UiImage::Type::Filled;
  fill.fillMethod = UiImage::FillMethod::Horizontal;
  fill.fillAmount = 0;
  auto& meter = canvasObject.AddComponent<DirtMeter>();
  meter.mask = &mask;
  meter.fill = &fill;

  Button& soundButton = UiButton("btnSound", canvasObject, "ui/btn_sound_on", {0, 0}, {150, 150});
  soundButton.onClick.AddListener([&effects] {
    if (const AudioClip* clip = Assets::Clip("AudioClickBtn")) effects.PlayOneShot(clip);
  });
  Button& againButton = UiButton("btnReplay", canvasObject, "ui/btn_replay", {1, 0}, {-150, 150});
  againButton.onClick.AddListener([&mask, &effects] {
    mask.ResetMask();
    if (const AudioClip* clip = Assets::Clip("AudioBotBia")) effects.PlayOneShot(clip);
  });
}

}  // namespace Content
