// A back end that shows nothing: the console's grid is written as usual and
// what leaves it is thrown away. Typed lines are empty (which accepts a
// junction offer) and a key is always waiting. A case may draw frames in
// the calls where the terminal would.
#pragma once

#include "console/backend.hpp"

namespace mizor::bench {

class DiscardBackend : public Backend {
 public:
  int screenRows() const override { return 25; }
  std::string readLine(Screen&) override { return ""; }
  std::string pollKey(const Screen&) override { return " "; }
  void awaitKey(const Screen&) override {}
  void finish(const Screen&) override {}
  void rowLeaves(const std::array<Cell, 80>&) override {}
  void windowCleared(const Screen&) override {}
};

}  // namespace mizor::bench
