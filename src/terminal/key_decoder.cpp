/*
 * Sorts each byte by the current state: in Ground it goes through the UTF-8 decoder and a finished
 * code point becomes a key, otherwise it extends or ends the open escape sequence. An ESC gives no
 * key on arrival; endEscape gives it once the sequence ends, is cut short or is flushed. State and
 * decoder last between calls, so a sequence may be spread over several feeds.
 */
#include "terminal/key_decoder.hpp"

namespace mizor {

namespace {

constexpr std::uint8_t Esc = 0x1B;

bool isContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }
bool isPrintableAscii(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x7E; }
bool isParameter(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool isFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

Key keyOf(Key::Kind kind, char32_t cp) { return Key{kind, std::string(1, static_cast<char>(cp))}; }

}  // namespace

void KeyDecoder::feed(std::uint8_t byte, std::vector<Key>& keys) {
  if (state_ == State::Ground) {
    feedGround(byte, keys);
  } else {
    feedEscape(byte, keys);
  }
}

void KeyDecoder::flush(std::vector<Key>& keys) {
  if (state_ != State::Ground) endEscape(keys);
}

void KeyDecoder::feedGround(std::uint8_t byte, std::vector<Key>& keys) {
  bool wasPending = utf8_.pending();
  auto cp = utf8_.feed(byte);
  // A sequence cut short by a byte that starts afresh, or bytes that are no
  // UTF-8 at all, stand for a character that cannot be taken.
  if (wasPending && !isContinuation(byte)) keys.push_back(Key{Key::Kind::Refused, {}});
  if (cp) {
    keyForCodePoint(*cp, keys);
  } else if (!utf8_.pending() && (!wasPending || isContinuation(byte))) {
    // A byte that cut a sequence short has already given its Refused key above, so it gives no
    // second one when it is itself no UTF-8.
    keys.push_back(Key{Key::Kind::Refused, {}});
  }
}

void KeyDecoder::keyForCodePoint(char32_t cp, std::vector<Key>& keys) {
  switch (cp) {
    case 0x03:
      keys.push_back(keyOf(Key::Kind::Break, cp));
      return;
    case 0x1A:
      keys.push_back(keyOf(Key::Kind::Suspend, cp));
      return;
    case 0x0D:
    case 0x0A:
      keys.push_back(keyOf(Key::Kind::Enter, cp));
      return;
    case 0x08:
    case 0x7F:
      keys.push_back(keyOf(Key::Kind::Backspace, cp));
      return;
    case 0x09:
      // TAB is taken before the test for codes below 0x20, which would make it a Control key.
      keys.push_back(keyOf(Key::Kind::Text, cp));
      return;
    case Esc:
      state_ = State::Escape;
      return;
  }
  if (cp < 0x20) {
    keys.push_back(keyOf(Key::Kind::Control, cp));
  } else if (cp >= 0x80 && cp < 0xA0) {
    keys.push_back(Key{Key::Kind::Refused, {}});  // C1 controls are not typed text
  } else if (auto code = table_.encode(cp)) {
    keys.push_back(Key{Key::Kind::Text, std::move(*code)});
  } else {
    keys.push_back(Key{Key::Kind::Refused, {}});
  }
}

void KeyDecoder::feedEscape(std::uint8_t byte, std::vector<Key>& keys) {
  switch (state_) {
    case State::Escape:
      if (byte == '[') {
        state_ = State::CsiStart;
      } else if (byte == 'O') {
        state_ = State::Ss3;
      } else if (byte == Esc) {
        endEscape(keys);
        // Set after endEscape, which puts the state back to Ground: the first ESC is a key of its
        // own, the second opens a new sequence.
        state_ = State::Escape;
      } else if (isPrintableAscii(byte)) {
        endEscape(keys);  // ESC and a character (Alt held): one key
      } else {
        endEscape(keys);
        feedGround(byte, keys);
      }
      return;
    case State::CsiStart:
      if (byte == '[') {
        // The second '[' lies in the final range 0x40 to 0x7E, so it is caught before that test;
        // else ESC [[A would end here and the A come out as typed text.
        state_ = State::CsiFinal;
        return;
      }
      [[fallthrough]];
    case State::Csi:
    case State::Ss3:
      if (isParameter(byte)) {
        if (state_ == State::CsiStart) state_ = State::Csi;
      } else if (isFinal(byte)) {
        endEscape(keys);
      } else {
        endEscape(keys);
        // Fed only once the state is Ground again, as an ESC byte here opens a new sequence. ESC [
        // 1 CR gives Escape, then Enter.
        feedGround(byte, keys);
      }
      return;
    case State::CsiFinal:
      endEscape(keys);
      if (!isPrintableAscii(byte)) feedGround(byte, keys);
      return;
    case State::Ground:
      return;
  }
}

void KeyDecoder::endEscape(std::vector<Key>& keys) {
  keys.push_back(keyOf(Key::Kind::Escape, Esc));
  state_ = State::Ground;
}

std::vector<Key> decodeKeys(sjis::Cp932& table, std::string_view bytes) {
  KeyDecoder decoder(table);
  std::vector<Key> keys;
  for (char c : bytes) decoder.feed(static_cast<std::uint8_t>(c), keys);
  decoder.flush(keys);
  return keys;
}

}  // namespace mizor
