// The two surveys of the network: `mizor survey --from STATION` without --to
// (every journey from one station: text, --csv, --json, --svg) and
// `mizor survey --network --csv FILE` (every ordered pair of stations,
// written as each departure is done, the departures spread over threads and
// written in the network's order of names whatever their number).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "cli/journey_names.hpp"
#include "journey/data_set.hpp"
#include "journey/output.hpp"
#include "journey/streams.hpp"
#include "split/cheapest.hpp"

namespace mizor::cli {

struct NetworkSurveyRequest {
  std::string from;  // UTF-8; the departure of --from
  CheapestOptions options;
  std::string era;
  std::string csv;  // the paths given ("-": standard output), empty when not asked
  std::string svg;
  bool json = false;
  bool byteOrderMark = false;  // before the CSV
  int top = 20;
  int threads = 0;  // 0: one a core
};

// Opens the output of a path given ("-": standard output).
using OpenOutput = std::function<std::unique_ptr<Output>(const std::string& path)>;

// Exit status 0; throws JourneyError for a station not on the network, one
// from which no route leaves, a 16-bit step that overflows.
int runStationSurvey(DataSet& data, const NetworkSurveyRequest& request, const OpenOutput& open, const Streams& io);
int runNetworkSurvey(DataSet& data, const NetworkSurveyRequest& request, const OpenOutput& open, const Streams& io);

}  // namespace mizor::cli
