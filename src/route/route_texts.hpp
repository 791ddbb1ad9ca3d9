// The route layer's texts, in Shift-JIS, each converted once.
#pragma once

#include <string>

namespace mizor {

struct RouteTexts {
  std::string trunkKind;          // "幹線"
  std::string localKind;          // "地交線"
  std::string lineFileExtension;  // ".DAT"
};

const RouteTexts& routeTexts();

}  // namespace mizor
