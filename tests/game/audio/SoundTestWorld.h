#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferenceStore.h"
#include "game/audio/SoundData.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerDataManager.h"
#include "tests/game/data/DataTestWorld.h"

namespace Tessel::Testing {

// A fresh world with the main scene's data store, game manager and a wired sound manager whose
// every clip is a five-second tone named after its field ("AudioCoToc", "AudioBgs_2",
// "AudioOuch_GIRL_1", "AudioActor_OFFICE"), playing into a recording null output.
class SoundTestWorld : public ::testing::Test {
 protected:
  static constexpr double clipSeconds = 5;
  static constexpr float frame = 1 / 60.f;

  SoundTestWorld() {
    Engine::AudioOutput::SetCurrent(&output);
    Engine::Random::Seed(11);
    world->preferences = prefs.get();
    data = &Engine::GameObject::Create("PlayerDataManager").AddComponent<PlayerDataManager>();
    data->DataTexture = MakeVoices();
    gameManager = &Engine::GameObject::Create("GameManager").AddComponent<GameManager>();
    MakeSoundManager();
  }
  ~SoundTestWorld() override {
    world.reset();  // its audio sources stop their voices on this output
    Engine::AudioOutput::SetCurrent(nullptr);
  }

  // Runs the game for about `seconds`, a sixtieth at a time, sound included.
  void Run(double seconds) {
    for (int i = 0, n = std::max(1, static_cast<int>(std::lround(seconds / frame))); i < n; ++i) {
      world->Step(frame);
      output.Advance(frame);
    }
  }

  const Engine::AudioClip* Clip(const std::string& name) {
    clips.push_back(std::make_unique<Engine::AudioClip>(
        name, std::vector<int16_t>(static_cast<size_t>(clipSeconds * Engine::AudioClip::sampleRate), 800)));
    return clips.back().get();
  }
  std::vector<const Engine::AudioClip*> ClipList(const std::string& name, int count) {
    std::vector<const Engine::AudioClip*> list;
    for (int i = 0; i < count; ++i) list.push_back(Clip(name + "_" + std::to_string(i)));
    return list;
  }

  // The clip most recently started on the output, or "" when nothing started.
  std::string LastStart() const { return output.History().empty() ? "" : output.History().back().clipName; }
  const Engine::NullAudioOutput::Voice* VoiceOf(const std::string& clipName) const {
    for (const auto& voice : output.Voices())
      if (voice.clipName == clipName) return &voice;
    return nullptr;
  }
  std::string MusicClip() const { return music->clip ? music->clip->Name() : ""; }

  LogCapture logs;
  TemporaryFolder folder;
  std::unique_ptr<Engine::PreferenceStore> prefs = Engine::PreferenceStore::Open(folder.Path() / "prefs.db");
  Engine::NullAudioOutput output;
  std::unique_ptr<Engine::World> world = std::make_unique<Engine::World>();
  std::vector<std::unique_ptr<Engine::AudioClip>> clips;

  PlayerDataManager* data = nullptr;
  GameManager* gameManager = nullptr;
  SoundManager* sound = nullptr;
  SoundData* soundData = nullptr;
  Engine::AudioSource* music = nullptr;
  Engine::AudioSource* effects = nullptr;
  Engine::AudioSource* tool = nullptr;

 private:
  std::shared_ptr<DataTexture> MakeVoices() {
    auto voices = std::make_shared<DataTexture>();
    for (int i = 0; i < EnumCount<TypeLevel>(); ++i) {
      const auto type = static_cast<TypeLevel>(i);
      voices->AudioActor.Set(type, Clip("AudioActor_" + ToString(type)));
    }
    for (TypeSex set : {TypeSex::BOY, TypeSex::GIRL, TypeSex::CAT}) {
      const std::string suffix = "_" + ToString(set);
      voices->AudioUhOh.Set(set, Clip("AudioUhOh" + suffix));
      voices->AudioOuch.Set(set, ClipList("AudioOuch" + suffix, 2));
      voices->AudioHappy1.Set(set, ClipList("AudioHappy1" + suffix, 2));
      voices->AudioHappy2.Set(set, ClipList("AudioHappy2" + suffix, 3));
      voices->AudioCamThan.Set(set, ClipList("AudioCamThan" + suffix, 3));
    }
    return voices;
  }

  void MakeSoundManager() {
    Engine::GameObject& object = Engine::GameObject::Create("SoundManager");
    soundData = &object.AddComponent<SoundData>();
    for (const auto& [name, field] : SoundData::ClipFields()) soundData->*field = Clip(std::string(name));
    soundData->AudiosLobby = ClipList("AudiosLobby", 2);
    soundData->AudioBgs = ClipList("AudioBgs", 3);
    soundData->audioMainFirst = ClipList("audioMainFirst", 3);

    auto channel = [&](const char* name) {
      return &Engine::GameObject::Create(name, &object).AddComponent<Engine::AudioSource>();
    };
    music = channel("BgMusic");
    effects = channel("FxSound");
    tool = channel("FxSoundFootStep");
    tool->loop = true;  // the tool sounds are drawn to loop

    sound = &object.AddComponent<SoundManager>();
    sound->soundData = soundData;
    sound->bgMusic = music;
    sound->fxSound = effects;
    sound->fxSoundFootStep = tool;
  }
};

}  // namespace Tessel::Testing
