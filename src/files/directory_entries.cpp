/*
 * Lists a directory and tests paths through the C library, keeping no state between calls; a
 * failed opendir or stat yields an empty list or false.
 */
#include "files/directory_entries.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <memory>

namespace mizor {

std::vector<std::string> directoryEntries(const std::string& directory) {
  std::vector<std::string> names;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
  if (!dir) return names;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    // Copied at once, since the next readdir may overwrite the entry.
    if (name != "." && name != "..") names.emplace_back(name);
  }
  return names;
}

std::string pathInside(std::string_view directory, std::string_view name) {
  std::string path(directory);
  // "data" and "a" give "data/a"; an empty directory adds no slash, which would make the path
  // absolute.
  if (!path.empty() && path.back() != '/') path += '/';
  path += name;
  return path;
}

bool isDirectoryPath(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool isRegularFilePath(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

}  // namespace mizor
