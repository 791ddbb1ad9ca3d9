// The whole dialogue, headless and in-process, on a data directory generated
// from the input and on typed lines taken from it.
//
// The data: rule files of a few rows (or raw bytes), and three line files whose
// kinds, distances and station names are drawn from names the typed lines
// use, edge values of the 16-bit distances, names at the byte limits and raw
// bytes. The typed lines: line names, station names, answers and raw bytes.
// The run must end (the input runs out and the empty answers quit), no
// exception may escape, and the screen log must hold no control byte but the
// line ends and form feeds it is made of.
#include <fuzzer/FuzzedDataProvider.h>
#include <unistd.h>

#include <array>
#include <string>
#include <vector>

#include "console/headless.hpp"
#include "console/sjis.hpp"
#include "fuzz_support.hpp"
#include "shell/program.hpp"
#include "shell/session.hpp"

namespace mizor::fuzz {
namespace {

// Station names in UTF-8, the form they are typed in.
const std::vector<std::string>& typedNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n{"東京", "品川", "横浜", "大阪", "新宿", "上野", "神田", "ｱｲｳ", "A", "a",
                               "東京　", "\"東京\"", "東,京"};
    n.push_back(std::string(80, 'X'));
    n.push_back(std::string(255, 'Y'));
    n.push_back(std::string(256, 'Z'));
    std::string wide;
    for (int i = 0; i < 127; ++i) wide += "駅";
    n.push_back(wide);           // 254 bytes
    n.push_back(wide + "駅");    // 256 bytes: cut when typed
    return n;
  }();
  return names;
}

const std::array<const char*, 4>& lineNames() {
  static const std::array<const char*, 4> names{"A", "B", "東海道線", "ABCDEFGHI"};
  return names;
}

const std::vector<std::string>& distances() {
  static const std::vector<std::string> texts{
      "0",       "0.05",   "0.15",     "-0.1",    "12.3",  "3276.7", "3276.75", "3276.8", "-3276.8",
      "-3276.85", "2978.8", "2978.9",  "1e30",    "1e39",  "abc",    "",        "-1e-50", "600",
      "2000.1",  "１２．３", "\"5\"",  "9999999"};
  return texts;
}

template <typename List>
std::string pick(FuzzedDataProvider& in, const List& list) {
  return list[in.ConsumeIntegralInRange<std::size_t>(0, list.size() - 1)];
}

// A station or zone name for a data file (Shift-JIS).
std::string fileName(FuzzedDataProvider& in) {
  if (in.ConsumeIntegralInRange(0, 7) == 0) return in.ConsumeRandomLengthString(24);
  return sjis::literal(pick(in, typedNames()));
}

std::string distance(FuzzedDataProvider& in) {
  if (in.ConsumeBool()) return pick(in, distances());
  int km10 = in.ConsumeIntegral<std::int16_t>();
  std::string sign = km10 < 0 ? "-" : "";
  km10 = km10 < 0 ? -km10 : km10;
  return sign + std::to_string(km10 / 10) + "." + std::to_string(km10 % 10);
}

std::string kind(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0:
      return sjis::literal("幹線");
    case 1:
      return sjis::literal("地交線");
    case 2:
      return sjis::literal("幹線") + "  ";
    default:
      return in.ConsumeRandomLengthString(12);
  }
}

std::string lineFile(FuzzedDataProvider& in) {
  if (in.ConsumeIntegralInRange(0, 15) == 0) return in.ConsumeRandomLengthString(400);
  std::string file = kind(in) + "\r\n";
  int count = in.ConsumeIntegralInRange(0, 40);
  if (in.ConsumeIntegralInRange(0, 31) == 0) count = in.ConsumeIntegralInRange(299, 301);
  for (int i = 0; i < count && in.remaining_bytes() > 0; ++i) file += distance(in) + "," + fileName(in) + "\r\n";
  return file;
}

std::string fare(FuzzedDataProvider& in) {
  static const std::vector<std::string> edges{"0", "-1", "32767", "32768", "-32768", "12.5", "x", ""};
  if (in.ConsumeBool()) return pick(in, edges);
  return std::to_string(in.ConsumeIntegral<std::int16_t>());
}

// A rule file of `fields` names a row (a fare after them for the special
// sections), or raw bytes.
std::string ruleFile(FuzzedDataProvider& in, int fields, bool withFare) {
  if (in.ConsumeIntegralInRange(0, 15) == 0) return in.ConsumeRandomLengthString(200);
  static const std::vector<std::string> zones{"山手線", "環状線", "東京", "大阪"};
  std::string file;
  int rows = in.ConsumeIntegralInRange(0, 8);
  for (int r = 0; r < rows; ++r) {
    for (int f = 0; f < fields; ++f) {
      bool zone = fields == 2 && f == 1 && in.ConsumeBool();
      file += (f > 0 ? "," : "") + (zone ? sjis::literal(pick(in, zones)) : fileName(in));
    }
    if (withFare) file += "," + fare(in);
    file += "\r\n";
  }
  return file;
}

std::string typedLine(FuzzedDataProvider& in) {
  switch (in.ConsumeIntegralInRange(0, 7)) {
    case 0:
      return pick(in, lineNames());
    case 1:
      return "";
    case 2:
      return in.ConsumeBool() ? "N" : "Y";
    case 3:
      return in.ConsumeRandomLengthString(300);
    default:
      return pick(in, typedNames());
  }
}

void writeData(FuzzedDataProvider& in) {
  const ScratchDirectory& dir = scratch();
  dir.clear();
  dir.write("特定.MZR", ruleFile(in, 2, true));
  dir.write("市内.MZR", ruleFile(in, 2, false));
  dir.write("電特.MZR", ruleFile(in, 1, false));
  for (const char* name : lineNames()) dir.write(std::string(name) + ".DAT", lineFile(in));
}

std::string typedLines(FuzzedDataProvider& in) {
  std::string input;
  for (int i = 0; i < 60 && in.remaining_bytes() > 0; ++i) input += typedLine(in) + "\n";
  return input;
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
  try {
    auto backend = openHeadless(in, out);
    Session session(*backend, scratch().path());
    runProgram(session);
  } catch (const std::exception& error) {
    fail(std::string("an exception escaped the program: ") + error.what());
  }
  checkLog(contentOf(out));
  close(in);
  close(out);
}

}  // namespace
}  // namespace mizor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  mizor::fuzz::writeData(in);
  mizor::fuzz::runDialogue(mizor::fuzz::typedLines(in));
  return 0;
}
