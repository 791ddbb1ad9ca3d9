// Turns the bytes a terminal sends for the keyboard into keys. Pure: fed one
// byte at a time, no I/O.
//
// Typed text arrives as UTF-8 and leaves as Shift-JIS (CP932); a character
// CP932 cannot hold, or bytes that are not UTF-8, give a Refused key. An
// escape sequence (an arrow, a function key: ESC "[" ..., ESC "O" ..., ESC
// "[[" x) is consumed whole and gives one Escape key. Whether an ESC stands
// alone can only be told when no more bytes follow: the reader calls flush()
// once the input has stayed quiet for a moment.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/sjis.hpp"

namespace mizor {

struct Key {
  enum class Kind : std::uint8_t {
    Text,       // a typed character (TAB included): `bytes` is its Shift-JIS code
    Refused,    // a character Shift-JIS cannot hold, or bytes that are not UTF-8
    Enter,      // CR or LF
    Backspace,  // 0x7F or 0x08
    Break,      // Ctrl-C (0x03)
    Suspend,    // Ctrl-Z (0x1A)
    Escape,     // a lone ESC, or a whole escape sequence
    Control,    // any other control byte
  };
  Kind kind;
  // Text: the Shift-JIS code (1 or 2 bytes). Other keys but Refused: the
  // first byte the key arrived with. Refused: empty.
  std::string bytes;

  bool operator==(const Key&) const = default;
};

class KeyDecoder {
 public:
  // The table is used to encode typed characters; it must outlive the decoder.
  explicit KeyDecoder(sjis::Cp932& table) : table_(table) {}

  // Feeds one byte; keys it completes are appended to `keys` (at most two: a
  // byte that cuts an escape sequence short gives the Escape key and its own).
  void feed(std::uint8_t byte, std::vector<Key>& keys);
  // The input went quiet: an escape sequence begun so far ends as an Escape key.
  void flush(std::vector<Key>& keys);
  // True while an escape sequence is open (flush would complete it).
  bool inEscape() const { return state_ != State::Ground; }

 private:
  // Escape: after ESC. CsiStart: after ESC "[". Csi, Ss3: parameters until
  // a final byte. CsiFinal: after ESC "[[", one byte ends it.
  enum class State : std::uint8_t { Ground, Escape, CsiStart, Csi, Ss3, CsiFinal };

  void feedGround(std::uint8_t byte, std::vector<Key>& keys);
  void feedEscape(std::uint8_t byte, std::vector<Key>& keys);
  void keyForCodePoint(char32_t cp, std::vector<Key>& keys);
  void endEscape(std::vector<Key>& keys);

  sjis::Cp932& table_;
  sjis::Utf8Decoder utf8_;
  State state_ = State::Ground;
};

// Decodes a whole byte string, then flushes: the keys a quiet input gives.
std::vector<Key> decodeKeys(sjis::Cp932& table, std::string_view bytes);

}  // namespace mizor
