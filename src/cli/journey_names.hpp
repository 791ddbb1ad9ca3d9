// The command line is made of the journey room's parts (the data set, the
// route plan, the answers and their writers): their names are its own.
#pragma once

#include "journey/streams.hpp"

namespace mizor::cli {

using namespace mizor::journey;

}  // namespace mizor::cli
