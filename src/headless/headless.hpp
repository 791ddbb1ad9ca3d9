// The headless back end, for scripts and tests: typed lines and keys come from
// a byte stream (standard input), and the screen log goes to another
// (standard output).
#pragma once

#include <memory>

#include "console/backend.hpp"

namespace mizor {

// Reads from the file descriptor `input` and writes the screen log to `output`.
std::unique_ptr<Backend> openHeadless(int input, int output);

}  // namespace mizor
