#include "bench/bench_data.hpp"

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "text/sjis.hpp"

namespace mizor::bench {

namespace {

constexpr int Stations = 300;

std::string number(int n) { return std::to_string(n); }

// Station i lies (i - 1) x 0.5 km from the origin.
std::string kmOf(int station) {
  int halves = station - 1;
  return number(halves / 2) + (halves % 2 ? ".5" : "");
}

std::string stationName(std::string_view lineName, int station) {
  if (lineName == LineA && station == Stations) return std::string(Junction);
  if (lineName == LineB && station == 1) return std::string(Junction);
  return std::string(lineName.substr(0, lineName.size() - std::string_view("線").size())) + number(station);
}

// `count` rows made by `row` from the numbers 1 to count.
template <typename Row>
std::string rows(int count, Row row) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += row(i) + "\r\n";
  return text;
}

}  // namespace

std::string lineFileText(std::string_view lineName) {
  return "幹線\r\n" + rows(Stations, [&](int i) { return kmOf(i) + "," + stationName(lineName, i); });
}

// 50 sections between names on no line, then 100 from the even stations of
// 甲線 to 甲1 (written B to A), then 100 from odd stations of 乙線 to 乙300;
// their fixed fares lie below the trunk table's.
std::string specialSectionsText() {
  std::string text = rows(50, [](int i) { return "特" + number(i) + ",定" + number(i) + ",500"; });
  text += rows(100, [](int j) { return "甲" + number(2 * j) + ",甲1," + number(100 + 10 * j); });
  text += rows(100, [](int j) { return "乙" + number(301 - 2 * j) + ",乙300," + number(100 + 10 * j); });
  return text;
}

// 50 names on no line, then the odd stations of 甲線 (centre 甲150, or the
// Tokyo loop zone whose centre lies on neither line), then the even stations
// of 乙線 (centre 乙150, or the Osaka loop zone).
std::string cityZonesText() {
  std::string text = rows(50, [](int i) { return "市" + number(i) + ",東京"; });
  text += rows(150, [](int j) {
    int k = 2 * j - 1;
    return "甲" + number(k) + (k % 4 == 1 ? ",甲150" : ",山手線");
  });
  text += rows(150, [](int j) {
    int k = 2 * j;
    return "乙" + number(k) + (k % 4 == 0 ? ",乙150" : ",環状線");
  });
  return text;
}

// 100 names on no line, then the odd stations of 甲線 and the even ones of 乙線.
std::string trainZoneText() {
  std::string text = rows(100, [](int i) { return "電" + number(i); });
  text += rows(150, [](int j) { return "甲" + number(2 * j - 1); });
  text += rows(150, [](int j) { return "乙" + number(2 * j); });
  return text;
}

// The text with every station name `scale` times as long: 甲, 乙, 丙 and 接続
// (which begin every name of the lines and of the rule rows naming them)
// followed by long marks, the same wherever the name stands.
std::string lengthened(const std::string& utf8Text, int scale) {
  if (scale <= 1) return utf8Text;
  std::string longMarks;
  for (int i = 0; i < 3 * (scale - 1); ++i) longMarks += "ー";  // a name is about 3 characters
  std::string text;
  for (std::size_t i = 0; i < utf8Text.size();) {
    std::string_view rest = std::string_view(utf8Text).substr(i);
    std::size_t taken = 0;
    for (std::string_view start : {"甲", "乙", "丙", "接続"}) {
      if (rest.starts_with(start)) taken = start.size();
    }
    text += rest.substr(0, std::max<std::size_t>(taken, 1));
    if (taken > 0) text += longMarks;
    i += std::max<std::size_t>(taken, 1);
  }
  return text;
}

void writeDataFiles(const std::string& path, RuleFill fill, int nameScale) {
  auto write = [&](std::string_view utf8Name, const std::string& utf8Text) {
    std::ofstream out(std::filesystem::path(path) / std::string(utf8Name), std::ios::binary);
    std::string bytes = sjis::literal(lengthened(utf8Text, nameScale));
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + std::string(utf8Name));
  };
  for (std::string_view line : {LineA, LineB, LineC}) write(std::string(line) + ".DAT", lineFileText(line));
  bool full = fill == RuleFill::Full;
  write("特定.MZR", full ? specialSectionsText() : "");
  write("市内.MZR", full ? cityZonesText() : "");
  write("電特.MZR", full ? trainZoneText() : "");
}

DataDirectory::DataDirectory(RuleFill fill) {
  std::string pattern = (std::filesystem::temp_directory_path() / "mizor-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
  writeDataFiles(path_, fill);
}

DataDirectory::~DataDirectory() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace mizor::bench
