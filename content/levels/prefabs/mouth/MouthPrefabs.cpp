#include "content/levels/prefabs/mouth/MouthPrefabs.h"

#include <string>
#include <vector>

#include "content/Assets.h"
#include "content/levels/prefabs/ToolPrefabs.h"
#include "content/levels/prefabs/common/ToolObject.h"
#include "content/levels/prefabs/mouth/TongueStretch.h"
#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/DesignerTween.h"
#include "game/tools/mouth/ActionMoveTongue.h"
#include "game/tools/mouth/ActionToothMove.h"
#include "game/tools/mouth/CheckMoveTongue.h"

namespace Content {

using namespace Engine;
using Tessel::ActionBase;

namespace {

const Vector2 kMouth{500, 660};
constexpr float kTipRest = 30;         // art units from the mouth down to the resting tip
constexpr float kNudgeSeconds = 0.5f;  // the tongue's tip twitches to say it can be pulled
constexpr float kNudgeScale = 1.2f;
constexpr float kPressSeconds = 0.8f;  // the depressor's slide onto the tongue
constexpr int kTipAboveBody = 1;       // sorting orders within the tongue's place

ActionBase& BuildToothMove(PrefabContext& context, const ToolEntry& entry) {
  ToolEntry toolEntry = ToolObject::WithTool(entry, "tools/tooth");
  toolEntry.NeedPoints();
  toolEntry.NeedLayers(0, 1);
  auto& tooth = ToolObject::Create<Tessel::ActionToothMove>(context, toolEntry);
  tooth.oldTooth =
      &context.rig.AddLayer(toolEntry.layers.empty() ? "tooth_broken" : toolEntry.layers[0]).gameObject();
  tooth.checkPoints = &ToolObject::AddCheckPoints(context.rig, toolEntry, "ToothGap");
  ToolObject::SetOffer(tooth, toolEntry);
  return tooth;
}

// One point of extra `key`, or fallback.
Vector2 ExtraPoint(const ToolEntry& toolEntry, const char* key, Vector2 fallback) {
  const std::vector<Vector2> points = toolEntry.ExtraPoints(key);
  if (points.size() > 1) toolEntry.Fault(std::string("extra '") + key + "' is one point, [[x, y]]");
  return points.empty() ? fallback : points[0];
}

// The tongue under the character, so it leaves with the character's look at the finale: its tip
// (the moved object and working point), its length stretched back to the mouth, and the twitch
// that gives it to the finger. `size` scales the tongue for a mouth drawn larger than a head's.
void AddTongue(PrefabContext& context, Tessel::ActionMoveTongue& action, Vector2 mouth, float size) {
  const CharacterRig& rig = context.rig;
  Transform& root = rig.AddPoint("TongueRoot", mouth);
  GameObject& tongue = GameObject::Create("Tongue", &rig.Root());
  tongue.transform().localPosition = CharacterRig::LocalPoint({mouth.x, mouth.y + kTipRest * size});
  tongue.transform().localScale = {size, size, 1};
  SpriteRenderer& body = rig.AddLayer("tongue_body", &tongue);
  SpriteRenderer& tip = rig.AddLayer("tongue", &tongue);
  tip.sortingOrder = body.sortingOrder + kTipAboveBody;
  auto& stretch = tongue.AddComponent<TongueStretch>();
  stretch.root = &root;
  stretch.body = &body.transform();
  stretch.tip = &tip.transform();
  stretch.length = body.sprite->WorldSize().y * size;

  tongue.SetActive(false);  // so the twitch does not play before it is set up
  auto& nudge = tongue.AddComponent<DesignerTween>();
  nudge.kind = DesignerTween::Kind::Scale;
  nudge.isFrom = true;
  nudge.endValue = {kNudgeScale * size, kNudgeScale * size, 1};
  nudge.duration = kNudgeSeconds;
  nudge.ease = Ease::OutBack;
  nudge.autoPlay = false;
  ToolObject::Bind(nudge.onComplete, action, "StartTouchMove");
  tongue.SetActive(true);

  action.ObjectUpdate = &tongue.transform();
  action.tranformCheck = &tongue.transform();
  action.entranceTween = &nudge;
}

// The depressor waits off to the right of the character; the step's follow-up slides it onto the
// tongue at `press`, and its arrival ends the step.
void AddDepressor(PrefabContext& context, Tessel::ActionMoveTongue& action, const std::string& art,
                  Vector2 press) {
  const CharacterRig& rig = context.rig;
  GameObject& depressor = GameObject::Create("Depressor", &rig.Root());
  auto& picture = GameObject::Create("Art", &depressor).AddComponent<SpriteRenderer>();
  picture.sprite = Assets::Sprite(art, ToolObject::kPixelsPerUnit);
  picture.sortingLayerName = ToolObject::kLayer;
  const Vector2 size = picture.sprite->WorldSize();
  const Vector2 working = ToolObject::WorkingPoint(art);
  const Vector3 tipOffset{(working.x - 0.5f) * size.x, (0.5f - working.y) * size.y, 0};
  Transform& down = rig.AddPoint("DepressorDown", press);
  down.SetPosition(down.position() - tipOffset);
  depressor.transform().SetPosition(down.position() + Vector3{ToolObject::kEntranceFromX, 0, 0});

  depressor.SetActive(false);
  auto& slide = depressor.AddComponent<DesignerTween>();
  slide.kind = DesignerTween::Kind::Move;
  slide.endValue = down.position();
  slide.duration = kPressSeconds;
  slide.autoPlay = false;
  ToolObject::Bind(slide.onComplete, action, "End");
  depressor.SetActive(true);

  action.MoveTougeDown = &slide;
  action.pointDown = &down;
}

ActionBase& BuildMoveTongue(PrefabContext& context, const ToolEntry& entry) {
  if (entry.points.size() != 1) entry.Fault("needs one point in 'points': the mark the tongue is pulled to");
  entry.NeedLayers(0, 1);
  const Vector2 mark = entry.points[0];
  const Vector2 mouth = ExtraPoint(entry, "mouth", kMouth);
  const Vector2 snap = ExtraPoint(entry, "snap", mark);
  const Vector2 press = ExtraPoint(entry, "press", (mouth + snap) / 2);
  const std::string depressorArt = entry.tool.empty() ? "tools/tongue_depressor" : entry.tool;
  const float size = ToolObject::Extra(entry, "size", 1.0f);
  if (!(size > 0)) entry.Fault("extra 'size' must be above 0: the tongue's scale");

  context.rig.AddLayer(entry.layers.empty() ? "mouth_open" : entry.layers[0]);
  GameObject& step = GameObject::Create(entry.field, &context.tools);
  auto& action = step.AddComponent<Tessel::ActionMoveTongue>();
  action.isZoomOut = entry.isZoomOut;
  AddTongue(context, action, mouth, size);

  GameObject& holder = GameObject::Create(entry.field + " mark", &context.rig.Root());
  auto& check = holder.AddComponent<Tessel::CheckMoveTongue>();
  check.actionMoveTongue = &action;
  check.distanceCheck = entry.distanceCheck;
  Transform& markPoint = context.rig.AddPoint("Mark", mark, &holder);
  context.rig.AddLayer("pull_mark", &markPoint.gameObject()).transform().localScale = {size, size, 1};
  check.pointsCheck = &markPoint;
  check.pointsMove = &context.rig.AddPoint("Snap", snap, &holder);
  action.checkMoveTongue = &check;

  AddDepressor(context, action, depressorArt, press);
  return action;
}

}  // namespace

void MouthPrefabs::Register() {
  ToolPrefabs::Register("actionToothMove", BuildToothMove);
  ToolPrefabs::Register("actionMoveTongue", BuildMoveTongue);
}

}  // namespace Content
