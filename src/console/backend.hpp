// What a back end does for the console: it reads typed lines and keys, and it
// shows (terminal) or logs (headless) the screen grid. The console operations
// work on the grid; the back end never changes what the grid holds except by
// echoing typed text at the cursor.
#pragma once

#include <string>

#include "console/screen.hpp"

namespace mizor {

// Thrown to end the program: by endProgram, and by the terminal's break key.
// Caught once, by runProgram, after which the back end restores the console;
// `status` is the program's exit status.
struct ProgramEnd {
  int status = 0;
};

// The exit status after the break key (Ctrl-C), as shells report an
// interrupt: 128 + SIGINT.
inline constexpr int BreakStatus = 130;

class Backend : public ScreenListener {
 public:
  // The number of screen rows: 25, or 20 in the 20-row mode.
  virtual int screenRows() const = 0;

  // Reads one typed line as Shift-JIS, at most 255 bytes (never half of a
  // double-byte code), echoing it at the cursor of `screen` in its current
  // colour as typing does. Does not write the line end that follows.
  virtual std::string readLine(Screen& screen) = 0;

  // The oldest waiting key as a text of one byte (two for a double-byte
  // code), or the empty text when none is waiting. Never waits.
  virtual std::string pollKey(const Screen& screen) = 0;

  // Waits, without using the processor, until pollKey would return a key.
  virtual void awaitKey(const Screen& screen) = 0;

  // Called while the program is busy (a file loads) to act on the keys that
  // interrupt it: the terminal ends the program on its break key (throws
  // ProgramEnd with BreakStatus) and suspends it on its suspend key; other keys wait for the
  // next prompt. Does nothing by default.
  virtual void checkBreak(const Screen&) {}

  // The program ends: the back end shows or logs what is left of the screen
  // and restores the console. Called exactly once, on every way out.
  virtual void finish(const Screen& screen) = 0;
};

}  // namespace mizor
