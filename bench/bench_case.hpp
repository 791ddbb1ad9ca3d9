// The benchmark's cases: each one a piece of work set up once and repeated,
// with the instruction count per repetition it must stay within. The same
// cases are timed by Google Benchmark and counted by count_instructions.sh.
#pragma once

#include <memory>
#include <span>

namespace mizor::bench {

// One measured piece of work: set up by its constructor (not measured),
// repeated by iterate().
class Workload {
 public:
  virtual ~Workload() = default;
  virtual void iterate() = 0;
};

struct BenchCase {
  const char* name;                     // Google Benchmark's name, without "BM_"
  std::unique_ptr<Workload> (*make)();  // sets the work up
  long long maxInstructions = 0;        // per repetition; 0 when there is no target
  // The first repetition may cost at most this many times a later one; 0: no target.
  double maxFirstToLater = 0;
  // This case may cost at most maxRatio times the case named `baseline`.
  const char* baseline = nullptr;
  double maxRatio = 0;
  // The later repetitions counted after the first (fewer for a long case).
  int laterRepetitions = 5;
};

// Every case, in the order they are run and reported (query_bench.cpp).
std::span<const BenchCase> benchCases();

template <typename Work>
std::unique_ptr<Workload> make() {
  return std::make_unique<Work>();
}

}  // namespace mizor::bench
