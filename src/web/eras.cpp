/*
 * Lists the built-in era first, then the loaded ones in the DataSet's order.
 */
#include "web/eras.hpp"

namespace mizor::web {

std::vector<std::string> offeredEras(const journey::DataSet& data) {
  std::vector<std::string> names{BuiltInEra};
  for (const std::string& name : data.loadedEras()) names.push_back(name);
  return names;
}

}  // namespace mizor::web
