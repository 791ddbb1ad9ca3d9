/*
 * Finds the first conflict between an output and the data, or between two outputs, and words it as
 * a message. The identities of the data files are gathered once, then each output is checked in
 * turn. Paths are only looked at, not created, so the checks must cope with files not there yet.
 */
#include "journey/output_paths.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace mizor::journey {

namespace {

namespace fs = std::filesystem;

// An inode number is unique only within its device, so both must match.
struct Identity {
  dev_t device = 0;
  ino_t inode = 0;
  bool operator==(const Identity&) const = default;
};

std::optional<Identity> identityOf(const fs::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return Identity{info.st_dev, info.st_ino};
}

// A name the loaders would read: ending in .DAT or .MZR, letters in any case.
bool isDataFileName(const fs::path& name) {
  std::string extension = name.extension().string();
  // Only ASCII letters are raised, whatever the locale: "a.dat" gives ".DAT" and counts,
  // "a.dat.bak" gives ".BAK" and does not.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; });
  return extension == ".DAT" || extension == ".MZR";
}

std::vector<Identity> dataFiles(const std::string& directory) {
  std::vector<Identity> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
    if (!isDataFileName(entry.path().filename())) continue;
    if (std::optional<Identity> identity = identityOf(entry.path())) files.push_back(*identity);
  }
  return files;
}

fs::path resolved(const std::string& path) {
  std::error_code error;
  // Links are followed in the part of the path that exists and the rest is normalised, so two
  // spellings of a new file can compare equal.
  fs::path full = fs::weakly_canonical(fs::absolute(path, error), error);
  return error ? fs::path(path).lexically_normal() : full;
}

bool inDataDirectory(const std::string& path, const std::optional<Identity>& directory) {
  fs::path full = resolved(path);
  // Catches a new x.dat, which has no identity to find in the list. The parent is compared by
  // identity, so a linked way into the directory is recognised too.
  return directory && isDataFileName(full.filename()) && identityOf(full.parent_path()) == directory;
}

// Two outputs onto one file, where the second replaces the first (a device
// such as /dev/null takes both).
bool sameFile(const std::string& a, const std::string& b) {
  struct stat info {};
  if (::stat(a.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return false;
  std::optional<Identity> first = identityOf(a);
  std::optional<Identity> second = identityOf(b);
  if (first && second) return first == second;
  // At least one has no identity yet, so the paths must decide.
  return resolved(a) == resolved(b);
}

}  // namespace

std::optional<std::string> refusedOutput(const std::string& dataDirectory, const std::vector<OutputFile>& outputs) {
  const std::vector<Identity> files = dataFiles(dataDirectory);
  const std::optional<Identity> directory = identityOf(dataDirectory);
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    const OutputFile& output = outputs[i];
    std::optional<Identity> identity = identityOf(output.path);
    bool isData = (identity && std::find(files.begin(), files.end(), *identity) != files.end()) ||
                  inDataDirectory(output.path, directory);
    if (isData) {
      return output.option + " " + output.path +
             " はデータのファイルなので書けません（データのディレクトリ: " + dataDirectory + "）";
    }
    // Looking only at earlier outputs tests each pair once.
    for (std::size_t k = 0; k < i; ++k) {
      if (sameFile(outputs[k].path, output.path)) {
        return outputs[k].option + " と " + output.option + " に同じファイル " + output.path + " は書けません";
      }
    }
  }
  return std::nullopt;
}

}  // namespace mizor::journey
