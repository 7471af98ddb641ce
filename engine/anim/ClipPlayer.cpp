#include "engine/anim/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/ColorTarget.h"
#include "engine/anim/PropertyTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"

namespace Engine {

namespace {
constexpr float kEmptyMotionSeconds = 1.0f;
// A very short looping clip in a long frame would otherwise replay its events thousands of times.
constexpr double kMaxLoopsPerAdvance = 64;

bool IsTransformProperty(TrackProperty p) {
  switch (p) {
    case TrackProperty::PositionX:
    case TrackProperty::PositionY:
    case TrackProperty::PositionZ:
    case TrackProperty::ScaleX:
    case TrackProperty::ScaleY:
    case TrackProperty::ScaleZ:
    case TrackProperty::Scale:
    case TrackProperty::RotationZ:
    case TrackProperty::Active:
      return true;
    default:
      return false;
  }
}

bool IsColorProperty(TrackProperty p) {
  return p == TrackProperty::ColorR || p == TrackProperty::ColorG || p == TrackProperty::ColorB ||
         p == TrackProperty::ColorA;
}
}  // namespace

void ClipPlayer::Start(AnimationClipPtr clip, bool loop, float startNormalized) {
  ++generation;
  clipPtr = std::move(clip);
  playing = true;
  looping = loop;
  bound = false;
  entering = true;
  clipLength = clipPtr ? clipPtr->length : kEmptyMotionSeconds;
  now = before = static_cast<double>(std::max(startNormalized, 0.0f)) * clipLength;
}

void ClipPlayer::Stop() {
  ++generation;
  clipPtr.reset();
  playing = false;
  bound = false;
  entering = false;
  tracks.clear();
  now = before = 0;
}

float ClipPlayer::SampleTime() const {
  if (clipLength <= 0) return 0;
  if (!looping) return static_cast<float>(std::min(now, static_cast<double>(clipLength)));
  return static_cast<float>(std::fmod(now, static_cast<double>(clipLength)));
}

bool ClipPlayer::StillRunning(const Component& owner, const std::shared_ptr<LifeToken>& token,
                              unsigned run) const {
  // The token first: if the owner was destroyed outright, this player went with it.
  if (!token->alive) return false;
  return owner.IsActiveAndEnabled() && !owner.gameObject().IsPendingDestroy() && generation == run;
}

bool ClipPlayer::Advance(Component& owner, float delta) {
  if (!playing) return true;
  if (!bound) Bind(owner.gameObject());
  const std::shared_ptr<LifeToken> token = owner.Token();
  const bool includeStart = entering;
  entering = false;
  before = now;
  if (delta > 0) now += delta;
  return WritePose(owner, token) && DeliverEvents(owner, token, includeStart);
}

bool ClipPlayer::WritePose(Component& owner, const std::shared_ptr<LifeToken>& token) {
  const unsigned run = generation;
  const float t = SampleTime();
  for (size_t i = 0; i < tracks.size(); ++i)
    if (Write(tracks[i], t) && !StillRunning(owner, token, run)) return false;
  return true;
}

bool ClipPlayer::DeliverEvents(Component& owner, const std::shared_ptr<LifeToken>& token, bool includeStart) {
  if (!clipPtr || clipPtr->events.empty()) return true;
  const AnimationClipPtr clip = clipPtr;  // a receiver may restart this player
  const double from = before, to = now;
  auto crossed = [&](double t) { return (includeStart ? t >= from : t > from) && t <= to; };
  if (!looping || clipLength <= 0) {
    for (const AnimationEvent& e : clip->events)
      if (e.time <= clipLength && crossed(e.time) && !Deliver(owner, token, e)) return false;
    return true;
  }
  const double length = clipLength;
  const double lastLoop = std::floor(to / length);
  const double firstLoop = std::max(std::floor(from / length), lastLoop - kMaxLoopsPerAdvance);
  for (double loop = firstLoop; loop <= lastLoop; ++loop)
    for (const AnimationEvent& e : clip->events)
      if (crossed(loop * length + e.time) && !Deliver(owner, token, e)) return false;
  return true;
}

bool ClipPlayer::Deliver(Component& owner, const std::shared_ptr<LifeToken>& token,
                         const AnimationEvent& event) {
  const unsigned run = generation;
  const bool received = event.SendTo(owner.gameObject());
  if (!StillRunning(owner, token, run)) return false;
  if (!received && warnings.First(event.operation))
    Log::Warning("animation event '" + event.operation + "' of '" + (clipPtr ? clipPtr->name : "") +
                 "' on '" + owner.gameObject().name + "': no component offers it");
  return true;
}

void ClipPlayer::Bind(GameObject& root) {
  bound = true;
  tracks.clear();
  if (!clipPtr) return;
  tracks.reserve(clipPtr->tracks.size());
  for (const AnimationTrack& track : clipPtr->tracks) {
    BoundTrack b;
    if (BindTrack(root, track, b)) tracks.push_back(b);
  }
}

bool ClipPlayer::BindTrack(GameObject& root, const AnimationTrack& track, BoundTrack& b) {
  b.track = &track;
  if (track.keys.empty()) return false;
  GameObject* target = track.path.empty() ? &root : root.FindChild(track.path);
  if (!target) {
    Warn(root, track, "no such child");
    return false;
  }
  if (IsTransformProperty(track.property)) {
    b.transform = &target->transform();
    b.component = b.transform;
    return true;
  }
  if (track.property == TrackProperty::AnchoredX || track.property == TrackProperty::AnchoredY) {
    b.rect = target->rectTransform();
    if (!b.rect) Warn(root, track, "anchored position on an object that is not a UI element");
    b.component = b.rect;
    return b.rect != nullptr;
  }
  if (IsColorProperty(track.property)) {
    if (BindColor(*target, b)) return true;
    Warn(root, track, "no colour component");
    return false;
  }
  for (PropertyTarget* properties : target->GetComponents<PropertyTarget>()) {
    const int id = properties->FindFloatProperty(track.propertyName);
    if (id >= 0) {
      b.properties = properties;
      b.propertyId = id;
      b.component = dynamic_cast<Component*>(properties);
      return true;
    }
  }
  Warn(root, track, "no component has this float property");
  return false;
}

// The first component with a colour: a sprite, a UI graphic, or any ColorTarget.
bool ClipPlayer::BindColor(GameObject& target, BoundTrack& b) {
  for (auto& c : target.Components()) {
    if (auto* sprite = dynamic_cast<SpriteRenderer*>(c.get()))
      b.colorField = &sprite->color;
    else if (auto* graphic = dynamic_cast<Graphic*>(c.get()))
      b.colorField = &graphic->color;
    else
      b.color = dynamic_cast<ColorTarget*>(c.get());
    if (b.colorField || b.color) {
      b.component = c.get();
      return true;
    }
  }
  return false;
}

void ClipPlayer::Warn(GameObject& root, const AnimationTrack& track, const char* problem) {
  const std::string key =
      track.path + "|" + track.propertyName + "|" + std::to_string(static_cast<int>(track.property));
  if (!warnings.First(key)) return;
  Log::Warning("animation '" + (clipPtr ? clipPtr->name : std::string()) + "' on '" + root.name +
               "': track '" + track.path + (track.propertyName.empty() ? "" : "." + track.propertyName) +
               "' skipped, " + problem);
}

bool ClipPlayer::Write(const BoundTrack& b, float sampleTime) const {
  if (!b.component.Get()) return false;
  const float v = b.track->Evaluate(sampleTime);
  switch (b.track->property) {
    case TrackProperty::PositionX:
      b.transform->localPosition.x = v;
      break;
    case TrackProperty::PositionY:
      b.transform->localPosition.y = v;
      break;
    case TrackProperty::PositionZ:
      b.transform->localPosition.z = v;
      break;
    case TrackProperty::AnchoredX:
      b.rect->anchoredPosition.x = v;
      break;
    case TrackProperty::AnchoredY:
      b.rect->anchoredPosition.y = v;
      break;
    case TrackProperty::ScaleX:
      b.transform->localScale.x = v;
      break;
    case TrackProperty::ScaleY:
      b.transform->localScale.y = v;
      break;
    case TrackProperty::ScaleZ:
      b.transform->localScale.z = v;
      break;
    case TrackProperty::Scale:
      b.transform->localScale = {v, v, v};
      break;
    case TrackProperty::RotationZ:
      b.transform->localEulerAngles.z = v;
      break;
    case TrackProperty::Active: {
      GameObject& object = b.transform->gameObject();
      const bool on = v >= 0.5f;
      if (object.activeSelf() == on) return false;
      object.SetActive(on);
      return true;
    }
    case TrackProperty::ColorR:
    case TrackProperty::ColorG:
    case TrackProperty::ColorB:
    case TrackProperty::ColorA: {
      Color c = b.colorField ? *b.colorField : b.color->GetColor();
      float* channel[] = {&c.r, &c.g, &c.b, &c.a};
      *channel[static_cast<int>(b.track->property) - static_cast<int>(TrackProperty::ColorR)] = v;
      if (b.colorField)
        *b.colorField = c;
      else
        b.color->SetColor(c);
      break;
    }
    case TrackProperty::Float:
      b.properties->SetFloatProperty(b.propertyId, v);
      break;
  }
  return false;
}

}  // namespace Engine
