/*
 * Swaps the face picture on the event "ChangeFaceNew" or on a direct call, as the wound manager
 * makes; a repeated call assigns the same faceNew again, so it does no harm.
 */
#include "game/tools/medicine/ChangeFace.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace Tessel {

namespace {
const Engine::OperationTable<ChangeFace> kOperations{{"ChangeFaceNew", &ChangeFace::ChangeFaceNew}};
}  // namespace

void ChangeFace::ChangeFaceNew() {
  if (Engine::SpriteRenderer* renderer = spriteRenderer.Get())
    renderer->sprite = faceNew;
  else
    Engine::Log::Warning("ChangeFace on " + gameObject().name + ": no face renderer");
}

bool ChangeFace::Invoke(std::string_view operation) { return kOperations.Call(*this, operation); }

}  // namespace Tessel
