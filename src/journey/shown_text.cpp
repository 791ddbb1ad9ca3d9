/*
 * Copies text while replacing what is not valid UTF-8, and for messages control characters as
 * well, with U+FFFD. Both public functions run the same cleaning and differ only in the flag for
 * control characters. A check that builds nothing comes first and lets clean text through as a
 * plain copy; otherwise a decoder walks the bytes, and whole characters are copied from the
 * source.
 */
#include "journey/shown_text.hpp"

#include "text/sjis.hpp"

namespace mizor::journey {

namespace {

constexpr std::string_view Replacement = "\xEF\xBF\xBD";  // U+FFFD

bool isControl(char32_t cp) { return cp < 0x20 || cp == 0x7F || (cp >= 0x80 && cp < 0xA0); }

// True when cleaning leaves `text` as it is (the common case, checked
// without building anything): UTF-8 throughout and, with dropControls, no
// control character.
bool alreadyClean(std::string_view text, bool dropControls) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[i]);
    const std::size_t length = lead < 0x80   ? 1
                               : lead < 0xC2 ? 0
                               : lead < 0xE0 ? 2
                               : lead < 0xF0 ? 3
                               : lead < 0xF5 ? 4
                                             : 0;
    if (length == 0 || i + length > text.size()) return false;
    // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three, 0x07
    // for four.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<std::uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Indexed by length; a value below its entry is an overlong form, as E0 80 AF is for U+002F.
    const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (dropControls && isControl(cp)) return false;
    i += length;
  }
  return true;
}

std::string cleaned(std::string_view text, bool dropControls) {
  if (alreadyClean(text, dropControls)) return std::string(text);
  std::string out;
  sjis::Utf8Decoder decoder;
  std::size_t start = 0;  // where the character being decoded began
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto byte = static_cast<std::uint8_t>(text[i]);
    bool continuation = (byte & 0xC0) == 0x80;
    // The byte that cuts a character short still goes through the steps below on a fresh decoder,
    // so E3 81 41 gives one U+FFFD and then A.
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
    if (dropControls && isControl(*cp)) {
      out += Replacement;
    } else {
      out += text.substr(start, i + 1 - start);
    }
  }
  // Text that ends inside a character gets one U+FFFD for the unfinished part.
  if (decoder.pending()) out += Replacement;
  return out;
}

}  // namespace

std::string validUtf8(std::string_view text) { return cleaned(text, false); }

std::string messageText(std::string_view text) { return cleaned(text, true); }

}  // namespace mizor::journey
