// The batch of `mizor split --batch FILE`: one journey a row,
// FROM,TO,LINE1[,LINE2[,VIA]] (UTF-8; blanks around a field are dropped;
// blank rows and rows beginning with # are skipped). Each row is answered in
// input order, as one JSON object a line or as a CSV row under the header
// from,to,lines,through,cheapest,saving,tickets,splits,error. A row that
// fails gets its error in its own output row (and on standard error, with
// its row number), and the rest go on.
#pragma once

#include <istream>

#include "cli/command_line.hpp"
#include "cli/data_set.hpp"
#include "cli/journey.hpp"

namespace mizor::cli {

enum class BatchFormat { Csv, JsonLines };

// Returns ExitSuccess, or ExitJourneyError when any row failed.
int runBatch(std::istream& rows, DataSet& data, const JourneyOptions& options, BatchFormat format,
             const Streams& io);

}  // namespace mizor::cli
