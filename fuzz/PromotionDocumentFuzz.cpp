// The promotion server's document: refused with a reason, or read as games whose package names
// can only name files inside the creative cache, and whose pictures' file names stay there too.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "game/services/AppPromotion.h"
#include "game/services/CreativeCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view body(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const auto document = Tessel::AppPromotion::Parse(body, problem);
  if (!document) {
    Fuzz::Check(!problem.empty(), "a refused document says why");
    return 0;
  }
  Fuzz::Check(document->App.size() <= Tessel::AppPromotion::maxApps, "no more games than the limit");
  for (const Tessel::PromotionConfig& game : document->App) {
    Fuzz::Check(Tessel::PromotionConfig::IsSafePackageName(game.PackageName),
                "every package name is a plain name");
    for (const auto& file :
         {Tessel::CreativeCache::ImageFile(game), Tessel::CreativeCache::VideoFile(game)}) {
      Fuzz::Check(!file.empty(), "a kept game has cache files");
      Fuzz::Check(
          file.filename().string().find('/') == std::string::npos && file.parent_path().filename() != "..",
          "a cache file stays in its folder");
    }
    const int type = static_cast<int>(game.Type);
    Fuzz::Check(type >= 0 && type <= 2, "the creative's kind is one of the three");
  }
  return 0;
}
