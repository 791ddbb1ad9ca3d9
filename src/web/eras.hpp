// The fare eras a request may name. Today the data holds one: the built-in
// tables and the rule files of the data directory, named 内蔵.
#pragma once

#include <string>
#include <vector>

#include "cli/data_set.hpp"
#include "cli/journey.hpp"

namespace mizor::web {

inline constexpr const char* BuiltInEra = "内蔵";

// The eras of `data`, the built-in one first.
std::vector<std::string> eraNames(const cli::DataSet& data);

// Prices with the era named `era` (UTF-8; empty: the built-in one). Throws
// JourneyError naming an era the data does not hold.
void applyEra(const cli::DataSet& data, const std::string& era, cli::JourneyOptions& options);

}  // namespace mizor::web
