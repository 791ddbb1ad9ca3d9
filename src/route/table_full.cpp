/*
 * Joins the file name and the capacity with the wording from routeTexts into one error message.
 */
#include "route/table_full.hpp"

#include "route/route_texts.hpp"

namespace mizor {

RunTimeError tableFullError(const std::string& fileName, int capacity, ErrorSite site) {
  const RouteTexts& t = routeTexts();
  return RunTimeError(9, fileName + t.recordsOver + std::to_string(capacity) + t.recordsOverEnd, site);
}

}  // namespace mizor
