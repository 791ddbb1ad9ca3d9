// The batch of `mizor split --batch FILE`: one journey a row,
// FROM,TO[,LINE1[,LINE2[,VIA[,DATE]]]] as CSV in UTF-8 (batch_input.hpp; a first
// row naming the columns, from,to,..., is a header and skipped). Each row is
// answered in input order, as one JSON object a line or as a CSV row under
// the header from,to,lines,through,cheapest,saving,tickets,splits,error,era
// (the split stations joined by "・", the name of the fare era). A row that fails gets its error in its own
// output row (and on standard error, with its row number), and the rest go
// on; an input that cannot be read, or a row over the length limit, ends the
// batch. Each row is written out as it is answered, and a write that fails
// ends the batch.
#pragma once

#include <cstdint>

#include "cli/batch_input.hpp"
#include "cli/command_line.hpp"
#include "journey/data_set.hpp"
#include "journey/journey.hpp"

namespace mizor::cli {

// CSV, CSV after a UTF-8 byte order mark (for a spreadsheet), JSON Lines.
enum class BatchFormat { Csv, CsvWithByteOrderMark, JsonLines };

// Every row is priced in the era `era` (empty: the built-in era), a row with
// a DATE (YYYY-MM-DD) in the era in force that day, which must be `namedEra`
// when --era named one. Returns ExitSuccess, or ExitJourneyError when any row failed; throws
// JourneyError when the input cannot be read to its end or the output cannot
// be written. `firstRow` is the number of the input's first line.
int runBatch(ByteInput& rows, DataSet& data, const std::string& era, const JourneyOptions& options, BatchFormat format,
             const Streams& io, std::int64_t firstRow = 1, const std::string& namedEra = {});

}  // namespace mizor::cli
