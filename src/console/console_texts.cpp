/*
 * Converts the console's texts on the first call and hands the same object to every later caller.
 */
#include "console/console_texts.hpp"

#include "text/sjis.hpp"

namespace mizor {

namespace {

ConsoleTexts makeTexts() {
  sjis::Cp932 cp932;
  ConsoleTexts t;
  t.retry = cp932.literal("再入力してください");
  t.keyPrompt = cp932.literal("何かキーを押してください");
  return t;
}

}  // namespace

const ConsoleTexts& consoleTexts() {
  static const ConsoleTexts texts = makeTexts();
  return texts;
}

}  // namespace mizor
