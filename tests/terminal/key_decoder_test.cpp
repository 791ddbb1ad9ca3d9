/*
 * Checks how terminal bytes become keys by turning each decoded key into a short string and
 * comparing lists of them. The table test gives decodeKeys whole inputs, while the other two feed
 * a KeyDecoder byte by byte to see what it holds back between reads. They differ on flush, which
 * stands for the input going quiet: it ends an open escape sequence but leaves a half-received
 * UTF-8 character waiting.
 */
#include "terminal/key_decoder.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace mizor {
namespace {

// A key as "Kind:HEX" (the bytes it carries, in hex).
std::string describe(const Key& key) {
  // Indexed by the numeric value of key.kind, so the names must stay in the order of its
  // enumerators.
  static const char* const names[] = {"Text", "Refused", "Enter", "Backspace", "Break", "Suspend", "Escape", "Control"};
  std::string out = names[static_cast<int>(key.kind)];
  out += ':';
  for (char c : key.bytes) {
    char hex[3];
    // Without the cast, a byte such as 0x82 could be negative where char is signed and print as
    // FFFFFF82, cut to FF by the buffer.
    std::snprintf(hex, sizeof hex, "%02X", static_cast<unsigned char>(c));
    out += hex;
  }
  return out;
}

std::vector<std::string> describeAll(const std::vector<Key>& keys) {
  std::vector<std::string> out;
  for (const Key& key : keys) out.push_back(describe(key));
  return out;
}

struct Case {
  const char* what;
  std::string bytes;
  std::vector<std::string> keys;
};

TEST(KeyDecoder, DecodesTablesOfByteSequences) {
  // Typed text is expected as Shift-JIS, so E3 81 82 gives 82A0, and a refused character carries
  // no bytes. A byte that cuts a sequence short still counts itself: E3 then 03 gives Refused and
  // Break. The literal before "a" is split because \x81a would read as one hex escape.
  const Case cases[] = {
      {"ASCII", "ab", {"Text:61", "Text:62"}},
      {"hiragana", "\xE3\x81\x82", {"Text:82A0"}},
      {"kanji", "\xE6\x9D\xB1", {"Text:938C"}},
      {"half-width katakana", "\xEF\xBD\xB1", {"Text:B1"}},
      {"circled digit (row 13)", "\xE2\x91\xA0", {"Text:8740"}},
      {"full-width blank", "\xE3\x80\x80", {"Text:8140"}},
      {"TAB is typed text", "\t", {"Text:09"}},
      {"Enter as CR", "\r", {"Enter:0D"}},
      {"Enter as LF", "\n", {"Enter:0A"}},
      {"Backspace as DEL", "\x7F", {"Backspace:7F"}},
      {"Backspace as BS", "\b", {"Backspace:08"}},
      {"Ctrl-C", "\x03", {"Break:03"}},
      {"Ctrl-Z", "\x1A", {"Suspend:1A"}},
      {"other control byte", "\x01", {"Control:01"}},
      {"no Shift-JIS code (emoji)", "\xF0\x9F\x98\x80", {"Refused:"}},
      {"no Shift-JIS code (Hangul)", "\xEA\xB0\x80", {"Refused:"}},
      {"C1 control", "\xC2\x85", {"Refused:"}},
      {"stray continuation byte", "\x80", {"Refused:"}},
      {"byte that is never UTF-8", "\xFF", {"Refused:"}},
      {"overlong form", "\xC0\xAF", {"Refused:"}},
      {"sequence cut short by ASCII",
       "\xE3\x81"
       "a",
       {"Refused:", "Text:61"}},
      {"sequence cut short by Ctrl-C", "\xE3\x03", {"Refused:", "Break:03"}},
      {"arrow", "\x1B[A", {"Escape:1B"}},
      {"arrow with modifiers", "\x1B[1;5C", {"Escape:1B"}},
      {"function key (SS3)", "\x1BOP", {"Escape:1B"}},
      {"function key (CSI ~)", "\x1B[15~", {"Escape:1B"}},
      {"function key (Linux console)", "\x1B[[A", {"Escape:1B"}},
      {"sequence consumed whole", "\x1B[Bx", {"Escape:1B", "Text:78"}},
      {"lone ESC", "\x1B", {"Escape:1B"}},
      {"two ESCs", "\x1B\x1B", {"Escape:1B", "Escape:1B"}},
      {"ESC and a character (Alt)", "\x1Bx", {"Escape:1B"}},
      {"ESC then Enter", "\x1B\r", {"Escape:1B", "Enter:0D"}},
      {"ESC then typed text", "\x1B\xE3\x81\x82", {"Escape:1B", "Text:82A0"}},
      {"Ctrl-C inside a sequence", "\x1B[1\x03", {"Escape:1B", "Break:03"}},
      {"ESC cuts UTF-8 short", "\xE3\x1B[A", {"Refused:", "Escape:1B"}},
  };
  sjis::Cp932 table;
  for (const Case& c : cases) {
    // A lone ESC is expected as a key here, so decodeKeys must also deliver an escape still open
    // when its input ends.
    EXPECT_EQ(describeAll(decodeKeys(table, c.bytes)), c.keys) << c.what;
  }
}

TEST(KeyDecoder, EscapeStaysOpenUntilItsSequenceEndsOrTheInputGoesQuiet) {
  sjis::Cp932 table;
  KeyDecoder decoder(table);
  std::vector<Key> keys;

  decoder.feed(0x1B, keys);
  EXPECT_TRUE(decoder.inEscape());
  decoder.feed('[', keys);
  decoder.feed('B', keys);  // the rest of the arrow arrives in a later read
  // B ends the sequence, and the whole arrow has produced one Escape, with no Text key for [ or B.
  EXPECT_FALSE(decoder.inEscape());
  EXPECT_EQ(describeAll(keys), std::vector<std::string>{"Escape:1B"});

  keys.clear();
  decoder.feed(0x1B, keys);
  // The key is held back until flush, since the next byte could still belong to the sequence.
  EXPECT_TRUE(keys.empty());
  decoder.flush(keys);
  EXPECT_EQ(describeAll(keys), std::vector<std::string>{"Escape:1B"});
  decoder.flush(keys);  // nothing open any more
  EXPECT_EQ(keys.size(), 1u);
}

TEST(KeyDecoder, UnfinishedCharacterWaitsForItsLastByte) {
  sjis::Cp932 table;
  KeyDecoder decoder(table);
  std::vector<Key> keys;
  decoder.feed(0xE3, keys);
  // E3 opens a three-byte character, so two bytes yield neither a key nor a refusal.
  decoder.feed(0x81, keys);
  decoder.flush(keys);  // a quiet input does not cut a character short
  EXPECT_TRUE(keys.empty());
  decoder.feed(0x82, keys);
  EXPECT_EQ(describeAll(keys), std::vector<std::string>{"Text:82A0"});
}

}  // namespace
}  // namespace mizor
