// The rows of a batch as CSV (quotes, doubled quotes, line ends inside
// quotes, blanks, comments, the byte order mark), the limit of a row's
// length, the header row, and row numbers past 32 bits.
#include "cli/batch.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "cli/batch_input.hpp"

namespace mizor::cli {
namespace {

struct Rows {
  std::vector<std::int64_t> numbers;
  std::vector<std::vector<std::string>> fields;
  std::string error;  // the JourneyError that ended the reading
};

// Gives the first line of `text` the number `firstRow`. Rows read before an error stay in the
// result beside its message, so a test can check both what got through and what stopped the
// reading.
Rows readRows(const std::string& text, std::int64_t firstRow = 1) {
  std::istringstream stream(text);
  std::unique_ptr<ByteInput> input = streamInput(stream, "入力");
  BatchRecords records(*input, firstRow);
  Rows rows;
  BatchRecord record;
  try {
    while (records.next(record)) {
      rows.numbers.push_back(record.row);
      rows.fields.push_back(record.fields);
    }
  } catch (const JourneyError& error) {
    rows.error = error.message();
  }
  return rows;
}

using Fields = std::vector<std::vector<std::string>>;

TEST(BatchRecords, ReadsCsvAsRfc4180Writes) {
  const struct {
    const char* text;
    Fields fields;
  } cases[] = {
      {"東京,横浜,東海道\n", {{"東京", "横浜", "東海道"}}},
      {"\"東京\",\"横浜\",東海道\r\n", {{"東京", "横浜", "東海道"}}},
      {" \"東 京\" , 横浜 ,\t東海道\t\r\n", {{"東 京", "横浜", "東海道"}}},
      {"\"a,b\",\"say \"\"hi\"\"\",\"\"\n", {{"a,b", "say \"hi\"", ""}}},
      {"\"two\nlines\",x\n", {{"two\nlines", "x"}}},
      {"a\"b,c\n", {{"a\"b", "c"}}},
      {"a,,\n", {{"a", "", ""}}},
      {"\xEF\xBB\xBF"
       "a,b\n",
       {{"a", "b"}}},
      {"# \"a comment\n\n  \t\r\na,b", {{"a", "b"}}},
  };
  for (const auto& c : cases) {
    Rows rows = readRows(c.text);
    EXPECT_EQ(rows.fields, c.fields) << c.text;
    EXPECT_EQ(rows.error, "") << c.text;
  }
  EXPECT_EQ(readRows(std::string("a\0b,c\n", 6)).fields, (Fields{{std::string("a\0b", 3), "c"}}));
}

// A spreadsheet's row numbers: a line end inside quotes stays in its row.
TEST(BatchRecords, NumbersRowsAsTheSpreadsheetShowsThem) {
  Rows rows = readRows("# comment\na,b\n\"x\ny\",z\nc,d\n\"p\n\nq\"\ne,f\n", 10);
  EXPECT_EQ(rows.numbers, (std::vector<std::int64_t>{11, 12, 13, 14, 15}));
}

// Line ends of CR alone cannot be told from a CR inside a row: the input is
// refused, naming the row where the first one stands.
TEST(BatchRecords, RefusesLineEndsOfCrAlone) {
  const std::string refused = "1 行目: 行末が CR だけの行です（行末は LF か CR LF にしてください）";
  for (const char* text : {"東京,新宿\r東京,横浜\r", "\"東京\"\r\"横浜\"\r", "東京,新宿 \r 横浜", "\r東京,新宿"}) {
    EXPECT_EQ(readRows(text).error, refused) << text;
  }
  EXPECT_EQ(readRows("a,b\nc,d\re,f\n").error, "2 行目: 行末が CR だけの行です（行末は LF か CR LF にしてください）");
  Rows kept = readRows("a \r,b\r\r\n\"x\ry\",z\r");
  EXPECT_EQ(kept.error, "");
  EXPECT_EQ(kept.fields, (Fields{{"a", "b"}, {"x\ry", "z"}}));
}

TEST(BatchRecords, RefusesARowOverTheLimitAndAQuoteLeftOpen) {
  std::string row(MaxRowBytes, 'x');
  // A row of exactly MaxRowBytes passes: its line end is not counted.
  EXPECT_EQ(readRows(row + "\n").fields.size(), 1u);
  Rows over = readRows("a,b\n" + row + "x\nc,d\n");
  // Only a,b is kept: the error ends the reading, so c,d is never reached.
  EXPECT_EQ(over.fields.size(), 1u);
  EXPECT_EQ(over.error, "2 行目: 65536 バイトを超える行です（1 行は 64 KiB まで）");
  // A comment is held to the same limit, although it yields no row.
  EXPECT_EQ(readRows("# " + row + "\n").error, "1 行目: 65536 バイトを超える行です（1 行は 64 KiB まで）");
  EXPECT_EQ(readRows("a\n\"b,c\n").error, "2 行目: 引用符 \" が閉じていません");
}

// Everything a CP932 input gives as UTF-8, read in small pieces.
std::string readCp932(const std::string& bytes) {
  std::istringstream stream(bytes);
  std::unique_ptr<ByteInput> input = cp932Input(streamInput(stream, "入力"));
  std::string text;
  char buffer[7];
  for (std::size_t n; (n = input->read(buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  return text;
}

TEST(Cp932Input, GivesUtf8WithWhatIsNotCp932Replaced) {
  EXPECT_EQ(readCp932("\x93\x8C\x8B\x9E,\x89\xA1\x95\x6C\r\n"), "東京,横浜\r\n");
  EXPECT_EQ(readCp932("\x87\x40\xFA\x40"), "①ⅰ");  // the extensions CP932 adds to Shift-JIS
  EXPECT_EQ(readCp932("a\xA0"
                      "b"),
            "a\xEF\xBF\xBD"
            "b");
  EXPECT_EQ(readCp932("a\x93"), "a\xEF\xBF\xBD");  // a character cut short by the end
  // A character cut by the end of a block read is whole in the text.
  std::string bytes = std::string(64 * 1024 - 1, 'x') + "\x93\x8C";
  EXPECT_EQ(readCp932(bytes), std::string(64 * 1024 - 1, 'x') + "東");
}

// MIZOR_TEST_DATA must be set, as a std::string cannot be made from a null pointer.
std::string bundledData() { return std::string(std::getenv("MIZOR_TEST_DATA")) + "/../data"; }

struct Outcome {
  int status = 0;
  std::string out;
  std::string err;
};

Outcome runRows(const std::string& text, std::int64_t firstRow) {
  DataSet data(bundledData());
  std::istringstream in(text);
  std::unique_ptr<ByteInput> input = streamInput(in, "標準入力");
  std::istringstream none;
  std::ostringstream out, err;
  Outcome outcome;
  outcome.status = runBatch(*input, data, "", {}, BatchFormat::JsonLines, Streams{none, out, err}, firstRow);
  outcome.out = out.str();
  outcome.err = err.str();
  return outcome;
}

TEST(Batch, RowNumbersRunPastThirtyTwoBits) {
  // 2147483647 is the largest signed 32-bit value, so the second row's number no longer fits in
  // one. Both rows fail, which also shows that a failed row does not stop the batch.
  Outcome outcome = runRows("東京,新横浜,東海道\n東京,新横浜,東海道\n", 2147483647);
  EXPECT_EQ(outcome.status, ExitJourneyError);
  EXPECT_EQ(outcome.err,
            "mizor: 2147483647 行目: 駅 新横浜 は 東海道 にありません\n"
            "mizor: 2147483648 行目: 駅 新横浜 は 東海道 にありません\n");
  EXPECT_NE(outcome.out.find("\"row\":2147483648"), std::string::npos) << outcome.out;
}

// Empty columns count: a row of more than six columns is refused however
// empty its last ones are; up to six, empty last columns are not asked.
TEST(Batch, RefusesRowsOfMoreColumnsThanTheHeader) {
  const std::string tooMany = "東京,新宿" + std::string(12, ',') + "\n" + "東京,新宿,中,央,線,名,古\n" + "東京,新宿" +
                              std::string(30000, ',') + "\n" + "東京,新宿,,,\n";
  Outcome outcome = runRows(tooMany, 1);
  EXPECT_EQ(outcome.status, ExitJourneyError);
  EXPECT_EQ(outcome.err,
            "mizor: 1 行目: 列の数が 14 です（発駅,着駅[,線名1[,線名2[,経由駅[,日付]]]]）\n"
            "mizor: 2 行目: 列の数が 7 です（発駅,着駅[,線名1[,線名2[,経由駅[,日付]]]]）\n"
            "mizor: 3 行目: 列の数が 30002 です（発駅,着駅[,線名1[,線名2[,経由駅[,日付]]]]）\n");
  EXPECT_NE(outcome.out.find("{\"from\":\"東京\",\"to\":\"新宿\",\"discount\""), std::string::npos) << outcome.out;
}

TEST(Batch, AHeaderRowIsSkippedOnlyFirst) {
  Outcome outcome = runRows("From,To,line1\n東京,横浜,東海道\nfrom,to,東海道\n", 1);
  // A name on no line of the data: what the data covers follows.
  EXPECT_TRUE(outcome.err.starts_with("mizor: 3 行目: 駅 from は 東海道 にありません（データは ")) << outcome.err;
  EXPECT_TRUE(outcome.err.ends_with("data/README.md）\n")) << outcome.err;
  // After a spreadsheet's byte order mark too.
  outcome = runRows(
      "\xEF\xBB\xBF"
      "from,to\n東京,横浜,東海道\n",
      1);
  EXPECT_EQ(outcome.status, ExitSuccess) << outcome.err;
}

}  // namespace
}  // namespace mizor::cli
