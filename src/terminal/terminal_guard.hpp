// The raw-mode guard of the terminal back end. Private to it.
//
// Construction saves the terminal's settings, installs the signal handlers and
// enters raw mode, recording an undo step for each; restore() runs the steps
// in reverse, once. The "raw" flag of the signal record (terminal_signals.cpp)
// makes every hand-back (restore, a suspend, a signal handler) happen at most
// once per raw period.
#pragma once

#include <cerrno>
#include <functional>
#include <system_error>
#include <vector>

#include "terminal/terminal_signals.hpp"

namespace mizor::terminal {

class TerminalGuard {
 public:
  // Throws std::system_error when the settings of `input` cannot be read.
  TerminalGuard(int input, int output) {
    if (!saveSettings(input, output)) {
      throw std::system_error(errno, std::generic_category(), "cannot read the terminal settings");
    }
    installSignalHandlers();
    undo_.push_back(removeSignalHandlers);
    enterRawMode();
    undo_.push_back(handBackTerminal);
  }
  ~TerminalGuard() { restore(); }
  TerminalGuard(const TerminalGuard&) = delete;
  TerminalGuard& operator=(const TerminalGuard&) = delete;

  // Hands the terminal back (the cursor below `rowBelowText`, attributes
  // reset, the cursor shown, the saved settings) and removes the handlers.
  // A second call does nothing.
  void restore() {
    while (!undo_.empty()) {
      undo_.back()();
      undo_.pop_back();
    }
  }

  // Ctrl-Z: hands the terminal back, stops the process and, once it is
  // continued, enters raw mode again. The caller redraws the screen.
  void suspend() {
    handBackTerminal();
    stopProcess();
    enterRawMode();
    terminal::takeResume();  // this resume is handled here
  }

  // After a resume the shell may have changed the settings: raw mode again.
  void reenterRawMode() {
    if (!undo_.empty()) enterRawMode();
  }

  // A recorded SIGCONT or SIGWINCH, cleared by the call.
  bool takeResume() { return terminal::takeResume(); }
  bool takeResize() { return terminal::takeResize(); }

  // Where the cursor goes when the terminal is handed back.
  void setRowBelowText(int row) { terminal::setRowBelowText(row); }

 private:
  std::vector<std::function<void()>> undo_;
};

}  // namespace mizor::terminal
