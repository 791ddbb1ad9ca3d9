// The lines of a data directory and their stations, as the page suggests
// them: every line file of the directory that loads (DataSet::lineNames), in
// that order, the names of their stations in UTF-8 and each name's kana
// reading from the directory's station index. Made once at start-up and
// never changed, so every thread reads it freely.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "journey/data_set.hpp"

namespace mizor::web {

class StationCatalogue {
 public:
  // The lines of `names` that load in `data`.
  StationCatalogue(journey::DataSet& data, const std::vector<std::string>& names);

  const std::vector<std::string>& lines() const { return lines_; }
  // Every station of every line, each name once, in line order.
  const std::vector<std::string>& stations() const { return stations_; }
  // The stations of one line in its order; nullptr for a line not here.
  const std::vector<std::string>* stationsOf(const std::string& line) const;
  // The hiragana reading of a station; empty when the index has none.
  const std::string& readingOf(const std::string& station) const;

 private:
  std::vector<std::string> lines_;
  std::vector<std::string> stations_;
  std::map<std::string, std::vector<std::string>> byLine_;
  std::map<std::string, std::string> readings_;
};

}  // namespace mizor::web
