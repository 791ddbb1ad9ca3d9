/*
 * Tests the turning of an era's text files into a Tariff and the errors that broken ones must
 * give. One small era, held as a map from file name to bytes, is the good case. Broken variants go
 * first through an in-memory reader, then through real folders in a temporary directory, where
 * folder names, file sizes, bases and the calendar come in. The last tests load the shipped eras.
 * Row numbers expected in errors depend on the line order of the sample texts, so a line added
 * there shifts them.
 */
#include "fare/era_files.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::sj;

std::string bundledData() { return std::string(std::getenv("MIZOR_TEST_DATA")) + "/../data"; }

// A small era that uses every kind of file.
std::map<std::string, std::string> smallEra() {
  // The trunk rows hold a blank line, one CRLF line end and three different marks, so loading this
  // era shows that these are accepted. era.txt has eight lines, which makes 9 the row of a line
  // appended to it.
  return {
      {"era.txt",
       "# a comment\n"
       "name テスト\n"
       "from 2019-10-01\n"
       "to 2023-03-17\n"
       "covers 幹線と地方交通線\n"
       "tables trunk local osaka_train_zone osaka_train_zone_stations special_sections companies jr_kyushu_trunk\n"
       "city_zones 市内.MZR\n"
       "rule short_mixed_on_local\n"},
      {"trunk.txt", "bands 1-10\n1 3 150 published FEE19\n\n4 6 190 derived\r\n7 10 200 inferred:fitted\n"},
      {"local.txt", "bands 1-10\n1 3 150 published\n4 10 210 published\n"},
      {"osaka_train_zone.txt", "bands 1-6\n1 3 130 published\n4 6 160 published\n"},
      {"osaka_train_zone_stations.txt", "# 大阪\n大阪\n京都\n"},
      {"special_sections.txt", "大阪 京都 570 published KYOTO-NP\n"},
      {"companies.txt", "jr_kyushu 鹿児島\njr_kyushu 山陽 下関 門司\n"},
      {"jr_kyushu_trunk.txt", "bands 1-3\n1 3 170 published\n"},
  };
}

EraFileReader readerOf(const std::map<std::string, std::string>& files) {
  // The reader keeps a reference to the map, so the map must outlive it. A file that is not in the
  // map comes back as nullopt, which is how a missing file is played.
  return [&files](const std::string& name) -> std::optional<std::string> {
    auto found = files.find(name);
    if (found == files.end()) return std::nullopt;
    return found->second;
  };
}

TEST(EraFiles, LoadsEveryKindOfFile) {
  const auto files = smallEra();
  Tariff tariff = loadEraFiles("テスト", readerOf(files));
  EXPECT_FALSE(tariff.isBuiltIn());
  EXPECT_EQ(tariff.info().name, "テスト");
  EXPECT_EQ(tariff.info().from, "2019-10-01");
  EXPECT_EQ(tariff.info().to, "2023-03-17");
  EXPECT_EQ(tariff.info().covers, "幹線と地方交通線");
  // The rule short_mixed_on_local reaches up to 100 inclusive, in tenths of a kilometre, that is
  // 10.0 km.
  EXPECT_TRUE(tariff.mixedOnLocalTable(100));
  EXPECT_FALSE(tariff.mixedOnLocalTable(101));
  // Table files give whole kilometres but look-ups take tenths: the band 1-3 ends at 30, so 31
  // already costs the 190 of 4-6, and 101 lies past the last band and has no fare.
  EXPECT_EQ(tariff.ordinaryFare(31, false), 190);
  EXPECT_EQ(tariff.ordinaryFare(100, true), 210);
  EXPECT_EQ(tariff.ordinaryFare(101, false), std::nullopt);
  EXPECT_EQ(tariff.trainZoneFare(FareArea::Osaka, 60), 160);
  EXPECT_EQ(tariff.companyFare(Company::JrKyushu, 30, false), 170);
  const TariffTable& trunk = tariff.table(TariffTableId::Trunk);
  EXPECT_EQ(trunk.markAt(30).provenance, Provenance::Published);
  EXPECT_EQ(trunk.markAt(31).provenance, Provenance::Derived);
  EXPECT_EQ(trunk.markAt(100).provenance, Provenance::Inferred);
  EXPECT_EQ(trunk.markAt(100).inference, Inference::Fitted);
  EXPECT_EQ(trunk.lowerKmOf(trunk.rowAt(100)), 7);
  EXPECT_EQ(trunk.rowsByMark(), (std::array<int, 3>{1, 1, 1}));
  EXPECT_EQ(tariff.trainZoneArea(sj("京都"), RuleTables()), FareArea::Osaka);
  EXPECT_EQ(tariff.trainZoneArea(sj("東京"), RuleTables()), std::nullopt);
  ASSERT_EQ(tariff.specialSections().size(), 1u);
  EXPECT_EQ(tariff.specialSections()[0].stationA, sj("大阪"));
  ASSERT_EQ(tariff.companyParts().size(), 2u);
  EXPECT_EQ(tariff.companyParts()[1].from, sj("下関"));

  // The era's sections and train-zone stations replace those in the tables handed in and are not
  // merged with them: 新宿-八王子 and 東京, put in here, are gone from the result. The section written 大阪
  // 京都 is found from 京都 to 大阪 as well.
  RuleTables files2;
  files2.add(SpecialSection{sj("新宿"), sj("八王子"), 460});
  files2.add(TrainZoneStation{sj("東京")});
  RuleTables rules = tariff.ruleTables(files2);
  EXPECT_EQ(rules.specialSectionFare(sj("京都"), sj("大阪")), 570);
  EXPECT_EQ(rules.specialSectionFare(sj("新宿"), sj("八王子")), std::nullopt);
  EXPECT_TRUE(rules.inTrainZone(sj("大阪")));
  EXPECT_FALSE(rules.inTrainZone(sj("東京")));
}

// One broken file of the small era and the error it must give.
struct BadEra {
  const char* what;
  std::string file;
  std::string bytes;  // the file's new content; "<none>": the file taken away
  EraLoadReason reason;
  // The table's name without .txt, empty for a fault of era.txt itself; when a needed table is not
  // listed, the file is era.txt and this names the absent table.
  std::string table;
  // The line counted from 1, with comment and blank lines included, or 0 when no single line is at
  // fault. A fare that falls after a `# x` line is thus reported at row 4, not 3.
  int row;
};

TEST(EraFiles, RefusesBadFilesNamingFileTableAndRow) {
  const std::string era = smallEra()["era.txt"];
  // Swaps the first occurrence of `from`, which must be in the text: otherwise find gives npos and
  // replace throws out_of_range. Swapping within a line keeps the row numbers as they are.
  auto eraWith = [&era](const std::string& from, const std::string& to) {
    std::string text = era;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Cases change one file and leave the rest good. The numeric limits are met from just outside:
  // 3277 km is 32770 tenths, above the 32767 of a 16-bit integer, and a fare of 32768 is one above
  // it. A table whose rows stop before its bands line promises is reported at that line, row 1,
  // but a gap between bands at the row after the gap, row 3.
  const BadEra cases[] = {
      {"km not increasing", "trunk.txt", "bands 1-6\n1 3 150 published\n3 3 190 published\n",
       EraLoadReason::KmNotIncreasing, "trunk", 3},
      {"km falling", "local.txt", "bands 1-6\n1 6 150 published\n4 3 190 published\n", EraLoadReason::KmNotIncreasing,
       "local", 3},
      {"a band left out", "trunk.txt", "bands 1-10\n1 3 150 published\n7 10 200 published\n",
       EraLoadReason::BandMissing, "trunk", 3},
      {"a table cut short", "trunk.txt", "bands 1-10\n1 3 150 published\n4 6 190 published\n",
       EraLoadReason::TableCutShort, "trunk", 1},
      {"no bands row", "trunk.txt", "1 3 150 published\n", EraLoadReason::NoBands, "trunk", 1},
      {"a fare decreasing", "trunk.txt", "bands 1-6\n1 3 150 published\n# x\n4 6 140 derived\n",
       EraLoadReason::FareDecreasing, "trunk", 4},
      {"a fare of 0", "trunk.txt", "bands 1-6\n1 3 0 published\n4 6 0 published\n", EraLoadReason::ZeroFare, "trunk",
       2},
      {"an unverified row", "trunk.txt", "bands 1-6\n1 3 150 published\n4 6 190 UNVERIFIED\n",
       EraLoadReason::UnknownMark, "trunk", 3},
      {"an inferred row of an unknown kind", "trunk.txt", "bands 1-6\n1 3 150 published\n4 6 190 inferred:guess\n",
       EraLoadReason::UnknownMark, "trunk", 3},
      {"an inferred row of no kind", "trunk.txt", "bands 1-3\n1 3 150 inferred\n", EraLoadReason::UnknownMark, "trunk",
       2},
      {"no mark", "trunk.txt", "bands 1-3\n1 3 150\n", EraLoadReason::BadRow, "trunk", 2},
      {"a fare not a number", "trunk.txt", "bands 1-3\n1 3 1.50 published\n", EraLoadReason::BadNumber, "trunk", 2},
      {"a km of 0", "trunk.txt", "bands 1-3\n0 0 150 published\n", EraLoadReason::BadNumber, "trunk", 2},
      {"a km beyond 16 bits", "trunk.txt", "bands 1-3277\n1 3277 150 published\n", EraLoadReason::NoBands, "trunk", 1},
      {"a fare beyond 16 bits", "trunk.txt", "bands 1-3\n1 3 32768 published\n", EraLoadReason::BadNumber, "trunk", 2},
      {"an empty table", "local.txt", "# nothing\n\n", EraLoadReason::EmptyTable, "local", 0},
      {"a table of bands alone", "local.txt", "bands 1-3\n", EraLoadReason::EmptyTable, "local", 0},
      {"a missing table file", "local.txt", "<none>", EraLoadReason::MissingFile, "local", 0},
      {"no era.txt", "era.txt", "<none>", EraLoadReason::NoSuchEra, "", 0},
      {"a row not UTF-8", "trunk.txt", "bands 1-6\n1 3 150 published\n4 6 190 published \xff\n", EraLoadReason::NotUtf8,
       "trunk", 3},
      {"line ends of CR alone", "era.txt", "name テスト\rfrom 2019-10-01\r", EraLoadReason::LoneCarriageReturn, "", 1},
      {"a section fare of 0", "special_sections.txt", "大阪 京都 0 published\n", EraLoadReason::ZeroFare,
       "special_sections", 1},
      {"an unknown key", "era.txt", era + "colour blue\n", EraLoadReason::UnknownKey, "", 9},
      {"an unknown table", "era.txt", eraWith("tables trunk", "tables trunk jr_hokkaido_trunk"),
       EraLoadReason::UnknownKey, "", 6},
      {"an unknown rule", "era.txt", era + "rule fast\n", EraLoadReason::UnknownKey, "", 9},
      {"a rule twice", "era.txt", era + "rule short_mixed_on_local\n", EraLoadReason::DuplicateKey, "", 9},
      {"a key twice", "era.txt", era + "from 2020-01-01\n", EraLoadReason::DuplicateKey, "", 9},
      {"a table twice", "era.txt", eraWith("tables trunk", "tables trunk trunk"), EraLoadReason::DuplicateKey, "", 6},
      {"no name", "era.txt", eraWith("name テスト\n", ""), EraLoadReason::MissingKey, "", 0},
      {"a bad date", "era.txt", eraWith("2019-10-01", "2019-13-01"), EraLoadReason::BadDate, "", 3},
      {"a day the month lacks", "era.txt", eraWith("2023-03-17", "2023-02-31"), EraLoadReason::BadDate, "", 4},
      {"29 February of a common year", "era.txt", eraWith("2023-03-17", "2023-02-29"), EraLoadReason::BadDate, "", 4},
      {"a date not a date", "era.txt", eraWith("2023-03-17", "soon"), EraLoadReason::BadDate, "", 4},
      {"an end before the start", "era.txt", eraWith("2023-03-17", "2019-09-30"), EraLoadReason::EndBeforeStart, "", 0},
      {"a base of no era", "era.txt", era + "base 1997\n", EraLoadReason::UnknownBase, "", 9},
      {"a drop with no base", "era.txt", era + "drop local\n", EraLoadReason::NotInherited, "", 9},
      {"other city zones", "era.txt", eraWith("市内.MZR", "市外.MZR"), EraLoadReason::BadValue, "", 7},
      {"no trunk table", "era.txt", eraWith("tables trunk ", "tables "), EraLoadReason::MissingTable, "trunk", 6},
      {"a train zone without stations", "era.txt", eraWith(" osaka_train_zone_stations", ""),
       EraLoadReason::MissingTable, "osaka_train_zone_stations", 0},
      {"a company without tables", "era.txt", eraWith(" jr_kyushu_trunk", ""), EraLoadReason::MissingTable,
       "jr_kyushu_trunk", 0},
      {"an unknown company", "companies.txt", "jr_north 函館\n", EraLoadReason::UnknownKey, "companies", 1},
      {"a company part with one end", "companies.txt", "jr_kyushu 山陽 下関\n", EraLoadReason::BadRow, "companies", 1},
      {"a station twice", "osaka_train_zone_stations.txt", "大阪\n京都\n大阪\n", EraLoadReason::DuplicateStation,
       "osaka_train_zone_stations", 3},
      {"two names on a row", "osaka_train_zone_stations.txt", "大阪 京都\n", EraLoadReason::BadRow,
       "osaka_train_zone_stations", 1},
      {"a name CP932 lacks", "osaka_train_zone_stations.txt", "大阪\n\xf0\x9f\x9a\x83\n",
       EraLoadReason::NameNotShiftJis, "osaka_train_zone_stations", 2},
      {"a section without mark", "special_sections.txt", "大阪 京都 570\n", EraLoadReason::BadRow, "special_sections",
       1},
      {"a section fare not a number", "special_sections.txt", "大阪 京都 五百 published\n", EraLoadReason::BadNumber,
       "special_sections", 1},
  };
  for (const BadEra& c : cases) {
    SCOPED_TRACE(c.what);
    auto files = smallEra();
    if (c.bytes == "<none>") {
      files.erase(c.file);
    } else {
      files[c.file] = c.bytes;
    }
    try {
      loadEraFiles("テスト", readerOf(files));
      ADD_FAILURE() << "loaded";
    } catch (const EraLoadFailure& failure) {
      const EraLoadError& error = failure.error();
      EXPECT_EQ(error.era, "テスト");
      EXPECT_EQ(error.file, c.file);
      EXPECT_EQ(error.table, c.table);
      EXPECT_EQ(error.row, c.row);
      EXPECT_EQ(static_cast<int>(error.reason), static_cast<int>(c.reason));
    }
  }
}

TEST(EraFiles, RefusesMoreStationsThanTheTrainZoneHolds) {
  auto files = smallEra();
  std::string stations;
  // The loop runs to MaxTrainZoneStations inclusive, which makes one name too many. The number in
  // the names keeps them distinct, since a repeated name would be refused as DuplicateStation.
  // With no other lines in the file, the first surplus name sits at row MaxTrainZoneStations + 1.
  for (int i = 0; i <= MaxTrainZoneStations; ++i) stations += "駅" + std::to_string(i) + "\n";
  files["osaka_train_zone_stations.txt"] = stations;
  try {
    loadEraFiles("テスト", readerOf(files));
    ADD_FAILURE() << "loaded";
  } catch (const EraLoadFailure& failure) {
    EXPECT_EQ(failure.error().reason, EraLoadReason::TooManyRows);
    EXPECT_EQ(failure.error().row, MaxTrainZoneStations + 1);
  }
}

// The folder of an era on disk: the same limits as the rule files.
class EraFolder : public ::testing::Test {
 protected:
  // Runs before each test of the fixture. The folder is called small while its era.txt says テスト,
  // so loadEra refuses this copy; tests that need one it accepts write it again under テスト.
  void SetUp() override {
    for (const auto& [name, bytes] : smallEra()) dir.write("eras/small/" + name, bytes);
  }
  // The small era again in the folder of its own name, テスト.
  void writeSmallAsItsName() {
    for (const auto& [name, bytes] : smallEra()) dir.write("eras/テスト/" + name, bytes);
  }
  // An era written on `base`, from `from`, with a trunk table of its own.
  void writeBased(const std::string& name, const std::string& base, const std::string& from,
                  const std::string& more = "") {
    // The order of these lines fixes the rows the tests expect: `from` is row 2 and `base` row 3,
    // with `more` after the tables line. No `to` line is written, so such an era has no last day.
    dir.write("eras/" + name + "/era.txt",
              "name " + name + "\nfrom " + from + "\nbase " + base + "\ntables trunk\n" + more);
    dir.write("eras/" + name + "/trunk.txt", "bands 1-3\n1 3 160 published\n");
  }
  // Gives the error of a load that must fail. If it succeeds, the test is marked failed and an
  // empty error returned, so the caller's comparisons still run.
  EraLoadError failureOf(const std::string& name) {
    try {
      loadEra(dir.path(), name);
    } catch (const EraLoadFailure& failure) {
      return failure.error();
    }
    ADD_FAILURE() << "loaded";
    return {};
  }
  test::TempDir dir;
};

TEST_F(EraFolder, LoadsAnEraByItsFolderAndListsTheEras) {
  for (const auto& [name, bytes] : smallEra()) dir.write("eras/テスト/" + name, bytes);
  EXPECT_EQ(loadEra(dir.path(), "テスト").info().name, "テスト");
  EXPECT_TRUE(loadEra(dir.path(), "内蔵").isBuiltIn());
  // To be listed, a folder needs an era.txt that is a file; a-first is listed although it names
  // itself x and has no tables. The list is in byte order, which puts テスト after the ASCII names.
  dir.write("eras/a-first/era.txt", "name x\n");
  dir.write("eras/no-era-file/trunk.txt", "bands 1-3\n1 3 150 published\n");
  dir.write("eras/a-file", "name a-file\n");           // no folder
  dir.write("eras/folder-era/era.txt/x", "name x\n");  // era.txt is no file
  EXPECT_EQ(eraNames(dir.path()), (std::vector<std::string>{"a-first", "small", "テスト"}));
  EXPECT_TRUE(eraNames(dir.path() + "/nowhere").empty());
}

// An answer names its era by era.txt's name: a folder of another name would
// let two folders price as one era.
TEST_F(EraFolder, RefusesAnEraNamedOtherwiseThanItsFolder) {
  const EraLoadError error = failureOf("small");
  EXPECT_EQ(error.reason, EraLoadReason::NameNotFolder);
  EXPECT_EQ(error.era, "small");
  EXPECT_EQ(error.detail, "テスト");
  EXPECT_EQ(error.file, "era.txt");
}

TEST_F(EraFolder, RefusesWhatIsNoEra) {
  // An era's name must be a single folder name. `../eras/small` would lead to an existing folder
  // if it were simply joined to the path, yet it counts as no era, the same as an unknown name.
  for (const char* name : {"none", "", ".", "..", "small/..", "../eras/small"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(failureOf(name).reason, EraLoadReason::NoSuchEra);
  }
}

TEST_F(EraFolder, RefusesAFileOverTheSizeLimitAndOneThatIsNoFile) {
  {
    std::ofstream big(dir.path() + "/eras/small/trunk.txt", std::ios::binary | std::ios::trunc);
    big << "bands 1-3\n1 3 150 published\n";
  }
  // One byte over the limit, made by growing the file with zero bytes. The reason must be the
  // size, not the padding or the folder's wrong name, so the size check has to come before both
  // the parsing and the name check.
  std::filesystem::resize_file(dir.path() + "/eras/small/trunk.txt", FileSizeLimit + 1);
  EraLoadError error = failureOf("small");
  EXPECT_EQ(error.reason, EraLoadReason::FileTooLarge);
  EXPECT_EQ(error.file, "trunk.txt");
  EXPECT_EQ(error.table, "trunk");
  std::filesystem::remove(dir.path() + "/eras/small/trunk.txt");
  std::filesystem::create_directory(dir.path() + "/eras/small/trunk.txt");
  EXPECT_EQ(failureOf("small").reason, EraLoadReason::NotRegularFile);
}

TEST_F(EraFolder, AnEraWrittenOnItsBaseTakesTheBasesTablesAndReplacesItsOwn) {
  writeSmallAsItsName();
  writeBased("later", "テスト", "2023-03-18", "drop osaka_train_zone osaka_train_zone_stations\n");
  const Tariff later = loadEra(dir.path(), "later");
  EXPECT_EQ(later.info().base, "テスト");
  // The end date is not taken over: the base ends on 2023-03-17, but this era has no `to` and
  // stays open.
  EXPECT_EQ(later.info().to, "");
  EXPECT_EQ(later.ordinaryFare(30, false), 160);           // its own trunk table
  EXPECT_EQ(later.ordinaryFare(100, true), 210);           // the base's local table
  EXPECT_FALSE(later.has(TariffTableId::OsakaTrainZone));  // dropped
  EXPECT_TRUE(later.rules().shortMixedOnLocal);            // the base's rule
  EXPECT_EQ(later.specialSections().size(), 1u);
}

TEST_F(EraFolder, RefusesBasesThatLoopOrContradictTheDates) {
  writeSmallAsItsName();
  // Loading a reads b as its base, and b asks for a again, so the error names b, at its `base`
  // line. b also begins before its base a, but the loop is what gets reported.
  writeBased("a", "b", "2024-01-01");
  writeBased("b", "a", "2023-01-01");
  EraLoadError loop = failureOf("a");
  EXPECT_EQ(loop.reason, EraLoadReason::BaseLoop);
  EXPECT_EQ(loop.era, "b");
  EXPECT_EQ(loop.detail, "a");
  EXPECT_EQ(loop.row, 3);
  // This era begins on the same day as its base, which is already refused: a base has to begin
  // earlier. The row is that of the `from` line.
  writeBased("early", "テスト", "2019-10-01");
  EraLoadError dates = failureOf("early");
  EXPECT_EQ(dates.reason, EraLoadReason::BaseDates);
  EXPECT_EQ(dates.era, "early");
  EXPECT_EQ(dates.detail, "テスト");
  EXPECT_EQ(dates.row, 2);
  writeBased("dropper", "テスト", "2024-01-01", "drop jr_east_trunk\n");
  EXPECT_EQ(failureOf("dropper").reason, EraLoadReason::NotInherited);
  // A base whose era.txt names another era is refused as the folder of no era.
  writeBased("on-small", "small", "2024-01-01");
  EXPECT_EQ(failureOf("on-small").reason, EraLoadReason::NameNotFolder);
  // A base's own file that fails is named in the base's folder.
  dir.write("eras/テスト/local.txt", "bands 1-3\n1 3 0 published\n");
  // The era fine has no fault of its own, so the error can only come from loading its base. This
  // step stays last, since from here on no era based on テスト loads.
  writeBased("fine", "テスト", "2024-01-01");
  EraLoadError base = failureOf("fine");
  EXPECT_EQ(base.era, "テスト");
  EXPECT_EQ(base.file, "local.txt");
  EXPECT_EQ(base.reason, EraLoadReason::ZeroFare);
}

TEST_F(EraFolder, TheCalendarChoosesTheEraOfADayAndRefusesOverlaps) {
  dir.write("eras/small/era.txt", "\xEF\xBB\xBF" + smallEra()["era.txt"]);  // a BOM is read past
  writeBased("later", "small", "2023-03-18");
  // The calendar calls eras by their folders: small appears under that name although its era.txt
  // says テスト, which loadEra would refuse.
  std::vector<EraDates> calendar = eraCalendar(dir.path());
  ASSERT_EQ(calendar.size(), 2u);
  // Both ends of an era belong to it, so 2023-03-17 is still small. A day before the first era has
  // none, compared here as an empty string, and later, with no end date, covers 2099 as well.
  const struct {
    const char* day;
    const char* era;
  } days[] = {{"2019-09-30", ""},
              {"2019-10-01", "small"},
              {"2023-03-17", "small"},
              {"2023-03-18", "later"},
              {"2099-12-31", "later"}};
  for (const auto& d : days) EXPECT_EQ(eraOn(calendar, d.day).value_or(""), d.era) << d.day;
  // This era begins on small's last day, and that one shared day is enough. By start date it comes
  // right after small, so the error names that pair, although it overlaps later too.
  writeBased("overlapping", "small", "2023-03-17");
  try {
    eraCalendar(dir.path());
    ADD_FAILURE() << "no overlap found";
  } catch (const EraLoadFailure& failure) {
    EXPECT_EQ(failure.error().reason, EraLoadReason::Overlap);
    EXPECT_EQ(failure.error().era, "overlapping");
    EXPECT_EQ(failure.error().detail, "small");
  }
}

TEST(EraDates, KnowTheCalendar) {
  for (const char* day : {"2024-02-29", "2000-02-29", "2019-10-01", "2026-12-31"})
    EXPECT_TRUE(isCalendarDate(day)) << day;
  // The year 1900 divides by 100 but not by 400, so it has no 29 February, unlike 2000 above. The
  // form is strict too: 2023-1-01 and 2023-01-001 fail because month and day take exactly two
  // digits.
  for (const char* day :
       {"2023-02-29", "1900-02-29", "2023-04-31", "2023-00-10", "2023-1-01", "2023/01/01", "", "2023-01-001"}) {
    EXPECT_FALSE(isCalendarDate(day)) << day;
  }
}

// The shipped eras follow one another without a gap: the last day of each
// is its own, the next day the next era's.
TEST(ShippedEras, EachEraEndsTheDayBeforeTheNextBegins) {
  // eraCalendar throws when two eras overlap, so this call already rules that out; the pairs of
  // neighbouring days below look for gaps and misplaced borders.
  const std::vector<EraDates> calendar = eraCalendar(bundledData());
  const struct {
    const char* day;
    const char* era;
  } days[] = {
      {"2019-09-30", ""},        {"2019-10-01", "2019-10"}, {"2023-03-17", "2019-10"}, {"2023-03-18", "2023-03"},
      {"2023-03-31", "2023-03"}, {"2023-04-01", "2023-04"}, {"2024-03-31", "2023-04"}, {"2024-04-01", "2024-04"},
      {"2025-03-31", "2024-04"}, {"2025-04-01", "2025-04"}, {"2026-03-13", "2025-04"}, {"2026-03-14", "2026-03"},
      {"2027-01-03", "2026-03"},
  };
  for (const auto& d : days) EXPECT_EQ(eraOn(calendar, d.day).value_or(""), d.era) << d.day;
  for (const EraDates& era : calendar) {
    const Tariff tariff = loadEra(bundledData(), era.name);  // every era loads with its bases
    EXPECT_EQ(tariff.info().from, era.from);
  }
}

// The era shipped in data/eras/2019-10: its tables end where the facts stop
// being published or derived.
TEST(ShippedEra, LoadsWithTheTablesOfItsParts) {
  Tariff tariff = loadEra(bundledData(), "2019-10");
  EXPECT_EQ(tariff.info().from, "2019-10-01");
  EXPECT_TRUE(tariff.rules().shortMixedOnLocal);
  const struct {
    TariffTableId id;
    std::int16_t limitKm10;
  } limits[] = {
      {TariffTableId::Trunk, 24000},         {TariffTableId::Local, 13100},  // from 547 km inferred
      {TariffTableId::TokyoTrainZone, 3200}, {TariffTableId::TokyoLoop, 400},
      {TariffTableId::OsakaTrainZone, 2000}, {TariffTableId::OsakaLoop, 300},
      {TariffTableId::JrKyushuTrunk, 4600},  {TariffTableId::JrKyushuAddition, 4600},
  };
  for (const auto& l : limits) EXPECT_EQ(tariff.table(l.id).limitKm10(), l.limitKm10) << static_cast<int>(l.id);
  EXPECT_FALSE(tariff.has(TariffTableId::JrKyushuLocal));
  EXPECT_EQ(tariff.trainZoneArea(sj("大阪"), RuleTables()), FareArea::Osaka);
  EXPECT_EQ(tariff.trainZoneArea(sj("西明石"), RuleTables()), FareArea::Osaka);
  EXPECT_EQ(tariff.trainZoneArea(sj("高尾"), RuleTables()), FareArea::Tokyo);
  EXPECT_EQ(tariff.trainZoneArea(sj("野洲"), RuleTables()), std::nullopt);  // inside the area only from 2025-04
  ASSERT_EQ(tariff.companyParts().size(), 1u);
  EXPECT_EQ(tariff.companyParts()[0].company, Company::JrKyushu);
  EXPECT_EQ(tariff.companyParts()[0].line, sj("鹿児島"));
}

// Every train-zone station of the rule file 電特.MZR is in exactly one of
// the era's two areas.
TEST(ShippedEra, SplitsTheRuleFilesTrainZoneIntoItsTwoAreas) {
  FileInput input(bundledData());
  RuleTables files;
  loadRuleFiles(input, files);
  Tariff tariff = loadEra(bundledData(), "2019-10");
  std::size_t listed = 0;
  for (FareArea area : {FareArea::Tokyo, FareArea::Osaka}) listed += tariff.trainZoneStations(area).size();
  // The two areas together may list more than the rule file, so equality would be wrong; the loop
  // then finds any name of the file that neither area has, which a count alone cannot show.
  EXPECT_GE(listed, files.trainZoneStations().size());  // and the stations the facts add
  for (const TrainZoneStation& row : files.trainZoneStations()) {
    EXPECT_TRUE(tariff.trainZoneArea(row.station, files)) << test::utf8(row.station);
  }
}

}  // namespace
}  // namespace mizor
