#include "content/ui/UiBuild.h"

#include "content/Assets.h"
#include "content/ui/StackLayout.h"
#include "engine/ui/ScrollView.h"

namespace Content {

using Engine::GameObject;
using Engine::Vector2;

namespace {
Engine::Text& Styled(Engine::Text& label, const std::string& text, float fontSize, Engine::Color color) {
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  label.bold = true;
  return label;
}
}  // namespace

Engine::Canvas& UiBuild::MakeCanvas(const std::string& name, GameObject* parent, int sortingOrder) {
  GameObject& g = parent ? MakeStretched(name, *parent) : GameObject::Create(name, nullptr, true);
  auto& canvas = g.AddComponent<Engine::Canvas>();
  canvas.sortingOrder = sortingOrder;
  canvas.overrideSorting = parent != nullptr;
  return canvas;
}

GameObject& UiBuild::MakeBox(const std::string& name, GameObject& parent, Vector2 anchor, Vector2 position,
                             Vector2 size) {
  GameObject& g = GameObject::Create(name, &parent, true);
  Engine::RectTransform& rect = *g.rectTransform();
  rect.anchorMin = rect.anchorMax = anchor;
  rect.anchoredPosition = position;
  rect.sizeDelta = size;
  return g;
}

GameObject& UiBuild::MakeStretched(const std::string& name, GameObject& parent) {
  GameObject& g = GameObject::Create(name, &parent, true);
  Engine::RectTransform& rect = *g.rectTransform();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  return g;
}

Engine::UiImage& UiBuild::MakeImage(const std::string& name, GameObject& parent, const std::string& art,
                                    Vector2 anchor, Vector2 position, Vector2 size) {
  auto& image = MakeBox(name, parent, anchor, position, size).AddComponent<Engine::UiImage>();
  image.sprite = Assets::Sprite(art);
  image.preserveAspect = true;
  return image;
}

Engine::Button& UiBuild::MakeButton(const std::string& name, GameObject& parent, const std::string& art,
                                    Vector2 anchor, Vector2 position, Vector2 size) {
  auto& button =
      MakeImage(name, parent, art, anchor, position, size).gameObject().AddComponent<Engine::Button>();
  button.transition = Engine::Button::Transition::Scale;
  return button;
}

Engine::Text& UiBuild::MakeLabel(const std::string& name, GameObject& parent, const std::string& text,
                                 float fontSize, Engine::Color color, Vector2 anchor, Vector2 position,
                                 Vector2 size) {
  return Styled(MakeBox(name, parent, anchor, position, size).AddComponent<Engine::Text>(), text, fontSize,
                color);
}

Engine::Text& UiBuild::MakeCaption(const std::string& name, GameObject& parent, const std::string& text,
                                   float fontSize, Engine::Color color) {
  return Styled(MakeStretched(name, parent).AddComponent<Engine::Text>(), text, fontSize, color);
}

Engine::UiImage& UiBuild::MakeShade(const std::string& name, Engine::GameObject& parent,
                                    Engine::Color color) {
  auto& image = MakeStretched(name, parent).AddComponent<Engine::UiImage>();
  image.color = color;
  return image;
}

GameObject& UiBuild::MakeScrollColumn(const std::string& name, const std::string& contentName,
                                      GameObject& parent, const Column& column) {
  GameObject& viewport = MakeStretched(name, parent);
  Engine::RectTransform& view = *viewport.rectTransform();
  view.sizeDelta = {-column.narrower, -(column.top + column.bottom)};
  view.anchoredPosition = {0, (column.bottom - column.top) / 2};
  viewport.AddComponent<Engine::UiImage>().color = {1, 1, 1, 0};

  GameObject& content = MakeStretched(contentName, viewport);
  Engine::RectTransform& contentRect = *content.rectTransform();
  contentRect.anchorMin = {0, 1};
  contentRect.pivot = {0.5f, 1};
  auto& rows = content.AddComponent<StackLayout>();
  rows.spacing = column.spacing;
  rows.padding = column.padding;
  rows.fitContent = true;

  auto& scroll = viewport.AddComponent<Engine::ScrollView>();
  scroll.axis = Engine::ScrollView::Axis::Vertical;
  scroll.paging = false;
  scroll.content = &contentRect;
  return content;
}

}  // namespace Content
