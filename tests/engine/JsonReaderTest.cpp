#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/JsonReader.h"
#include "tests/game/data/DataTestWorld.h"

namespace {

using Engine::JsonReader;

std::string Arrays(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

std::string Objects(std::size_t depth) {
  std::string text;
  for (std::size_t i = 0; i < depth; ++i) text += "{\"a\":";
  return text + "1" + std::string(depth, '}');
}

TEST(JsonReaderTest, RefusesDocumentsTooDeepOrTooLargeAndSaysWhy) {
  constexpr std::size_t MiB = JsonReader::KiB * JsonReader::KiB;
  struct Case {
    const char* name;
    std::string text;
    std::size_t maxBytes;
    std::string refusal;  // empty: read
  } cases[] = {
      {"100,000 arrays deep (200 KB)", Arrays(100000), MiB, "is nested deeper than 64 levels"},
      {"one level past the limit", Arrays(65), MiB, "is nested deeper than 64 levels"},
      {"objects one level past the limit", Objects(65), MiB, "is nested deeper than 64 levels"},
      {"at the limit", Arrays(64), MiB, ""},
      {"objects at the limit", Objects(64), MiB, ""},
      {"brackets inside texts do not nest",
       "[\"" + std::string(100, '[') + "\\\"" + std::string(100, '{') + "\"]", MiB, ""},
      {"one byte past the limit", "[1, 2, 34]", 9, "is larger than 9 bytes"},
      {"a limit in KiB", "[\"" + std::string(1024, 'x') + "\"]", JsonReader::KiB, "is larger than 1 KiB"},
      {"at the size limit", "[1, 2, 34]", 10, ""},
      {"cut short", "{\"a\": [", MiB, "is not valid JSON"},
      {"closed more than opened", "[]]]]", MiB, "is not valid JSON"},
      {"a number past a double", "[1e400]", MiB, "is not valid JSON"},
      {"empty", "", MiB, "is not valid JSON"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto document = JsonReader::Parse(c.text, c.maxBytes, error);
    if (c.refusal.empty()) {
      EXPECT_TRUE(document.has_value()) << c.name << ": " << error;
    } else {
      EXPECT_FALSE(document.has_value()) << c.name;
      EXPECT_EQ(error.rfind(c.refusal, 0), 0u) << c.name << ": " << error;
    }
  }
}

TEST(JsonReaderTest, ReadsNoMoreOfAFileThanItsLimit) {
  Tessel::Testing::TemporaryFolder folder;
  const auto file = folder.Path() / "doc.json";
  std::ofstream(file) << "[\"" << std::string(2000, 'x') << "\"]";
  struct Case {
    const char* name;
    std::filesystem::path file;
    std::size_t maxBytes;
    std::string refusal;
  } cases[] = {
      {"whole file", file, 2004, ""},
      {"a byte too many", file, 2003, "is larger than 2003 bytes"},
      {"a device without end", "/dev/zero", JsonReader::KiB, "is larger than 1 KiB"},
      {"missing", folder.Path() / "missing.json", JsonReader::KiB, "cannot be read"},
      {"a folder", folder.Path(), JsonReader::KiB, "cannot be read"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto text = JsonReader::ReadText(c.file, c.maxBytes, error);
    if (c.refusal.empty()) {
      ASSERT_TRUE(text.has_value()) << c.name << ": " << error;
      EXPECT_EQ(text->size(), 2004u) << c.name;
    } else {
      EXPECT_FALSE(text.has_value()) << c.name;
      EXPECT_EQ(error, c.refusal) << c.name;
    }
  }
  std::string error;
  const auto document = JsonReader::ReadFile(file, 2004, error);
  ASSERT_TRUE(document.has_value()) << error;
  EXPECT_EQ((*document)[0].get<std::string>().size(), 2000u);
}

}  // namespace
