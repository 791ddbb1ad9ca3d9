// The data of a directory as the command line holds it: each line file read
// once however many journeys name it (a failure too, among the latest), and
// the errors of the loaders turned into messages that name the file and the
// directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "cli/answer.hpp"
#include "cli/data_set.hpp"
#include "support/test_support.hpp"

namespace mizor::cli {
namespace {

using test::sj;

void writeLine(const test::TempDir& dir, const std::string& name, const std::string& utf8Body) {
  dir.write(name + ".DAT", sj(utf8Body));
}

JourneyRequest alongEast(const char* from, const char* to) { return JourneyRequest{from, to, {"東線"}, ""}; }

TEST(DataSet, ALineFileIsReadOnce) {
  test::TempDir dir;
  dir.writeEmptyRuleFiles();
  writeLine(dir, "東線", "幹線\r\n0.0,甲\r\n10.0,乙\r\n20.0,丙\r\n");
  DataSet data(dir.path());
  EXPECT_EQ(answerJourney(data, alongEast("甲", "丙"), {}).distanceKm10, 200);
  std::filesystem::remove(std::filesystem::path(dir.path()) / "東線.DAT");
  EXPECT_EQ(answerJourney(data, alongEast("乙", "甲"), {}).distanceKm10, 100);
}

TEST(DataSet, AFailedLineIsNotReadAgain) {
  test::TempDir dir;
  dir.writeEmptyRuleFiles();
  DataSet data(dir.path());
  EXPECT_THROW(data.line("東線"), JourneyError);
  writeLine(dir, "東線", "幹線\r\n0.0,甲\r\n");
  try {
    data.line("東線");
    FAIL() << "the failure was forgotten";
  } catch (const JourneyError& error) {
    EXPECT_EQ(error.message(), "東線.DAT がありません（データのディレクトリ: " + dir.path() + "）");
  }
}

TEST(DataSet, OnlyTheLatestFailuresAreRemembered) {
  test::TempDir dir;
  dir.writeEmptyRuleFiles();
  DataSet data(dir.path());
  EXPECT_THROW(data.line("東線"), JourneyError);
  writeLine(dir, "東線", "幹線\r\n0.0,甲\r\n");
  for (std::size_t i = 1; i < DataSet::RememberedFailures; ++i) {
    EXPECT_THROW(data.line("線" + std::to_string(i)), JourneyError);
  }
  EXPECT_THROW(data.line("東線"), JourneyError) << "remembered among the last failures";
  EXPECT_THROW(data.line("線0"), JourneyError);  // one more: 東線's failure is the oldest, forgotten
  EXPECT_EQ(data.line("東線").stationCount(), 1);
}

TEST(DataSet, LoaderErrorsNameTheFile) {
  test::TempDir dir;
  dir.writeEmptyRuleFiles();
  writeLine(dir, "切線", "幹線\r\n0.0,甲\r\n6.8");
  DataSet data(dir.path());
  const struct {
    const char* line;
    std::string message;
  } cases[] = {
      {"切線", "切線.DAT を読み込めません: ファイルの終わりに達しました(ERR=62)"},
      {"無線", "無線.DAT がありません（データのディレクトリ: " + dir.path() + "）"},
      {"長すぎる線名です", "線名 長すぎる線名です はファイル名にできません: ファイル名が不適切です(ERR=64)"},
      {"線😀", "線名 線😀 の文字 😀 は Shift-JIS (CP932) にありません"},
  };
  for (const auto& c : cases) {
    try {
      data.line(c.line);
      ADD_FAILURE() << c.line << " loaded";
    } catch (const JourneyError& error) {
      EXPECT_EQ(std::string(error.what()), c.message);
    }
  }
}

TEST(DataSet, ALineFileThatCannotBeReadIsNamedSo) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads a file without permission (a FIFO and a directory stand in: cli tests)";
  test::TempDir dir;
  dir.writeEmptyRuleFiles();
  writeLine(dir, "東線", "幹線\r\n0.0,甲\r\n");
  std::filesystem::permissions(std::filesystem::path(dir.path()) / "東線.DAT", std::filesystem::perms::none);
  DataSet data(dir.path());
  try {
    data.line("東線");
    FAIL() << "a file without permission loaded";
  } catch (const JourneyError& error) {
    EXPECT_EQ(error.message(), "東線.DAT を読めません: 許可がありません（データのディレクトリ: " + dir.path() + "）");
  }
}

TEST(DataSet, RuleFileErrorsAreTheErrorReportsMessage) {
  test::TempDir dir;
  dir.write("特定.MZR", "");
  dir.write("市内.MZR", "");
  try {
    DataSet data(dir.path());
    FAIL() << "loaded without 電特.MZR";
  } catch (const JourneyError& error) {
    EXPECT_EQ(std::string(error.what()), "電特.MZR がありません（データのディレクトリ: " + dir.path() + "）");
  }
  dir.write("電特.MZR", "");
  dir.write("特定.MZR", sj("甲,乙\r\n"));  // a record without its fare
  try {
    DataSet data(dir.path());
    FAIL() << "loaded a damaged 特定.MZR";
  } catch (const JourneyError& error) {
    EXPECT_EQ(std::string(error.what()), "規則ファイルを読み込めません: ファイルの終わりに達しました(ERR=62)");
  }
}

}  // namespace
}  // namespace mizor::cli
