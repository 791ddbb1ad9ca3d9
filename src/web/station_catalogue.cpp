#include "web/station_catalogue.hpp"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

#include "cli/journey.hpp"
#include "cli/shown_text.hpp"

namespace mizor::web {

namespace {

bool isLineFile(const std::filesystem::directory_entry& entry) {
  std::error_code error;
  if (!entry.is_regular_file(error)) return false;
  std::string extension = entry.path().extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return extension == ".DAT";
}

}  // namespace

std::vector<std::string> lineFileNames(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(directory, error)) {
    if (!isLineFile(entry)) continue;
    std::string name = entry.path().stem().string();
    if (!name.empty() && cli::validUtf8(name) == name) names.push_back(std::move(name));
  }
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

StationCatalogue::StationCatalogue(cli::DataSet& data, const std::vector<std::string>& names) {
  std::set<std::string> seen;
  for (const std::string& name : names) {
    const LineData* line = nullptr;
    try {
      line = &data.line(name);
    } catch (const cli::JourneyError&) {
      continue;
    }
    std::vector<std::string>& stations = byLine_[name];
    for (int i = 1; i <= line->stationCount(); ++i) {
      std::string station = data.toUtf8(line->station(i).name);
      if (std::find(stations.begin(), stations.end(), station) == stations.end()) stations.push_back(station);
      if (seen.insert(station).second) stations_.push_back(station);
    }
    lines_.push_back(name);
  }
}

const std::vector<std::string>* StationCatalogue::stationsOf(const std::string& line) const {
  auto found = byLine_.find(line);
  return found == byLine_.end() ? nullptr : &found->second;
}

}  // namespace mizor::web
