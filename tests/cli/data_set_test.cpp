// The data of a directory as the command line holds it: each line file read
// once however many journeys name it (a failure too, among the latest), and
// the errors of the loaders turned into messages that name the file and the
// directory; each fare era loaded once.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "cli/answer.hpp"
#include "cli/data_set.hpp"
#include "support/test_support.hpp"

namespace mizor::cli {
namespace {

using test::sj;

// The body is written in UTF-8 here and stored as Shift-JIS, the encoding of line files; the name
// stays UTF-8.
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
  // With the file gone, the second journey can only be answered from the line already held. It
  // runs backwards over the first 10.0 km, hence 100 in tenths of a kilometre.
  std::filesystem::remove(std::filesystem::path(dir.path()) / "東線.DAT");
  EXPECT_EQ(answerJourney(data, alongEast("乙", "甲"), {}).distanceKm10, 100);
}

// An era of one trunk band (every distance up to 100 km at 500 yen) and a local table.
void writeFlatEra(const test::TempDir& dir) {
  // The local table's 600 yen differs from the trunk's 500, so a fare taken from the wrong table
  // would show.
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
  // An empty era name stands for the built-in era, and both names must give the same object, not
  // equal copies. Its rules are likewise the data set's own.
  EXPECT_EQ(&data.era(""), &data.era("内蔵"));
  EXPECT_EQ(&data.era("").rules, &data.rules());
  const JourneyAnswer builtIn = answerJourney(data, request, {});
  EXPECT_EQ(builtIn.era.name, "内蔵");
  EXPECT_EQ(builtIn.through.fare, 310);  // the built-in trunk table's 20 km
  request.era = "平ら";
  const EraTables* loaded = &data.era("平ら");
  // The era's files are removed after the first load, so the fare below must come from the tables
  // in memory; the address compared afterwards shows that they were not replaced.
  std::filesystem::remove_all(std::filesystem::path(dir.path()) / "eras");
  const JourneyAnswer flat = answerJourney(data, request, {});
  EXPECT_EQ(&data.era("平ら"), loaded);
  EXPECT_EQ(flat.era.name, "平ら");
  EXPECT_EQ(flat.era.from, "2030-01-01");
  // The 20 km journey falls in the single band of 1 to 100 km, so it costs 500 whatever its length
  // within the band.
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
  DataSet data(dir.path());
  EXPECT_THROW(data.line("東線"), JourneyError);
  // The file now exists and would load, so a second error that still says it is missing can only
  // be the remembered one.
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
  // Starting at 1 adds RememberedFailures - 1 failures to that of 東線, which fills the memory
  // exactly without pushing 東線 out.
  for (std::size_t i = 1; i < DataSet::RememberedFailures; ++i) {
    EXPECT_THROW(data.line("線" + std::to_string(i)), JourneyError);
  }
  // The file has been there since before the loop, so this throw comes from memory. Asking again
  // does not renew the failure's place: 東線 is still the oldest when the next name fails.
  EXPECT_THROW(data.line("東線"), JourneyError) << "remembered among the last failures";
  EXPECT_THROW(data.line("線0"), JourneyError);  // one more: 東線's failure is the oldest, forgotten
  // Once its failure is forgotten, the line is read from the directory again, and the file written
  // above loads.
  EXPECT_EQ(data.line("東線").stationCount(), 1);
}

TEST(DataSet, LoaderErrorsNameTheFile) {
  test::TempDir dir;
  dir.writeEmptyRuleFiles();
  // The last record has a distance but no station name, so the reader meets the end of the file
  // inside a record.
  writeLine(dir, "切線", "幹線\r\n0.0,甲\r\n6.8");
  DataSet data(dir.path());
  // The cases fail at different stages: a file that opens but is cut short, a file that is absent,
  // a name refused as a file name, and a name with a character that cannot be converted to CP932.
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
  // Root passes permission checks, so the file would load and the test would fail for a reason
  // unrelated to the loader.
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
  // The rule files are written one by one instead of by writeEmptyRuleFiles, because 電特.MZR has to
  // be absent at first. They are read in the constructor, so the errors come before any line is
  // asked for.
  test::TempDir dir;
  dir.write("特定.MZR", "");
  dir.write("市内.MZR", "");
  try {
    DataSet data(dir.path());
    FAIL() << "loaded without 電特.MZR";
  } catch (const JourneyError& error) {
    EXPECT_EQ(std::string(error.what()), "電特.MZR がありません（データのディレクトリ: " + dir.path() + "）");
  }
  // This completes the set, so the next error can only come from the damaged record. Unlike the
  // missing file's message, that one does not name the file.
  dir.write("電特.MZR", "");
  dir.write("特定.MZR", sj("甲,乙\r\n"));  // a record without its fare
  try {
    DataSet data(dir.path());
    FAIL() << "loaded a damaged 特定.MZR";
  } catch (const JourneyError& error) {
    EXPECT_EQ(std::string(error.what()), "規則ファイルを読み込めません: ファイルの終わりに達しました(ERR=62)");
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
  // The contents are not a line file, so opening one of these would make the network fail, not
  // just add a name.
  for (const char* unopened : {"ab.DAT", "長すぎる線名です.DAT", "線.名.DAT"}) dir.write(unopened, "junk");
  std::filesystem::create_directory(std::filesystem::path(dir.path()) / "北線.DAT");
  DataSet data(dir.path());
  // The order agrees with that of the UTF-8 bytes: 東 begins with E6 and 西 with E8. In CP932 西
  // would come first.
  EXPECT_EQ(data.lineNames(), (std::vector<std::string>{"AB", "東線", "西線"}));
  const Network& network = data.network();
  // Stations appear in line order, each once: AB gives 子 and 甲, 東線 adds only 乙, and 西線 adds only
  // 丙. The names are held in Shift-JIS, unlike the line names.
  EXPECT_EQ(network.stationNames(), (std::vector<std::string>{sj("子"), sj("甲"), sj("乙"), sj("丙")}));
  ASSERT_EQ(network.lineCount(), 3);
  EXPECT_EQ(network.lines()[1], data.sharedLine("東線")) << "a line is loaded once";
  EXPECT_EQ(&data.network(), &network);
}

TEST(DataSet, TheNetworkIsNeverBuiltFromPartOfTheDirectory) {
  // The first body ends inside a record. The second is well formed, but its third station stands
  // at 6.8 km like the second one, and distances must increase along a line.
  const struct {
    const char* body;
    const char* message;
  } cases[] = {
      {"幹線\r\n0.0,甲\r\n6.8", "路線網: 切線.DAT を読み込めません: ファイルの終わりに達しました(ERR=62)"},
      {"幹線\r\n0.0,甲\r\n6.8,乙\r\n6.8,丙\r\n", "路線網: 切線.DAT の 3 番目の駅 丙 のキロ程が前の駅より大きくありません"},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    dir.writeEmptyRuleFiles();
    writeLine(dir, "東線", "幹線\r\n0.0,甲\r\n10.0,乙\r\n");
    writeLine(dir, "切線", c.body);
    DataSet data(dir.path());
    // The first pass meets the damaged file, the second the repaired one, and both must give the
    // same message.
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        data.network();
        ADD_FAILURE() << "built";
      } catch (const JourneyError& error) {
        EXPECT_EQ(std::string(error.what()), c.message);
      }
      writeLine(dir, "切線", "幹線\r\n0.0,甲\r\n");  // the failure is remembered
    }
    // A failed network leaves the sound lines usable by themselves.
    EXPECT_EQ(data.line("東線").stationCount(), 2);
  }
}

}  // namespace
}  // namespace mizor::cli
