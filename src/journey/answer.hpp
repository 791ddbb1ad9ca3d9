// A journey answered: its route planned, its cheapest tickets found by the
// engine, and the whole written out in UTF-8 as the command line shows it.
#pragma once

#include "journey/data_set.hpp"
#include "journey/journey.hpp"
#include "split/stop_check.hpp"

namespace mizor::journey {

// Priced in the era the request names. Throws JourneyError for an era that
// does not load, what planJourney refuses, a through ticket beyond
// the fare tables, and a 16-bit step that overflows (its message); Stopped
// once `stop` is requested.
JourneyAnswer answerJourney(DataSet& data, const JourneyRequest& request, const JourneyOptions& options,
                            const StopCheck& stop = {});

}  // namespace mizor::journey
