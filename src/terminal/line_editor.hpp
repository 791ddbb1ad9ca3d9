// The typed line of readLine: Shift-JIS text of at most 255 bytes, echoed on
// the screen grid as it is typed. Pure: keys in, grid changes out, no I/O.
//
// The echo starts from a copy of the screen taken when the line starts; on
// every change the copy is put back and the whole line written again, so
// wrapping, scrolling and deleting across rows come out exactly as printed
// text would.
#pragma once

#include <string>

#include "console/screen.hpp"
#include "terminal/key_decoder.hpp"

namespace mizor {

class LineEditor {
 public:
  static constexpr std::size_t MaxBytes = 255;

  enum class Outcome {
    Changed,    // the line and its echo changed
    Unchanged,  // the key does nothing here (an escape sequence, a control key)
    Refused,    // the key cannot be taken: the caller rings the bell once
    Sent,       // Enter: the line is complete
  };

  // Starts an empty line at the cursor of `screen`, which must outlive the
  // editor and is changed only through it until the line is sent.
  explicit LineEditor(Screen& screen) : screen_(screen), start_(screen) {}

  // Typed text is added when the line stays within 255 bytes, Backspace
  // deletes the last character (both bytes of a double-byte code), Enter
  // sends. Break and Suspend are the caller's; here they do nothing.
  Outcome apply(const Key& key);

  // The line typed so far, Shift-JIS.
  const std::string& text() const { return text_; }

 private:
  Outcome add(const std::string& bytes);
  Outcome deleteLast();
  void echo();

  Screen& screen_;
  Screen start_;
  std::string text_;
};

}  // namespace mizor
