#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

struct DrawList;
struct UiNode;
class RectTransform;

// Something a canvas draws and the finger can hit: the base of UiImage and Text.
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  RectTransform* rectTransform() const;

  // Appends this graphic, laid out as `node`, to the list.
  virtual void AppendTo(DrawList& list, const UiNode& node) const = 0;
  // What it would draw when shown, while it is hidden (UiFrame::BuildHidden); by default the same.
  virtual void AppendHidden(DrawList& list, const UiNode& node) const { AppendTo(list, node); }
  // Whether, shown, it may still be given pictures it does not draw now: then the hidden pass
  // asks it too, so they stay made while it shows.
  virtual bool OffersLaterPictures() const { return false; }

  // Press feedback of a button that targets this graphic.
  Color feedbackTint() const { return stateTint; }
  float feedbackScale() const { return stateScale; }

 protected:
  // They keep the graphic in its world's UiRegistry; overrides call them.
  void OnEnable() override;
  void OnDisable() override;

  // color x feedback tint, alpha x the canvas groups above.
  Color DrawColor(const UiNode& node) const;

 private:
  friend class Button;
  Color stateTint = Color::White();
  float stateScale = 1;
  UiRegistry::Membership<Graphic> membership;
};

}  // namespace Engine
