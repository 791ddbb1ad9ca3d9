// The index files of a data directory (UTF-8 CSV, written with the line
// files): lines.csv (each line's official name, the name it is known by, its
// section), stations.csv (each station's reading, coordinates and lines) and
// fixed_routes.csv (the 経路特定区間). Each is optional: a directory without
// one has an empty index.
#pragma once

#include <string>
#include <vector>

namespace mizor::journey {

struct LineEntry {
  std::string name;  // the line file's name, as typed
  std::string official;
  std::string display;
  std::string section;
  std::string kind;
  int stations = 0;
  std::string km;
};

struct StationEntry {
  std::string name;
  std::string reading;  // hiragana; empty when not known
  std::string lat;      // decimal degrees; empty when not known
  std::string lon;
  std::vector<std::string> lines;
};

struct FixedRouteEntry {
  std::string longer;                // a line ridden from end to end
  std::vector<std::string> charged;  // the lines it is charged over
};

std::vector<LineEntry> readLineIndex(const std::string& directory);
std::vector<StationEntry> readStationIndex(const std::string& directory);
std::vector<FixedRouteEntry> readFixedRoutes(const std::string& directory);

}  // namespace mizor::journey
