// The terminal's settings and the signals that arrive while it is raw.
// Private to the terminal back end.
//
// A signal handler can reach only static storage, so the record of the saved
// settings and of the signals received (terminal_signals.cpp) is the back
// end's one piece of process-wide state. The handlers set its flags; every
// signal whose default action ends the process (and SIGINT and SIGQUIT sent
// from outside, since the keys no longer raise them) and SIGTSTP also hand the
// terminal back from it, with async-signal-safe calls only, before the signal
// takes its course. Everything else, drawing included, happens in the main
// loop, which reads and clears the flags.
#pragma once

#include <cstddef>

namespace mizor::terminal {

// Saves the settings of terminal `input` for the hand-back, which also writes
// to `output`; false when they cannot be read.
bool saveSettings(int input, int output);

// Installs the handlers, keeping the previous actions. A signal the program
// was started with ignored (SIGHUP under nohup, SIGINT in a background job,
// SIGTSTP without job control) stays ignored.
void installSignalHandlers();
void removeSignalHandlers();

// Hands the terminal back: cursor below the text, attributes reset, cursor
// shown, the saved settings restored. Does nothing when not raw. Safe in a
// signal handler.
void handBackTerminal();

// Raw mode: no echo, no line editing, no signals from keys (Ctrl-C and
// Ctrl-Z arrive as bytes), no CR/LF translation either way, and reads that
// return at once with what is there.
void enterRawMode();

// Stops the process with SIGTSTP's default action and returns once it is
// continued; does nothing when SIGTSTP was ignored at the start. Safe in a
// signal handler (also in the SIGTSTP handler itself).
void stopProcess();

// A recorded SIGCONT or SIGWINCH, cleared by the call.
bool takeResume();
bool takeResize();

// Where the cursor goes when the terminal is handed back.
void setRowBelowText(int row);

// Writes all of `data` to `fd`, waiting while it is full; gives up when the
// terminal is gone. Safe in a signal handler.
void writeAll(int fd, const char* data, std::size_t size);

}  // namespace mizor::terminal
