#include "console/console_texts.hpp"

#include "text/sjis.hpp"

namespace mizor {

namespace {

ConsoleTexts makeTexts() {
  ConsoleTexts t;
  t.retry = sjis::literal("再入力してください");
  t.keyPrompt = sjis::literal("何かキーを押してください");
  return t;
}

}  // namespace

const ConsoleTexts& consoleTexts() {
  static const ConsoleTexts texts = makeTexts();
  return texts;
}

}  // namespace mizor
