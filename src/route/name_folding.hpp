// Station and line names as people type them, folded to one form so that
// variants match: Unicode's compatibility form by ICU (NFKC: full-width
// ASCII letters, digits, blanks and brackets as half-width ones, half-width
// katakana as full-width), then our own rules: ヶ and ヵ as ケ and カ, letters
// in upper case, no blanks around the name and no trailing 駅. Names are
// UTF-8. ICU loads its normalisation data at the first fold, so a program
// that folds no name (the dialogue) never starts it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mizor {

// The folded form of a name.
std::string foldName(std::string_view utf8);
// The folded form with katakana as hiragana: the key a reading is matched on.
std::string readingKey(std::string_view utf8);
// Whether the folded name is wholly kana (hiragana, katakana, ー).
bool isKana(std::string_view utf8);
// The code points of a UTF-8 text (an invalid byte stands for itself).
std::u32string codePoints(std::string_view utf8);
// The edit distance between two texts, counted in code points.
int editDistance(std::string_view a, std::string_view b);

}  // namespace mizor
