#include "content/main/LoadingOverlay.h"

#include "content/ui/UiBuild.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiImage.h"
#include "game/util/Spinner.h"

namespace Content {

using namespace Engine;

GameObject& LoadingOverlay::Build() {
  Canvas& canvas = UiBuild::MakeCanvas("Loading", nullptr, 200);
  GameObject& root = canvas.gameObject();
  UiBuild::MakeShade("Dim", root, Color(0.12f, 0.06f, 0.16f, 0.6f));
  UiImage& ring = UiBuild::MakeImage("Ring", root, "ui/loading_ring", {0.5f, 0.5f}, {0, 0}, {220, 220});
  ring.gameObject().AddComponent<Tessel::Utilities::Spinner>().rotationSpeed = {0, 0, -300};
  UiBuild::MakeLabel("Label", root, "Loading...", 48, Color::White(), {0.5f, 0.5f}, {0, -190}, {600, 80});
  root.SetActive(false);
  return root;
}

}  // namespace Content
