#include "journey/data_index.hpp"

#include <fstream>
#include <sstream>

namespace mizor::journey {

namespace {

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> fields;
  std::stringstream in(text);
  for (std::string field; std::getline(in, field, separator);) fields.push_back(field);
  if (!text.empty() && text.back() == separator) fields.emplace_back();
  return fields;
}

// The rows after the header of DIR/NAME, each of at least `fields` fields.
std::vector<std::vector<std::string>> csvRows(const std::string& directory, const char* name, std::size_t fields) {
  std::ifstream in((directory.empty() ? std::string(".") : directory) + "/" + name);
  std::vector<std::vector<std::string>> rows;
  std::string line;
  if (!std::getline(in, line)) return rows;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::vector<std::string> row = split(line, ',');
    if (row.size() >= fields) rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

std::vector<LineEntry> readLineIndex(const std::string& directory) {
  std::vector<LineEntry> entries;
  for (auto& row : csvRows(directory, "lines.csv", 7)) {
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
  for (auto& row : csvRows(directory, "fixed_routes.csv", 2)) entries.push_back(FixedRouteEntry{row[0], split(row[1], ' ')});
  return entries;
}

}  // namespace mizor::journey
