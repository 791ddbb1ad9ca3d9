#include "route/first_row_index.hpp"

#include <algorithm>
#include <bit>

namespace mizor {

FirstRowIndex::FirstRowIndex(int rows)
    : slots_(std::bit_ceil(static_cast<std::size_t>(std::max(2 * rows, 2)))), capacity_(rows) {}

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
