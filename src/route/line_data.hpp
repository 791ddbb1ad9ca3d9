// Line files and the lines loaded from them.
//
// A line file `lineName` + ".DAT" holds the line's kind ("幹線" trunk or
// "地交線" local) and then, station after station in order along the line,
// the distance from the line's origin in kilometres and the station's name.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "console/file_input.hpp"

namespace mizor {

inline constexpr int MaxStations = 300;

struct StationRow {
  std::string name;        // Shift-JIS, as read
  std::int16_t km10 = 0;   // operating distance from the origin, tenths of a km
};

// The number (from 1) of the first row of each key of a table, found without
// walking the rows. Keys stay in the rows: the caller hands in a key's hash
// and tells whether the key of a stored row equals the one sought.
class FirstRowIndex {
 public:
  FirstRowIndex() = default;
  // Room for `rows` rows.
  explicit FirstRowIndex(int rows);

  bool empty() const { return slots_.empty(); }

  // The row stored under `hash` for which `sameKey(row)` holds, or 0.
  template <typename SameKey>
  int find(std::uint64_t hash, SameKey sameKey) const;

  // Stores `row` unless a row of the same key is stored already; returns that
  // earlier row, or 0 when `row` was stored. Storing more keys than there is
  // room for throws std::length_error.
  template <typename SameKey>
  int insert(std::uint64_t hash, int row, SameKey sameKey);

 private:
  struct Slot {
    std::uint32_t tag = 0;  // the hash's high half, compared before the key
    std::int16_t row = 0;   // 0: empty
  };

  std::size_t home(std::uint64_t hash) const { return static_cast<std::size_t>(hash) & (slots_.size() - 1); }

  std::vector<Slot> slots_;  // a power of two, at least twice the rows
  int rows_ = 0;
  int capacity_ = 0;
};

// The hash of a name's bytes, for FirstRowIndex.
std::uint64_t hashName(std::string_view name);

// The first station of each name of a line, and the next station of the same
// name after each station.
class StationIndex {
 public:
  void build(const std::vector<StationRow>& stations);
  // True while the index was built from exactly this many stations.
  bool covers(const std::vector<StationRow>& stations) const {
    return built_ && next_.size() == stations.size();
  }
  // The first station of this name, or 0.
  int find(const std::vector<StationRow>& stations, const std::string& name) const;
  // The next station of the same name after `station`, or 0.
  int next(int station) const { return next_[station - 1]; }

 private:
  FirstRowIndex first_;
  std::vector<std::int16_t> next_;  // by station number - 1; 0: none
  bool built_ = false;
};

struct LineData {
  std::string lineName;             // as typed at the line-name prompt
  std::string kind;                 // the first item of the file (LineKind)
  std::vector<StationRow> stations; // station 1 is stations[0]; at most MaxStations

  int stationCount() const { return static_cast<int>(stations.size()); }
  // Station `number`, counted from 1.
  const StationRow& station(int number) const { return stations[number - 1]; }
  // Built by loadLineFile. While it covers every station, find and findAfter
  // use it; a line built or extended by hand is searched station by station.
  // Code that renames a station of a loaded line calls indexNames again.
  StationIndex index{};  // the braces let LineData{name, kind, stations} leave it out

  // The lowest station number with this name, or 0.
  int find(const std::string& name) const;
  // The lowest station number above `after` with this name, or 0.
  int findAfter(const std::string& name, int after) const;
  void indexNames() { index.build(stations); }
};

template <typename SameKey>
int FirstRowIndex::find(std::uint64_t hash, SameKey sameKey) const {
  if (slots_.empty()) return 0;
  auto tag = static_cast<std::uint32_t>(hash >> 32);
  for (std::size_t i = home(hash);; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& slot = slots_[i];
    if (slot.row == 0) return 0;
    if (slot.tag == tag && sameKey(slot.row)) return slot.row;
  }
}

template <typename SameKey>
int FirstRowIndex::insert(std::uint64_t hash, int row, SameKey sameKey) {
  auto tag = static_cast<std::uint32_t>(hash >> 32);
  std::size_t i = home(hash);
  for (; slots_[i].row != 0; i = (i + 1) & (slots_.size() - 1)) {
    if (slots_[i].tag == tag && sameKey(slots_[i].row)) return slots_[i].row;
  }
  if (rows_ == capacity_) throw std::length_error("FirstRowIndex is full");
  slots_[i] = Slot{tag, static_cast<std::int16_t>(row)};
  ++rows_;
  return 0;
}

// The recognised kinds, in Shift-JIS.
const std::string& trunkKind();  // "幹線"
const std::string& localKind();  // "地交線"

// Replaces `line` with the contents of the file `lineName` + ".DAT" and closes
// the file. Every failure is a RunTimeError, which leaves the file open for the
// error trap to close; a file of more than MaxStations stations is refused
// with RunTimeError 9.
void loadLineFile(FileInput& files, const std::string& lineName, LineData& line);

// The fare-calculation distance of an operating distance on a local line:
// km10 x 1.1, rounded to the nearest integer, ties to even; RunTimeError 6
// above 32767.
std::int16_t toFareKm10(std::int16_t km10);

}  // namespace mizor
