#include "cli/batch.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cli/journey_names.hpp"
#include "cli/subcommand.hpp"
#include "fare/era_files.hpp"
#include "journey/answer.hpp"
#include "journey/csv.hpp"
#include "journey/era_choice.hpp"
#include "journey/json.hpp"
#include "journey/output.hpp"
#include "journey/shown_text.hpp"

namespace mizor::cli {

namespace {

// from,to,line1,line2,via
constexpr std::size_t MaxColumns = 6;  // FROM,TO,LINE1,LINE2,VIA,DATE
constexpr const char* NotUtf8Hint = "（Shift-JIS の入力は --encoding cp932 で読めます）";

// One row read: the journey it asks, or why it cannot be asked.
struct BatchRow {
  std::int64_t number = 0;  // in the file, counted from 1
  JourneyRequest request;
  std::string date;  // the sixth column; empty: the batch's era
  std::string error;
};

// Folds A to Z in text only, so lower must already be in lower case; the bytes of Japanese names
// pass unchanged.
bool equalsIgnoringCase(std::string_view text, std::string_view lower) {
  if (text.size() != lower.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != lower[i]) return false;
  }
  return true;
}

// A header: the first row, naming its first two columns from and to.
bool isHeader(const BatchRecord& record) {
  return record.fields.size() >= 2 && equalsIgnoringCase(record.fields[0], "from") &&
         equalsIgnoringCase(record.fields[1], "to");
}

// What the first field that is not UTF-8 holds ("駅名"), or nothing.
const char* notUtf8(const std::vector<std::string>& fields) {
  // In column order: from, to, two lines, via. A bad field past the fifth is just called 欄, since
  // the column count has not been checked yet.
  const char* kinds[] = {"駅名", "駅名", "線名", "線名", "経由駅名"};
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (validUtf8(fields[i]) != fields[i]) return i < std::size(kinds) ? kinds[i] : "欄";
  }
  return nullptr;
}

BatchRow parseRow(BatchRecord& record) {
  BatchRow row{record.row, {}, {}, {}};
  std::vector<std::string>& fields = record.fields;
  const std::size_t columns = fields.size();  // empty ones too: a row may not run past the header's columns
  while (fields.size() > 2 && fields.back().empty()) fields.pop_back();  // FROM,TO,LINE1, is one line
  JourneyRequest& request = row.request;
  request.from = fields[0];
  if (fields.size() > 1) request.to = fields[1];
  if (const char* what = notUtf8(fields)) {
    row.error = std::string(what) + "が UTF-8 ではありません" + NotUtf8Hint;
    return row;
  }
  if (fields.size() < 2 || columns > MaxColumns) {
    row.error = "列の数が " + std::to_string(columns) + " です（発駅,着駅[,線名1[,線名2[,経由駅[,日付]]]]）";
    return row;
  }
  request.lines.assign(fields.begin() + 2,
                       fields.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(fields.size(), 4)));
  if (fields.size() == 6) {  // FROM,TO,,,,DATE: the line columns left empty are not given
    request.lines.erase(std::remove(request.lines.begin(), request.lines.end(), std::string()), request.lines.end());
  }
  if (fields.size() >= 5 && !fields[4].empty()) request.vias = {fields[4]};
  if (fields.size() == 6) {
    row.date = fields[5];
    if (!isCalendarDate(row.date))
      row.error = "日付 " + row.date + " は " + DateForm + " の形の、暦にある日ではありません";
  }
  return row;
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

class BatchWriter {
 public:
  BatchWriter(BatchFormat format, const Streams& io, std::string era)
      : format_(format), io_(io), era_(std::move(era)), out_(io.out) {
    if (format_ == BatchFormat::CsvWithByteOrderMark) out_.write(ByteOrderMark);
    if (format_ != BatchFormat::JsonLines) {
      rowDone(csvRow({"from", "to", "lines", "through", "cheapest", "saving", "tickets", "splits", "error", "era"}));
    }
  }

  void answered(const JourneyAnswer& answer) {
    if (format_ == BatchFormat::JsonLines) return rowDone(journeyJson(answer));
    rowDone(csvRow({answer.from, answer.to, joined(answer.lines, "+"), std::to_string(answer.through.fare),
                    std::to_string(answer.total), std::to_string(answer.saving), std::to_string(answer.tickets.size()),
                    joined(answer.splits(), "・"), "", answer.era.name}));
  }

  void failed(const BatchRow& row, const std::string& error) {
    io_.err << "mizor: " << row.number << " 行目: " << messageText(error) << "\n";
    const JourneyRequest& request = row.request;
    if (format_ == BatchFormat::JsonLines) {
      return rowDone(failureJson(request.from, request.to, error, row.number));
    }
    rowDone(csvRow({request.from, request.to, joined(request.lines, "+"), "", "", "", "", "", error, era_}));
  }

 private:
  // Each row is written at once, so that the messages on standard error
  // stand beside their rows.
  void rowDone(const std::string& text) {
    out_.write(text);
    out_.finish();
  }

  BatchFormat format_;
  const Streams& io_;
  std::string era_;  // the era's name, for the rows that fail
  Output out_;
};

}  // namespace

int runBatch(ByteInput& rows, DataSet& data, const std::string& era, const JourneyOptions& options, BatchFormat format,
             const Streams& io, std::int64_t firstRow, const std::string& namedEra) {
  BatchWriter writer(format, io, data.era(era).tariff.info().name);
  BatchRecords records(rows, firstRow);
  BatchRecord record;
  bool anyFailed = false;
  for (bool first = true; records.next(record); first = false) {
    if (first && isHeader(record)) continue;
    BatchRow row = parseRow(record);
    row.request.era = era;
    std::optional<JourneyAnswer> answer;
    std::string error = row.error;
    if (error.empty()) {
      try {
        if (!row.date.empty()) row.request.era = chooseEra(data.directory(), namedEra, row.date, row.date);
        answer = answerJourney(data, row.request, options);
      } catch (const UsageError& failure) {  // the row's date and --era disagree
        error = failure.what();
      } catch (const JourneyError& failure) {
        error = failure.message();
      }
    }
    if (answer) {
      writer.answered(*answer);
    } else {
      writer.failed(row, error);
      anyFailed = true;
    }
  }
  return anyFailed ? ExitJourneyError : ExitSuccess;
}

}  // namespace mizor::cli
