// The screen log of the headless back end: the rows of the text window as they
// leave the screen, in UTF-8, each with its trailing half-width blanks removed
// and followed by LF.
//
// A row leaves when the window scrolls up (its top row), when the window is
// cleared (rows 1 to the last non-blank row, then a line holding only a form
// feed; nothing when the window is blank), and at the end of the program
// (rows 1 to the last non-blank row).
#pragma once

#include <string>

#include "console/screen.hpp"
#include "text/sjis.hpp"

namespace mizor {

class ScreenLog {
 public:
  void rowLeaves(const Screen::Row& row);
  void windowCleared(const Screen& screen);
  void programEnds(const Screen& screen);

  // The log written since the last take.
  std::string take();

 private:
  void writeRows(const Screen& screen);

  sjis::Cp932 cp932_;
  std::string pending_;
};

}  // namespace mizor
