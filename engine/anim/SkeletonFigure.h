#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationDriver.h"
#include "engine/anim/ClipPlayer.h"
#include "engine/anim/OnceFilter.h"
#include "engine/core/Component.h"

namespace Engine {

class AnimatorSystem;

// A skinned 2D figure: slots that each show one attachment, named skins that choose the
// attachments, and named animations played on a few layered tracks. The figure is drawn by its
// children: below the figure, an object named after each slot, whose children are named after
// that slot's attachments; the one the slot shows is active, its siblings inactive.
class SkeletonFigure : public Component, public AnimationDriver {
 public:
  static constexpr int kTrackCount = 4;

  struct Slot {
    std::string name;
    std::string setupAttachment;  // shown in the setup pose when the skin has nothing for the slot
  };
  struct Skin {
    std::string name;
    std::map<std::string, std::string, std::less<>> attachments;  // slot name -> attachment name
  };

  ~SkeletonFigure() override;

  std::vector<Slot> slots;
  std::vector<Skin> skins;
  std::vector<AnimationClipPtr> animations;  // by clip name
  float timeScale = 1;
  bool updateUnscaled = false;
  // Applied when the figure starts, unless code chose a skin or an animation first.
  std::string initialSkin;
  std::string startingAnimation;
  bool startingLoop = true;

  void AddSlot(std::string name, std::string setupAttachment = {});
  // Slots named by the skin that the figure does not have yet are added.
  void AddSkin(std::string name, std::map<std::string, std::string, std::less<>> attachments);

  // Slots that show the old skin's attachment switch to the new skin's; the first skin set
  // fills every slot it names. An unknown name is warned about and changes nothing.
  void SetSkin(std::string_view name);
  const std::string& skinName() const;
  // Every slot shows its setup attachment, looked up in the current skin first.
  void SetSlotsToSetupPose();
  // Shows the slots' attachments on the children now rather than in the next animation phase.
  void Refresh();
  void SetAttachment(std::string_view slot, std::string_view attachment);
  const std::string& GetAttachment(std::string_view slot) const;

  // Plays the named animation on a track (0 .. kTrackCount-1; higher tracks write last).
  // False, with a warning, for an unknown name or track.
  bool SetAnimation(int track, std::string_view name, bool loop);
  void ClearTrack(int track);
  void ClearTracks();
  // The clip name playing on the track, or empty.
  std::string_view CurrentAnimation(int track) const;

  void Advance(float scaledDelta, float unscaledDelta) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int FindSlot(std::string_view name) const;
  const Skin* FindSkin(std::string_view name) const;
  std::string_view SkinAttachment(const Skin* skin, size_t slot) const;
  void SyncSlotState();
  void ShowSlot(size_t slot);
  GameObject* SlotObject(size_t slot);

  std::vector<std::string> shown;  // attachment per slot
  std::vector<Ref<GameObject>> slotObjects;
  int skin = -1;
  bool dirty = true;
  std::array<ClipPlayer, kTrackCount> tracks;
  AnimatorSystem* system = nullptr;
  OnceFilter warnings;
};

}  // namespace Engine
