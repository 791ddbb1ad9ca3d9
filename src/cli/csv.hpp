// CSV output: fields quoted as RFC 4180 needs (a field holding a comma, a
// double quote, CR or LF is put in double quotes, its quotes doubled); rows
// end with LF. A row's bytes that are not UTF-8 are written as U+FFFD.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mizor::cli {

std::string csvField(std::string_view text);
std::string csvRow(const std::vector<std::string>& fields);

}  // namespace mizor::cli
