/*
 * Writes the survey of one departure station, or of every departure in turn, as CSV, and for one
 * station also as a picture, JSON or plain text. The one-station run computes its whole survey
 * before it opens an output. The network run shares a table of rows between worker threads, which
 * fill it in whatever order they finish, and the calling thread, which empties it in order. One
 * mutex guards the counters, the rows and the failure. Workers wait for the writer to move on, and
 * the writer waits for the rows it needs next.
 */
#include "cli/survey_from.hpp"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "cli/progress_bar.hpp"
#include "journey/csv.hpp"
#include "journey/journey.hpp"
#include "journey/network_picture.hpp"
#include "journey/station_survey.hpp"
#include "route/route_tree.hpp"
#include "text/run_time_error.hpp"

namespace mizor::cli {

int runStationSurvey(DataSet& data, const NetworkSurveyRequest& request, const OpenOutput& open, const Streams& io) {
  const StationSurveySetting setting = stationSurveySetting(data, request.options, request.era);
  const StationSurvey survey = surveyStation(data, departureId(data, request.from), setting, request.era);
  if (!request.csv.empty()) {
    std::unique_ptr<Output> out = open(request.csv);
    std::string text = request.byteOrderMark ? std::string(ByteOrderMark) : std::string();
    // The header and the rows must be given the same flag; the network survey passes true to both.
    text += stationCsvHeader(false);
    appendStationCsvRows(text, survey, setting, false);
    out->write(text);
    out->finish();
  }
  if (!request.svg.empty()) {
    std::unique_ptr<Output> out = open(request.svg);
    writeNetworkPicture(data.network(), networkLayout(data), survey, setting, *out);
    out->finish();
  }
  // Once the CSV or the picture went to standard output, neither JSON nor text may follow it
  // there. When both go to named files, the JSON or the text is still written.
  bool taken = request.csv == "-" || request.svg == "-";
  if (request.json && !taken) {
    io.out << stationSurveyJson(survey, setting);
  } else if (!taken) {
    io.out << stationSurveyText(survey, setting, request.top);
  }
  return ExitSuccess;
}

namespace {

// The rows of every departure, made on worker threads and handed to the
// writer in the network's order of names. A worker starts a departure only
// when it lies within a window of the one to be written next, so that at
// most that many departures' rows wait in memory.
class NetworkPass {
 public:
  // Keeps references to the network, the tables and the setting, so `data` and `setting` must
  // outlive the pass. hardware_concurrency() may return 0 when the number of cores is unknown,
  // hence the floor of one thread.
  NetworkPass(DataSet& data, const StationSurveySetting& setting, const std::string& era, int threads)
      : network_(data.network()),
        sections_(data.fixedSections()),
        tables_(data.era(era)),
        setting_(setting),
        threads_(threads > 0 ? threads : std::max(1, static_cast<int>(std::thread::hardware_concurrency()))),
        rows_(static_cast<std::size_t>(network_.nameCount())) {}

  // Writes every departure's rows to `out` in order; `progress` after each.
  void run(Output& out, const std::function<void(int, int)>& progress);

 private:
  void work();
  std::string rowsFrom(int departure) const;

  const Network& network_;
  const std::vector<FixedSection>& sections_;
  const EraTables& tables_;
  const StationSurveySetting& setting_;
  int threads_;
  std::mutex mutex_;
  std::condition_variable ready_;   // a departure's rows are done
  std::condition_variable window_;  // the departure to write next moved on
  int next_ = 0;                    // the next departure to start
  int written_ = 0;                 // the departures written
  std::vector<std::optional<std::string>> rows_;
  std::exception_ptr failure_;  // the first departure's that failed
};

std::string NetworkPass::rowsFrom(int departure) const {
  StationSurvey survey =
      surveyFromStation(RouteTree(network_, departure), sections_, tables_.rules, tables_.tariff, setting_.options);
  std::string rows;
  appendStationCsvRows(rows, survey, setting_, true);
  return rows;
}

void NetworkPass::work() {
  const int window = 4 * threads_;
  while (true) {
    int departure;
    {
      std::unique_lock lock(mutex_);
      // With 2 threads the window is 8: before anything is written, departures 0 to 7 may start,
      // and 8 waits until written_ is 1. The second condition lets waiting workers leave once no
      // departure is left to start.
      window_.wait(lock, [&] { return next_ < written_ + window || next_ >= network_.nameCount(); });
      if (next_ >= network_.nameCount() || failure_) return;
      departure = next_++;
    }
    std::string rows;
    std::exception_ptr failed;
    try {
      rows = rowsFrom(departure);
    } catch (...) {
      // An exception that left a thread's function would end the program, so it is kept here and
      // rethrown by run() on the calling thread.
      failed = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    // The failure recorded first stays, which need not be that of the lowest departure.
    if (failed && !failure_) failure_ = failed;
    rows_[static_cast<std::size_t>(departure)] = std::move(rows);
    ready_.notify_all();
  }
}

void NetworkPass::run(Output& out, const std::function<void(int, int)>& progress) {
  std::vector<std::thread> workers;
  for (int i = 0; i < threads_; ++i) workers.emplace_back([this] { work(); });
  const int total = network_.nameCount();
  progress(0, total);
  for (int departure = 0; departure < total; ++departure) {
    std::string rows;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [&] { return rows_[static_cast<std::size_t>(departure)].has_value() || failure_; });
      // A failure stops the writing even when this departure's rows are ready; those of earlier
      // departures have gone to `out` by then.
      if (failure_) break;
      rows = std::move(*rows_[static_cast<std::size_t>(departure)]);
      // A moved-from string still counts as a value in the slot, so the slot is emptied
      // explicitly.
      rows_[static_cast<std::size_t>(departure)].reset();
      // The window moves on before the rows are written, so workers can start another departure
      // during the write, which runs without the lock.
      written_ = departure + 1;
    }
    window_.notify_all();
    out.write(rows);
    progress(departure + 1, total);
  }
  {
    std::lock_guard lock(mutex_);
    written_ = total;
    // After a failure, workers may be waiting with departures still left. written_ opens the
    // window and next_ tells them nothing is left, without which the joins below could wait for
    // good.
    if (failure_) next_ = total;
  }
  window_.notify_all();
  for (std::thread& worker : workers) worker.join();
  // All workers have been joined, so failure_ is read without the lock.
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace

int runNetworkSurvey(DataSet& data, const NetworkSurveyRequest& request, const OpenOutput& open, const Streams& io) {
  const StationSurveySetting setting = stationSurveySetting(data, request.options, request.era);
  NetworkPass pass(data, setting, request.era, request.threads);
  std::unique_ptr<Output> out = open(request.csv);
  if (request.byteOrderMark) out->write(ByteOrderMark);
  out->write(stationCsvHeader(true));
  ProgressBar bar(io.err, "mizor: 調査中", &io.err == &std::cerr && standardErrorIsTerminal());
  try {
    pass.run(*out, [&bar](int done, int total) { bar.show(done, total); });
  } catch (const RunTimeError& error) {
    // Only a RunTimeError is reworded, its text converted to UTF-8; other exceptions pass through
    // unchanged. Either way finish() is not reached.
    throw JourneyError("計算できません: " + data.toUtf8(error.message()));
  }
  bar.clear();
  out->finish();
  return ExitSuccess;
}

}  // namespace mizor::cli
