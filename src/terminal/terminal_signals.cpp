#include "terminal/terminal_signals.hpp"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace mizor::terminal {

namespace {

// The signals whose default action ends the process, with or without a core
// (the real-time signals are added when the handlers are installed).
constexpr int EndingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

struct SignalRecord {
  std::atomic<bool> raw{false};      // the terminal is in raw mode
  std::atomic<bool> resumed{false};  // SIGCONT: raw mode and the screen need redoing
  std::atomic<bool> resized{false};  // SIGWINCH: the screen needs redrawing
  std::atomic<int> rowBelowText{1};  // where the cursor goes when the terminal is handed back
  int input = -1;
  int output = -1;
  termios saved{};                     // written before the handlers are installed
  struct sigaction previous[NSIG] {};  // by signal number
  bool installed[NSIG]{};
  bool stopAllowed = true;  // false when SIGTSTP was ignored when the program started
};

constinit SignalRecord record{};

// ESC "[" row ";1H" ESC "[0m" ESC "[?25h": the cursor below the text,
// attributes reset, the cursor shown. Formatted without the library, for use
// in a handler; returns the length written into `out` (at least 32 bytes).
std::size_t handBackSequence(char* out, int row) {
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

// An ending signal: the terminal is handed back, then the previous action
// takes its course. A fault raised by the processor (si_code above 0) comes
// again when the handler returns, with its own details; any other is raised
// anew, to be delivered once the handler returns.
void onEndSignal(int signal, siginfo_t* info, void*) {
  int savedErrno = errno;
  handBackTerminal();
  ::sigaction(signal, &record.previous[signal], nullptr);
  bool fromProcessor = info != nullptr && info->si_code > 0 &&
                       (signal == SIGSEGV || signal == SIGBUS || signal == SIGFPE || signal == SIGILL);
  if (!fromProcessor) ::raise(signal);
  errno = savedErrno;
}

// SIGTSTP from outside (kill, a job control command): the terminal is handed
// back before the stop; the main loop takes raw mode up again on resume.
void onStopSignal(int, siginfo_t*, void*) {
  int savedErrno = errno;
  handBackTerminal();
  stopProcess();
  record.resumed.store(true);
  errno = savedErrno;
}

void onContinueSignal(int, siginfo_t*, void*) { record.resumed.store(true); }
void onResizeSignal(int, siginfo_t*, void*) { record.resized.store(true); }

// Installs `handler` for `signal` unless the signal was ignored at the start
// (SIGCONT and SIGWINCH are always watched).
void install(int signal, void (*handler)(int, siginfo_t*, void*)) {
  ::sigaction(signal, nullptr, &record.previous[signal]);
  bool ignored = record.previous[signal].sa_handler == SIG_IGN;
  if (signal == SIGTSTP) record.stopAllowed = !ignored;
  if (ignored && signal != SIGCONT && signal != SIGWINCH) return;
  struct sigaction action {};
  action.sa_sigaction = handler;
  sigemptyset(&action.sa_mask);
  // poll(2) still returns EINTR, so waits notice; a fault from an
  // overflowing stack still finds a stack when the runtime has set one aside.
  action.sa_flags = SA_SIGINFO | SA_RESTART | SA_ONSTACK;
  record.installed[signal] = ::sigaction(signal, &action, nullptr) == 0;
}

}  // namespace

bool saveSettings(int input, int output) {
  if (::tcgetattr(input, &record.saved) != 0) return false;
  record.input = input;
  record.output = output;
  return true;
}

void installSignalHandlers() {
  for (int signal : EndingSignals) install(signal, onEndSignal);
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) install(signal, onEndSignal);
  install(SIGTSTP, onStopSignal);
  install(SIGCONT, onContinueSignal);
  install(SIGWINCH, onResizeSignal);
}

void removeSignalHandlers() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (!record.installed[signal]) continue;
    ::sigaction(signal, &record.previous[signal], nullptr);
    record.installed[signal] = false;
  }
}

void handBackTerminal() {
  if (!record.raw.exchange(false)) return;
  char sequence[32];
  writeAll(record.output, sequence, handBackSequence(sequence, record.rowBelowText.load()));
  ::tcsetattr(record.input, TCSAFLUSH, &record.saved);
}

void enterRawMode() {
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

void stopProcess() {
  if (!record.stopAllowed) return;
  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  ::sigaction(SIGTSTP, &stop, &ours);
  sigset_t tstp, before;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, &before);
  ::raise(SIGTSTP);
  ::sigprocmask(SIG_SETMASK, &before, nullptr);
  ::sigaction(SIGTSTP, &ours, nullptr);
}

bool takeResume() { return record.resumed.exchange(false); }
bool takeResize() { return record.resized.exchange(false); }
void setRowBelowText(int row) { record.rowBelowText.store(row); }

void writeAll(int fd, const char* data, std::size_t size) {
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

}  // namespace mizor::terminal
