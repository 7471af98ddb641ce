#include "game/ui/UIConversation.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/time/DeviceClock.h"
#include "game/audio/SoundManager.h"
#include "game/core/LevelConversation.h"
#include "game/level/LevelController.h"
#include "game/ui/LevelLink.h"

namespace Tessel::UI {

namespace {

constexpr int64_t secondsPerDay = 24 * 3600;
constexpr int bubbleCount = 3;

const Engine::OperationTable<UIConversation> operations{
    {"Init", &UIConversation::Init},
    {"OnClickNextWriter", &UIConversation::OnClickNextWriter},
    {"TurnOffFull", &UIConversation::TurnOffFull},
};

}  // namespace

bool UIConversation::Invoke(std::string_view operation) { return operations.Call(*this, operation); }

void UIConversation::Awake() {
  UICanvas::Awake();
  if (btnFakeNext)
    btnFakeNext->onClick.AddListener([screen = Engine::Ref<UIConversation>(this)] {
      if (UIConversation* self = screen.Get()) self->OnClickNextWriter();
    });
}

void UIConversation::Show(bool isShown, bool) {
  UICanvas::Show(isShown, false);
  if (isShown) Init();
}

void UIConversation::Init() {
  isNextLevel = false;
  numWriter = 0;
  TurnOnWriter(0);
  const LevelConversation* conversation = LevelLink::Conversation();
  if (textName) textName->text = conversation ? conversation->nameActor : std::string();
}

void UIConversation::OnClickNextWriter() {
  if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
  ++numWriter;
  if (numWriter < bubbleCount) {
    TurnOnWriter(numWriter);
    return;
  }
  if (isNextLevel) return;
  isNextLevel = true;
  TurnOffFull();
  Show(false, true);
  if (LevelController* controller = LevelLink::Controller("the first step")) controller->NextEnter();
}

void UIConversation::TurnOnWriter(int numTurnOn) {
  TurnOffFull();
  SoundManager* sound = SoundManager::Instance();
  switch (numTurnOn) {
    case 0: {
      const Greeting greeting = GreetingNow();
      if (sound) sound->PlaySoundMainFirst(greeting.voice);
      Type(0, greeting.text + Line(0));
      break;
    }
    case 1:
      if (sound) sound->PlaySoundActorFirst(LevelLink::LevelType());
      Type(1, Line(1));
      break;
    case 2:
      if (sound) sound->PlaySoundMainSecond();
      Type(2, Line(2));
      break;
    default:
      Engine::Log::Warning("UIConversation: there is no bubble " + std::to_string(numTurnOn));
  }
}

void UIConversation::TurnOffFull() {
  for (const auto& bubble : TypeWriterUI)
    if (typeWriterUI* writer = bubble.Get()) writer->gameObject().SetActive(false);
}

void UIConversation::Type(int numTurnOn, const std::string& text) {
  typeWriterUI* writer =
      numTurnOn < static_cast<int>(TypeWriterUI.size()) ? TypeWriterUI[numTurnOn].Get() : nullptr;
  if (!writer) {
    Engine::Log::Warning("UIConversation: bubble " + std::to_string(numTurnOn) + " is missing");
    return;
  }
  writer->gameObject().SetActive(true);
  writer->ChangeText(text);
}

int UIConversation::LocalHour() {
  const int64_t local = Engine::DeviceClock::Now() + Engine::DeviceClock::LocalOffset();
  const int64_t secondOfDay = ((local % secondsPerDay) + secondsPerDay) % secondsPerDay;
  return static_cast<int>(secondOfDay / 3600);
}

UIConversation::Greeting UIConversation::GreetingNow() {
  const int hour = LocalHour();
  if (hour >= morningFirstHour && hour <= morningLastHour) return {greetingMorning, 0};
  return Engine::Random::Range(0, 2) == 1 ? Greeting{greetingHello, 1} : Greeting{greetingHi, 2};
}

std::string UIConversation::Line(int index) {
  const LevelConversation* conversation = LevelLink::Conversation();
  if (!conversation || index >= static_cast<int>(conversation->writerLevel.size())) {
    Engine::Log::Warning("UIConversation: the level has no line " + std::to_string(index));
    return {};
  }
  return conversation->writerLevel[index];
}

}  // namespace Tessel::UI
