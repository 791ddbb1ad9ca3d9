/*
 * Copies text while replacing malformed UTF-8, and on request control characters, with U+FFFD.
 * Bytes go one at a time through a decoder whose pending() tells whether a character is still
 * open; valid characters are copied as their original bytes.
 */
#include "cli/shown_text.hpp"

#include "text/sjis.hpp"

namespace mizor::cli {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";  // U+FFFD

std::string cleaned(std::string_view text, bool dropControls) {
  std::string out;
  sjis::Utf8Decoder decoder;
  std::size_t start = 0;  // where the character being decoded began
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<std::uint8_t>(text[i]);
    bool continuation = (byte & 0xC0) == 0x80;
    // The decoder is restarted and the same byte is then decoded afresh: E3 81 41 gives one U+FFFD
    // followed by "A".
    if (decoder.pending() && !continuation) {  // a character cut short
      out += Replacement;
      decoder = sjis::Utf8Decoder();
    }
    if (!decoder.pending()) start = i;
    if (!decoder.pending() && continuation) {
      out += Replacement;
      continue;
    }
    auto cp = decoder.feed(byte);
    if (!cp) {
      if (!decoder.pending()) out += Replacement;  // not a lead byte, or overlong
      continue;
    }
    bool control = *cp < 0x20 || *cp == 0x7F || (*cp >= 0x80 && *cp < 0xA0);
    // Newline and tab count as controls too, so messageText() yields a single line.
    if (dropControls && control) {
      out += Replacement;
    } else {
      out += text.substr(start, i + 1 - start);
    }
  }
  if (decoder.pending()) out += Replacement;
  return out;
}

}  // namespace

std::string validUtf8(std::string_view text) { return cleaned(text, false); }

std::string messageText(std::string_view text) { return cleaned(text, true); }

}  // namespace mizor::cli
