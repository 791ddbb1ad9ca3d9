/*
 * Keeps the files a fuzz run needs on disk and stops the process when a check fails. Named files
 * share one directory, made at the first call of scratch() and kept from input to input, so
 * leftovers stay until clear() or an overwrite. Nameless files are reached by descriptor alone,
 * and the caller closes them.
 */
#include "fuzz_support.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace mizor::fuzz {

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "mizor-fuzz-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real path afterwards.
  if (!mkdtemp(pattern.data())) fail("mkdtemp failed");
  path_ = pattern;
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing a filesystem_error out of the
  // destructor.
  std::filesystem::remove_all(path_, ignored);
}

void ScratchDirectory::write(const std::string& name, std::string_view bytes) const {
  std::ofstream out(std::filesystem::path(path_) / name, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) fail("cannot write " + name);
}

void ScratchDirectory::clear() const {
  for (const auto& entry : std::filesystem::directory_iterator(path_)) std::filesystem::remove_all(entry.path());
}

std::string ScratchDirectory::snapshot() const {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(path_)) files.push_back(entry.path());
  // Directory iteration has no fixed order; unsorted, two snapshots of the same files could
  // differ.
  std::sort(files.begin(), files.end());
  std::string out;
  for (const auto& file : files) {
    std::ifstream in(file, std::ios::binary);
    out += file.filename().string() + '\0' + std::string(std::istreambuf_iterator<char>(in), {}) + '\0';
  }
  return out;
}

const ScratchDirectory& scratch() {
  static const ScratchDirectory directory;
  return directory;
}

int temporaryFileWith(std::string_view bytes) {
  std::string pattern = (std::filesystem::temp_directory_path() / "mizor-fuzz-file-XXXXXX").string();
  int fd = mkstemp(pattern.data());
  if (fd < 0) fail("mkstemp failed");
  // The open descriptor keeps the data alive until it is closed.
  unlink(pattern.c_str());
  // write may take fewer bytes than asked, so each pass resumes at done.
  for (std::size_t done = 0; done < bytes.size();) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) fail("cannot write a temporary file");
    done += static_cast<std::size_t>(n);
  }
  lseek(fd, 0, SEEK_SET);
  return fd;
}

std::string contentOf(int fd) {
  lseek(fd, 0, SEEK_SET);
  std::string out;
  char buffer[65536];
  for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) out.append(buffer, static_cast<std::size_t>(n));
  return out;
}

void fail(const std::string& what) {
  std::fprintf(stderr, "expectation broken: %s\n", what.c_str());
  // abort skips static destructors, so the scratch directory outlives a failed run.
  std::abort();
}

}  // namespace mizor::fuzz
