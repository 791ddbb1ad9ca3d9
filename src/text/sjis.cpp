/*
 * Converts text between CP932, UTF-8 and code points, and measures the terminal columns it takes.
 * UTF-32 is the middle form: Utf8Decoder assembles code points byte by byte, and a Cp932 object
 * passes them through its two iconv converters. decode and encode remember their answers in the
 * object's maps, failures included, while literal converts a whole text at once without them. A
 * character without a counterpart gives an empty optional in decode and encode, but an exception
 * in literal.
 */
#include "text/sjis.hpp"

#include <iconv.h>

#include <stdexcept>
#include <utility>

namespace mizor::sjis {

namespace {

// Lies above 0x10FFFF, the last code point, so no decoded character can be mistaken for it.
constexpr char32_t NoMapping = 0xFFFFFFFE;
constexpr char32_t Replacement = 0xFFFD;

// Naming the byte order keeps iconv from writing a byte-order mark, which decode would count as a
// second code point. The order must match char32_t in memory, since code points are passed as raw
// bytes.
constexpr const char* Unicode = "UTF-32LE";
constexpr const char* ShiftJis = "CP932";

std::string missingMessage(const char* to, const char* from) {
  return std::string("iconv cannot convert ") + from + " to " + to +
         " (the C library's conversion module for CP932 is missing: see GCONV_PATH and the gconv folder of the C "
         "library)";
}

iconv_t openOrThrow(const char* to, const char* from) {
  iconv_t cd = iconv_open(to, from);
  // iconv_open reports failure as -1 cast to the handle type, not as null.
  if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error(missingMessage(to, from));
  return cd;
}

// Converts `in` completely with `cd`, or returns false. CP932 and UTF-32
// hold no shift state: a conversion that took all its input has written all
// its output, with no sequence back to the initial state to flush. Only a
// failed one may leave the converter mid-way, and is reset (a reset or a
// flush around each conversion would cost more than the conversion).
bool convertAll(iconv_t cd, const char* in, std::size_t inLength, char* out, std::size_t& outLength) {
  char* inPtr = const_cast<char*>(in);
  char* outPtr = out;
  std::size_t outLeft = outLength;
  if (iconv(cd, &inPtr, &inLength, &outPtr, &outLeft) == static_cast<std::size_t>(-1)) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    return false;
  }
  // outLength enters as the room in `out` and leaves as the bytes written; after a failure it
  // keeps its old value.
  outLength -= outLeft;
  return inLength == 0;
}

}  // namespace

std::optional<std::string> missingConverter() {
  for (auto [to, from] : {std::pair{Unicode, ShiftJis}, std::pair{ShiftJis, Unicode}}) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return missingMessage(to, from);
    iconv_close(cd);
  }
  return std::nullopt;
}

// Opens and closes both converters on each call; for many texts, keep one Cp932 and use its
// member.
std::string literal(std::string_view utf8) { return Cp932().literal(utf8); }

// The whole text in one conversion: its code points, then CP932.
std::string Cp932::literal(std::string_view utf8) {
  std::u32string points;
  Utf8Decoder decoder;
  for (char c : utf8) {
    if (auto cp = decoder.feed(static_cast<std::uint8_t>(c))) points += *cp;
  }
  if (decoder.pending()) throw std::logic_error("program text is not UTF-8: " + std::string(utf8));
  // A CP932 character takes at most two bytes, so three code points reserve 6 bytes and the output
  // can't run out of room. The resize below cuts off what was not used.
  std::string out(2 * points.size(), '\0');
  std::size_t outLength = out.size();
  if (!convertAll(static_cast<iconv_t>(fromUnicode_), reinterpret_cast<const char*>(points.data()),
                  points.size() * sizeof(char32_t), out.data(), outLength)) {
    throw std::logic_error("program text without a Shift-JIS code: " + std::string(utf8));
  }
  out.resize(outLength);
  return out;
}

// Yields a code point only at the last byte of its sequence. For E3 81 82 the value grows from 0x3
// to 0xC1 to 0x3042.
std::optional<char32_t> Utf8Decoder::feed(std::uint8_t byte) {
  if (remaining_ > 0) {
    if ((byte & 0xC0) == 0x80) {
      value_ = (value_ << 6) | (byte & 0x3F);
      if (--remaining_ > 0) return std::nullopt;
      // A sequence longer than its value needs is dropped: C0 80 would give 0, which belongs in
      // one byte.
      bool overlong =
          (length_ == 2 && value_ < 0x80) || (length_ == 3 && value_ < 0x800) || (length_ == 4 && value_ < 0x10000);
      bool invalid = value_ > 0x10FFFF || (value_ >= 0xD800 && value_ <= 0xDFFF);
      if (overlong || invalid) return std::nullopt;
      return value_;
    }
    remaining_ = 0;  // a broken sequence is dropped; this byte starts afresh
  }
  if (byte < 0x80) return byte;
  if ((byte & 0xE0) == 0xC0) {
    value_ = byte & 0x1F, remaining_ = 1, length_ = 2;
  } else if ((byte & 0xF0) == 0xE0) {
    value_ = byte & 0x0F, remaining_ = 2, length_ = 3;
  } else if ((byte & 0xF8) == 0xF0) {
    value_ = byte & 0x07, remaining_ = 3, length_ = 4;
  }
  // Reached after a lead byte, with a sequence now pending, or after a byte that can start none,
  // with nothing pending. encodeUtf8 tells the two apart by pending().
  return std::nullopt;
}

void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// The ranges include both ends. The half-width katakana from 0xFF61 on lie just outside one, so
// they count as narrow.
bool isWideCodePoint(char32_t cp) {
  struct Range {
    char32_t first, last;
  };
  static constexpr Range wide[] = {
      {0x1100, 0x115F}, {0x2329, 0x232A}, {0x2E80, 0x303E},   {0x3041, 0x33FF},   {0x3400, 0x4DBF},
      {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xAC00, 0xD7A3},   {0xF900, 0xFAFF},   {0xFE30, 0xFE4F},
      {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x20000, 0x2FFFD}, {0x30000, 0x3FFFD},
  };
  for (const Range& r : wide) {
    if (cp >= r.first && cp <= r.last) return true;
  }
  return false;
}

int displayWidth(std::string_view utf8) {
  int width = 0;
  Utf8Decoder decoder;
  for (char c : utf8) {
    if (auto cp = decoder.feed(static_cast<std::uint8_t>(c))) width += isWideCodePoint(*cp) ? 2 : 1;
  }
  return width;
}

Cp932::Cp932() : toUnicode_(openOrThrow(Unicode, ShiftJis)), fromUnicode_(openOrThrow(ShiftJis, Unicode)) {}

Cp932::~Cp932() {
  iconv_close(static_cast<iconv_t>(toUnicode_));
  iconv_close(static_cast<iconv_t>(fromUnicode_));
}

std::optional<char32_t> Cp932::decode(std::uint8_t lead, std::uint8_t trail) {
  // The slot is filled with NoMapping before the conversion, so a failed pair is remembered too
  // and iconv is asked once per pair.
  auto [slot, added] = cache_.try_emplace(static_cast<std::uint16_t>((lead << 8) | trail), NoMapping);
  if (added) {
    const char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
    char32_t out[2] = {};
    std::size_t outLength = sizeof out;
    bool ok = convertAll(static_cast<iconv_t>(toUnicode_), in, 2, reinterpret_cast<char*>(out), outLength);
    // Two single-byte characters, such as 41 42, convert to two code points. `out` has room for
    // both, and the length test then refuses them as no double-byte code.
    if (ok && outLength == sizeof(char32_t)) slot->second = out[0];
  }
  if (slot->second == NoMapping) return std::nullopt;
  return slot->second;
}

std::optional<std::string> Cp932::encode(char32_t cp) {
  // An empty string marks a character without a code; a real code has at least one byte.
  auto [slot, added] = encoded_.try_emplace(cp);
  if (added) {
    char out[8];
    std::size_t outLength = sizeof out;
    bool ok =
        convertAll(static_cast<iconv_t>(fromUnicode_), reinterpret_cast<const char*>(&cp), sizeof cp, out, outLength);
    if (ok && outLength > 0 && outLength <= 2) slot->second.assign(out, outLength);
  }
  if (slot->second.empty()) return std::nullopt;
  return slot->second;
}

// All or nothing: the result holds the whole text, or the first character CP932 lacks, or neither
// when the input is not UTF-8.
Cp932::Conversion Cp932::encodeUtf8(std::string_view utf8) {
  std::string out;
  Utf8Decoder decoder;
  std::size_t start = 0;  // where the character being decoded began
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto byte = static_cast<std::uint8_t>(utf8[i]);
    bool continuation = (byte & 0xC0) == 0x80;
    // The decoder drops what is not UTF-8 silently; here it is refused.
    if (decoder.pending() != continuation) return {};
    // Must come before feed, which makes the decoder pending at a lead byte.
    if (!decoder.pending()) start = i;
    auto cp = decoder.feed(byte);
    // Nothing came out and nothing is pending: the byte starts no sequence, or it completed an
    // overlong or invalid one.
    if (!cp && !decoder.pending()) return {};
    if (!cp) continue;
    auto bytes = encode(*cp);
    if (!bytes) return {std::nullopt, std::string(utf8.substr(start, i + 1 - start))};
    out += *bytes;
  }
  if (decoder.pending()) return {};
  return {std::move(out), {}};
}

std::string Cp932::displaySingle(std::uint8_t byte) {
  std::string out;
  if (byte >= 0x20 && byte <= 0x7E) {
    out += static_cast<char>(byte);
  } else if (byte >= 0xA1 && byte <= 0xDF) {
    // The half-width katakana keep their order in both codes: 0xB1 becomes 0xFF61 + 0x10 = 0xFF71.
    appendUtf8(out, 0xFF61 + (byte - 0xA1));
  } else {
    appendUtf8(out, Replacement);
  }
  return out;
}

std::string Cp932::displayDouble(std::uint8_t lead, std::uint8_t trail) {
  // U+2500 counts as one column in isWideCodePoint, so two of them fill the two columns of a
  // double-byte character.
  if (lead == RuleLead && trail == RuleTrail) return "\u2500\u2500";
  auto cp = decode(lead, trail);
  std::string out;
  appendUtf8(out, cp ? *cp : U'\u3013');
  return out;
}

std::string Cp932::display(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t n = charLength(text, i);
    auto b = static_cast<std::uint8_t>(text[i]);
    out += n == 2 ? displayDouble(b, static_cast<std::uint8_t>(text[i + 1])) : displaySingle(b);
    i += n;
  }
  return out;
}

}  // namespace mizor::sjis
