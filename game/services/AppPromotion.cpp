#include "game/services/AppPromotion.h"

#include <limits>

#include "engine/core/Log.h"
#include "engine/platform/JsonReader.h"

namespace Tessel {

namespace {

using Json = nlohmann::json;

// Reads the fields of one object; the first field of the wrong type is kept in `problem`.
class Fields {
 public:
  Fields(const Json& object, std::string where, std::string& problem)
      : object(object), where(std::move(where)), problem(problem) {}

  void Text(const char* key, std::string& out) {
    const Json* value = Find(key);
    if (!value) return;
    if (!value->is_string()) return Wrong(key, "a text");
    out = value->get<std::string>();
  }
  template <class Int>
  void Integer(const char* key, Int& out) {
    const Json* value = Find(key);
    if (!value) return;
    const auto number =
        value->is_number_integer()
            ? Engine::JsonReader::Number(*value, static_cast<double>(std::numeric_limits<Int>::min()),
                                         static_cast<double>(std::numeric_limits<Int>::max()))
            : std::nullopt;
    if (!number) return Wrong(key, "a whole number");
    out = value->get<Int>();
  }

 private:
  const Json* Find(const char* key) const {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
  }
  void Wrong(const char* key, const char* kind) {
    if (problem.empty()) problem = where + "\"" + key + "\" is not " + kind;
  }

  const Json& object;
  std::string where;
  std::string& problem;
};

// The fields the document and each of its games both carry.
template <class Listing>
void ReadListing(Fields& fields, Listing& listing) {
  fields.Text("PackageName", listing.PackageName);
  fields.Text("Name", listing.Name);
  fields.Text("Description", listing.Description);
  fields.Text("Icon", listing.Icon);
  fields.Text("Bonus", listing.Bonus);
  fields.Integer("Platform", listing.Platform);
  fields.Text("Url", listing.Url);
}

std::optional<PromotionConfig> ReadGame(const Json& entry, size_t index, std::string& problem) {
  const std::string where = "game " + std::to_string(index) + ": ";
  if (!entry.is_object()) {
    problem = where + "is not an object";
    return std::nullopt;
  }
  PromotionConfig game;
  Fields fields(entry, where, problem);
  fields.Integer("Version", game.Version);
  fields.Integer("Id", game.Id);
  ReadListing(fields, game);
  fields.Text("Creative", game.Creative);
  int type = 0;
  fields.Integer("Type", type);
  if (!problem.empty()) return std::nullopt;
  // An unknown kind is shown as nothing, like a Gif.
  game.Type = type >= 0 && type <= 2 ? static_cast<CreativeType>(type) : CreativeType::Gif;
  return game;
}

}  // namespace

std::optional<AppPromotion> AppPromotion::Parse(std::string_view text, std::string& problem) {
  problem.clear();
  const std::optional<Json> document = Engine::JsonReader::Parse(text, maxDocumentBytes, problem);
  if (!document) return std::nullopt;
  if (!document->is_object()) {
    problem = "the document is not an object";
    return std::nullopt;
  }
  AppPromotion promotion;
  Fields fields(*document, "", problem);
  ReadListing(fields, promotion);
  if (!problem.empty()) return std::nullopt;
  auto apps = document->find("App");
  if (apps == document->end() || apps->is_null()) return promotion;
  if (!apps->is_array()) {
    problem = "\"App\" is not a list";
    return std::nullopt;
  }
  if (apps->size() > maxApps) {
    problem = "\"App\" lists more than " + std::to_string(maxApps) + " games";
    return std::nullopt;
  }
  for (size_t i = 0; i < apps->size(); ++i) {
    std::optional<PromotionConfig> game = ReadGame((*apps)[i], i, problem);
    if (!game) return std::nullopt;
    if (!PromotionConfig::IsSafePackageName(game->PackageName)) {
      Engine::Log::Warning("promotion: game " + std::to_string(i) +
                           " is left out: its package name cannot name a cache file");
      continue;
    }
    promotion.App.push_back(std::move(*game));
  }
  return promotion;
}

}  // namespace Tessel
