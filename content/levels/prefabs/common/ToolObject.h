#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "content/levels/prefabs/ToolPrefabs.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/platform/JsonReader.h"
#include "engine/ui/UiEvent.h"
#include "game/level/ActionBase.h"
#include "game/tools/common/ActionScratch.h"

namespace Tessel {
class CheckPoints;
class EventSoundCheck;
}  // namespace Tessel

namespace Engine {
class Animator;
class ScratchMask;
class SpriteRenderer;
}  // namespace Engine

namespace Content {

// What every tool prefab builds the same way. The step object hangs under the level's tools and
// carries the step; under it the tool the finger drags (ObjectUpdate, hidden until the step
// enters) holds the picture ("Art"), the working point ("Tip", tranformCheck) and the entrance
// slide (entranceTween), whose completion starts touch unless the prefab binds it elsewhere.
// The entry's extra.enterEvents names sound and vibration events played as the tool has slid in
// (a lid opens, a cap pops).
//
//   step "<field>"            Tessel::ActionBase subclass
//     tool "<art name>"       ObjectUpdate, DesignerTween (entrance), Animator (optional)
//       "Art"                 SpriteRenderer, sorting layer "Tool"
//       "Tip"                 tranformCheck, at the art's working point
class ToolObject {
 public:
  static constexpr const char* kLayer = "Tool";
  static constexpr const char* kArtChild = "Art";  // the tool picture, which the clips move
  static constexpr float kPixelsPerUnit = 130;     // a 400 px tool picture is about 3 world units
  static constexpr float kEntranceSeconds = 0.8f;
  static constexpr float kEntranceFromX = 8;  // the tool slides in from this far right of its rest

  // The entry with `art` as its tool picture when it names none.
  static ToolEntry WithTool(ToolEntry toolEntry, const char* art);

  // Builds the tool of toolEntry (art toolEntry.tool, rest toolEntry.rest, framing toolEntry.isZoomOut) with
  // the step component Action, its entrance completion bound to the step's StartTouchMove.
  template <class Action>
  static Action& Create(PrefabContext& context, const ToolEntry& toolEntry) {
    const std::vector<std::string> enterEvents = EnterEvents(toolEntry);  // refused before anything is built
    Engine::GameObject& step = Engine::GameObject::Create(toolEntry.field, &context.tools);
    Action& action = step.AddComponent<Action>();
    Fill(context, toolEntry, action, enterEvents);
    return action;
  }

  // The working point of a tool picture as a share of its width (from the left) and height
  // (from the top), read from the table of the tools' art README; the middle, with a warning,
  // for a picture the table does not list.
  static Engine::Vector2 WorkingPoint(const std::string& art);

  // A designer binding: the event calls the named operation of target (through Invoke), and a
  // target that does not offer it is warned about, not a crash.
  // Returns the listener's handle.
  static int Bind(Engine::UiEvent<>& event, Engine::Component& target, std::string_view operation);
  // Moves the entrance completion to another operation (the scissors start from their own relay).
  static void BindEntrance(Tessel::ActionBase& action, Engine::Component& target, std::string_view operation);

  // The animator of the tool, on the dragged object so the game's tool animator finds it; its
  // clips animate "Art".
  static Engine::Animator& AddAnimator(Tessel::ActionBase& action, Engine::AnimatorControllerPtr controller);

  // A character layer the step strokes, also listed with the level's masks so the level's start
  // puts it back to untouched.
  static Engine::ScratchMask& AddMask(PrefabContext& context, const std::string& art, bool restore,
                                      float brushSize, Engine::GameObject* parent = nullptr);

  // A character layer the tool's working point strokes.
  static Engine::ScratchMask& AddStrokedMask(PrefabContext& context, const Tessel::ActionBase& action,
                                             const std::string& layer, bool restore, float brushSize);
  // The step's check points (toolEntry.points) on the character, so they stay on the face
  // wherever it stands.
  static Tessel::CheckPoints& AddCheckPoints(const CharacterRig& rig, const ToolEntry& toolEntry,
                                             const std::string& name);

  // A character picture under `group` at an art point, named "<art> (<index>)".
  static Engine::SpriteRenderer& AddPiece(const CharacterRig& rig, Engine::GameObject& group,
                                          const std::string& art, Engine::Vector2 at, std::size_t index);

  // The sound and vibration relays on the dragged tool, added once; their events are the names of
  // EventSoundCheck's and VibraCheckAnim's operations.
  static Tessel::EventSoundCheck& AddRelays(Tessel::ActionBase& action);
  // Refuses an event name of an entry's `key` that no relay of the tool answers.
  static void NeedRelayEvent(const ToolEntry& toolEntry, const char* key, const std::string& event,
                             std::initializer_list<std::string_view> own = {});

  // The tool's picture and its object.
  static Engine::SpriteRenderer& Art(const Tessel::ActionBase& action);

  static constexpr float kIconPixels = 200;  // the offer card's icon box, so numScale 1 fills it
  // A card icon fitted to the card's icon box.
  static Engine::SpritePtr Icon(const std::string& art,
                                const Engine::ArtLibrary::Parameters& parameters = {});
  // The offer card of an offered step: its video flag, icon scale and icon (the tool by default).
  static void SetOffer(Tessel::ActionScratch& step, const ToolEntry& toolEntry);
  // A value of toolEntry.extra, or fallback when it is absent; a value of the wrong type is warned
  // about and the fallback used.
  template <class T>
  static T Extra(const ToolEntry& toolEntry, const char* key, T fallback) {
    if (!toolEntry.extra.is_object() || !toolEntry.extra.contains(key)) return fallback;
    if constexpr (std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) {
      // A number its type cannot hold would make the conversion undefined.
      const auto number =
          Engine::JsonReader::Number(toolEntry.extra.at(key), -ToolEntry::maxNumber, ToolEntry::maxNumber);
      if (!number) {
        WarnExtra(toolEntry, key);
        return fallback;
      }
      return static_cast<T>(*number);
    } else {
      try {
        return toolEntry.extra.at(key).get<T>();
      } catch (const std::exception&) {
        WarnExtra(toolEntry, key);
        return fallback;
      }
    }
  }

 private:
  static constexpr int kEntranceStartListener = 1;  // the touch start, bound first on the entrance
  static void WarnExtra(const ToolEntry& toolEntry, const char* key);
  static std::vector<std::string> EnterEvents(const ToolEntry& toolEntry);
  static void Fill(PrefabContext& context, const ToolEntry& toolEntry, Tessel::ActionBase& action,
                   const std::vector<std::string>& enterEvents);
};

}  // namespace Content
