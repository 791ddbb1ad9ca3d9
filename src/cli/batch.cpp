#include "cli/batch.hpp"

#include <string>
#include <vector>

#include "cli/answer.hpp"
#include "cli/csv.hpp"
#include "cli/json.hpp"
#include "cli/shown_text.hpp"

namespace mizor::cli {

namespace {

constexpr std::string_view Blanks = " \t\r";
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

std::string_view trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(Blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(Blanks) + 1 - first);
}

std::vector<std::string> fieldsOf(std::string_view row) {
  std::vector<std::string> fields;
  for (std::size_t start = 0;;) {
    std::size_t comma = row.find(',', start);
    fields.emplace_back(trimmed(row.substr(start, comma == std::string_view::npos ? comma : comma - start)));
    if (comma == std::string_view::npos) return fields;
    start = comma + 1;
  }
}

// One row read: the journey it asks, or why it cannot be asked.
struct BatchRow {
  int number = 0;  // in the file, counted from 1
  JourneyRequest request;
  std::string error;
};

BatchRow parseRow(int number, std::string_view text) {
  BatchRow row{number, {}, {}};
  std::vector<std::string> fields = fieldsOf(text);
  while (fields.size() > 2 && fields.back().empty()) fields.pop_back();  // FROM,TO,LINE1, is one line
  JourneyRequest& request = row.request;
  request.from = fields[0];
  if (fields.size() > 1) request.to = fields[1];
  if (fields.size() < 2 || fields.size() > 5) {
    row.error = "列の数が " + std::to_string(fields.size()) + " です（発駅,着駅[,線名1[,線名2[,経由駅]]]）";
    return row;
  }
  request.lines.assign(fields.begin() + 2, fields.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(fields.size(), 4)));
  if (fields.size() == 5 && !fields[4].empty()) request.vias = {fields[4]};
  return row;
}

std::string joined(const std::vector<std::string>& parts, const char* separator) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : separator) + part;
  return text;
}

class BatchWriter {
 public:
  BatchWriter(BatchFormat format, const Streams& io) : format_(format), io_(io) {
    if (format_ == BatchFormat::Csv) {
      io_.out << csvRow({"from", "to", "lines", "through", "cheapest", "saving", "tickets", "splits", "error"});
    }
  }

  void answered(const JourneyAnswer& answer) {
    if (format_ == BatchFormat::JsonLines) {
      io_.out << journeyJson(answer);
      return;
    }
    io_.out << csvRow({answer.from, answer.to, joined(answer.lines, "+"), std::to_string(answer.through.fare),
                       std::to_string(answer.total), std::to_string(answer.saving),
                       std::to_string(answer.tickets.size()), joined(answer.splits(), "-"), ""});
  }

  void failed(const BatchRow& row, const std::string& error) {
    io_.err << "mizor: " << row.number << " 行目: " << messageText(error) << "\n";
    const JourneyRequest& request = row.request;
    if (format_ == BatchFormat::JsonLines) {
      io_.out << failureJson(request.from, request.to, error, row.number);
      return;
    }
    io_.out << csvRow({request.from, request.to, joined(request.lines, "+"), "", "", "", "", "", error});
  }

 private:
  BatchFormat format_;
  const Streams& io_;
};

bool skipped(std::string_view row) {
  std::string_view text = trimmed(row);
  return text.empty() || text.front() == '#';
}

}  // namespace

int runBatch(std::istream& rows, DataSet& data, const JourneyOptions& options, BatchFormat format,
             const Streams& io) {
  BatchWriter writer(format, io);
  bool anyFailed = false;
  std::string text;
  for (int number = 1; std::getline(rows, text); ++number) {
    if (number == 1 && text.starts_with(ByteOrderMark)) text.erase(0, ByteOrderMark.size());
    if (skipped(text)) continue;
    BatchRow row = parseRow(number, text);
    try {
      if (!row.error.empty()) throw JourneyError(row.error);
      writer.answered(answerJourney(data, row.request, options));
    } catch (const JourneyError& error) {
      writer.failed(row, error.what());
      anyFailed = true;
    }
    io.out.flush();
  }
  return anyFailed ? ExitJourneyError : ExitSuccess;
}

}  // namespace mizor::cli
