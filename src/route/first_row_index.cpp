#include "route/first_row_index.hpp"

#include <algorithm>
#include <bit>

namespace mizor {

namespace {
// The slots an index starts with, at most: enough for the tables of the
// bundled data without growing.
constexpr int StartRows = 512;
}  // namespace

FirstRowIndex::FirstRowIndex(int rows) : FirstRowIndex(rows, StartRows) {}

FirstRowIndex::FirstRowIndex(int rows, int firstRows)
    : slots_(std::bit_ceil(static_cast<std::size_t>(2 * std::clamp(std::min(rows, firstRows), 1, StartRows)))),
      capacity_(std::min(rows, MaxIndexedRows)) {}

void FirstRowIndex::grow() {
  std::vector<Slot> old(slots_.size() * 2);
  old.swap(slots_);
  for (const Slot& slot : old) {
    if (slot.row == 0) continue;
    std::size_t i = home(slot.hash);
    while (slots_[i].row != 0) i = (i + 1) & (slots_.size() - 1);
    slots_[i] = slot;
  }
}

// FNV-1a over the bytes, then a final mix so that the low bits (the home slot)
// and the high half (the tag) both depend on every byte.
std::uint64_t hashName(std::string_view name) {
  std::uint64_t hash = 0xcbf29ce484222325u;
  for (unsigned char byte : name) hash = (hash ^ byte) * 0x100000001b3u;
  hash ^= hash >> 29;
  hash *= 0xbf58476d1ce4e5b9u;
  return hash ^ (hash >> 32);
}

}  // namespace mizor
