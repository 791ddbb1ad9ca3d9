// CSV output: fields quoted as RFC 4180 needs (a field holding a comma, a
// double quote, CR or LF is put in double quotes, its quotes doubled); rows
// end with LF. In a row's fields, bytes that are not UTF-8 and control
// characters are written as U+FFFD (shown_text.hpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mizor::cli {

std::string csvField(std::string_view text);
std::string csvRow(const std::vector<std::string>& fields);

}  // namespace mizor::cli
