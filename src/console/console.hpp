// The console operations through which every part of the program reaches the
// screen and the keyboard: the screen grid, the current colour, the number
// formats, typed lines and keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/backend.hpp"
#include "console/screen.hpp"
#include "text/run_time_error.hpp"

namespace mizor {

class Console {
 public:
  explicit Console(Backend& backend);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Backend& backend() { return backend_; }

  // Blanks the text window and puts the cursor at row 1, column 1.
  void clearScreen();
  // 0..31; above 31 RunTimeError 5.
  void setColour(int colour);
  // Moves along the cursor's row (in the full state, the row just written).
  void locateColumn(int column);
  // A row of the text window and a column 1..80, else RunTimeError 5.
  void locateCursor(int row, int column);
  int cursorRow() const { return screen_.cursorRow(); }
  int cursorColumn() const { return screen_.cursorColumn(); }

  void printText(std::string_view text, bool lineEnd = false);
  void printInteger(std::int16_t value);
  void printReal(float value);

  // Prints the prompt (and "? " when asked), reads one typed line and returns
  // its single item. A line of more than one item is refused with
  // "再入力してください" and read again.
  std::string inputLine(std::string_view prompt, bool addQuestionMark);
  // The oldest waiting key, or the empty text; never waits.
  std::string pollKey();
  // Prints the key prompt and waits for any key, which is thrown away.
  void waitForKey();

  // Ends the program (exit status 0): throws ProgramEnd.
  [[noreturn]] void endProgram();
  // Reports an error that no trap caught, in two rows (the message, then the
  // row that begins "line="), and ends the program.
  [[noreturn]] void errorReport(const RunTimeError& error);

 private:
  Backend& backend_;
  Screen screen_;
};

}  // namespace mizor
