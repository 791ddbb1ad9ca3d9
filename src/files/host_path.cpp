#include "files/host_path.hpp"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <vector>

#include "text/error_sites.hpp"
#include "text/run_time_error.hpp"
#include "text/sjis.hpp"

namespace mizor {

namespace {

constexpr std::size_t NameLimit = 8;
constexpr std::size_t ExtensionLimit = 3;

enum class EntryKind { Directory, RegularFile, Any };

bool isAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool isSeparator(unsigned char b) { return b == '\\' || b == '/'; }
char upper(unsigned char b) { return static_cast<char>(b >= 'a' && b <= 'z' ? b - 'a' + 'A' : b); }
char lower(unsigned char b) { return static_cast<char>(b >= 'A' && b <= 'Z' ? b - 'A' + 'a' : b); }

// A single-byte code that no file name may hold.
bool isForbidden(unsigned char b) {
  static constexpr std::string_view forbidden = "\"+,:;<=>[]|*?";
  return b < 0x20 || forbidden.find(static_cast<char>(b)) != std::string_view::npos;
}

// The length of a drive prefix "X:" at the start of the name (0 or 2).
std::size_t driveLength(std::string_view name) {
  bool drive = name.size() >= 2 && isAsciiLetter(static_cast<unsigned char>(name[0])) && name[1] == ':';
  return drive ? 2 : 0;
}

// The parts between separators, ASCII letters folded to upper case. A drive
// and a leading separator are dropped: both stand for the current directory.
std::vector<std::string> splitParts(std::string_view name) {
  std::size_t i = driveLength(name);
  if (i < name.size() && isSeparator(static_cast<unsigned char>(name[i]))) ++i;
  std::vector<std::string> parts(1);
  while (i < name.size()) {
    std::size_t n = sjis::charLength(name, i);
    auto b = static_cast<unsigned char>(name[i]);
    if (n == 2) {
      parts.back() += name.substr(i, 2);
    } else if (isSeparator(b)) {
      parts.emplace_back();
    } else if (isForbidden(b)) {
      throw badFileNameError(site::FileName);
    } else {
      parts.back() += upper(b);
    }
    i += n;
  }
  return parts;
}

// The position of the first dot that is a character of its own, or npos.
std::size_t dotPosition(std::string_view part, std::size_t from = 0) {
  for (std::size_t i = from; i < part.size(); i += sjis::charLength(part, i)) {
    if (part[i] == '.') return i;
  }
  return std::string_view::npos;
}

// The longest start of `extension` of at most 3 bytes that ends on a
// character boundary.
std::string_view cutExtension(std::string_view extension) {
  std::size_t end = 0;
  while (end < extension.size()) {
    std::size_t next = end + sjis::charLength(extension, end);
    if (next > ExtensionLimit) break;
    end = next;
  }
  return extension.substr(0, end);
}

// One part checked against the 8.3 limits; its extension cut to 3 bytes.
std::string checkedPart(std::string_view part, bool isDirectory) {
  if (isDirectory && (part == "." || part == "..")) return std::string(part);
  std::size_t dot = dotPosition(part);
  std::string_view name = part.substr(0, dot);
  if (name.empty() || name.size() > NameLimit) throw badFileNameError(site::FileName);
  if (dot == std::string_view::npos) return std::string(name);
  std::string_view extension = part.substr(dot + 1);
  if (dotPosition(extension) != std::string_view::npos) throw badFileNameError(site::FileName);
  std::string checked(name);
  if (!extension.empty()) checked.append(".").append(cutExtension(extension));
  return checked;
}

// The UTF-8 form of a single-byte code, or nothing when it has none.
std::optional<char32_t> decodeSingle(unsigned char b) {
  if (b >= 0x20 && b <= 0x7E) return b;
  if (b >= 0xA1 && b <= 0xDF) return 0xFF61 + (b - 0xA1);
  return std::nullopt;
}

// A folded part in UTF-8, or nothing when one of its characters has no
// Unicode form.
std::optional<std::string> toUtf8(std::string_view part, sjis::Cp932& table) {
  std::string utf8;
  for (std::size_t i = 0; i < part.size(); i += sjis::charLength(part, i)) {
    auto b = static_cast<unsigned char>(part[i]);
    std::optional<char32_t> cp =
        sjis::charLength(part, i) == 2 ? table.decode(b, static_cast<unsigned char>(part[i + 1])) : decodeSingle(b);
    if (!cp) return std::nullopt;
    sjis::appendUtf8(utf8, *cp);
  }
  return utf8;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(static_cast<unsigned char>(a[i])) != lower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

// The names in `directory` that equal `wanted` but for the case of ASCII
// letters, sorted by bytes. A denied listing is error 53; a directory that
// cannot be listed otherwise holds nothing.
std::vector<std::string> matchingEntries(const std::string& directory, std::string_view wanted) {
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(directory.c_str()), closedir);
  if (!dir) {
    if (errno == EACCES) throw fileNotFoundError(site::FileName);
    return {};
  }
  std::vector<std::string> names;
  while (const dirent* entry = readdir(dir.get())) {
    if (equalsIgnoringAsciiCase(entry->d_name, wanted)) names.emplace_back(entry->d_name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool isOfKind(const std::string& path, EntryKind kind) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) {
    if (errno == EACCES) throw fileNotFoundError(site::FileName);
    return false;
  }
  if (kind == EntryKind::Any) return true;
  return kind == EntryKind::Directory ? S_ISDIR(info.st_mode) : S_ISREG(info.st_mode);
}

// The path of the first entry of `directory`, in sorted order, of the given
// kind whose name matches `part`; nothing when none does.
std::optional<std::string> findEntry(const std::string& directory, std::string_view part, EntryKind kind,
                                     sjis::Cp932& table) {
  std::optional<std::string> wanted = toUtf8(part, table);
  if (!wanted) return std::nullopt;
  // The part's letters are in upper case, which sorts before lower case: when
  // an entry of that very name is of the kind, it is the first that matches,
  // found without listing the directory.
  if (std::string exact = directory + "/" + *wanted; isOfKind(exact, kind)) return exact;
  for (const std::string& name : matchingEntries(directory, *wanted)) {
    std::string path = directory + "/" + name;
    if (isOfKind(path, kind)) return path;
  }
  return std::nullopt;
}

std::string enterDirectory(const std::string& directory, const std::string& part, sjis::Cp932& table) {
  if (part == "." || part == "..") return directory + "/" + part;
  std::optional<std::string> path = findEntry(directory, part, EntryKind::Directory, table);
  if (!path) throw pathNotFoundError(site::FileName);
  return *path;
}

std::string findFile(const std::string& directory, const std::string& part, sjis::Cp932& table) {
  std::optional<std::string> path = findEntry(directory, part, EntryKind::RegularFile, table);
  if (!path) throw fileNotFoundError(site::FileName);
  return *path;
}

}  // namespace

namespace {

// The directory that holds the name's file part, and that part (folded).
std::pair<std::string, std::string> directoryAndFile(std::string_view sjisName, const std::string& base,
                                                     sjis::Cp932& table) {
  if (sjisName.empty()) throw badFileNumberError(site::FileName);
  std::vector<std::string> parts = splitParts(sjisName);
  for (std::size_t i = 0; i < parts.size(); ++i) parts[i] = checkedPart(parts[i], i + 1 < parts.size());
  std::string path = base.empty() ? "." : base;
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) path = enterDirectory(path, parts[i], table);
  return {path, parts.back()};
}

}  // namespace

std::string resolveHostPath(std::string_view sjisName, const std::string& base) {
  sjis::Cp932 table;
  return resolveHostPath(sjisName, base, table);
}

std::string resolveHostPath(std::string_view sjisName, const std::string& base, sjis::Cp932& table) {
  auto [directory, file] = directoryAndFile(sjisName, base, table);
  return findFile(directory, file, table);
}

std::optional<std::string> hostEntryPath(std::string_view sjisName, const std::string& base) {
  try {
    sjis::Cp932 table;
    auto [directory, file] = directoryAndFile(sjisName, base, table);
    return findEntry(directory, file, EntryKind::Any, table);
  } catch (const RunTimeError&) {
    return std::nullopt;
  }
}

}  // namespace mizor
