// The whole dialogue, headless and in-process, on a data directory generated
// from the input and on typed lines taken from it.
//
// The data: rule files of a few rows (or raw bytes), and line files whose
// kinds, distances and station names are drawn from names the typed lines
// use, edge values of the 16-bit distances, names at the byte limits and raw
// bytes. The typed lines: visits of two lines or one, with their answers and
// questions between stations the lines hold, and stretches of arbitrary
// lines. The run must end (the input runs out and the empty answers quit), no
// exception may escape, the data directory must stay as it was, and the
// screen log must hold no control byte but the line ends and form feeds it is
// made of.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "dialogue/program.hpp"
#include "dialogue/session.hpp"
#include "fuzz_support.hpp"
#include "headless/headless.hpp"
#include "text/sjis.hpp"

namespace mizor::fuzz {
namespace {

// Station names in UTF-8, the form they are typed in.
const std::vector<std::string>& typedNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n{"東京", "品川", "横浜",   "大阪",     "新宿",  "上野",       "神田",  "ｱｲｳ",
                               "A",    "a",    "東京　", "\"東京\"", "東,京", "東京都区内", "山手線"};
    n.push_back(std::string(80, 'X'));
    n.push_back(std::string(255, 'Y'));
    n.push_back(std::string(256, 'Z'));
    std::string wide;
    for (int i = 0; i < 127; ++i) wide += "駅";
    n.push_back(wide);         // 254 bytes
    n.push_back(wide + "駅");  // 256 bytes: cut when typed
    return n;
  }();
  return names;
}

constexpr std::array<const char*, 4> LineNames{"A", "B", "東海道線", "ABCDEFGHI"};

const std::vector<std::string>& distanceEdges() {
  static const std::vector<std::string> texts{"0",       "0.05",   "0.15",    "-0.1",     "12.3",   "3276.7",
                                              "3276.75", "3276.8", "-3276.8", "-3276.85", "2978.8", "2978.9",
                                              "1200.1",  "1e30",   "1e39",    "abc",      "",       "-1e-50",
                                              "3240",    "3240.1", "2000.1",  "１２．３", "\"5\"",  "9999999"};
  return texts;
}

template <typename List>
std::string pick(FuzzedDataProvider& in, const List& list) {
  return list[in.ConsumeIntegralInRange<std::size_t>(0, list.size() - 1)];
}

std::string kmText(int km10) {
  std::string sign = km10 < 0 ? "-" : "";
  km10 = km10 < 0 ? -km10 : km10;
  return sign + std::to_string(km10 / 10) + "." + std::to_string(km10 % 10);
}

// A line file and the typed forms of the station names it holds.
struct LineFile {
  std::string bytes;
  std::vector<std::string> typed;
};

class DataGenerator {
 public:
  explicit DataGenerator(FuzzedDataProvider& in) : in_(in) {}

  LineFile lineFile() {
    LineFile line;
    if (in_.ConsumeIntegralInRange(0, 15) == 15) {
      line.bytes = in_.ConsumeRandomLengthString(400);
      return line;
    }
    line.bytes = kind() + "\r\n";
    int count = 24 - in_.ConsumeIntegralInRange(0, 24);
    if (in_.ConsumeIntegralInRange(0, 31) == 31) count = in_.ConsumeIntegralInRange(299, 301);
    int km10 = 0;
    for (int i = 0; i < count && in_.remaining_bytes() > 0; ++i) {
      line.bytes += distance(km10) + "," + stationName(line.typed) + "\r\n";
    }
    return line;
  }

  // A rule file of `fields` names a row (a fare after them for the special
  // sections), or raw bytes.
  std::string ruleFile(int fields, bool withFare) {
    if (in_.ConsumeIntegralInRange(0, 15) == 15) return in_.ConsumeRandomLengthString(200);
    static const std::vector<std::string> zones{"山手線", "環状線", "東京", "大阪"};
    std::string file;
    std::vector<std::string> unused;
    int rows = in_.ConsumeIntegralInRange(0, 8);
    for (int r = 0; r < rows; ++r) {
      for (int f = 0; f < fields; ++f) {
        bool zone = fields == 2 && f == 1 && in_.ConsumeBool();
        file += (f > 0 ? "," : "") + (zone ? sjis::literal(pick(in_, zones)) : stationName(unused));
      }
      if (withFare) file += "," + fare();
      file += "\r\n";
    }
    return file;
  }

 private:
  // A name from the typed list (recorded in `typed`), or raw bytes.
  std::string stationName(std::vector<std::string>& typed) {
    if (in_.ConsumeIntegralInRange(0, 7) == 7) return in_.ConsumeRandomLengthString(24);
    typed.push_back(pick(in_, typedNames()));
    return sjis::literal(typed.back());
  }

  // Mostly a short step along the line, sometimes an edge value or any.
  std::string distance(int& km10) {
    switch (in_.ConsumeIntegralInRange(0, 3)) {
      case 2:
        return pick(in_, distanceEdges());
      case 3:
        return kmText(in_.ConsumeIntegral<std::int16_t>());
      default:
        km10 = std::min(32767, km10 + in_.ConsumeIntegralInRange(0, 500));
        return kmText(km10);
    }
  }

  std::string kind() {
    switch (in_.ConsumeIntegralInRange(0, 3)) {
      case 0:
        return sjis::literal("地交線");
      case 1:
        return sjis::literal("幹線") + "  ";
      case 2:
        return in_.ConsumeRandomLengthString(12);
      default:
        return sjis::literal("幹線");
    }
  }

  std::string fare() {
    static const std::vector<std::string> edges{"0", "-1", "32767", "32768", "-32768", "12.5", "x", ""};
    if (in_.ConsumeBool()) return pick(in_, edges);
    return std::to_string(in_.ConsumeIntegral<std::int16_t>());
  }

  FuzzedDataProvider& in_;
};

// Typed lines: visits of the lines with questions between their stations.
class ScriptGenerator {
 public:
  ScriptGenerator(FuzzedDataProvider& in, const std::vector<LineFile>& lines) : in_(in), lines_(lines) {}

  std::string script() {
    std::string lines;
    for (int visit = 0; visit < 6 && (visit == 0 || in_.remaining_bytes() > 0); ++visit) {
      switch (in_.ConsumeIntegralInRange(0, 3)) {
        case 1:
          lines += oneLine();
          break;
        case 2:
          lines += arbitraryLines();
          break;
        case 3:
          lines += "\n\nN\n";  // the quit question, answered no
          break;
        default:
          lines += twoLines();
      }
    }
    return lines;
  }

 private:
  std::size_t lineIndex() { return in_.ConsumeIntegralInRange<std::size_t>(0, lines_.size() - 1); }
  // Line A, then line B, when the input runs out.
  std::size_t otherLineIndex() { return (lineIndex() + 1) % lines_.size(); }

  std::string station(std::size_t line) {
    const std::vector<std::string>& typed = lines_[line].typed;
    if (typed.empty() || in_.ConsumeIntegralInRange(0, 7) == 7) return pick(in_, typedNames());
    return pick(in_, typed);
  }

  std::string questions(std::size_t from, std::size_t to) {
    std::string lines;
    int count = 4 - in_.ConsumeIntegralInRange(0, 4);
    for (int q = 0; q < count; ++q) lines += station(from) + "\n" + station(to) + "\nkey\n";
    return lines + "\n\n";
  }

  std::string twoLines() {
    std::size_t a = lineIndex(), b = otherLineIndex();
    std::string lines = std::string(LineNames[a]) + "\n" + LineNames[b] + "\n";
    int refusals = in_.ConsumeIntegralInRange(0, 2);
    for (int i = 0; i < refusals; ++i) lines += "N\n";
    return lines + "Y\n" + questions(a, b);
  }

  std::string oneLine() {
    std::size_t a = lineIndex();
    return std::string(LineNames[a]) + "\n\n" + questions(a, a);
  }

  std::string arbitraryLines() {
    std::string lines;
    int count = in_.ConsumeIntegralInRange(1, 8);
    for (int i = 0; i < count; ++i) lines += in_.ConsumeRandomLengthString(300) + "\n";
    return lines;
  }

  FuzzedDataProvider& in_;
  const std::vector<LineFile>& lines_;
};

std::vector<LineFile> writeData(FuzzedDataProvider& in) {
  const ScratchDirectory& dir = scratch();
  DataGenerator data(in);
  dir.clear();
  dir.write("特定.MZR", data.ruleFile(2, true));
  dir.write("市内.MZR", data.ruleFile(2, false));
  dir.write("電特.MZR", data.ruleFile(1, false));
  std::vector<LineFile> lines;
  for (const char* name : LineNames) {
    lines.push_back(data.lineFile());
    dir.write(std::string(name) + ".DAT", lines.back().bytes);
  }
  return lines;
}

void checkLog(const std::string& log) {
  for (std::size_t i = 0; i < log.size(); ++i) {
    auto b = static_cast<unsigned char>(log[i]);
    bool c0 = (b < 0x20 && b != '\n' && b != '\f') || b == 0x7F;
    bool c1 = b == 0xC2 && i + 1 < log.size() && static_cast<unsigned char>(log[i + 1]) < 0xA0;
    if (c0 || c1) fail("a control byte in the screen log at " + std::to_string(i));
  }
}

void runDialogue(const std::string& input) {
  int in = temporaryFileWith(input);
  int out = temporaryFileWith("");
  std::string before = scratch().snapshot();
  try {
    auto backend = openHeadless(in, out);
    Session session(*backend, scratch().path());
    runProgram(session);
  } catch (const std::exception& error) {
    fail(std::string("an exception escaped the program: ") + error.what());
  }
  if (scratch().snapshot() != before) fail("the program changed its data directory");
  checkLog(contentOf(out));
  close(in);
  close(out);
}

}  // namespace
}  // namespace mizor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  std::vector<mizor::fuzz::LineFile> lines = mizor::fuzz::writeData(in);
  mizor::fuzz::runDialogue(mizor::fuzz::ScriptGenerator(in, lines).script());
  return 0;
}
