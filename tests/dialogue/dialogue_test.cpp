#include "dialogue/dialogue.hpp"

#include <gtest/gtest.h>

#include "fare/era_files.hpp"
#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::runDialogue;
using test::TempDir;

const std::string Title = "                      最低分割運賃計算プログラム MIZOR v1.0";

int count(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(QuitQuestion, OnlyNoInEitherWidthReturnsToTheLineNamePrompts) {
  struct Case {
    const char* answer;
    int titles;  // how often the line-name screen is shown
  };
  TempDir data;
  data.writeEmptyRuleFiles();
  for (const Case& c : {Case{"N", 2}, Case{"n", 2}, Case{"Ｎ", 2}, Case{"ｎ", 2}, Case{"Y", 1}, Case{"", 1},
                        Case{"NO", 1}, Case{"\"N\"", 2}}) {
    // The two empty lines answer the line-name prompts and the third line the quit question. After
    // a "no" the script is used up, so empty input answers the second round and ends the run.
    std::string input = std::string("\n\n") + c.answer + "\n";
    test::DialogueRun run = runDialogue(data.path(), input);
    EXPECT_EQ(count(run.log, Title), c.titles) << c.answer;
    EXPECT_EQ(run.screen.lastNonBlankRow(), 0) << c.answer;  // the screen is cleared at the end
  }
}

TEST(QuitQuestion, EmptyFirstNameNeverOpensTheSecondLine) {
  TempDir data;
  data.writeEmptyRuleFiles();
  // NOSUCH is typed as the second name, but no missing-data message may follow, because the empty
  // first name already leads to the quit question.
  test::DialogueRun run = runDialogue(data.path(), "\nNOSUCH\n\n");
  EXPECT_EQ(count(run.log, "***データなし"), 0);
  EXPECT_EQ(count(run.log, "***終了しますか (Y/N)? "), 0);  // trailing blank removed from the row
  EXPECT_EQ(count(run.log, "***終了しますか (Y/N)?"), 1);
}

TEST(DataErrorTrap, ShowsNoDataAndBeginsThePromptsAnew) {
  TempDir data;
  data.writeEmptyRuleFiles();
  test::DialogueRun run = runDialogue(data.path(), "MISSING\n\nkey\n");
  EXPECT_NE(run.log.find("線名2 ?\n***データなし\n\n何かキーを押してください\n\f\n" + Title), std::string::npos)
      << run.log;
}

TEST(StartUp, AMissingRuleFileEndsTheProgramWithTheErrorReport) {
  TempDir data;
  data.write("特定.MZR", "");
  data.write("市内.MZR", "");
  test::DialogueRun run = runDialogue(data.path(), "\n\n\n");
  EXPECT_NE(run.log.find("\nファイルが見つかりません(ERR=53)\nline="), std::string::npos) << run.log;
  EXPECT_EQ(count(run.log, Title), 0);
}

// In the era 2019-10 the dialogue prices with the era's rules: 小倉 to
// 博多 and 門司港 to 博多 lie wholly inside JR Kyushu and take its own table
// (the published fares), and no split of them is cheaper.
TEST(EraPricing, TheDialogueTakesTheErasCompanyTable) {
  const Tariff era = loadEra(MIZOR_BUNDLED_DATA, "2019-10");
  struct Case {
    const char* from;
    const char* to;
    const char* through;
  };
  for (const Case& c : {Case{"小倉", "博多", " 67.2 km  幹線\n通し運賃: 1310 円\n"},
                        Case{"門司港", "博多", " 78.2 km  幹線\n通し運賃: 1500 円\n"}}) {
    std::string input = std::string("鹿児島\n\n") + c.from + "\n" + c.to + "\nkey\n\n\n";
    test::DialogueRun run = runDialogue(MIZOR_BUNDLED_DATA, input, era);
    EXPECT_NE(run.log.find(c.through), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("→ 最低 なし"), std::string::npos) << run.log;
  }
}

}  // namespace
}  // namespace mizor
