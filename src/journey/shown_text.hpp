// Text from outside the program (arguments, rows of a batch file) made safe
// to write: every byte that is not part of UTF-8 becomes U+FFFD, and in a
// message control characters too (a message is one line and sends no
// control sequence to a terminal).
#pragma once

#include <string>
#include <string_view>

namespace mizor::journey {

std::string validUtf8(std::string_view text);
std::string messageText(std::string_view text);

}  // namespace mizor::journey
