// The data directory of a run: the one given with -d/--data; else the current
// directory when it holds a rule file; else the data installed with the
// program (../share/mizor beside the directory of the program itself, found
// through /proc/self/exe) when that holds one; else the current directory,
// where the loaders then report what is missing.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace mizor::journey {

std::string resolveDataDirectory(const std::optional<std::string>& given);

// The directory of the data installed with the program, when there is one.
std::optional<std::string> installedDataDirectory();

// The three rule files in load order (Shift-JIS).
std::vector<std::string> ruleFileNames();

// True when `directory` holds at least one of them (names matched as the
// loaders match them).
bool holdsRuleFiles(const std::string& directory);

}  // namespace mizor::journey
