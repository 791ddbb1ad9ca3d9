/*
 * Writes CSV rows: csvRow passes each field through messageText first, so csvField judges the need
 * for quotes on the text actually written.
 */
#include "journey/csv.hpp"

#include "journey/shown_text.hpp"

namespace mizor::journey {

std::string csvField(std::string_view text) {
  if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string csvRow(const std::vector<std::string>& fields) {
  // An empty list still gives a line, holding only LF.
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    row += csvField(messageText(fields[i]));
  }
  return row + "\n";
}

}  // namespace mizor::journey
