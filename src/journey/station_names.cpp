/*
 * Maps what a user types to a station name of the network's index. The constructor reads the index
 * once and files each entry's position under its folded name, under that name without a line mark,
 * and under its reading when it has one. Resolving tries those three maps in that order, and the
 * first with a match decides; suggestions instead measure edit distance over the entries. Without
 * an index, typed names come back as they are and nothing is suggested.
 */
#include "journey/station_names.hpp"

#include <algorithm>
#include <tuple>

#include "journey/journey.hpp"
#include "route/name_folding.hpp"

namespace mizor::journey {

namespace {

// The name without a leading line mark such as "(中)".
std::string bareName(const std::string& folded) {
  // An opening bracket without a closing one is no mark, and the name is kept whole.
  if (folded.empty() || folded[0] != '(') return folded;
  std::size_t close = folded.find(')');
  return close == std::string::npos ? folded : folded.substr(close + 1);
}

// "A と B", "A、B と C".
std::string listed(const std::vector<std::string>& items) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) text += i + 1 == items.size() ? " と " : "、";
    text += items[i];
  }
  return text;
}

}  // namespace

StationNames::StationNames(DataSet& data) : data_(data), entries_(readStationIndex(data.directory())) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::string folded = foldName(entries_[i].name);
    byFolded_[folded].push_back(i);
    byBare_[bareName(folded)].push_back(i);
    if (!entries_[i].reading.empty()) byReading_[readingKey(entries_[i].reading)].push_back(i);
  }
}

// The index holds line file names, so a typed line name is converted before it is compared.
bool StationNames::onLines(const StationEntry& entry, const std::vector<std::string>& lines) const {
  if (lines.empty()) return true;
  for (const std::string& line : lines) {
    std::string file = data_.lineFileName(line);
    if (std::find(entry.lines.begin(), entry.lines.end(), file) != entry.lines.end()) return true;
  }
  return false;
}

void StationNames::refuseAmbiguous(const std::string& typed, const std::vector<const StationEntry*>& candidates) const {
  std::vector<std::string> named;
  for (const StationEntry* entry : candidates) named.push_back(entry->name + " (" + listed(entry->lines) + ")");
  throw JourneyError(typed + " には " + listed(named) + " があります");
}

// A map with a hit ends the search, by a return or a throw. A lone candidate is taken without
// looking at `lines`; only among several do the lines decide, and with no lines given all of them
// stay and the name is refused.
std::string StationNames::resolve(const std::string& typed, const std::vector<std::string>& lines) const {
  if (!active()) return typed;
  std::string folded = foldName(typed);
  for (const auto* index : {&byFolded_, &byBare_, &byReading_}) {
    std::string key = index == &byReading_ ? readingKey(typed) : folded;
    if (index == &byReading_ && !isKana(typed)) continue;
    auto found = index->find(key);
    if (found == index->end()) continue;
    std::vector<const StationEntry*> candidates;
    for (std::size_t i : found->second) candidates.push_back(&entries_[i]);
    if (candidates.size() == 1) return candidates.front()->name;
    std::vector<const StationEntry*> onThem;
    for (const StationEntry* entry : candidates) {
      if (onLines(*entry, lines)) onThem.push_back(entry);
    }
    if (onThem.size() == 1) return onThem.front()->name;
    // When no candidate lies on the lines, the message lists them all rather than an empty choice.
    refuseAmbiguous(typed, onThem.empty() ? candidates : onThem);
  }
  return typed;
}

std::vector<std::string> StationNames::suggestions(const std::string& typed) const {
  std::string folded = foldName(typed);
  std::string reading = readingKey(typed);
  bool kana = isKana(typed);
  std::vector<std::tuple<int, std::size_t>> scored;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const StationEntry& entry = entries_[i];
    if (entry.name == typed) return {};  // a station of the network, on other lines
    int distance = editDistance(folded, bareName(foldName(entry.name)));
    if (kana && !entry.reading.empty()) distance = std::min(distance, editDistance(reading, readingKey(entry.reading)));
    int length = static_cast<int>(codePoints(folded).size());
    // The limit grows with the typed name: five characters allow two edits, and one character
    // still allows one.
    if (distance <= std::max(1, length / 2)) scored.emplace_back(distance, i);
  }
  // Pairs compare by distance and then by position, so equal distances keep the order of the
  // index.
  std::stable_sort(scored.begin(), scored.end());
  std::vector<std::string> names;
  for (const auto& [distance, i] : scored) {
    if (names.size() == 3) break;
    names.push_back(entries_[i].name);
  }
  return names;
}

std::string suggestionText(const std::vector<std::string>& names) {
  if (names.empty()) return {};
  std::string text = "もしかして: ";
  for (std::size_t i = 0; i < names.size(); ++i) text += (i > 0 ? ", " : "") + names[i];
  return text;
}

}  // namespace mizor::journey
