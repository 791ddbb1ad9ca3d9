// Data files at and beyond their limits, run through the whole program: the
// station and rule tables one row over capacity, items of a megabyte, and
// files over the size limit.
#include <gtest/gtest.h>
#include <unistd.h>

#include "support/test_support.hpp"

namespace mizor {
namespace {

using test::runDialogue;
using test::sj;
using test::TempDir;

const std::string Title = "最低分割運賃計算プログラム MIZOR v1.0";
const std::string NoData = "***データなし";
const std::string QuitQuestion = "***終了しますか (Y/N)?";

bool holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// A trunk line of `count` stations S1, S2, ... at 1 km, 2 km, ...
std::string numberedLine(int count) {
  std::string file = sj("幹線") + "\r\n";
  for (int i = 1; i <= count; ++i) file += std::to_string(i) + ".0,S" + std::to_string(i) + "\r\n";
  return file;
}

TEST(LineFileLimit, ThreeHundredStationsLoadAndOneMoreIsNoData) {
  for (int count : {300, 301}) {
    TempDir data;
    data.writeEmptyRuleFiles();
    data.write("L.DAT", numberedLine(count));
    test::DialogueRun run = runDialogue(data.path(), "L\n\nS1\nS300\nkey\n");
    bool loads = count == 300;
    EXPECT_EQ(holds(run.log, " 299 km "), loads) << count << run.log;
    EXPECT_EQ(holds(run.log, "＜S1-S"), loads) << count;
    EXPECT_EQ(holds(run.log, "線名2 ?\n" + NoData + "\n"), !loads) << count;
    EXPECT_TRUE(holds(run.log, QuitQuestion)) << count;
  }
}

TEST(RuleFileLimits, EachTableHoldsItsCapacityAndOneRowMoreEndsTheStartUp) {
  struct Case {
    const char* file;
    int capacity;
    const char* row;  // one record; %d becomes its number
  };
  // The special sections between a few names, which never run out.
  for (const Case& c :
       {Case{"特定.MZR", 32767, "A%d,B%d,100"}, Case{"市内.MZR", 32767, "A%d,B%d"}, Case{"電特.MZR", 32767, "A%d"}}) {
    for (int rows : {c.capacity, c.capacity + 1}) {
      TempDir data;
      data.writeEmptyRuleFiles();
      std::string file;
      for (int i = 1; i <= rows; ++i) {
        char record[64];
        bool section = std::string(c.file) == "特定.MZR";
        std::snprintf(record, sizeof record, c.row, section ? i % 100 : i, section ? i / 100 : i);
        file += std::string(record) + "\r\n";
      }
      data.write(c.file, file);
      test::DialogueRun run = runDialogue(data.path(), "\n\n\n");
      bool full = rows > c.capacity;
      std::string report =
          "\n" + std::string(c.file) + "の記録が" + std::to_string(c.capacity) + "件を超えています(ERR=9)\nline=";
      EXPECT_EQ(holds(run.log, report), full) << c.file << " " << rows << run.log;
      EXPECT_EQ(holds(run.log, Title), !full) << c.file << " " << rows;
    }
  }
}

TEST(MegabyteItems, LoadAndRunToTheEndOrGiveNoData) {
  const std::string mega(1 << 20, 'M');
  const std::string kind = sj("幹線");
  struct Case {
    const char* what;
    std::string lineFile;
    std::string trainZoneFile;
    std::string sectionFile;  // a dear through fare makes every split a new cheapest, printed in the trace
    const char* expected;     // in the log
  };
  const std::string dear = "A,C,30000\r\n";
  const Case cases[] = {
      {"station name", kind + "\r\n0,A\r\n1," + mega + "\r\n2,C\r\n", "", "", " 2 km  幹線\n"},
      {"station name in the trace", kind + "\r\n0,A\r\n1," + mega + "\r\n2,C\r\n", "", dear, "MMMM… 280"},
      {"kind, printed as the label", mega + "\r\n0,A\r\n2,C\r\n", "", "", " 2 km  MMMM"},
      {"quoted name over many lines",
       kind + "\r\n0,A\r\n1,\"" + std::string(1 << 19, 'Q') + "\r\n" + std::string(1 << 19, 'Q') + "\"\r\n2,C\r\n", "",
       "", " 2 km  幹線\n"},
      {"distance of a megabyte of zeros", kind + "\r\n0,A\r\n0." + std::string(1 << 20, '0') + "1,B\r\n2,C\r\n", "", "",
       " 2 km  幹線\n"},
      {"distance of a megabyte of digits", kind + "\r\n0,A\r\n1" + std::string(1 << 20, '0') + ",B\r\n2,C\r\n", "", "",
       NoData.c_str()},
      {"train-zone name", kind + "\r\n0,A\r\n2,C\r\n", mega + "\r\nA\r\n", "", " 2 km  幹線\n"},
  };
  for (const Case& c : cases) {
    TempDir data;
    data.writeEmptyRuleFiles();
    data.write("電特.MZR", c.trainZoneFile);
    data.write("特定.MZR", c.sectionFile);
    data.write("L.DAT", c.lineFile);
    test::DialogueRun run = runDialogue(data.path(), "L\n\nA\nC\nkey\n");
    EXPECT_TRUE(holds(run.log, c.expected)) << c.what << "\n" << run.log.substr(0, 2000);
    EXPECT_TRUE(holds(run.log, QuitQuestion)) << c.what;
  }
}

// A sparse file of a terabyte: as a line file it is no data at once (the
// data error trap), as a rule file it ends the start-up with the error report.
TEST(FileSizeLimit, ATerabyteFileIsRefusedAtOnce) {
  const std::string outOfMemory = "メモリが足りません(ERR=7)\nline=";
  for (const char* file : {"甲.DAT", "市内.MZR"}) {
    TempDir data;
    data.writeEmptyRuleFiles();
    data.write(file, "");
    ASSERT_EQ(::truncate((data.path() + "/" + file).c_str(), 1LL << 40), 0);
    test::DialogueRun run = runDialogue(data.path(), "甲\n\n\n\n\n");
    bool lineFile = std::string(file) == "甲.DAT";
    EXPECT_EQ(holds(run.log, "線名2 ?\n" + NoData + "\n"), lineFile) << file << run.log;
    EXPECT_EQ(holds(run.log, QuitQuestion), lineFile) << file;
    EXPECT_EQ(holds(run.log, outOfMemory), !lineFile) << file << run.log;
  }
}

}  // namespace
}  // namespace mizor
