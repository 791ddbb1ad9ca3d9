// Generated data for the benchmarks: line files and rule files at their
// largest, written as Shift-JIS into a temporary directory and read back
// through the program's own loaders.
#pragma once

#include <string>
#include <string_view>

namespace mizor::bench {

// Line files (300 stations each, 0.5 km apart, all trunk):
//   甲線: 甲1 .. 甲299, then 接続 (station 300);
//   乙線: 接続 (station 1), then 乙2 .. 乙300;
//   丙線: 丙1 .. 丙300, sharing no name with 甲線.
inline constexpr std::string_view LineA = "甲線";
inline constexpr std::string_view LineB = "乙線";
inline constexpr std::string_view LineC = "丙線";

// The worst two-line journey: 甲1 on 甲線 to 乙300 on 乙線, joined at 接続,
// every station in between a candidate. 甲1 to 接続 is the single-line one.
inline constexpr std::string_view Departure = "甲1";
inline constexpr std::string_view Arrival = "乙300";
inline constexpr std::string_view Junction = "接続";

// How the rule files are filled.
enum class RuleFill {
  Empty,  // three empty files
  Full,   // 250, 350 and 400 rows; the lines' stations are among them
};

// A temporary directory holding the three line files and the rule files,
// removed with everything in it at destruction.
class DataDirectory {
 public:
  explicit DataDirectory(RuleFill fill);
  ~DataDirectory();
  DataDirectory(const DataDirectory&) = delete;
  DataDirectory& operator=(const DataDirectory&) = delete;

  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Writes the three line files and the rule files into the directory `path`;
// with a `nameScale` above 1 every station name is that many times as long
// (the same names throughout, so that the rule rows still name them).
void writeDataFiles(const std::string& path, RuleFill fill, int nameScale = 1);

// The contents of each file, in UTF-8 with CR LF line ends.
std::string lineFileText(std::string_view lineName);
std::string specialSectionsText();  // 特定.MZR, 250 rows
std::string cityZonesText();        // 市内.MZR, 350 rows
std::string trainZoneText();        // 電特.MZR, 400 rows

}  // namespace mizor::bench
