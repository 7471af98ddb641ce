#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Names that content gives its pictures and sounds ("character/face_round") become paths below
// the asset's folder. A name from a level file must never reach a file outside that folder.
class AssetName {
 public:
  // Empty when `name` is a path of plain parts below its folder; otherwise why it is refused:
  // empty, absolute, with a backslash or a control character, or with an empty, "." or ".." part.
  static std::string Problem(std::string_view name);
};

}  // namespace Engine
