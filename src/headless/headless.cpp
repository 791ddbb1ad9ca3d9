#include "headless/headless.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "headless/screen_log.hpp"
#include "text/sjis.hpp"

namespace mizor {

namespace {

constexpr std::size_t MaxLineBytes = 255;

// Assembles typed lines from the input bytes: each line (ended by LF; a CR
// just before the LF dropped; the last line may lack its LF) is UTF-8 turned
// into Shift-JIS, keeping at most 255 bytes and dropping what CP932 cannot
// hold. Memory stays bounded whatever the length of a line.
class LineAssembler {
 public:
  explicit LineAssembler(sjis::Cp932& cp932) : cp932_(cp932) {}

  // Feeds one byte; true when it ended the line.
  bool feed(std::uint8_t byte) {
    if (byte == '\n') {
      pendingCr_ = false;  // the CR just before the LF is dropped
      return true;
    }
    if (pendingCr_) {
      pendingCr_ = false;
      take('\r');
    }
    if (byte == '\r') {
      pendingCr_ = true;
      return false;
    }
    if (auto cp = decoder_.feed(byte)) take(*cp);
    return false;
  }

  // The line assembled so far (a CR at the very end of the input stays).
  std::string finish() {
    if (pendingCr_) take('\r');
    std::string line;
    line.swap(line_);
    decoder_ = sjis::Utf8Decoder();
    full_ = false;
    return line;
  }

 private:
  void take(char32_t cp) {
    if (full_) return;
    auto bytes = cp932_.encode(cp);
    if (!bytes) return;
    if (line_.size() + bytes->size() > MaxLineBytes) {
      full_ = true;  // the rest of the line is dropped
      return;
    }
    line_ += *bytes;
  }

  sjis::Utf8Decoder decoder_;
  sjis::Cp932& cp932_;
  std::string line_;
  bool pendingCr_ = false;
  bool full_ = false;
};

class HeadlessBackend final : public Backend {
 public:
  HeadlessBackend(int input, int output) : input_(input), output_(output) {}

  int screenRows() const override { return 25; }

  std::string readLine(Screen& screen) override {
    flush();
    while (!advance(true)) {
    }
    std::string line = takeLine();
    screen.write(line);
    return line;
  }

  std::string pollKey(const Screen&) override {
    if (!advance(false)) return "";
    takeLine();
    return "\r";
  }

  void awaitKey(const Screen&) override {
    flush();
    while (!advance(true)) {
    }
  }

  void finish(const Screen& screen) override {
    log_.programEnds(screen);
    flush();
  }

  void rowLeaves(const Screen::Row& row) override { log_.rowLeaves(row); }
  void windowCleared(const Screen& screen) override { log_.windowCleared(screen); }

 private:
  // Reads input into the current line; true once the line is complete (its LF
  // came, or the input ended). Without `block` it reads only what is there.
  bool advance(bool block) {
    if (lineComplete_) return true;
    for (;;) {
      if (next_ == end_) {
        if (atEnd_ || !fill(block)) {
          lineComplete_ = atEnd_;
          return lineComplete_;
        }
      }
      while (next_ < end_) {
        if (assembler_.feed(static_cast<std::uint8_t>(buffer_[next_++]))) {
          lineComplete_ = true;
          return true;
        }
      }
    }
  }

  // Reads more input; false when nothing came (the input ended, or nothing
  // is waiting and `block` is false).
  bool fill(bool block) {
    if (!block) {
      pollfd p{input_, POLLIN, 0};
      if (poll(&p, 1, 0) <= 0) return false;
    }
    for (;;) {
      ssize_t n = read(input_, buffer_, sizeof buffer_);
      if (n > 0) {
        next_ = 0;
        end_ = static_cast<std::size_t>(n);
        return true;
      }
      if (n < 0 && errno == EINTR) continue;
      atEnd_ = true;  // end of input, or input that cannot be read
      return false;
    }
  }

  std::string takeLine() {
    lineComplete_ = false;
    return assembler_.finish();
  }

  void flush() {
    std::string out = log_.take();
    const char* p = out.data();
    std::size_t left = out.size();
    while (left > 0) {
      ssize_t n = write(output_, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return;  // the log's reader is gone; the program goes on
      p += n;
      left -= static_cast<std::size_t>(n);
    }
  }

  int input_;
  int output_;
  sjis::Cp932 cp932_;
  ScreenLog log_;
  LineAssembler assembler_{cp932_};
  char buffer_[4096];
  std::size_t next_ = 0;
  std::size_t end_ = 0;
  bool atEnd_ = false;
  bool lineComplete_ = false;
};

}  // namespace

std::unique_ptr<Backend> openHeadless(int input, int output) {
  return std::make_unique<HeadlessBackend>(input, output);
}

}  // namespace mizor
