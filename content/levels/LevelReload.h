#pragma once

#include <string>

namespace Content {

// F5 in the window, for designers: the level being played is read again from its file, with its
// art, and restarted at the step it is at, so an edit shows at once. A file that cannot be used is
// shown on screen in the message popup, and the running level plays on.
class LevelReload {
 public:
  // Empty when the level restarts; else what was wrong (also shown, or logged when there is no
  // level being played).
  static std::string Reload();
};

}  // namespace Content
