// The terminal's settings and the signals that arrive while it is raw.
// Private to the terminal back end.
//
// A signal handler can reach only static storage, so the record below is the
// back end's one piece of process-wide state. The handlers set its flags;
// the ending signals (SIGTERM, SIGHUP, and SIGINT and SIGQUIT sent from
// outside, since the keys no longer raise them) and SIGTSTP also hand the
// terminal back from it (write(2) and tcsetattr alone, both safe in a
// handler) before the signal takes its course. Everything else, drawing included, happens in the main loop, which
// reads and clears the flags.
#pragma once

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>

namespace mizor::terminal {

// The signals the back end handles, in the order of SignalRecord::previous.
inline constexpr int HandledSignals[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
inline constexpr std::size_t HandledCount = std::size(HandledSignals);

struct SignalRecord {
  std::atomic<bool> raw{false};      // the terminal is in raw mode
  std::atomic<bool> resumed{false};  // SIGCONT: raw mode and the screen need redoing
  std::atomic<bool> resized{false};  // SIGWINCH: the screen needs redrawing
  std::atomic<int> rowBelowText{1};  // where the cursor goes when the terminal is handed back
  int input = -1;
  int output = -1;
  termios saved{};                        // written before the handlers are installed
  struct sigaction previous[HandledCount]{};
  bool installed[HandledCount]{};
  bool stopAllowed = true;  // false when SIGTSTP was ignored when the program started
};

inline constinit SignalRecord signalRecord{};

// ESC "[" row ";1H" ESC "[0m" ESC "[?25h": the cursor below the text,
// attributes reset, the cursor shown. Formatted without the library, for use
// in a handler; returns the length written into `out` (at least 32 bytes).
inline std::size_t handBackSequence(char* out, int row) {
  std::size_t n = 0;
  out[n++] = '\x1b';
  out[n++] = '[';
  char digits[12];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + row % 10);
    row /= 10;
  } while (row > 0 && count < 10);
  while (count > 0) out[n++] = digits[--count];
  for (char c : {';', '1', 'H', '\x1b', '[', '0', 'm', '\x1b', '[', '?', '2', '5', 'h'}) out[n++] = c;
  return n;
}

inline void writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) {
      pollfd ready{fd, POLLOUT, 0};
      ::poll(&ready, 1, -1);
      if (!(ready.revents & (POLLERR | POLLHUP | POLLNVAL))) continue;
    }
    if (n <= 0) return;  // the terminal is gone: nothing more to do
    data += n;
    size -= static_cast<std::size_t>(n);
  }
}

// Hands the terminal back: cursor below the text, attributes reset, cursor
// shown, the saved settings restored. Does nothing when not raw. Safe in a
// signal handler.
inline void handBackTerminal() {
  SignalRecord& record = signalRecord;
  if (!record.raw.exchange(false)) return;
  char sequence[32];
  writeAll(record.output, sequence, handBackSequence(sequence, record.rowBelowText.load()));
  ::tcsetattr(record.input, TCSAFLUSH, &record.saved);
}

// Raw mode: no echo, no line editing, no signals from keys (Ctrl-C and
// Ctrl-Z arrive as bytes), no CR/LF translation either way, and reads that
// return at once with what is there.
inline void enterRawMode() {
  SignalRecord& record = signalRecord;
  termios raw = record.saved;
  raw.c_iflag &= ~(BRKINT | ICRNL | INLCR | IGNCR | INPCK | ISTRIP | IXON);
  raw.c_oflag &= ~OPOST;
  raw.c_cflag |= CS8;
  raw.c_lflag &= ~(ECHO | ICANON | IEXTEN | ISIG);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  ::tcsetattr(record.input, TCSADRAIN, &raw);
  record.raw.store(true);
}

// Stops the process with SIGTSTP's default action and returns once it is
// continued. Safe in a signal handler (also in the SIGTSTP handler itself).
inline void stopProcess() {
  struct sigaction stop{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours{};
  ::sigaction(SIGTSTP, &stop, &ours);
  sigset_t tstp, before;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, &before);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  ::sigaction(SIGTSTP, &ours, nullptr);
}

inline std::size_t handledIndex(int signal) {
  for (std::size_t i = 0; i < HandledCount; ++i) {
    if (HandledSignals[i] == signal) return i;
  }
  return 0;
}

// An ending signal: hand the terminal back, then the previous handler acts.
inline void onEndSignal(int signal) {
  int savedErrno = errno;
  handBackTerminal();
  ::sigaction(signal, &signalRecord.previous[handledIndex(signal)], nullptr);
  ::raise(signal);  // delivered once this handler returns
  errno = savedErrno;
}

// SIGTSTP from outside (kill, a job control command): the terminal is handed
// back before the stop; the main loop takes raw mode up again on resume.
inline void onStopSignal(int) {
  int savedErrno = errno;
  handBackTerminal();
  stopProcess();
  signalRecord.resumed.store(true);
  errno = savedErrno;
}

inline void onContinueSignal(int) { signalRecord.resumed.store(true); }
inline void onResizeSignal(int) { signalRecord.resized.store(true); }

inline void (*handlerFor(int signal))(int) {
  switch (signal) {
    case SIGTSTP: return onStopSignal;
    case SIGCONT: return onContinueSignal;
    case SIGWINCH: return onResizeSignal;
    default: return onEndSignal;
  }
}

// Installs the handlers, keeping the previous actions. A signal the program
// was started with ignored (SIGHUP under nohup, SIGINT in a background job,
// SIGTSTP without job control) stays ignored.
inline void installSignalHandlers() {
  SignalRecord& record = signalRecord;
  for (std::size_t i = 0; i < HandledCount; ++i) {
    int signal = HandledSignals[i];
    ::sigaction(signal, nullptr, &record.previous[i]);
    bool ignored = record.previous[i].sa_handler == SIG_IGN;
    if (signal == SIGTSTP) record.stopAllowed = !ignored;
    if (ignored && signal != SIGCONT && signal != SIGWINCH) continue;
    struct sigaction action{};
    action.sa_handler = handlerFor(signal);
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;  // poll(2) still returns EINTR, so waits notice
    record.installed[i] = ::sigaction(signal, &action, nullptr) == 0;
  }
}

inline void removeSignalHandlers() {
  SignalRecord& record = signalRecord;
  for (std::size_t i = 0; i < HandledCount; ++i) {
    if (!record.installed[i]) continue;
    ::sigaction(HandledSignals[i], &record.previous[i], nullptr);
    record.installed[i] = false;
  }
}

}  // namespace mizor::terminal
