// An index of the first row of each key of a table: the lowest row number
// wins, as a walk from row 1 would find it, at the same cost however many rows
// the table holds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace mizor {

// The most rows an index holds: row numbers are 16-bit.
inline constexpr int MaxIndexedRows = 32767;

// The number (from 1) of the first row of each key of a table, found without
// walking the rows. Keys stay in the rows: the caller hands in a key's hash
// and tells whether the key of a stored row equals the one sought.
class FirstRowIndex {
 public:
  FirstRowIndex() = default;
  // Room for up to `rows` rows (at most MaxIndexedRows): the slots start
  // small and double as rows are stored.
  explicit FirstRowIndex(int rows);
  // The same with slots for `firstRows` rows at first: a table that may
  // hold many rows but mostly holds few.
  FirstRowIndex(int rows, int firstRows);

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
    std::uint64_t hash = 0;  // compared before the key; kept for growing
    std::int16_t row = 0;    // 0: empty
  };

  std::size_t home(std::uint64_t hash) const { return static_cast<std::size_t>(hash) & (slots_.size() - 1); }
  // Doubles the slots, each stored row moved to its new home.
  void grow();

  std::vector<Slot> slots_;  // a power of two, at least twice the rows
  int rows_ = 0;
  int capacity_ = 0;
};

// The hash of a name's bytes, for FirstRowIndex.
std::uint64_t hashName(std::string_view name);

template <typename SameKey>
int FirstRowIndex::find(std::uint64_t hash, SameKey sameKey) const {
  if (slots_.empty()) return 0;
  for (std::size_t i = home(hash);; i = (i + 1) & (slots_.size() - 1)) {
    const Slot& slot = slots_[i];
    if (slot.row == 0) return 0;
    if (slot.hash == hash && sameKey(slot.row)) return slot.row;
  }
}

template <typename SameKey>
int FirstRowIndex::insert(std::uint64_t hash, int row, SameKey sameKey) {
  std::size_t i = home(hash);
  for (; slots_[i].row != 0; i = (i + 1) & (slots_.size() - 1)) {
    if (slots_[i].hash == hash && sameKey(slots_[i].row)) return slots_[i].row;
  }
  if (rows_ == capacity_) throw std::length_error("FirstRowIndex is full");
  slots_[i] = Slot{hash, static_cast<std::int16_t>(row)};
  ++rows_;
  if (2 * static_cast<std::size_t>(rows_) > slots_.size()) grow();
  return 0;
}

}  // namespace mizor
