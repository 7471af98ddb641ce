// Every JSON document the game reads from outside, handed the same hostile documents: each is
// refused with a line that says why, and the reader goes on with its defaults.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "content/levels/LevelData.h"
#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/ClipSynth.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/JsonReader.h"
#include "engine/platform/Reachability.h"
#include "engine/platform/Settings.h"
#include "game/data/TesselDataLevel.h"
#include "sdk/remoteconfig/RemoteConfigCache.h"
#include "sdk/remoteconfig/RemoteDocument.h"
#include "tests/game/data/DataTestWorld.h"

namespace {

using Engine::LogLevel;
using Tessel::Testing::LogCapture;
using Tessel::Testing::TemporaryFolder;

// Arrays nested `depth` deep, as a member of an object so a reader that wants an object goes on
// into it.
std::string Nested(std::size_t depth) {
  // Nested(2) gives {"network": false, "a": [[]]}. The network member is there for the settings
  // reader: had it taken the document in, the network would count as unreachable.
  return R"({"network": false, "a": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// Points the data folder at a temporary one for the length of a test. The folder member is built
// before the constructor's body runs and destroyed after the destructor's body, so the override is
// set and cleared while the folder object is alive. The settings are process-wide and are reset as
// well.
class OutsideDocumentsTest : public ::testing::Test {
 protected:
  OutsideDocumentsTest() { Engine::DataFolder::SetOverride(folder.Path()); }
  ~OutsideDocumentsTest() override {
    Engine::DataFolder::SetOverride({});
    Engine::Settings::Reset();
  }

  // The name may include subfolders, which are created first. The stream is a temporary that
  // closes at the end of its statement, so the file is complete when its path is returned.
  std::filesystem::path Write(const std::filesystem::path& name, const std::string& text) {
    const auto file = folder.Path() / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  TemporaryFolder folder;
};

TEST_F(OutsideDocumentsTest, EveryReaderRefusesADocumentNestedTooDeep) {
  struct Reader {
    const char* name;
    // Reads `text` as its document; true when the reader kept its defaults.
    std::function<bool(const std::string& text, std::string& said)> read;
  };
  // Each entry hands the text to one reader in the form it expects, as a file or as a string, and
  // turns its way of refusing into a bool. Readers that give their reason to the caller put it in
  // said; for the others the log is searched.
  const std::vector<Reader> readers{
      {"settings.json",
       [&](const std::string& text, std::string&) {
         // Clears what an earlier load left, so the answer below comes from this document or from
         // the defaults.
         Engine::Settings::Reset();
         Engine::Settings::Load(Write("settings.json", text));
         return Engine::Reachability::IsReachable();
       }},
      {"a level file's tool entry",
       [&](const std::string& text, std::string& said) {
         // The nested text sits under an extra member of a tool entry, so the outer part of the
         // level file is ordinary.
         const std::string level =
             R"({"type": "OFFICE", "tools": {"actionCleans": [{"extra": )" + text + "}]}}";
         try {
           Content::LevelData::Parse("deep", level, "deep.json");
         } catch (const Content::LevelDataError& e) {
           said = e.what();
           return true;
         }
         return false;
       }},
      {"a sound file",
       [&](const std::string& text, std::string&) {
         Engine::AudioClipLibrary library;
         library.LoadFile(Write("sounds/AudioDeep.json", text));
         const Engine::AudioClip* clip = library.Find("AudioDeep");
         return clip && clip->IsSilent();
       }},
      {"a sound description",
       [&](const std::string& text, std::string& said) {
         // A clip comes back even when the text is refused. It is silent then, and the reason is
         // in the report.
         Engine::ClipSynth::Report report;
         const Engine::AudioClip clip = Engine::ClipSynth::BuildFromText(text, "deep", "deep.json", &report);
         if (!report.errors.empty()) said = report.errors.front();
         return clip.IsSilent();
       }},
      {"the remote configuration",
       [&](const std::string& text, std::string& said) {
         return !Sdk::RemoteDocument::Parse(text, said).has_value();
       }},
      {"the remote configuration's cache",
       [&](const std::string& text, std::string&) {
         // File() includes the data folder, which Write puts in front again, so the folder is
         // taken off here.
         Write(Sdk::RemoteConfigCache::File().lexically_relative(folder.Path()), text);
         Sdk::RemoteConfigCache cache;
         cache.Load();
         return cache.fetchTime == 0 && cache.active.empty();
       }},
      {"the stored level record",
       [&](const std::string& text, std::string& said) {
         return Tessel::TesselDataLevel::FromJson(text, said) == nullptr;
       }},
  };
  // 100,000 levels in 200 KB once crashed the game at every launch; one level past the limit is
  // refused for its depth alone.
  for (const std::size_t depth : {std::size_t{100000}, Engine::JsonReader::maxDepth + 1}) {
    for (const Reader& reader : readers) {
      SCOPED_TRACE(std::string(reader.name) + ", " + std::to_string(depth) + " deep");
      // A fresh capture for each reader and depth, so a line logged by an earlier one can't pass
      // for this one's reason.
      LogCapture log;
      std::string said;
      EXPECT_TRUE(reader.read(Nested(depth), said)) << "the defaults stay";
      // The large one may be refused for its size first.
      std::vector<std::string> reasons{"is nested deeper than 64 levels"};
      if (depth > 1000) reasons.push_back("is larger than");
      // One reason in one place is enough: in said, or in the log as a warning or an error.
      bool told = false;
      for (const std::string& reason : reasons)
        told = told || said.find(reason) != std::string::npos || log.Contains(LogLevel::Warning, reason) ||
               log.Contains(LogLevel::Error, reason);
      EXPECT_TRUE(told) << said;
    }
  }
}

TEST_F(OutsideDocumentsTest, LevelTextsAreCutToWhatAScreenShows) {
  LogCapture log;
  const std::filesystem::path office =
      std::filesystem::path(MAKEOVER_SOURCE_DIR) / "content" / "levels" / "data" / "office.json";
  // Starts from the real office level, so the two texts changed below are the only difference from
  // a working file.
  std::ifstream in(office);
  nlohmann::json level = nlohmann::json::parse(in);
  // "é" is two bytes, so the cut falls inside a character.
  level["conversation"]["nameActor"] = "N" + std::string(200000, 'x');
  // This text is maxTextBytes + 1 bytes long. A cut at exactly maxTextBytes would keep half of the
  // last character, so the whole character has to go, leaving maxTextBytes - 1 bytes. The actor's
  // name is all single bytes and is cut to the full maxTextBytes.
  level["conversation"]["writerLevel"][0] = std::string(Content::LevelData::maxTextBytes - 1, 'a') + "\u00e9";
  const Content::LevelData data = Content::LevelData::Parse("office", level.dump(), "office.json");
  EXPECT_EQ(data.conversation.nameActor.size(), Content::LevelData::maxTextBytes);
  EXPECT_EQ(data.conversation.writerLevel[0], std::string(Content::LevelData::maxTextBytes - 1, 'a'))
      << "a character is never split";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "conversation.nameActor is 200001 bytes long"));
}

TEST_F(OutsideDocumentsTest, LevelFilesPastTheirSizeAreRefused) {
  // The padding alone is as long as the limit, so the text around it takes the document past it.
  const std::string padded =
      R"({"type": "OFFICE", "pad": ")" + std::string(Content::LevelData::maxFileBytes, ' ') + "\"}";
  try {
    Content::LevelData::Parse("big", padded, "big.json");
    // Reached only when Parse returns without throwing.
    ADD_FAILURE() << "read";
  } catch (const Content::LevelDataError& e) {
    EXPECT_STREQ(e.what(), "level file big.json is larger than 256 KiB");
  }
}

}  // namespace
