// A progress bar on standard error while a long computation runs, drawn
// only when standard error is a terminal: one line rewritten in place
// ("\r"), cleared when the work is done.
#pragma once

#include <iosfwd>
#include <string>

#include "cli/journey_names.hpp"

namespace mizor::cli {

class ProgressBar {
 public:
  // Draws nothing unless `enabled`.
  ProgressBar(std::ostream& err, std::string label, bool enabled);
  ~ProgressBar();
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;

  // Redraws when the filled width or the per cent shown changes.
  void show(int done, int total);
  // Clears the line (also at destruction).
  void clear();

 private:
  std::ostream& err_;
  std::string label_;
  bool enabled_;
  bool drawn_ = false;
  int shownPercent_ = -1;
};

// Whether standard error (file descriptor 2) is a terminal.
bool standardErrorIsTerminal();

}  // namespace mizor::cli
