/*
 * Checks how rule files become RuleTables and how the tables then answer lookups by name. Most
 * tests describe the files as UTF-8 text and pass them to load, which writes them to a temporary
 * directory, reads them back through loadRuleFiles and returns the tables together with any error.
 * Tests of large files build their text from numbered rows, and one test runs the whole dialogue
 * to see how a load error ends it. The tables hold Shift-JIS bytes, so a Japanese name has to go
 * through sj before it is compared or looked up.
 */
#include "fare/rule_tables.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/test_support.hpp"
#include "text/run_time_error.hpp"

namespace mizor {
namespace {

using test::sj;
using test::TempDir;

// The contents of the three rule files, in UTF-8 (written as Shift-JIS);
// nullopt leaves the file out.
struct RuleFiles {
  // The default is a file that exists but is empty, so a test lists only the contents it cares
  // about: {"", "甲\r\n"} fills the city zones and leaves the other two files empty.
  std::optional<std::string> special = "";
  std::optional<std::string> zones = "";
  std::optional<std::string> train = "";
};

// An error of 0 means the load finished. After an error the tables still hold whatever was added
// before it.
struct Loaded {
  RuleTables tables;
  int error = 0;
  std::string message;  // UTF-8
};

// Fills the tables in place, so rows read before a RunTimeError stay visible to the test. Only
// RunTimeError becomes a result; any other exception leaves load and fails the test.
Loaded load(const RuleFiles& files) {
  TempDir data;
  if (files.special) data.write("特定.MZR", sj(*files.special));
  if (files.zones) data.write("市内.MZR", sj(*files.zones));
  if (files.train) data.write("電特.MZR", sj(*files.train));
  Loaded loaded;
  FileInput input(data.path());
  try {
    loadRuleFiles(input, loaded.tables);
  } catch (const RunTimeError& e) {
    loaded.error = e.number();
    loaded.message = test::utf8(e.message());
  }
  return loaded;
}

// `count` lines made by `row` from the numbers 1 to count.
template <typename Row>
std::string rows(int count, Row row) {
  std::string text;
  // Every row ends in a line break, the last one too, and no empty line follows it; an extra one
  // would count as a further record.
  for (int i = 1; i <= count; ++i) text += row(i) + "\r\n";
  return text;
}

// Each row brings two new names, so the rows 1 to 250 hold 500 different ones.
std::string sectionRow(int i) { return "A" + std::to_string(i) + ",B" + std::to_string(i) + ",100"; }
std::string zoneRow(int i) { return "S" + std::to_string(i) + ",東京"; }
std::string trainRow(int i) { return "T" + std::to_string(i); }

TEST(LoadRuleFiles, EmptyFilesGiveEmptyTables) {
  Loaded loaded = load({});
  ASSERT_EQ(loaded.error, 0);
  EXPECT_TRUE(loaded.tables.specialSections().empty());
  EXPECT_TRUE(loaded.tables.cityZones().empty());
  EXPECT_TRUE(loaded.tables.trainZoneStations().empty());
  EXPECT_FALSE(loaded.tables.inTrainZone(""));
  EXPECT_EQ(loaded.tables.cityZoneOf(""), nullptr);
}

TEST(LoadRuleFiles, AMissingFileIsErrorFiftyThree) {
  RuleFiles noSpecial, noZones, noTrain;
  noSpecial.special.reset();
  noZones.zones.reset();
  noTrain.train.reset();
  // Each of the three lacks one file and has the other two empty, so the error can come only from
  // the file left out.
  for (const RuleFiles& files : {noSpecial, noZones, noTrain}) {
    Loaded loaded = load(files);
    EXPECT_EQ(loaded.error, 53);
    EXPECT_EQ(loaded.message, "ファイルが見つかりません(ERR=53)");
  }
}

TEST(LoadRuleFiles, ReadsRecordsInFileOrder) {
  // In the second row the quotes are dropped but their comma is kept, the blanks around 新大阪 go,
  // and 150.4 is rounded to 150.
  Loaded loaded = load({
      "東京,品川,160\r\n\"大阪,梅田\", 新大阪 , 150.4\r\n",
      "新宿,山手線\r\n天王寺,環状線\r\n札幌,札幌\r\n",
      "東京\r\n神田\r\n",
  });
  ASSERT_EQ(loaded.error, 0);
  const auto& sections = loaded.tables.specialSections();
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[0].stationA, sj("東京"));
  EXPECT_EQ(sections[0].stationB, sj("品川"));
  EXPECT_EQ(sections[0].fare, 160);
  EXPECT_EQ(sections[1].stationA, sj("大阪,梅田"));  // a quoted name holds its comma
  EXPECT_EQ(sections[1].stationB, sj("新大阪"));
  EXPECT_EQ(sections[1].fare, 150);
  const auto& zones = loaded.tables.cityZones();
  ASSERT_EQ(zones.size(), 3u);
  EXPECT_EQ(zones[1].station, sj("天王寺"));
  EXPECT_EQ(zones[1].zone, sj("環状線"));
  ASSERT_EQ(loaded.tables.trainZoneStations().size(), 2u);
  EXPECT_EQ(loaded.tables.trainZoneStations()[1].station, sj("神田"));
}

// A tie goes to the even neighbour: 12.5 gives 12 and 13.5 gives 14. Rounding comes before the
// 16-bit range check, so 32767.5 becomes 32768 and overflows. Text that is no number, or an empty
// item, counts as 0.
TEST(LoadRuleFiles, FaresRoundTiesToEven) {
  const struct {
    const char* item;
    int fare;  // -1: error 6
  } cases[] = {
      {"12.5", 12}, {"13.5", 14}, {"150.4", 150}, {"150.6", 151},  {"32767", 32767},
      {"abc", 0},   {"", 0},      {"32768", -1},  {"32767.5", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    Loaded loaded = load({std::string("甲,乙,") + c.item + "\r\n"});
    if (c.fare < 0) {
      EXPECT_EQ(loaded.error, 6);
    } else {
      ASSERT_EQ(loaded.error, 0);
      EXPECT_EQ(loaded.tables.specialSections().at(0).fare, c.fare);
    }
  }
}

// An empty line is read as an empty first item, so it starts a new record whose remaining items
// are then missing at the end of the file.
TEST(LoadRuleFiles, ARecordRunningPastTheEndIsErrorSixtyTwo) {
  const struct {
    const char* what;
    RuleFiles files;
  } cases[] = {
      {"special section cut short", {"甲,乙,100\r\n丙,丁\r\n"}},
      {"empty line after the last special section", {"甲,乙,100\r\n\r\n"}},
      {"city zone cut short", {"", "甲\r\n"}},
      {"empty line after the last city zone", {"", "甲,東京\r\n\r\n"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(load(c.files).error, 62);
  }
}

// A record here is a single item, so an empty line is already complete and gives a row instead of
// error 62. The empty name is then found like any other.
TEST(LoadRuleFiles, AnEmptyTrainZoneLineAddsAnEmptyRow) {
  Loaded loaded = load({"", "", "東京\r\n\r\n神田\r\n\r\n"});
  ASSERT_EQ(loaded.error, 0);
  const auto& stations = loaded.tables.trainZoneStations();
  ASSERT_EQ(stations.size(), 4u);
  EXPECT_EQ(stations[1].station, "");
  EXPECT_EQ(stations[3].station, "");
  EXPECT_TRUE(loaded.tables.inTrainZone(""));
  EXPECT_TRUE(loaded.tables.inTrainZone(sj("神田")));
}

// The tables of old sizes: files of these sizes load as they always did.
TEST(LoadRuleFiles, FillsEachTableToItsOldSize) {
  Loaded loaded = load({rows(250, sectionRow), rows(350, zoneRow), rows(400, trainRow)});
  ASSERT_EQ(loaded.error, 0);
  EXPECT_EQ(loaded.tables.specialSections().size(), 250u);
  EXPECT_EQ(loaded.tables.cityZones().size(), 350u);
  EXPECT_EQ(loaded.tables.trainZoneStations().size(), 400u);
  // Asks for the last row with its names swapped, which shows that both the final row and the
  // reverse direction were stored.
  EXPECT_EQ(loaded.tables.specialSectionFare("B250", "A250"), 100);
  EXPECT_NE(loaded.tables.cityZoneOf("S350"), nullptr);
  EXPECT_TRUE(loaded.tables.inTrainZone("T400"));
}

// Rows between two of a hundred names each: the names never run out.
std::string fewNamesRow(int i) { return "A" + std::to_string(i % 100) + ",B" + std::to_string(i / 100) + ",100"; }

// The sections use fewNamesRow because sectionRow would bring two new names with each row. Its
// pairs still differ: row 250 is A50,B2 and row 350 is A50,B3.
TEST(LoadRuleFiles, OneRowOverCapacityIsErrorNineNamingTheFile) {
  const struct {
    const char* file;
    RuleFiles files;
  } cases[] = {
      {"特定.MZR", {rows(MaxSpecialSections + 1, fewNamesRow)}},
      {"市内.MZR", {"", rows(MaxCityZones + 1, zoneRow)}},
      {"電特.MZR", {"", "", rows(MaxTrainZoneStations + 1, trainRow)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    Loaded loaded = load(c.files);
    EXPECT_EQ(loaded.error, 9);
    EXPECT_NE(loaded.message.find(c.file), std::string::npos) << loaded.message;
    EXPECT_TRUE(loaded.message.ends_with("の記録が32767件を超えています(ERR=9)")) << loaded.message;
    // Nothing past the table is kept.
    EXPECT_LE(loaded.tables.specialSections().size(), static_cast<std::size_t>(MaxSpecialSections));
    EXPECT_LE(loaded.tables.cityZones().size(), static_cast<std::size_t>(MaxCityZones));
    EXPECT_LE(loaded.tables.trainZoneStations().size(), static_cast<std::size_t>(MaxTrainZoneStations));
  }
}

TEST(LoadRuleFiles, AFullTableEndsTheStartUpWithTheTwoRowReport) {
  TempDir data;
  data.writeEmptyRuleFiles();
  // Written after the empty files so that this oversized one takes the place of the empty 市内.MZR.
  data.write("市内.MZR", sj(rows(MaxCityZones + 1, zoneRow)));
  test::DialogueRun run = test::runDialogue(data.path(), "\n\n\n");
  std::size_t at = run.log.find("市内.MZR");
  ASSERT_NE(at, std::string::npos) << run.log;
  // The row naming the file must end in the seven characters "(ERR=9)", and the row right after it
  // must begin with "line=".
  std::size_t rowEnd = run.log.find('\n', at);
  EXPECT_EQ(run.log.substr(rowEnd - 7, 7), "(ERR=9)") << run.log;
  EXPECT_EQ(run.log.compare(rowEnd + 1, 5, "line="), 0) << run.log;
  EXPECT_EQ(run.log.find("最低分割運賃計算プログラム"), std::string::npos);  // the line-name prompts never come
}

// The pair 甲 and 乙 has rows of 100, 200 and 300, and the first answers both directions. A station
// paired with itself has a fare only if a row says so, as 戊 does and 甲 does not.
TEST(SpecialSectionFare, EitherDirectionWithTheEarlierRowWinning) {
  Loaded loaded = load({"甲,乙,100\r\n乙,甲,200\r\n甲,乙,300\r\n丙,丁,400\r\n丁,丙,500\r\n丙,丁,600\r\n戊,戊,700\r\n"});
  ASSERT_EQ(loaded.error, 0);
  const RuleTables& t = loaded.tables;
  EXPECT_EQ(t.specialSectionFare(sj("甲"), sj("乙")), 100);
  EXPECT_EQ(t.specialSectionFare(sj("乙"), sj("甲")), 100);
  EXPECT_EQ(t.specialSectionFare(sj("丙"), sj("丁")), 400);
  EXPECT_EQ(t.specialSectionFare(sj("丁"), sj("丙")), 400);
  EXPECT_EQ(t.specialSectionFare(sj("戊"), sj("戊")), 700);
  EXPECT_EQ(t.specialSectionFare(sj("甲"), sj("丙")), std::nullopt);
  EXPECT_EQ(t.specialSectionFare(sj("甲"), sj("甲")), std::nullopt);
}

// File order decides, not the direction asked: 乙,甲 at 200 stands before 甲,乙 at 100, so both
// questions give 200.
TEST(SpecialSectionFare, TheReversedRowWinsWhenItComesFirst) {
  Loaded loaded = load({"X,Y,1\r\n乙,甲,200\r\n甲,乙,100\r\n"});
  ASSERT_EQ(loaded.error, 0);
  EXPECT_EQ(loaded.tables.specialSectionFare(sj("甲"), sj("乙")), 200);
  EXPECT_EQ(loaded.tables.specialSectionFare(sj("乙"), sj("甲")), 200);
}

TEST(CityZoneOf, AStationListedTwiceTakesItsFirstRow) {
  Loaded loaded = load({"", "品川,東京\r\n新宿,山手線\r\n品川,山手線\r\n新宿,東京\r\n"});
  ASSERT_EQ(loaded.error, 0);
  const std::string* shinagawa = loaded.tables.cityZoneOf(sj("品川"));
  const std::string* shinjuku = loaded.tables.cityZoneOf(sj("新宿"));
  // A station without a row gives a null pointer, so both results are checked before they are
  // dereferenced.
  ASSERT_NE(shinagawa, nullptr);
  ASSERT_NE(shinjuku, nullptr);
  EXPECT_EQ(*shinagawa, sj("東京"));
  EXPECT_EQ(*shinjuku, sj("山手線"));
  EXPECT_EQ(loaded.tables.cityZoneOf(sj("東京")), nullptr);  // a zone name is not a station
}

TEST(RuleLookups, CompareNamesByteForByte) {
  Loaded loaded = load({"東 京,ABC,100\r\n", "ABC,東京\r\n", "ABC\r\n"});
  ASSERT_EQ(loaded.error, 0);
  const RuleTables& t = loaded.tables;
  EXPECT_EQ(t.specialSectionFare(sj("東京"), "ABC"), std::nullopt);  // a blank inside stays
  EXPECT_EQ(t.specialSectionFare(sj("東 京"), "ABC"), 100);
  // Full-width letters are different bytes in Shift-JIS, and case counts. Loading strips the
  // blanks around an item but a lookup does not strip its argument, so "ABC " finds nothing.
  for (const std::string& name : {sj("ＡＢＣ"), std::string("abc"), std::string("ABC ")}) {
    SCOPED_TRACE(test::utf8(name));
    EXPECT_EQ(t.cityZoneOf(name), nullptr);
    EXPECT_FALSE(t.inTrainZone(name));
  }
  EXPECT_TRUE(t.inTrainZone("ABC"));
}

}  // namespace
}  // namespace mizor
