// The data of a directory as the command line holds it: each line file read
// once however many journeys name it (a failure too, among the latest), and
// the errors of the loaders turned into messages that name the file and the
// directory; each fare era loaded once.
#include "journey/data_set.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "journey/answer.hpp"
#include "support/test_support.hpp"

namespace mizor::journey {
namespace {

using test::sj;

void writeLine(const test::TempDir& dir, const std::string& name, const std::string& utf8Body) {
  dir.write(name + ".DAT", sj(utf8Body));
}

JourneyRequest alongEast(const char* from, const char* to) { return JourneyRequest{from, to, {"東線"}, {}, {}}; }

TEST(DataSet, ALineFileIsReadOnce) {
  test::TempDir dir;
  dir.writeEmptyRuleFiles();
  writeLine(dir, "東線", "幹線\r\n0.0,甲\r\n10.0,乙\r\n20.0,丙\r\n");
  DataSet data(dir.path());
  EXPECT_EQ(answerJourney(data, alongEast("甲", "丙"), {}).distanceKm10, 200);
  std::filesystem::remove(std::filesystem::path(dir.path()) / "東線.DAT");
  EXPECT_EQ(answerJourney(data, alongEast("乙", "甲"), {}).distanceKm10, 100);
}

// An era of one trunk band (every distance up to 100 km at 500 yen) and a local table.
void writeFlatEra(const test::TempDir& dir) {
  dir.write("eras/平ら/era.txt", "name 平ら\nfrom 2030-01-01\ntables trunk local\ncity_zones 市内.MZR\n");
  dir.write("eras/平ら/trunk.txt", "bands 1-100\n1 100 500 published\n");
  dir.write("eras/平ら/local.txt", "bands 1-100\n1 100 600 published\n");
}

TEST(DataSet, AnEraIsLoadedOnceAndPricesTheJourneysThatNameIt) {
  test::TempDir dir;
  dir.writeEmptyRuleFiles();
  writeLine(dir, "東線", "幹線\r\n0.0,甲\r\n10.0,乙\r\n20.0,丙\r\n");
  writeFlatEra(dir);
  DataSet data(dir.path());
  JourneyRequest request = alongEast("甲", "丙");
  EXPECT_EQ(&data.era(""), &data.era("内蔵"));
  EXPECT_EQ(&data.era("").rules, &data.rules());
  const JourneyAnswer builtIn = answerJourney(data, request, {});
  EXPECT_EQ(builtIn.era.name, "内蔵");
  EXPECT_EQ(builtIn.through.fare, 310);  // the built-in trunk table's 20 km
  request.era = "平ら";
  const EraTables* loaded = &data.era("平ら");
  std::filesystem::remove_all(std::filesystem::path(dir.path()) / "eras");
  const JourneyAnswer flat = answerJourney(data, request, {});
  EXPECT_EQ(&data.era("平ら"), loaded);
  EXPECT_EQ(flat.era.name, "平ら");
  EXPECT_EQ(flat.era.from, "2030-01-01");
  EXPECT_EQ(flat.through.fare, 500);
  EXPECT_EQ(flat.total, 500) << "a split of the same era costs 1000";
  request.era = "ない";
  try {
    answerJourney(data, request, {});
    ADD_FAILURE() << "an era that is not there priced a journey";
  } catch (const JourneyError& error) {
    EXPECT_EQ(error.message(), "運賃の時代 ない はありません");
  }
}

TEST(DataSet, AFailedLineIsNotReadAgain) {
  test::TempDir dir;
  dir.writeEmptyRuleFiles();
  writeLine(dir, "東線", "幹線\r\n0.0,甲\r\n6.8");
  writeLine(dir, "西線", "幹線\r\n0.0,甲\r\n");
  DataSet data(dir.path());
  EXPECT_THROW(data.line("東線"), JourneyError);
  writeLine(dir, "東線", "幹線\r\n0.0,甲\r\n");
  try {
    data.line("東線");
    FAIL() << "the failure was forgotten";
  } catch (const JourneyError& error) {
    EXPECT_EQ(error.message(), "東線.DAT を読み込めません: ファイルの終わりに達しました(ERR=62)");
  }
}

std::string lineError(DataSet& data, const std::string& name) {
  try {
    data.line(name);
  } catch (const JourneyError& error) {
    return error.message();
  }
  return "loaded";
}

// A line name is the name of a line file of the directory, listed as the
// data set is made; any other name, a path above all, is never opened, and
// every one is refused with the same message whatever is on disk.
TEST(DataSet, ALineNameIsNeverAPath) {
  test::TempDir dir;
  dir.write("leak.DAT", sj("幹線\r\n0.0,甲\r\n"));
  dir.write("sub/data/LEAK.DAT", sj("幹線\r\n0.0,甲\r\n"));
  dir.write("sub/data/東線.DAT", sj("幹線\r\n0.0,甲\r\n10.0,乙\r\n"));
  for (const char* rule : {"特定.MZR", "市内.MZR", "電特.MZR"}) dir.write(std::string("sub/data/") + rule, "");
  const std::string data_dir = dir.path() + "/sub/data";
  DataSet data(data_dir);
  for (const std::string name :
       {"../../leak", "../../LEAK", "./東線", "sub\\..\\東線", "/東線", "C:東線", "leak", "無線"}) {
    EXPECT_EQ(lineError(data, name), name + ".DAT がありません（データのディレクトリ: " + data_dir + "）") << name;
  }
  EXPECT_EQ(data.line("東線").stationCount(), 2);
  EXPECT_EQ(data.line("LEAK").stationCount(), 1);
  writeLine(dir, "sub/data/新線", "幹線\r\n0.0,甲\r\n");
  EXPECT_EQ(lineError(data, "新線"), "新線.DAT がありません（データのディレクトリ: " + data_dir + "）")
      << "a file that came after the listing";
  DataSet served(data_dir, DataSetUse{false, {}});
  EXPECT_EQ(lineError(served, "../../leak"), "../../leak.DAT はデータのディレクトリにありません");
}

TEST(DataSet, ADirectoryWithoutLineFilesSaysWhichItIsAndHowToNameAnother) {
  test::TempDir dir;
  dir.writeEmptyRuleFiles();
  DataSet data(dir.path());
  const std::string message = "データのディレクトリ " + dir.path() +
                              " に線のファイル（*.DAT）がありません（ほかのディレクトリは -d DIR で指定します）";
  EXPECT_EQ(lineError(data, "東線"), message);
  try {
    answerJourney(data, JourneyRequest{"甲", "乙", {}, {}, {}}, {});
    ADD_FAILURE() << "answered";
  } catch (const JourneyError& error) {
    EXPECT_EQ(error.message(), message);
  }
  DataSet served(dir.path(), DataSetUse{false, {}});
  EXPECT_EQ(lineError(served, "東線"), "データのディレクトリに線のファイル（*.DAT）がありません");
}

// A name given with a NUL in it is named whole by the refusal (the NUL itself
// may be shown as U+FFFD): the text after the NUL is kept.
TEST(DataSet, ARefusalKeepsWhatFollowsANulInAName) {
  test::TempDir dir;
  dir.writeEmptyRuleFiles();
  writeLine(dir, "東線", "幹線\r\n0.0,甲\r\n10.0,乙\r\n");
  DataSet data(dir.path());
  const std::string typed("甲\0丁", 7);
  for (const JourneyRequest& request :
       {JourneyRequest{typed, "乙", {"東線"}, {}, {}}, JourneyRequest{"甲", "乙", {typed}, {}, {}}}) {
    try {
      answerJourney(data, request, {});
      ADD_FAILURE() << "answered";
    } catch (const JourneyError& error) {
      EXPECT_NE(error.message().find("丁"), std::string::npos) << error.message();
    }
  }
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
      {"長すぎる線名です", "長すぎる線名です.DAT がありません（データのディレクトリ: " + dir.path() + "）"},
      {"線😀", "線名 線😀 の文字 😀 は Shift-JIS (CP932) にありません"},
  };
  for (const auto& c : cases) {
    try {
      data.line(c.line);
      ADD_FAILURE() << c.line << " loaded";
    } catch (const JourneyError& error) {
      EXPECT_EQ(error.message(), c.message);
    }
  }
}

TEST(DataSet, ALineFileThatCannotBeReadIsNamedSo) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads a file without permission: the test unprivileged.* runs it as nobody";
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
    EXPECT_EQ(error.message(), "電特.MZR がありません（データのディレクトリ: " + dir.path() + "）");
  }
  dir.write("電特.MZR", "");
  dir.write("特定.MZR", sj("甲,乙\r\n"));  // a record without its fare
  try {
    DataSet data(dir.path());
    FAIL() << "loaded a damaged 特定.MZR";
  } catch (const JourneyError& error) {
    EXPECT_EQ(error.message(), "規則ファイルを読み込めません: ファイルの終わりに達しました(ERR=62)");
  }
}

// Every file the loader opens for a typed line name, and no other: the
// extension in any case; not a name the loader would fold onto another
// file, one too long to type, one with a second dot, nor a directory.
TEST(DataSet, TheNetworkHoldsEveryLineFileALineNameOpens) {
  test::TempDir dir;
  dir.writeEmptyRuleFiles();
  writeLine(dir, "東線", "幹線\r\n0.0,甲\r\n10.0,乙\r\n");
  dir.write("西線.dat", sj("幹線\r\n0.0,乙\r\n5.0,丙\r\n"));
  writeLine(dir, "AB", "地交線\r\n0.0,子\r\n5.0,甲\r\n");
  for (const char* unopened : {"ab.DAT", "長すぎる線名です.DAT", "線.名.DAT"}) dir.write(unopened, "junk");
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / "北線.DAT");
  DataSet data(dir.path());
  EXPECT_EQ(data.lineNames(), (std::vector<std::string>{"AB", "東線", "西線"}));
  const Network& network = data.network();
  EXPECT_EQ(network.stationNames(), (std::vector<std::string>{sj("子"), sj("甲"), sj("乙"), sj("丙")}));
  ASSERT_EQ(network.lineCount(), 3);
  EXPECT_EQ(network.lines()[1], data.sharedLine("東線")) << "a line is loaded once";
  EXPECT_EQ(&data.network(), &network);
}

TEST(DataSet, TheNetworkIsNeverBuiltFromPartOfTheDirectory) {
  const struct {
    const char* body;
    const char* message;
  } cases[] = {
      {"幹線\r\n0.0,甲\r\n6.8", "路線網: 切線.DAT を読み込めません: ファイルの終わりに達しました(ERR=62)"},
      {"幹線\r\n0.0,甲\r\n6.8,乙\r\n6.8,丙\r\n",
       "路線網: 切線.DAT の 3 番目の駅 丙 のキロ程が前の駅より大きくありません"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    dir.writeEmptyRuleFiles();
    writeLine(dir, "東線", "幹線\r\n0.0,甲\r\n10.0,乙\r\n");
    writeLine(dir, "切線", c.body);
    DataSet data(dir.path());
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        data.network();
        ADD_FAILURE() << "built";
      } catch (const JourneyError& error) {
        EXPECT_EQ(error.message(), c.message);
      }
      writeLine(dir, "切線", "幹線\r\n0.0,甲\r\n");  // the failure is remembered
    }
    EXPECT_EQ(data.line("東線").stationCount(), 2);
  }
}

}  // namespace
}  // namespace mizor::journey
