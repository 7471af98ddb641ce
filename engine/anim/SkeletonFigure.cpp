#include "engine/anim/SkeletonFigure.h"

#include "engine/anim/AnimatorSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace {
GameObject* FindDescendant(const GameObject& root, std::string_view name) {
  for (auto& child : root.children())
    if (child->name == name && !child->IsPendingDestroy()) return child.get();
  for (auto& child : root.children())
    if (GameObject* found = FindDescendant(*child, name)) return found;
  return nullptr;
}

const std::string& Empty() {
  static const std::string none;
  return none;
}
}  // namespace

SkeletonFigure::~SkeletonFigure() {
  if (system) system->Unregister(this);
}

void SkeletonFigure::AddSlot(std::string name, std::string setupAttachment) {
  slots.push_back({std::move(name), std::move(setupAttachment)});
  SyncSlotState();
}

void SkeletonFigure::AddSkin(std::string name, std::map<std::string, std::string, std::less<>> attachments) {
  for (auto& [slot, attachment] : attachments)
    if (FindSlot(slot) < 0) AddSlot(slot);
  skins.push_back({std::move(name), std::move(attachments)});
}

int SkeletonFigure::FindSlot(std::string_view name) const {
  for (size_t i = 0; i < slots.size(); ++i)
    if (slots[i].name == name) return static_cast<int>(i);
  return -1;
}

const SkeletonFigure::Skin* SkeletonFigure::FindSkin(std::string_view name) const {
  for (const Skin& s : skins)
    if (s.name == name) return &s;
  return nullptr;
}

std::string_view SkeletonFigure::SkinAttachment(const Skin* s, size_t slot) const {
  if (!s) return {};
  auto it = s->attachments.find(slots[slot].name);
  return it == s->attachments.end() ? std::string_view{} : std::string_view(it->second);
}

// Slots may be added to the public list directly; new ones start in their setup pose.
void SkeletonFigure::SyncSlotState() {
  for (size_t i = shown.size(); i < slots.size(); ++i) shown.push_back(slots[i].setupAttachment);
  shown.resize(slots.size());
  slotObjects.resize(slots.size());
}

void SkeletonFigure::SetSkin(std::string_view name) {
  const Skin* next = FindSkin(name);
  if (!next) {
    if (warnings.First("skin:" + std::string(name)))
      Log::Warning("SkeletonFigure '" + gameObject().name + "': no skin named '" + std::string(name) + "'");
    return;
  }
  SyncSlotState();
  const Skin* old = skin >= 0 ? &skins[skin] : nullptr;
  for (size_t i = 0; i < slots.size(); ++i) {
    const std::string_view attachment = SkinAttachment(next, i);
    if (attachment.empty()) continue;
    const std::string_view previous = SkinAttachment(old, i);
    if (!old || (!previous.empty() && shown[i] == previous)) shown[i] = attachment;
  }
  skin = static_cast<int>(next - skins.data());
  dirty = true;
}

const std::string& SkeletonFigure::skinName() const { return skin >= 0 ? skins[skin].name : Empty(); }

void SkeletonFigure::SetSlotsToSetupPose() {
  SyncSlotState();
  const Skin* current = skin >= 0 ? &skins[skin] : nullptr;
  for (size_t i = 0; i < slots.size(); ++i) {
    const std::string_view attachment = SkinAttachment(current, i);
    shown[i] = attachment.empty() ? slots[i].setupAttachment : std::string(attachment);
  }
  dirty = true;
}

void SkeletonFigure::SetAttachment(std::string_view slot, std::string_view attachment) {
  SyncSlotState();
  const int i = FindSlot(slot);
  if (i < 0) {
    if (warnings.First("slot:" + std::string(slot)))
      Log::Warning("SkeletonFigure '" + gameObject().name + "': no slot named '" + std::string(slot) + "'");
    return;
  }
  shown[i] = attachment;
  dirty = true;
}

const std::string& SkeletonFigure::GetAttachment(std::string_view slot) const {
  const int i = FindSlot(slot);
  return i >= 0 && i < static_cast<int>(shown.size()) ? shown[i] : Empty();
}

void SkeletonFigure::Refresh() {
  SyncSlotState();
  dirty = false;
  const std::shared_ptr<LifeToken> token = Token();
  for (size_t i = 0; i < slots.size() && token->alive; ++i) ShowSlot(i);
}

GameObject* SkeletonFigure::SlotObject(size_t slot) {
  if (GameObject* cached = slotObjects[slot].Get(); cached && !cached->IsPendingDestroy()) return cached;
  GameObject* found = FindDescendant(gameObject(), slots[slot].name);
  slotObjects[slot] = found;
  return found;
}

void SkeletonFigure::ShowSlot(size_t slot) {
  GameObject* object = SlotObject(slot);
  if (!object) {
    if (warnings.First("object:" + slots[slot].name))
      Log::Warning("SkeletonFigure '" + gameObject().name + "': no child object for slot '" +
                   slots[slot].name + "'");
    return;
  }
  // Switching children on and off runs their callbacks, which may destroy things.
  const std::shared_ptr<LifeToken> self = Token();
  const Ref<GameObject> guard(object);
  const std::string attachment = shown[slot];
  bool found = attachment.empty();
  for (size_t i = 0; guard && self->alive && i < object->children().size(); ++i) {
    GameObject& child = *object->children()[i];
    const bool on = child.name == attachment;
    found = found || on;
    child.SetActive(on);
  }
  if (!self->alive) return;
  if (!found && warnings.First("attachment:" + slots[slot].name + "/" + attachment))
    Log::Warning("SkeletonFigure '" + gameObject().name + "': slot '" + slots[slot].name +
                 "' has no attachment object '" + attachment + "'");
}

bool SkeletonFigure::SetAnimation(int track, std::string_view name, bool loop) {
  if (track < 0 || track >= kTrackCount) {
    Log::Warning("SkeletonFigure '" + gameObject().name + "': no track " + std::to_string(track));
    return false;
  }
  for (const AnimationClipPtr& clip : animations) {
    if (clip && clip->name == name) {
      tracks[track].Start(clip, loop);
      return true;
    }
  }
  if (warnings.First("animation:" + std::string(name)))
    Log::Warning("SkeletonFigure '" + gameObject().name + "': no animation named '" + std::string(name) +
                 "'");
  return false;
}

void SkeletonFigure::ClearTrack(int track) {
  if (track >= 0 && track < kTrackCount) tracks[track].Stop();
}

void SkeletonFigure::ClearTracks() {
  for (ClipPlayer& t : tracks) t.Stop();
}

std::string_view SkeletonFigure::CurrentAnimation(int track) const {
  if (track < 0 || track >= kTrackCount || !tracks[track].clip()) return {};
  return tracks[track].clip()->name;
}

void SkeletonFigure::Start() {
  if (skin < 0 && !initialSkin.empty()) {
    SetSkin(initialSkin);
    SetSlotsToSetupPose();
  }
  bool idle = true;
  for (const ClipPlayer& t : tracks) idle = idle && !t.IsPlaying();
  if (idle && !startingAnimation.empty()) SetAnimation(0, startingAnimation, startingLoop);
}

void SkeletonFigure::OnEnable() {
  World::Current().animators.Register(this);
  system = &World::Current().animators;
}

void SkeletonFigure::OnDisable() {
  if (system) system->Unregister(this);
  system = nullptr;
}

void SkeletonFigure::Advance(float scaledDelta, float unscaledDelta) {
  if (gameObject().IsPendingDestroy()) return;
  const float delta = (updateUnscaled ? unscaledDelta : scaledDelta) * timeScale;
  const std::shared_ptr<LifeToken> token = Token();
  for (ClipPlayer& track : tracks) {
    if (!track.IsPlaying() || (delta <= 0 && !track.IsStarting())) continue;
    // False also when an event only restarted this track; go on unless the figure is gone.
    if (!track.Advance(*this, delta) &&
        (!token->alive || !IsActiveAndEnabled() || gameObject().IsPendingDestroy()))
      return;
  }
  if (dirty) Refresh();
}

}  // namespace Engine
