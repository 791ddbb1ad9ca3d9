// File names: the DOS name rules applied to a Shift-JIS name, and its mapping
// onto the host file system.
//
// Rules: a drive "X:" and a leading "\" or "/" stand for the current
// directory; "\" and "/" separate parts; "." and ".." may be directory parts.
// ASCII letters are folded to upper case (double-byte codes stay as they are).
// Each part is a name of at most 8 bytes and an extension of at most 3 (a
// longer extension is cut to 3 at a character boundary). Error 52: an empty
// name. Error 64: a part with a second dot, an empty part, a name of more than
// 8 bytes, a control character, a double quote, one of + , : ; < = > [ ] |
// (a colon only after the drive letter), * or ?.
//
// Mapping: each folded part, converted to UTF-8, matches the first entry of
// its directory in sorted order whose name equals it with ASCII letters
// compared case-insensitively. Error 76: a directory part that matches no
// directory. Error 53: a file part that matches no regular file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "text/sjis.hpp"

namespace mizor {

// The host path of a Shift-JIS file name, relative to `base` (the current
// directory by default); throws the RunTimeError of the first rule broken.
std::string resolveHostPath(std::string_view sjisName, const std::string& base = ".");
// The same through the caller's converter, which keeps the characters it has
// decoded for the next name (a directory of many line files is resolved
// name after name).
std::string resolveHostPath(std::string_view sjisName, const std::string& base, sjis::Cp932& table);

// For messages about a name that did not resolve: the path of the first
// entry its file part matches whatever its kind (a directory, a FIFO, a
// regular file that could not be opened), or nothing when none matches or
// the name breaks a rule.
std::optional<std::string> hostEntryPath(std::string_view sjisName, const std::string& base = ".");

}  // namespace mizor
