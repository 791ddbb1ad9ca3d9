// The fare eras a request may name: the built-in one (the compile-time tables
// and the rule files of the data directory, named 内蔵) and every era of the
// data directory's eras/ that loaded at start-up (DataSet::settleEras).
#pragma once

#include <string>
#include <vector>

#include "journey/data_set.hpp"

namespace mizor::web {

inline constexpr const char* BuiltInEra = "内蔵";

// The eras `data` has loaded, the built-in one first.
std::vector<std::string> offeredEras(const journey::DataSet& data);

}  // namespace mizor::web
