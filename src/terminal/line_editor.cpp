/*
 * Edits one line of Shift-JIS text key by key, writing the whole line again from its start after
 * each change and telling the caller the outcome.
 */
#include "terminal/line_editor.hpp"

#include "text/sjis.hpp"

namespace mizor {

LineEditor::Outcome LineEditor::apply(const Key& key) {
  switch (key.kind) {
    case Key::Kind::Text:
      return add(key.bytes);
    case Key::Kind::Refused:
      return Outcome::Refused;
    case Key::Kind::Backspace:
      return deleteLast();
    case Key::Kind::Enter:
      return Outcome::Sent;
    default:
      return Outcome::Unchanged;
  }
}

LineEditor::Outcome LineEditor::add(const std::string& bytes) {
  // A two-byte character with one byte of room left is refused whole, the text unchanged.
  if (bytes.empty() || text_.size() + bytes.size() > MaxBytes) return Outcome::Refused;
  text_ += bytes;
  echo();
  return Outcome::Changed;
}

LineEditor::Outcome LineEditor::deleteLast() {
  if (text_.empty()) return Outcome::Unchanged;
  // Character boundaries are only known from the start: a second byte may
  // look like a lead byte.
  std::size_t last = 0;
  // For the bytes 41 83 41, i runs 0, 1, 3: last ends at 1 and both bytes of the second character
  // go.
  for (std::size_t i = 0; i < text_.size(); i += sjis::charLength(text_, i)) last = i;
  text_.erase(last);
  echo();
  return Outcome::Changed;
}

void LineEditor::echo() {
  screen_ = start_;
  screen_.write(text_);
}

}  // namespace mizor
