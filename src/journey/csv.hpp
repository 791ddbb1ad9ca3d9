// CSV output: fields quoted as RFC 4180 needs (a field holding a comma, a
// double quote, CR or LF is put in double quotes, its quotes doubled); rows
// end with LF. In a row's fields, bytes that are not UTF-8 and control
// characters are written as U+FFFD (shown_text.hpp).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mizor::journey {

// The byte order mark of UTF-8: written before CSV on request (--bom), so
// that a spreadsheet reads it as UTF-8; skipped at the start of a batch.
inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string csvField(std::string_view text);
std::string csvRow(const std::vector<std::string>& fields);

}  // namespace mizor::journey
