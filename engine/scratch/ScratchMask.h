#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scratch/MaskBuffer.h"

namespace Engine {

// A coverage mask over a sprite: the surface (dirt, stubble, a face mask) is drawn as the
// sprite times its coverage. Strokes follow an assigned erase point, continuous between frames,
// and happen only inside UpdateMask, which the owning tool calls each frame of its step, and
// only while the finger is held. Erase mode wipes the surface away under the stroke; restore
// mode paints it back. Cost per frame is the brush area touched.
class ScratchMask : public Component {
 public:
  enum class Mode { Erase, Restore };

  // Default: the sprite renderer on this object. A weak handle: the surface may sit on another
  // object that is destroyed first.
  Ref<SpriteRenderer> surface;
  Mode mode = Mode::Erase;
  Ref<Transform> erasePoint;
  float brushSize = 0.6f;      // brush radius in world units
  float brushHardness = 0.6f;  // share of the radius at full strength before the soft rim
  int maxResolution = 1024;    // longest side of the mask in texels

  void SetMode(Mode newMode) { mode = newMode; }
  void SetErasePoint(Transform* point) { erasePoint = point; }
  // One frame of stroking: call it from the tool's per-frame update.
  void UpdateMask();
  // True while the current stroke touches the mask inside its bounds; false once the finger is up.
  bool IsErasing() const { return erasing; }
  // Erase mode: the whole surface shows again; restore mode: the whole surface is hidden.
  void ResetMask();
  void ShowWhole();
  // Share of the mask that is shown (0..1), for progress displays and tests.
  float ShownRatio() const;

  const MaskBuffer& buffer() const { return maskBuffer; }
  // Where a world point falls on the mask, in texels (origin top left).
  Vector2 WorldToTexel(Vector3 world) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void EnsureBuffer();

  MaskBuffer maskBuffer;
  bool sized = false;
  bool stroking = false;
  bool erasing = false;
  Vector2 lastTexel;
};

}  // namespace Engine
