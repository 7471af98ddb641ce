#include "sdk/ads/AdViewPosition.h"

namespace Sdk {

const char* AdViewPositionName(AdViewPosition position) {
  switch (position) {
    case AdViewPosition::TopLeft:
      return "top_left";
    case AdViewPosition::TopCenter:
      return "top_center";
    case AdViewPosition::TopRight:
      return "top_right";
    case AdViewPosition::Centered:
      return "centered";
    case AdViewPosition::CenterLeft:
      return "center_left";
    case AdViewPosition::CenterRight:
      return "center_right";
    case AdViewPosition::BottomLeft:
      return "bottom_left";
    case AdViewPosition::BottomCenter:
      return "bottom_center";
    case AdViewPosition::BottomRight:
      return "bottom_right";
  }
  return "unknown";
}

}  // namespace Sdk
