#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "content/audio/SoundDataBuilder.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/audio/SoundData.h"

namespace Tessel::Testing {
namespace {

const Engine::AudioClipLibrary& BuildSounds() {
  return Engine::AudioClipLibrary::Shared(std::filesystem::path(MAKEOVER_SOURCE_DIR) / "content" / "sounds");
}

TEST(SoundDataBuilderTest, TheBuildsSoundsFillEveryFieldWithTheClipOfItsName) {
  Engine::World world;
  SoundData& data = Engine::GameObject::Create("SoundManager").AddComponent<SoundData>();

  EXPECT_TRUE(Content::SoundDataBuilder::Fill(data, BuildSounds()).empty());

  std::set<const SoundData::Clip*> fields;
  for (const auto& [name, field] : SoundData::ClipFields()) {
    fields.insert(&(data.*field));
    ASSERT_NE(data.*field, nullptr) << name;
    EXPECT_EQ((data.*field)->Name(), name);
    EXPECT_FALSE((data.*field)->IsSilent()) << name << " is a broken description";
  }
  EXPECT_EQ(fields.size(), SoundData::ClipFields().size()) << "no field is named twice";
  EXPECT_EQ(fields.size(), 56u);

  for (const auto& [name, field] : SoundData::ClipListFields()) {
    const SoundData::ClipList& list = data.*field;
    ASSERT_FALSE(list.empty()) << name;
    for (size_t i = 0; i < list.size(); ++i) {
      ASSERT_NE(list[i], nullptr) << name;
      EXPECT_EQ(list[i]->Name(), std::string(name) + "_" + std::to_string(i));
    }
  }
  EXPECT_EQ(data.audioMainFirst.size(), 3u) << "one greeting per greeting index";
}

TEST(SoundDataBuilderTest, NamesTheLibraryLacksAreReportedAndLeftEmpty) {
  Engine::World world;
  SoundData& data = Engine::GameObject::Create("SoundManager").AddComponent<SoundData>();
  Engine::AudioClipLibrary library;
  const Engine::AudioClip* click = library.Add(Engine::AudioClip::Silent("AudioClickBtn", 0.1));
  std::vector<std::string> warnings;
  Engine::Log::SetSink([&](Engine::LogLevel level, std::string_view line) {
    if (level == Engine::LogLevel::Warning) warnings.emplace_back(line);
  });
  const bool wasEnabled = Engine::Log::IsEnabled();
  Engine::Log::SetEnabled(true);

  const std::vector<std::string> missing = Content::SoundDataBuilder::Fill(data, library);

  Engine::Log::SetEnabled(wasEnabled);
  Engine::Log::SetSink(nullptr);
  EXPECT_EQ(data.AudioClickBtn, click);
  EXPECT_EQ(data.AudioWin, nullptr);
  EXPECT_TRUE(data.AudioBgs.empty());
  EXPECT_EQ(missing.size(), SoundData::ClipFields().size() - 1 + SoundData::ClipListFields().size());
  EXPECT_EQ(std::set<std::string>(missing.begin(), missing.end()).count("AudioClickBtn"), 0u);
  ASSERT_EQ(warnings.size(), 1u) << "one line for all of them";
  EXPECT_NE(warnings.front().find("AudioWin"), std::string::npos);
  EXPECT_NE(warnings.front().find("AudiosLobby"), std::string::npos);
}

}  // namespace
}  // namespace Tessel::Testing
