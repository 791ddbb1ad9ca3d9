#include "route/table_full.hpp"

#include "text/sjis.hpp"

namespace mizor {

RunTimeError tableFullError(const std::string& fileName, int capacity, ErrorSite site) {
  return RunTimeError(9, fileName + sjis::literal("の記録が" + std::to_string(capacity) + "件を超えています(ERR=9)"),
                      site);
}

}  // namespace mizor
