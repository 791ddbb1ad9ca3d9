// The console's own texts, in Shift-JIS, each converted once.
#pragma once

#include <string>

namespace mizor {

struct ConsoleTexts {
  std::string retry;      // "再入力してください": a typed line of more than one item
  std::string keyPrompt;  // "何かキーを押してください"
};

const ConsoleTexts& consoleTexts();

}  // namespace mizor
