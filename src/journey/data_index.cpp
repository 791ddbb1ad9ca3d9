/*
 * Reads the three index files into plain entries. csvRows opens a file, skips its header and
 * splits each row at the commas; the readers then assign columns by position, so the column order
 * is part of the format.
 */
#include "journey/data_index.hpp"

#include <fstream>
#include <string_view>

namespace mizor::journey {

namespace {

// The fields between separators (an empty text has none).
std::vector<std::string> split(std::string_view text, char separator) {
  // Empty fields between separators are kept: "a,,b" gives three fields and "a," gives two.
  std::vector<std::string> fields;
  if (text.empty()) return fields;
  for (std::size_t start = 0;;) {
    std::size_t end = text.find(separator, start);
    // For the last field `end` is npos, and substr cuts the oversized length at the end of the
    // text.
    fields.emplace_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

// The rows after the header of DIR/NAME, each of at least `fields` fields.
std::vector<std::vector<std::string>> csvRows(const std::string& directory, const char* name, std::size_t fields) {
  std::ifstream in((directory.empty() ? std::string(".") : directory) + "/" + name);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  // Reads and drops the header; a file that is not there fails here too and gives no rows.
  if (!std::getline(in, line)) return rows;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> row = split(line, ',');
    // Short rows are skipped, which lets the readers index their columns without checking.
    if (row.size() >= fields) rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::vector<LineEntry> readLineIndex(const std::string& directory) {
  std::vector<LineEntry> entries;
  for (auto& row : csvRows(directory, "lines.csv", 7)) {
    // A station count that does not start with a number becomes 0.
    entries.push_back(LineEntry{row[0], row[1], row[2], row[3], row[4], std::atoi(row[5].c_str()), row[6]});
  }
  return entries;
}

std::vector<StationEntry> readStationIndex(const std::string& directory) {
  std::vector<StationEntry> entries;
  for (auto& row : csvRows(directory, "stations.csv", 5)) {
    entries.push_back(StationEntry{row[0], row[1], row[2], row[3], split(row[4], ' ')});
  }
  return entries;
}

std::vector<FixedRouteEntry> readFixedRoutes(const std::string& directory) {
  std::vector<FixedRouteEntry> entries;
  for (auto& row : csvRows(directory, "fixed_routes.csv", 2))
    entries.push_back(FixedRouteEntry{row[0], split(row[1], ' ')});
  return entries;
}

}  // namespace mizor::journey
