// One run of the program on a back end, from start-up to the end, with the
// back end finished (the console restored) on every way out.
#pragma once

#include "dialogue/session.hpp"

namespace mizor {

// Runs the dialogue of `session` to its end, then closes the files and
// finishes the back end, also when an unexpected exception escapes. Returns
// the exit status: 0, or BreakStatus after the break key.
int runProgram(Session& session);

}  // namespace mizor
