/*
 * Keeps a one-line percentage bar on a stream: show() redraws it over itself when the whole per
 * cent changes, and clear(), which the destructor also runs, blanks it so that later text starts
 * on an empty line.
 */
#include "cli/progress_bar.hpp"

#include <unistd.h>

#include <ostream>

#include "cli/journey_names.hpp"
#include "text/sjis.hpp"

namespace mizor::cli {

namespace {

constexpr int BarWidth = 30;

}  // namespace

ProgressBar::ProgressBar(std::ostream& err, std::string label, bool enabled)
    : err_(err), label_(std::move(label)), enabled_(enabled) {}

ProgressBar::~ProgressBar() { clear(); }

void ProgressBar::show(int done, int total) {
  if (!enabled_ || total <= 0) return;
  // The long long product keeps 100 * done from overflowing int.
  const int percent = static_cast<int>(100LL * done / total);
  if (percent == shownPercent_) return;
  shownPercent_ = percent;
  const int filled = BarWidth * percent / 100;
  err_ << "\r" << label_ << " [" << std::string(static_cast<std::size_t>(filled), '#')
       << std::string(static_cast<std::size_t>(BarWidth - filled), '.') << "] " << percent << " %" << std::flush;
  drawn_ = true;
}

void ProgressBar::clear() {
  if (!drawn_) return;
  // The 9 is what surrounds label and bar at 100 %: " [", "] ", three digits and " %".
  const int width = sjis::displayWidth(label_) + BarWidth + 9;
  err_ << "\r" << std::string(static_cast<std::size_t>(width), ' ') << "\r" << std::flush;
  drawn_ = false;
  shownPercent_ = -1;
}

bool standardErrorIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace mizor::cli
