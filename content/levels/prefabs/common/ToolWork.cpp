/*
 * Turns a level entry's work settings into a looping animation for a tool. Of lays the entry's
 * overrides over the kind's default look, States builds a two-state controller from that look, and
 * AddAnimation puts the controller on the tool. The switch between the states is one boolean that
 * ToolTouchAnim drives, so both sides use its kParameter name.
 */
#include "content/levels/prefabs/common/ToolWork.h"

#include <memory>

#include "content/levels/prefabs/common/ToolObject.h"
#include "content/levels/prefabs/common/ToolTouchAnim.h"
#include "engine/anim/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "game/level/ActionBase.h"

namespace Content {

using namespace Engine;

namespace {

constexpr float kWorkSeconds = ToolWork::kWorkSeconds;

// Keys of the picture's pose: at rest (one key) or over one work loop.
void AddPose(AnimationClip& clip, ToolWork::Motion motion, bool working) {
  // With a 0.5 s loop this is 0.25 s. Each working track ends on its starting value, so the loop
  // repeats without a jump.
  const float half = kWorkSeconds / 2;
  switch (motion) {
    case ToolWork::Motion::Squish:
      clip.AddTrack(ToolObject::kArtChild, TrackProperty::ScaleX,
                    working ? std::vector<Keyframe>{{0, 1}, {half, 1.06f}, {kWorkSeconds, 1}}
                            : std::vector<Keyframe>{{0, 1}});
      clip.AddTrack(ToolObject::kArtChild, TrackProperty::ScaleY,
                    working ? std::vector<Keyframe>{{0, 1}, {half, 0.9f}, {kWorkSeconds, 1}}
                            : std::vector<Keyframe>{{0, 1}});
      break;
    case ToolWork::Motion::Wiggle:
      // The tilt reaches 7 at 0.125 s and -7 at 0.375 s, a quarter and three quarters of the loop.
      clip.AddTrack(ToolObject::kArtChild, TrackProperty::RotationZ,
                    working
                        ? std::vector<Keyframe>{{0, 0}, {half / 2, 7}, {half * 1.5f, -7}, {kWorkSeconds, 0}}
                        : std::vector<Keyframe>{{0, 0}});
      break;
    case ToolWork::Motion::None:
      break;
  }
}

}  // namespace

ToolWork::Look ToolWork::Of(const ToolEntry& toolEntry, Look look,
                            std::initializer_list<std::string_view> own) {
  // A missing or empty "work" keeps the kind's default motion; only "none" turns it off.
  const std::string motion = toolEntry.ExtraText("work", "");
  if (motion == "squish")
    look.motion = Motion::Squish;
  else if (motion == "wiggle")
    look.motion = Motion::Wiggle;
  else if (motion == "none")
    look.motion = Motion::None;
  else if (!motion.empty())
    toolEntry.Fault("extra 'work' is \"squish\", \"wiggle\" or \"none\", not '" + motion + "'");
  if (const nlohmann::json* events = toolEntry.Extra("workEvents")) {
    if (!events->is_array()) toolEntry.Fault("extra 'workEvents' is a list of animation event names");
    // A given list replaces the default events rather than adding to them, so an empty list leaves
    // the loop with none.
    look.events.clear();
    for (const auto& event : *events) {
      if (!event.is_string()) toolEntry.Fault("extra 'workEvents' is a list of animation event names");
      look.events.push_back(event.get<std::string>());
      ToolObject::NeedRelayEvent(toolEntry, "workEvents", look.events.back(), own);
    }
  }
  return look;
}

// Idle until the finger works the tool, then the work loop with its events.
AnimatorControllerPtr ToolWork::States(const Look& look) {
  auto rest = std::make_shared<AnimationClip>("Rest", kWorkSeconds, true);
  // The single keys hold the neutral pose, so a tool released mid-squish does not stay squashed.
  AddPose(*rest, look.motion, false);
  auto work = std::make_shared<AnimationClip>("Work", kWorkSeconds, true);
  AddPose(*work, look.motion, true);
  // Events fire at 0.25 s, the deepest point of a squish. With Motion::None the clip has no tracks
  // but still carries them.
  for (const std::string& event : look.events) work->AddEvent(kWorkSeconds / 2, event);
  auto states = std::make_shared<AnimatorController>();
  states->AddBool(ToolTouchAnim::kParameter);
  states->AddBool("isStart");  // ActionBase::StartAnim sets it on every tool
  states->AddState("Idle", rest);
  states->AddState("Work", work);
  states->AddTransition("Idle", "Work").If(ToolTouchAnim::kParameter);
  states->AddTransition("Work", "Idle").IfNot(ToolTouchAnim::kParameter);
  return states;
}

void ToolWork::AddAnimation(Tessel::ActionBase& action, const Look& look) {
  ToolObject::AddAnimator(action, States(look));
  // ObjectUpdate must be set before this call.
  GameObject& moved = action.ObjectUpdate->gameObject();
  moved.AddComponent<ToolTouchAnim>().tool = &action;
  ToolObject::AddRelays(action);
}

}  // namespace Content
