// The fare eras a request may name: the built-in one (the compile-time tables
// and the rule files of the data directory, named 内蔵) and every era of the
// data directory's eras/ that loads.
#pragma once

#include <string>
#include <vector>

#include "cli/data_set.hpp"

namespace mizor::web {

inline constexpr const char* BuiltInEra = "内蔵";

// The eras of `data` that load, the built-in one first (each loaded once by
// the data set; an era that does not load is left out).
std::vector<std::string> eraNames(cli::DataSet& data);

}  // namespace mizor::web
