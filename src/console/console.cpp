/*
 * Carries out the console operations on a Screen it owns and a Backend it only refers to. Output
 * goes into the grid, while typed lines and keys come from the back end, which also listens to the
 * grid for rows that leave it. Colours and cursor positions are checked here, because Screen
 * stores them unchecked. The program is ended by throwing ProgramEnd.
 */
#include "console/console.hpp"

#include <cstdio>

#include "console/console_texts.hpp"
#include "text/error_sites.hpp"
#include "text/format.hpp"
#include "text/items.hpp"
#include "text/sjis.hpp"

namespace mizor {

namespace {

std::string hex4(unsigned value) {
  char buffer[8];
  // The mask keeps the number to four digits, so it fits the buffer with its closing null.
  std::snprintf(buffer, sizeof buffer, "%04X", value & 0xFFFF);
  return buffer;
}

}  // namespace

// The back end is asked for its row count at once and must outlive the console.
Console::Console(Backend& backend) : backend_(backend), screen_(backend.screenRows()) {
  screen_.setListener(&backend_);
}

void Console::clearScreen() { screen_.clear(); }

void Console::setColour(int colour) {
  // Checked before the cast, which would turn 256 into 0.
  if (colour < 0 || colour > 31) throw argumentError(site::ConsoleOperation);
  screen_.setColour(static_cast<std::uint8_t>(colour));
}

void Console::locateColumn(int column) {
  if (column < 1 || column > Screen::Columns) throw argumentError(site::ConsoleOperation);
  screen_.moveToColumn(column);
}

void Console::locateCursor(int row, int column) {
  if (row < 1 || row > screen_.windowRows() || column < 1 || column > Screen::Columns) {
    throw argumentError(site::ConsoleOperation);
  }
  screen_.moveTo(row, column);
}

void Console::printText(std::string_view text, bool lineEnd) {
  screen_.write(text);
  if (lineEnd) screen_.lineEnd();
}

void Console::printInteger(std::int16_t value) { screen_.write(formatInteger(value)); }

void Console::printReal(float value) { screen_.write(formatReal(value)); }

std::string Console::inputLine(std::string_view prompt, bool addQuestionMark) {
  for (;;) {
    printText(prompt);
    if (addQuestionMark) printText("? ");
    std::string line = backend_.readLine(screen_);
    screen_.lineEnd();
    ItemCut cut = cutItem(line);
    if (!cut.more) return cut.item;
    // The typed row is already ended, so this leaves a blank row above the retry text.
    screen_.lineEnd();
    printText(consoleTexts().retry, true);
  }
}

std::string Console::pollKey() { return backend_.pollKey(screen_); }

void Console::waitForKey() {
  printText("", true);
  printText(consoleTexts().keyPrompt, true);
  while (pollKey().empty()) backend_.awaitKey(screen_);
}

void Console::endProgram() { throw ProgramEnd{}; }

void Console::errorReport(const RunTimeError& error) {
  screen_.lineEnd();
  printText(error.message(), true);
  ErrorSite site = error.site();
  // Step 0 stands for no line number. Step 120 gives "line=120" here and 0078 in the address.
  std::string line = site.step != 0 ? "line=" + std::to_string(site.step) + "  " : "[No line number]  ";
  printText(line + "module=MIZOR    at address " + hex4(site.module) + ":" + hex4(site.step), true);
  endProgram();
}

}  // namespace mizor
