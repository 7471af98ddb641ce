// A level file as designers write it (content/levels/data/<name>.json): refused with a reason
// that names the file, or read into a level whose texts fit a screen, which then builds into a
// scene that runs a few frames.
#include <cstdint>
#include <string>
#include <string_view>

#include "content/levels/LevelData.h"
#include "content/levels/LevelScene.h"
#include "engine/core/World.h"
#include "fuzz/FuzzSupport.h"

namespace {

using Content::LevelData;

void CheckTexts(const LevelData& data) {
  auto fits = [](const std::string& text) { return text.size() <= LevelData::maxTextBytes; };
  Fuzz::Check(
      fits(data.backdrop) && fits(data.conversation.nameActor) && fits(data.bgFirst) && fits(data.bgSecond),
      "the level's texts fit a screen");
  for (const std::string& line : data.conversation.writerLevel)
    Fuzz::Check(fits(line) && !line.empty(), "every line of the conversation is there and fits a screen");
}

// The level as the game plays it: built into a scene of its own, started and run a little.
void Build(const LevelData& data) {
  Engine::World world;
  {
    Engine::World::BuildScope scope(world);
    Content::LevelScene::Build(data);
  }
  for (int frame = 0; frame < 3; ++frame) world.Step(1.0f / 60);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::SilenceLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
  const std::string text(reinterpret_cast<const char*>(bytes), size);
  LevelData data;
  try {
    data = LevelData::Parse("fuzz", text, "fuzz.json");
  } catch (const Content::LevelDataError& e) {
    Fuzz::Check(std::string_view(e.what()).starts_with("level file fuzz.json"), "a refusal names the file");
    return 0;
  }
  CheckTexts(data);
  Build(data);
  return 0;
}
