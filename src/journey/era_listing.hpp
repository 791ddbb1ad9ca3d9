// The fare eras of a data directory that can be asked for by name: the
// folders of eras/ holding an era.txt (fare/era_files.hpp, eraNames) whose
// names can be typed and shown as they are (UTF-8 without a control
// character) and are not the built-in era's name. The other folders are
// refused, each with a message saying why.
#pragma once

#include <string>
#include <vector>

namespace mizor::journey {

struct EraListing {
  std::vector<std::string> names;     // in name order, the built-in era not among them
  std::vector<std::string> refusals;  // "運賃の時代のフォルダー eras/NAME は使えません: REASON"
};

EraListing listEras(const std::string& dataDirectory);

}  // namespace mizor::journey
