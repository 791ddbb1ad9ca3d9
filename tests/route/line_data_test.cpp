/*
 * Checks loadLineFile from bytes on disk to the filled LineData. Each test writes small .DAT files
 * into its own temporary directory, reads them through a FileInput on that directory, and then
 * looks at the kind, the numbered stations and their distances in tenths of a kilometre, or at the
 * error number of a refused load. The later tests also cover look-up by name and the limit on
 * stations.
 */
#include "route/line_data.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "support/test_support.hpp"
#include "text/run_time_error.hpp"

namespace mizor {
namespace {

using test::sj;
using test::TempDir;

using test::errorNumberOf;

// A line file: the kind on its own line, then "distance,name" lines, CR LF.
std::string lineFile(const std::string& kindUtf8, const std::vector<std::string>& recordsUtf8) {
  // Records go in exactly as given, so stray blanks and quotes reach the loader, and an empty
  // record becomes a bare CR LF.
  std::string text = kindUtf8 + "\r\n";
  for (const std::string& record : recordsUtf8) text += record + "\r\n";
  return sj(text);
}

// A trunk line of `count` stations named S1, S2, ... one kilometre apart.
std::string numberedLine(int count) {
  // Station i stands at i km, so its stored distance must be 10 * i.
  std::string text = sj("幹線") + "\r\n";
  for (int i = 1; i <= count; ++i) text += std::to_string(i) + ",S" + std::to_string(i) + "\r\n";
  return text;
}

TEST(LoadLineFile, ReadsTheKindAndTheStationsInFileOrder) {
  TempDir data;
  // Distances become tenths rounded to a whole number: 1.25 gives 12.5 and so 12, 1.75 gives 17.5
  // and so 18. 3276.7 and -3276.8 land on the two ends of the 16-bit range. The quotes keep the
  // comma inside the last name.
  data.write("東線.DAT", lineFile("幹線   ", {"0,東京", "12.3, 品川 ", "1.25,川崎", "1.75,横浜", "3276.7,終点",
                                              "-3276.8,起点", "5,\"大船,藤沢\""}));
  FileInput files(data.path());
  LineData line;
  loadLineFile(files, sj("東線"), line);

  // The FileInput outlives the call, so the loader itself must have closed the file.
  EXPECT_FALSE(files.isOpen());
  EXPECT_EQ(line.lineName, sj("東線"));
  EXPECT_EQ(line.kind, trunkKind());  // blanks after the kind are dropped
  const std::vector<StationRow> expected = {
      {sj("東京"), 0},  {sj("品川"), 123},   {sj("川崎"), 12},  // 1.25 and 1.75: ties to even
      {sj("横浜"), 18}, {sj("終点"), 32767}, {sj("起点"), -32768}, {sj("大船,藤沢"), 50},
  };
  // Stops here on a wrong count, since the loop would otherwise index past the end of expected.
  ASSERT_EQ(line.stationCount(), static_cast<int>(expected.size()));
  for (int i = 1; i <= line.stationCount(); ++i) {
    SCOPED_TRACE("station " + std::to_string(i));
    EXPECT_EQ(line.station(i).name, expected[i - 1].name);
    EXPECT_EQ(line.station(i).km10, expected[i - 1].km10);
  }
}

TEST(LoadLineFile, AFileOfTheKindAloneHasNoStations) {
  TempDir data;
  data.write("KIND.DAT", sj("地交線\r\n"));
  data.write("BARE.DAT", sj("地交線"));  // no line end after the kind
  for (const char* name : {"KIND", "BARE"}) {
    SCOPED_TRACE(name);
    FileInput files(data.path());
    LineData line;
    loadLineFile(files, name, line);
    EXPECT_EQ(line.kind, localKind());
    EXPECT_EQ(line.stationCount(), 0);
    EXPECT_FALSE(files.isOpen());
  }
}

TEST(LoadLineFile, ReplacesEverythingTheLineHeld) {
  TempDir data;
  // Five stations, then one: any row left from the first load would show in the count.
  data.write("A.DAT", lineFile("幹線", {"0,東京", "1,新橋", "2,品川", "3,大井町", "4,大森"}));
  data.write("B.DAT", lineFile("地交線", {"7,青梅"}));
  FileInput files(data.path());
  LineData line;
  loadLineFile(files, "A", line);
  loadLineFile(files, "B", line);
  EXPECT_EQ(line.lineName, "B");
  EXPECT_EQ(line.kind, localKind());
  ASSERT_EQ(line.stationCount(), 1);
  EXPECT_EQ(line.station(1).name, sj("青梅"));
  EXPECT_EQ(line.station(1).km10, 70);
}

TEST(LoadLineFile, RefusesFilesThatAreEmptyCutShortOrOutOfRange) {
  struct Case {
    const char* what;
    std::string bytes;
    int error;
  };
  // 62 is expected where the input ends before a record has both its fields, 6 where the tenths
  // leave 16 bits. 3276.75 gives 32767.5, which rounds to the even 32768, one too many.
  const Case cases[] = {
      {"empty file", "", 62},
      {"record cut in half", lineFile("幹線", {"0,東京", "12.3"}), 62},
      {"cut without a line end", sj("幹線\r\n0,東京\r\n12.3"), 62},
      {"empty line after the last record", lineFile("幹線", {"0,東京", ""}), 62},
      {"distance too large", lineFile("幹線", {"0,東京", "3276.8,品川"}), 6},
      {"distance rounds up past the limit", lineFile("幹線", {"3276.75,品川"}), 6},
      {"distance too small", lineFile("幹線", {"-3276.9,品川"}), 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir data;
    data.write("L.DAT", c.bytes);
    FileInput files(data.path());
    LineData line;
    EXPECT_EQ(errorNumberOf([&] { loadLineFile(files, "L", line); }), c.error);
  }
}

TEST(LoadLineFile, OpensTheNameAsTypedWithDat) {
  struct Case {
    std::string name;
    int error;  // 0: loads
  };
  TempDir data;
  for (const char* file : {"ABCDEFGH.DAT", "東海道線.DAT", "TOKAI.DAT", "sub/IN.DAT"}) {
    data.write(file, lineFile("幹線", {"0,東京"}));
  }
  // A kanji takes two bytes, so four fit in the eight and five do not. ABCDEFGHI has no file
  // either, yet gives 64 and not 53: the name is judged first. A missing directory gives 76, apart
  // from a missing file's 53.
  const Case cases[] = {
      {"ABCDEFGH", 0},     {"ABCDEFGHI", 64},  // eight bytes open; nine break the name rules
      {sj("東海道線"), 0}, {sj("東海道本線"), 64},
      {"tokai", 0},        {"sub/IN", 0},  // letters fold; directories are allowed
      {"NOSUCH", 53},      {"nodir/IN", 76},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(test::utf8(c.name));
    FileInput files(data.path());
    LineData line;
    EXPECT_EQ(errorNumberOf([&] { loadLineFile(files, c.name, line); }), c.error);
    if (c.error == 0) {
      EXPECT_EQ(line.lineName, c.name);  // kept as typed, not folded
      EXPECT_EQ(line.stationCount(), 1);
    }
  }
}

TEST(LoadLineFile, ARepeatedNameIsFoundAtItsLowerNumber) {
  TempDir data;
  data.write("L.DAT", lineFile("幹線", {"0,東京", "5,品川", "9,川崎", "12,品川"}));
  FileInput files(data.path());
  LineData line;
  loadLineFile(files, "L", line);
  EXPECT_EQ(line.stationCount(), 4);
  // Stations 2 and 4 share this name. Numbers start at 1, which leaves 0 free to mean not found.
  EXPECT_EQ(line.find(sj("品川")), 2);
  EXPECT_EQ(line.find(sj("東京")), 1);
  EXPECT_EQ(line.find(sj("横浜")), 0);
  EXPECT_EQ(line.find(sj("品川 ")), 0);  // names compare byte for byte
  EXPECT_EQ(line.find(""), 0);
}

TEST(LoadLineFile, HoldsThreeHundredStationsAndRefusesMore) {
  TempDir data;
  data.write("FULL.DAT", numberedLine(MaxStations));
  data.write("OVER.DAT", numberedLine(MaxStations + 1));
  FileInput files(data.path());
  LineData line;
  loadLineFile(files, "FULL", line);
  // The literal 300 makes a changed MaxStations fail here.
  ASSERT_EQ(line.stationCount(), 300);
  EXPECT_EQ(line.station(300).name, "S300");
  EXPECT_EQ(line.station(300).km10, 3000);

  FileInput overFiles(data.path());
  LineData over;
  EXPECT_EQ(errorNumberOf([&] { loadLineFile(overFiles, "OVER", over); }), 9);
  // A refused load may leave stations behind, but never more than the limit.
  EXPECT_LE(over.stationCount(), MaxStations);
}

}  // namespace
}  // namespace mizor
