#pragma once

namespace Sdk {

// Where a banner or medium rectangle sits on the screen.
enum class AdViewPosition {
  TopLeft,
  TopCenter,
  TopRight,
  Centered,
  CenterLeft,
  CenterRight,
  BottomLeft,
  BottomCenter,
  BottomRight
};

const char* AdViewPositionName(AdViewPosition position);

}  // namespace Sdk
