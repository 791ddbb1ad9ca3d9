// The terminal back end: the screen grid drawn on a real terminal with ANSI
// control sequences, and the keyboard read in raw mode.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "console/backend.hpp"

namespace mizor {

// The terminal cannot hold the screen (under 80 columns or 20 rows).
class TerminalTooSmall : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// True when standard input and standard output are both terminals.
bool terminalAvailable();

// How the screen is drawn: in colour, or (NO_COLOR) with reverse video and
// blinking alone. The caller reads the environment once, at start-up.
struct TerminalOptions {
  bool colours = true;
};

// Puts the terminal into raw mode and returns the back end; the terminal is
// restored by finish(), by the destructor, and on every signal that ends the
// process.
// Throws TerminalTooSmall (with the terminal untouched) when it is too small.
std::unique_ptr<Backend> openTerminal(const TerminalOptions& options);

}  // namespace mizor
