// The sample data shipped in data/: every file loads through the program's own
// loaders within their limits, the rule files name only stations that the
// bundled lines hold, and two lines share a station name exactly where the real
// lines meet, so the junction search offers the real junctions and no other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fare/fare_km.hpp"
#include "fare/rule_tables.hpp"
#include "files/file_input.hpp"
#include "route/line_data.hpp"
#include "support/test_support.hpp"
#include "text/run_time_error.hpp"

namespace mizor {
namespace {

namespace fs = std::filesystem;

// The most Shift-JIS bytes a line name may have before ".DAT".
constexpr std::size_t MaxLineNameBytes = 8;
// The junction offer "経由:" name " (Y/N)? " must fit the 40 columns it blanks
// before it prints; one byte of Shift-JIS is one column.
constexpr std::size_t MaxStationNameBytes = 40 - 5 - 8;

fs::path dataDir() {
  const char* tests = std::getenv("MIZOR_TEST_DATA");
  return fs::path(tests != nullptr ? tests : ".") / ".." / "data";
}

std::string readBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<fs::path> dataFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(dataDir())) {
    auto extension = entry.path().extension();
    if (extension == ".DAT" || extension == ".MZR") files.push_back(entry.path());
  }
  return files;
}

// The line names a user types (UTF-8), one for each bundled line file.
std::vector<std::string> lineNames() {
  std::vector<std::string> names;
  for (const auto& path : dataFiles()) {
    if (path.extension() == ".DAT") names.push_back(path.stem().string());
  }
  return names;
}

// Loads the line by its typed name, as the line-name prompt does; nothing
// when the loader refuses the file (a failure of the test).
std::optional<LineData> loadLine(const std::string& utf8Name) {
  FileInput files(dataDir().string());
  LineData line;
  try {
    loadLineFile(files, test::sj(utf8Name), line);
  } catch (const RunTimeError& error) {
    ADD_FAILURE() << utf8Name << ": RunTimeError " << error.number();
    return std::nullopt;
  }
  return line;
}

std::map<std::string, LineData> loadAllLines() {
  std::map<std::string, LineData> lines;
  for (const auto& name : lineNames()) {
    if (auto line = loadLine(name)) lines.emplace(name, std::move(*line));
  }
  return lines;
}

RuleTables loadRules() {
  FileInput files(dataDir().string());
  RuleTables tables;
  try {
    loadRuleFiles(files, tables);
  } catch (const RunTimeError& error) {
    ADD_FAILURE() << "rule files: RunTimeError " << error.number();
  }
  return tables;
}

// Every station name of every bundled line, Shift-JIS.
std::set<std::string> allStationNames(const std::map<std::string, LineData>& lines) {
  std::set<std::string> names;
  for (const auto& [lineName, line] : lines) {
    for (const auto& row : line.stations()) names.insert(row.name);
  }
  return names;
}

// The text lines of a file that ends every line with CR LF, or a failure.
std::vector<std::string> crLfLines(const std::string& bytes, const std::string& fileName) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bool crLf = bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n';
    if (!crLf && (bytes[i] == '\r' || bytes[i] == '\n')) {
      ADD_FAILURE() << fileName << ": a line end that is not CR LF at byte " << i;
      return lines;
    }
    if (crLf) {
      lines.push_back(bytes.substr(start, i - start));
      start = ++i + 1;
    }
  }
  if (start != bytes.size()) ADD_FAILURE() << fileName << ": the last line has no line end";
  return lines;
}

bool showsAsItself(const std::string& sjisText) { return test::sj(test::utf8(sjisText)) == sjisText; }

TEST(BundledData, EveryFileIsShiftJisTextWithCrLfLineEndsAndNoEmptyLine) {
  auto files = dataFiles();
  ASSERT_FALSE(files.empty()) << dataDir();
  for (const auto& path : files) {
    std::string fileName = path.filename().string();
    auto lines = crLfLines(readBytes(path), fileName);
    EXPECT_FALSE(lines.empty()) << fileName;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_FALSE(lines[i].empty()) << fileName << ": empty line " << i + 1;
      EXPECT_TRUE(showsAsItself(lines[i])) << fileName << ": line " << i + 1 << " is not Shift-JIS text";
    }
  }
}

TEST(BundledData, EveryLineFileLoadsWithinTheLimits) {
  auto names = lineNames();
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    SCOPED_TRACE(name);
    EXPECT_LE(test::sj(name).size(), MaxLineNameBytes);
    auto loaded = loadLine(name);
    if (!loaded) continue;
    const LineData& line = *loaded;
    EXPECT_TRUE(line.kind == trunkKind() || line.kind == localKind()) << test::utf8(line.kind);
    ASSERT_GE(line.stationCount(), 2);
    EXPECT_LE(line.stationCount(), MaxStations);
    EXPECT_EQ(line.station(1).km10, 0) << "distances count from the line's own origin";
    for (int i = 1; i <= line.stationCount(); ++i) {
      const StationRow& row = line.station(i);
      EXPECT_FALSE(row.name.empty()) << "station " << i;
      EXPECT_LE(row.name.size(), MaxStationNameBytes) << test::utf8(row.name);
      EXPECT_TRUE(showsAsItself(row.name)) << "station " << i;
      if (i > 1) {
        EXPECT_GT(row.km10, line.station(i - 1).km10) << test::utf8(row.name);
      }
      if (line.kind == localKind()) {
        EXPECT_NO_THROW(toFareKm10(row.km10));
      }
    }
  }
}

// A later station of a name already on the line would never be found; only a
// loop may end at its own first station.
TEST(BundledData, NoLineHoldsANameTwiceExceptALoopClosingAtItsOrigin) {
  for (const auto& [name, line] : loadAllLines()) {
    std::set<std::string> seen;
    for (int i = 1; i <= line.stationCount(); ++i) {
      const std::string& station = line.station(i).name;
      bool closesLoop = i == line.stationCount() && station == line.station(1).name;
      EXPECT_TRUE(seen.insert(station).second || closesLoop) << name << ": " << test::utf8(station);
    }
  }
}

TEST(BundledData, RuleFilesLoadWithinTheirTables) {
  RuleTables tables = loadRules();
  EXPECT_FALSE(tables.specialSections().empty());
  EXPECT_LE(tables.specialSections().size(), static_cast<std::size_t>(MaxSpecialSections));
  EXPECT_FALSE(tables.cityZones().empty());
  EXPECT_LE(tables.cityZones().size(), static_cast<std::size_t>(MaxCityZones));
  EXPECT_FALSE(tables.trainZoneStations().empty());
  EXPECT_LE(tables.trainZoneStations().size(), static_cast<std::size_t>(MaxTrainZoneStations));
  for (const auto& row : tables.specialSections()) EXPECT_GT(row.fare, 0) << test::utf8(row.stationA);
}

// A rule naming a station that no line holds would silently never apply.
TEST(BundledData, RuleFilesNameOnlyStationsOfTheBundledLines) {
  auto stations = allStationNames(loadAllLines());
  auto known = [&](const std::string& name) { return stations.contains(name); };
  RuleTables tables = loadRules();
  for (const auto& row : tables.specialSections()) {
    EXPECT_TRUE(known(row.stationA)) << test::utf8(row.stationA);
    EXPECT_TRUE(known(row.stationB)) << test::utf8(row.stationB);
    EXPECT_NE(row.stationA, row.stationB);
  }
  std::set<std::string> zoned;
  for (const auto& row : tables.cityZones()) {
    EXPECT_TRUE(known(row.station)) << test::utf8(row.station);
    EXPECT_TRUE(zoned.insert(row.station).second) << "listed twice: " << test::utf8(row.station);
    bool loopZone = row.zone == test::sj("山手線") || row.zone == test::sj("環状線");
    EXPECT_TRUE(loopZone || known(row.zone)) << "zone centre " << test::utf8(row.zone);
  }
  for (const auto& row : tables.trainZoneStations()) EXPECT_TRUE(known(row.station)) << test::utf8(row.station);
}

struct Meeting {
  std::string lineA;
  std::string lineB;
  std::set<std::string> stations;  // UTF-8
};

// Where the bundled lines really meet (the facts' lists of names shared by
// several lines). Any pair not listed meets nowhere, so that no name stands
// for two places: the stations of one name in different places carry their
// line marks ((中)大久保 and (陽)大久保, (武蔵)三郷 and (関)三郷, (東)柏原,
// (関)柏原 and (福)柏原, (北)野崎 and 片町's 野崎).
const std::vector<Meeting>& meetings() {
  static const std::vector<Meeting> table = {
      {"東海道", "山手", {"品川"}},
      {"東海道", "東北", {"東京"}},
      {"東海道", "中央", {"東京"}},
      {"東海道", "横浜", {"東神奈川"}},
      {"東海道", "御殿場", {"国府津", "沼津"}},
      {"東海道", "相模", {"茅ケ崎"}},
      {"東海道", "南武", {"川崎"}},
      {"東海道", "伊東", {"熱海"}},
      {"東海道", "大阪環状", {"大阪"}},
      {"東海道", "山陽", {"神戸"}},
      {"東海道", "総武", {"東京"}},
      {"東海道", "京葉", {"東京"}},
      {"東海道", "横須賀", {"大船"}},
      {"東海道", "根岸", {"横浜", "大船"}},
      {"東海道", "品鶴", {"品川", "鶴見"}},
      {"東海道", "羽沢", {"鶴見"}},
      {"東海道", "鶴見", {"鶴見"}},
      {"東海道", "JR東西", {"尼崎"}},
      {"東海道", "福知山", {"尼崎"}},
      {"東海道", "奈良", {"京都"}},
      {"東海道", "大阪東", {"新大阪"}},
      {"東海道", "湖西", {"山科"}},
      {"東海道", "山陰", {"京都"}},
      {"山手", "東北", {"田端"}},
      {"山手", "中央", {"代々木", "新宿"}},
      {"山手", "赤羽", {"池袋"}},
      {"山手", "品鶴", {"品川"}},
      {"東北", "中央", {"東京", "神田"}},
      {"東北", "総武", {"東京"}},
      {"東北", "総武支線", {"秋葉原"}},
      {"東北", "京葉", {"東京"}},
      {"東北", "武蔵野", {"南浦和"}},
      {"東北", "常磐", {"日暮里"}},
      {"東北", "埼京", {"赤羽", "大宮"}},
      {"東北", "尾久", {"日暮里", "赤羽"}},
      {"東北", "赤羽", {"赤羽"}},
      {"東北", "高崎", {"大宮"}},
      {"東北", "川越", {"大宮"}},
      {"東北", "水戸", {"小山"}},
      {"東北", "日光", {"宇都宮"}},
      {"東北", "烏山", {"宝積寺"}},
      {"東北", "両毛", {"小山"}},
      {"中央", "横浜", {"八王子"}},
      {"中央", "八高", {"八王子"}},
      {"中央", "南武", {"立川"}},
      {"中央", "総武", {"東京"}},
      {"中央", "総武支線", {"御茶ノ水"}},
      {"中央", "京葉", {"東京"}},
      {"中央", "武蔵野", {"西国分寺"}},
      {"中央", "青梅", {"立川"}},
      {"横浜", "相模", {"橋本"}},
      {"横浜", "八高", {"八王子"}},
      {"八高", "高崎", {"倉賀野"}},
      {"八高", "川越", {"高麗川"}},
      {"八高", "青梅", {"拝島"}},
      {"八高", "五日市", {"拝島"}},
      {"南武", "武蔵野", {"府中本町"}},
      {"南武", "品鶴", {"武蔵小杉"}},
      {"南武", "青梅", {"立川"}},
      {"南武", "南武支線", {"尻手"}},
      {"大阪環状", "阪和", {"天王寺"}},
      {"大阪環状", "関西", {"今宮", "新今宮", "天王寺"}},
      {"大阪環状", "片町", {"京橋"}},
      {"大阪環状", "JR東西", {"京橋"}},
      {"大阪環状", "桜島", {"西九条"}},
      {"総武", "総武支線", {"錦糸町"}},
      {"総武", "京葉", {"東京"}},
      {"総武", "京葉高谷", {"西船橋"}},
      {"総武", "京葉二俣", {"西船橋"}},
      {"総武", "武蔵野", {"西船橋"}},
      {"総武", "外房", {"千葉"}},
      {"総武", "成田", {"佐倉", "松岸"}},
      {"総武", "東金", {"成東"}},
      {"京葉", "京葉高谷", {"市川塩浜"}},
      {"京葉", "京葉二俣", {"南船橋"}},
      {"京葉", "外房", {"蘇我"}},
      {"京葉", "内房", {"蘇我"}},
      {"京葉高谷", "京葉二俣", {"西船橋"}},
      {"京葉高谷", "武蔵野", {"西船橋"}},
      {"京葉二俣", "武蔵野", {"西船橋"}},
      {"武蔵野", "常磐", {"新松戸"}},
      {"武蔵野", "埼京", {"武蔵浦和"}},
      {"常磐", "尾久", {"日暮里"}},
      {"常磐", "成田我孫", {"我孫子"}},
      {"常磐", "水戸", {"友部"}},
      {"常磐", "水郡", {"水戸"}},
      {"埼京", "尾久", {"赤羽"}},
      {"埼京", "赤羽", {"赤羽"}},
      {"埼京", "高崎", {"大宮"}},
      {"埼京", "川越", {"大宮"}},
      {"尾久", "赤羽", {"赤羽"}},
      {"高崎", "川越", {"大宮"}},
      {"高崎", "上越", {"高崎"}},
      {"高崎", "信越", {"高崎"}},
      {"横須賀", "根岸", {"大船"}},
      {"品鶴", "羽沢", {"鶴見"}},
      {"品鶴", "鶴見", {"鶴見"}},
      {"羽沢", "鶴見", {"鶴見"}},
      {"青梅", "五日市", {"拝島"}},
      {"南武支線", "鶴見", {"浜川崎"}},
      {"鶴見", "海芝浦", {"浅野"}},
      {"鶴見", "大川", {"武蔵白石"}},
      {"外房", "内房", {"蘇我", "安房鴨川"}},
      {"外房", "東金", {"大網"}},
      {"内房", "久留里", {"木更津"}},
      {"成田", "成田我孫", {"成田"}},
      {"成田", "成田空港", {"成田"}},
      {"成田", "鹿島", {"香取"}},
      {"成田我孫", "成田空港", {"成田"}},
      {"水戸", "両毛", {"小山"}},
      {"水郡", "水郡支線", {"上菅谷"}},
      {"両毛", "上越", {"新前橋"}},
      {"上越", "吾妻", {"渋川"}},
      {"上越", "信越", {"高崎"}},
      {"阪和", "羽衣", {"鳳"}},
      {"阪和", "関西", {"天王寺"}},
      {"阪和", "関空", {"日根野"}},
      {"関西", "片町", {"木津"}},
      {"関西", "奈良", {"木津"}},
      {"関西", "大阪東", {"久宝寺"}},
      {"片町", "JR東西", {"京橋"}},
      {"片町", "奈良", {"木津"}},
      {"片町", "大阪東", {"放出", "鴫野"}},
      {"JR東西", "福知山", {"尼崎"}},
      {"奈良", "山陰", {"京都"}},
  };
  return table;
}

std::set<std::string> expectedShared(const std::string& a, const std::string& b) {
  for (const auto& m : meetings()) {
    if ((m.lineA == a && m.lineB == b) || (m.lineA == b && m.lineB == a)) return m.stations;
  }
  return {};
}

std::set<std::string> sharedNames(const LineData& a, const LineData& b) {
  std::set<std::string> shared;
  for (const auto& row : a.stations()) {
    if (b.find(row.name) != 0) shared.insert(test::utf8(row.name));
  }
  return shared;
}

TEST(BundledData, TwoLinesShareAStationNameExactlyWhereTheyMeet) {
  auto lines = loadAllLines();
  for (const auto& m : meetings()) {
    EXPECT_TRUE(lines.contains(m.lineA)) << m.lineA;
    EXPECT_TRUE(lines.contains(m.lineB)) << m.lineB;
  }
  for (auto a = lines.begin(); a != lines.end(); ++a) {
    for (auto b = std::next(a); b != lines.end(); ++b) {
      SCOPED_TRACE(a->first + " + " + b->first);
      EXPECT_EQ(sharedNames(a->second, b->second), expectedShared(a->first, b->first));
    }
  }
}

TEST(BundledData, TheProgramStartsInTheDataFolderAndOffersTheJunctionOfTypedLines) {
  auto run = test::runDialogue(dataDir().string(), "東海道\n御殿場\n");
  EXPECT_NE(run.log.find("経由:国府津 (Y/N)"), std::string::npos) << run.log;
}

}  // namespace
}  // namespace mizor
