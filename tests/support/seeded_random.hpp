// Whole numbers drawn from a seeded std::mt19937 the same way on every
// standard library: std::uniform_int_distribution and std::shuffle may map
// the generator's output differently from one library to the next, and a
// seeded test must build the same cases everywhere.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <utility>

namespace mizor::test {

// A number from low to high (both included), every one equally likely: the
// generator's 32-bit outputs above the last whole multiple of the range are
// drawn again.
inline int uniformInt(std::mt19937& random, int low, int high) {
  if (high < low) throw std::invalid_argument("uniformInt: high below low");
  const std::uint64_t range = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1;
  constexpr std::uint64_t outputs = std::uint64_t{1} << 32;
  const std::uint64_t limit = outputs - outputs % range;
  std::uint64_t value = random();
  while (value >= limit) value = random();
  return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(value % range));
}

// Fisher-Yates over [first, last), drawing with uniformInt.
template <class Iterator>
void shuffle(Iterator first, Iterator last, std::mt19937& random) {
  const auto size = static_cast<int>(last - first);
  for (int i = size - 1; i > 0; --i) std::swap(first[i], first[uniformInt(random, 0, i)]);
}

}  // namespace mizor::test
