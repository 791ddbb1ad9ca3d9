// The network's names as a graph: two names are joined where they stand at
// consecutive stations of a line. A route that passes no name twice is a
// path of this graph, so what the graph cannot hold no such route can.
#pragma once

#include <vector>

#include "route/network.hpp"

namespace mizor {

class NameGraph {
 public:
  explicit NameGraph(const Network& network);

  int nameCount() const { return static_cast<int>(neighbours_.size()); }
  // The names joined to `name` (each once).
  const std::vector<int>& neighbours(int name) const { return neighbours_[static_cast<std::size_t>(name)]; }
  // Joins of the graph, each counted once.
  int joinCount() const { return joins_; }

  // Whether paths run from `centre` to `first` and from `centre` to
  // `second` that share no name but `centre` and pass no name of `closed`
  // (by name id) — what a route through `centre` from `first` to `second`,
  // passing no name twice, needs. The three names differ.
  bool twoSeparatePaths(int centre, int first, int second, const std::vector<bool>& closed) const;

 private:
  std::vector<std::vector<int>> neighbours_;
  int joins_ = 0;
};

}  // namespace mizor
