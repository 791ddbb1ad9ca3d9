// The terminal back end: the screen grid drawn on the terminal of standard
// output, keys read in raw mode from standard input.
//
// Control sequences sent, besides the renderer's (renderer.hpp):
//   BEL (0x07)                         a refused key
//   ESC [ r ; 1 H  ESC [ 0 m  ESC [ ? 25 h
//                                      the terminal handed back (the end, a
//                                      suspend, an ending signal, SIGTSTP): the
//                                      cursor below the last text, attributes
//                                      reset, the cursor shown
// No alternate screen is used, so the screen keeps its content at the end;
// the bottom row of the screen is never written.
//
// The screen is drawn when the program waits (a typed line, a key) and at the
// end. Ctrl-C ends the program with exit status 130 (ProgramEnd); Ctrl-Z
// suspends. Signals are recorded by
// their handlers (terminal_signals.hpp) and acted on here: SIGCONT takes raw
// mode up again and redraws, SIGWINCH redraws. A terminal made smaller than
// the screen (80 columns, the rows of the screen's mode) shows only a line
// asking for that size; nothing else is drawn until it is large enough again,
// and keys typed meanwhile go on to the prompt as ever.
#include "terminal/terminal.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <csignal>
#include <deque>
#include <initializer_list>
#include <optional>
#include <vector>

#include "terminal/key_decoder.hpp"
#include "terminal/line_editor.hpp"
#include "terminal/renderer.hpp"
#include "terminal/terminal_guard.hpp"

namespace mizor {

namespace {

constexpr int Input = STDIN_FILENO;
constexpr int Output = STDOUT_FILENO;
// How long the rest of an escape sequence may take before an ESC counts as
// a key of its own.
constexpr int EscapeWaitMilliseconds = 30;

struct TerminalSize {
  int rows;
  int columns;
};

// The terminal's size; 80x25 when it does not tell.
TerminalSize terminalSize() {
  winsize size{};
  if (::ioctl(Output, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) return {25, 80};
  return {size.ws_row, size.ws_col};
}

// "80 桁 20 行": a size as the messages say it.
std::string sizeText(int columns, int rows) { return std::to_string(columns) + " 桁 " + std::to_string(rows) + " 行"; }

// 25 rows or more: the 25-row mode; 20 to 24: the 20-row mode.
int screenRowsFor(TerminalSize size) {
  if (size.columns < Screen::Columns || size.rows < 20) {
    throw TerminalTooSmall("端末が " + sizeText(size.columns, size.rows) + "です。" + sizeText(Screen::Columns, 20) +
                           "以上にしてください");
  }
  return size.rows >= 25 ? 25 : 20;
}

// The longest head of UTF-8 `text` that fits in `columns`, cut between
// characters; every character past ASCII takes two columns (the messages
// here hold only ASCII and full-width characters).
std::string fitToColumns(const std::string& text, int columns) {
  std::size_t end = 0;
  int used = 0;
  while (end < text.size()) {
    auto lead = static_cast<unsigned char>(text[end]);
    std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    int width = lead < 0x80 ? 1 : 2;
    if (used + width > columns || end + length > text.size()) break;
    used += width;
    end += length;
  }
  return text.substr(0, end);
}

// Holds signals back for its lifetime; they are delivered when it ends.
class SignalsHeld {
 public:
  explicit SignalsHeld(std::initializer_list<int> signals) {
    sigset_t held;
    sigemptyset(&held);
    for (int signal : signals) sigaddset(&held, signal);
    ::sigprocmask(SIG_BLOCK, &held, &before_);
  }
  explicit SignalsHeld(const sigset_t& held) { ::sigprocmask(SIG_BLOCK, &held, &before_); }
  ~SignalsHeld() { ::sigprocmask(SIG_SETMASK, &before_, nullptr); }
  // Every signal but the faults of the processor, which cannot wait.
  static SignalsHeld allButFaults() {
    sigset_t held;
    sigfillset(&held);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL}) sigdelset(&held, fault);
    return SignalsHeld(held);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

  // The signal mask from before.
  const sigset_t& before() const { return before_; }

 private:
  sigset_t before_;
};

class TerminalBackend final : public Backend {
 public:
  TerminalBackend(int rows, const TerminalOptions& options)
      : rows_(rows), decoder_(table_), renderer_(options.colours), guard_(Input, Output) {}

  int screenRows() const override { return rows_; }

  std::string readLine(Screen& screen) override {
    LineEditor editor(screen);
    for (;;) {
      std::optional<Key> key = takeKey(screen);
      if (!key) {
        waitForInput(screen);
        continue;
      }
      LineEditor::Outcome outcome = editor.apply(*key);
      if (outcome == LineEditor::Outcome::Refused) bell();
      if (outcome == LineEditor::Outcome::Sent) return editor.text();
    }
  }

  std::string pollKey(const Screen& screen) override {
    for (;;) {
      std::optional<Key> key = takeKey(screen);
      if (!key) return {};
      if (key->kind != Key::Kind::Refused) return key->bytes;
      bell();
    }
  }

  void awaitKey(const Screen& screen) override {
    actOnSignals(screen);
    if (keys_.empty()) waitForInput(screen);
  }

  // Ctrl-C typed while the program is busy ends it, Ctrl-Z suspends it; the
  // other keys stay for the next prompt.
  void checkBreak(const Screen& screen) override {
    actOnSignals(screen);
    readKeys();
    for (auto key = keys_.begin(); key != keys_.end();) {
      if (key->kind == Key::Kind::Break) throw ProgramEnd{BreakStatus};
      if (key->kind != Key::Kind::Suspend) {
        ++key;
        continue;
      }
      key = keys_.erase(key);
      suspend(screen);
    }
  }

  void finish(const Screen& screen) override {
    if (finished_) return;
    finished_ = true;
    render(screen);
    guard_.restore();
  }

  void rowLeaves(const Screen::Row&) override {}
  void windowCleared(const Screen&) override {}

 private:
  // The next key, or nothing when none is waiting. Ctrl-C ends the program;
  // Ctrl-Z suspends it and is no key.
  std::optional<Key> takeKey(const Screen& screen) {
    for (;;) {
      actOnSignals(screen);
      if (keys_.empty()) readKeys();
      if (keys_.empty()) return std::nullopt;
      Key key = std::move(keys_.front());
      keys_.pop_front();
      if (key.kind == Key::Kind::Break) throw ProgramEnd{BreakStatus};
      if (key.kind != Key::Kind::Suspend) return key;
      suspend(screen);
    }
  }

  // Decodes what the keyboard has sent; an escape sequence begun is given a
  // moment to complete.
  void readKeys() {
    readAvailable();
    while (decoder_.inEscape() && inputWithin(EscapeWaitMilliseconds) && readAvailable()) {
    }
    std::vector<Key> keys;
    decoder_.flush(keys);
    keys_.insert(keys_.end(), keys.begin(), keys.end());
  }

  // Reads the bytes that are there without waiting; true when any came.
  bool readAvailable() {
    char buffer[256];
    std::vector<Key> keys;
    bool any = false;
    for (;;) {
      ssize_t n = ::read(Input, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0 && errno != EAGAIN) throw ProgramEnd{};  // the terminal is gone
      if (n <= 0) break;
      any = true;
      for (ssize_t i = 0; i < n; ++i) decoder_.feed(static_cast<std::uint8_t>(buffer[i]), keys);
    }
    keys_.insert(keys_.end(), keys.begin(), keys.end());
    return any;
  }

  bool inputWithin(int milliseconds) {
    pollfd ready{Input, POLLIN, 0};
    return ::poll(&ready, 1, milliseconds) > 0 && (ready.revents & POLLIN);
  }

  // Draws the screen, then sleeps until the keyboard sends something. A
  // recorded signal is acted on and the wait goes on; SIGCONT and SIGWINCH
  // are held back between the check and the sleep so that none is missed.
  void waitForInput(const Screen& screen) {
    SignalsHeld held{SIGCONT, SIGWINCH};
    render(screen);
    for (;;) {
      pollfd ready{Input, POLLIN, 0};
      int n = ::ppoll(&ready, 1, nullptr, &held.before());
      if (n < 0 && errno == EINTR) {
        actOnSignals(screen);
        continue;
      }
      if (n < 0 || (ready.revents & (POLLHUP | POLLERR | POLLNVAL))) throw ProgramEnd{};
      return;
    }
  }

  void actOnSignals(const Screen& screen) {
    bool resumed = guard_.takeResume();
    if (resumed) guard_.reenterRawMode();
    if (guard_.takeResize() || resumed) redraw(screen);
  }

  void suspend(const Screen& screen) {
    render(screen);
    guard_.suspend();
    redraw(screen);
  }

  // Draws the whole screen again; on a terminal made too small for it, only a
  // line asking for the room it needs, until a redraw finds room again.
  void redraw(const Screen& screen) {
    renderer_.invalidate();
    TerminalSize size = terminalSize();
    tooSmall_ = size.columns < Screen::Columns || size.rows < rows_;
    if (tooSmall_) {
      askForRoom(size);
      return;
    }
    render(screen);
  }

  // "端末を 80 桁 25 行以上にしてください（今は 79 桁 25 行）", cut to the width.
  void askForRoom(TerminalSize size) {
    std::string request = fitToColumns("端末を " + sizeText(Screen::Columns, rows_) + "以上にしてください（今は " +
                                           sizeText(size.columns, size.rows) + "）",
                                       size.columns);
    guard_.setRowBelowText(2);
    send("\x1b[0m\x1b[H\x1b[2J" + request);
  }

  void render(const Screen& screen) {
    if (tooSmall_) return;
    std::string frame = renderer_.frame(screen);
    guard_.setRowBelowText(Renderer::rowBelowText(screen));
    send(frame);
  }

  void bell() { send("\a"); }

  void send(std::string_view bytes) {
    if (bytes.empty()) return;
    // A hand-back sequence from a handler must not land inside the frame's.
    SignalsHeld held = SignalsHeld::allButFaults();
    terminal::writeAll(Output, bytes.data(), bytes.size());
  }

  int rows_;
  sjis::Cp932 table_;
  KeyDecoder decoder_;
  Renderer renderer_;
  std::deque<Key> keys_;
  bool finished_ = false;
  bool tooSmall_ = false;          // the terminal was made too small for the screen
  terminal::TerminalGuard guard_;  // last: raw mode only once all else stands
};

}  // namespace

bool terminalAvailable() { return ::isatty(Input) == 1 && ::isatty(Output) == 1; }

std::unique_ptr<Backend> openTerminal(const TerminalOptions& options) {
  return std::make_unique<TerminalBackend>(screenRowsFor(terminalSize()), options);
}

}  // namespace mizor
