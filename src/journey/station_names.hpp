// Station names as people type them, for a data directory that has the
// station index (stations.csv): a name is found folded (name_folding.hpp),
// by its kana reading, or without its line mark where only one marked
// station of that name lies on the lines asked for; an unknown name is
// refused with the nearest names of the network. A directory without the
// index matches names byte for byte, as the dialogue does.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "journey/data_index.hpp"
#include "journey/data_set.hpp"

namespace mizor::journey {

class StationNames {
 public:
  // Reads the index of `data`'s directory.
  explicit StationNames(DataSet& data);

  // Whether the directory has the station index.
  bool active() const { return !entries_.empty(); }
  // The network's name (UTF-8) that `typed` stands for on `lines` (typed line
  // names; none: the whole network); `typed` itself when it is a name of the
  // network or nothing else fits. Throws JourneyError when the name is
  // ambiguous: a bare name of several marked stations, or a reading several
  // stations share.
  std::string resolve(const std::string& typed, const std::vector<std::string>& lines) const;
  // Up to three names of the network nearest `typed`, nearest first.
  std::vector<std::string> suggestions(const std::string& typed) const;

 private:
  bool onLines(const StationEntry& entry, const std::vector<std::string>& lines) const;
  [[noreturn]] void refuseAmbiguous(const std::string& typed, const std::vector<const StationEntry*>& candidates) const;

  DataSet& data_;
  std::vector<StationEntry> entries_;
  std::map<std::string, std::vector<std::size_t>> byFolded_;   // the folded name
  std::map<std::string, std::vector<std::size_t>> byBare_;     // the folded name without its line mark
  std::map<std::string, std::vector<std::size_t>> byReading_;  // the reading
};

// "もしかして: 新宿, 新大久保" (empty for none).
std::string suggestionText(const std::vector<std::string>& names);

}  // namespace mizor::journey
