// The entries of a host directory and the paths inside it, as plain strings:
// a data directory is listed and joined to names many times as it loads,
// and a listing by the C library costs a fraction of one that makes a path
// object of every entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mizor {

// The names of the entries of `directory`, "." and ".." left out, in the
// order the system lists them; nothing when it cannot be listed.
std::vector<std::string> directoryEntries(const std::string& directory);

// `name` inside `directory`, joined as a path appends a relative name: with
// a separator unless the directory is empty or already ends with one.
std::string pathInside(std::string_view directory, std::string_view name);

// Whether `path` (its links followed) is a directory, and a regular file.
bool isDirectoryPath(const std::string& path);
bool isRegularFilePath(const std::string& path);

}  // namespace mizor
