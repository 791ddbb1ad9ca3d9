// The refusal of a file that holds more records than its table.
#pragma once

#include <string>

#include "text/run_time_error.hpp"

namespace mizor {

// RunTimeError 9, naming the file (Shift-JIS) and the table's capacity.
RunTimeError tableFullError(const std::string& fileName, int capacity, ErrorSite site);

}  // namespace mizor
