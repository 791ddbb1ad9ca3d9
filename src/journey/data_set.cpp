/*
 * Holds the data of one directory and hands it out on demand. The constructor checks the
 * directory, loads the rule files and lists the line files; eras, lines, the indexes, station
 * names, fixed sections and the network are loaded at first use and then kept. sharedLine is the
 * way to a line for fixedSections and network alike, so a line is read once and shared.
 * RunTimeErrors from the loaders are turned here into JourneyErrors whose UTF-8 text tells what
 * was wrong with which file.
 */
#include "journey/data_set.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <system_error>

#include "files/directory_entries.hpp"
#include "files/host_path.hpp"
#include "journey/data_directory.hpp"
#include "journey/era_listing.hpp"
#include "journey/era_text.hpp"
#include "journey/journey.hpp"
#include "journey/output.hpp"
#include "journey/route_messages.hpp"
#include "journey/station_names.hpp"
#include "route/name_folding.hpp"
#include "text/run_time_error.hpp"

namespace mizor::journey {

namespace {

constexpr int FileNotFound = 53;
constexpr int BadFileNumber = 52;
constexpr int BadFileName = 64;
constexpr int PathNotFound = 76;
constexpr std::string_view LineFileExtension = ".DAT";

// With the error_code overload, a path that cannot be examined counts as no directory instead of
// throwing.
bool isDirectory(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// The entries of `directory` named *.DAT, the extension in any case, sorted
// by bytes (nothing when it cannot be listed).
std::vector<std::string> lineFileEntries(const std::string& directory) {
  constexpr std::string_view extension = LineFileExtension;
  std::vector<std::string> entries;
  for (std::string& name : directoryEntries(directory)) {
    // Skips a file named just ".DAT", which has no line name, and keeps the subtraction below from
    // wrapping around.
    if (name.size() <= extension.size()) continue;
    std::string tail = name.substr(name.size() - extension.size());
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::toupper(c); });
    if (tail == extension) entries.push_back(std::move(name));
  }
  std::sort(entries.begin(), entries.end());
  return entries;
}

// Why the file of a Shift-JIS name (shown as `shown`) could not be opened:
// none is there, what is there is not a regular file, or it cannot be read.
std::string openFailure(const std::string& sjisName, const std::string& directory, const std::string& shown) {
  // Looks for an entry of any kind, so a directory or FIFO under that name is not reported as
  // missing.
  std::optional<std::string> path = hostEntryPath(sjisName, directory);
  if (!path) return shown + " がありません";
  struct stat info {};
  if (::stat(path->c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return shown + " は通常のファイルではありません";
  // Opened only to learn the reason. O_NONBLOCK keeps the open from waiting should the path be a
  // FIFO, and close runs only after a successful open, so it cannot overwrite the errno of a
  // failed one.
  int fd = ::open(path->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd >= 0) ::close(fd);
  return shown + " を読めません" + (fd < 0 ? ": " + systemErrorText(errno) : "");
}

}  // namespace

// files_ is built from directory_, not from the parameter, which has been moved from by then. The
// rule files must load before anything else: a failure there ends construction.
DataSet::DataSet(std::string directory, DataSetUse use)
    : directory_(std::move(directory)), use_(use), files_(directory_), builtIn_{Tariff::builtIn(), RuleTables()} {
  if (!isDirectory(directory_)) throw JourneyError("データのディレクトリ " + directory_ + " がありません");
  try {
    loadRuleFiles(files_, builtIn_.rules);
  } catch (const RunTimeError& error) {
    // Closes whatever the interrupted load had open before the message is worked out.
    files_.closeAllFiles();
    throw JourneyError(ruleFailure(error));
  }
  lineFileEntries_ = lineFileEntries(directory_);
  for (const std::string& entry : lineFileEntries_) {
    std::string name = entry.substr(0, entry.size() - LineFileExtension.size());
    // A name holding one of these characters would be read as a path or a drive when typed, so it
    // is not offered as a line. lineFileEntries_ still keeps the entry.
    if (name.find_first_of("/\\:") == std::string::npos) lineFiles_.insert(std::move(name));
  }
}

// The error number does not say which file was missing, so the names are resolved again in load
// order and the first that fails is explained. When all of them resolve, the general message is
// used.
std::string DataSet::ruleFailure(const RunTimeError& error) {
  if (error.number() == FileNotFound) {
    for (const std::string& name : ruleFileNames()) {
      try {
        resolveHostPath(name, directory_);
      } catch (const RunTimeError&) {
        return openFailure(name, directory_, toUtf8(name)) + "（" + directoriesTried() + "）";
      }
    }
  }
  return "規則ファイルを読み込めません: " + toUtf8(error.message());
}

std::string DataSet::directoriesTried() const {
  std::string tried = "データのディレクトリ: " + directory_;
  std::optional<std::string> installed = installedDataDirectory();
  if (directory_ == "." && installed && !holdsRuleFiles(*installed)) {  // the current directory was the last resort
    tried += "、インストールされたデータ " + *installed + " にも規則ファイルがありません";
  }
  return tried;
}

// The built-in era answers to an empty name as well. Other names come from the loaded eras, then
// from the directory's list. Once the eras are settled the list counts as empty, so a name not
// loaded by then is refused without reading the directory again.
const EraTables& DataSet::era(const std::string& name) {
  if (name.empty() || name == BuiltInEraName) return builtIn_;
  if (auto loaded = eras_.find(name); loaded != eras_.end()) return *loaded->second;
  const std::vector<std::string> listed = erasSettled_ ? std::vector<std::string>() : listEras(directory_).names;
  if (std::find(listed.begin(), listed.end(), name) == listed.end()) {
    throw JourneyError(
        eraLoadMessage(EraLoadError{name, std::string(EraFileName), {}, 0, EraLoadReason::NoSuchEra, {}}));
  }
  return loadEra(name);
}

const EraTables& DataSet::loadEra(const std::string& name) {
  try {
    // Qualified because the member of the same name hides the free function.
    Tariff tariff = mizor::loadEra(directory_, name);
    // The rule tables are derived while `tariff` is still whole; the next line moves it away.
    RuleTables tables = tariff.ruleTables(rules());
    auto era = std::make_shared<const EraTables>(EraTables{std::move(tariff), std::move(tables)});
    return *eras_.emplace(name, std::move(era)).first->second;
  } catch (const EraLoadFailure& failure) {
    throw JourneyError(eraLoadMessage(failure.error()));
  }
}

const std::vector<LineEntry>& DataSet::lineIndex() {
  if (!lineIndex_) lineIndex_ = readLineIndex(directory_);
  return *lineIndex_;
}

// Maps what was typed to the name of a line file. An exact file name wins over all other
// spellings; after that the first index entry with a matching folded name is taken. Unmatched text
// comes back unchanged, so that sharedLine can report it.
std::string DataSet::lineFileName(const std::string& typed) {
  if (lines_.contains(typed) || lineIndex().empty()) return typed;
  for (const LineEntry& entry : lineIndex()) {
    if (entry.name == typed) return typed;
  }
  // Lets the common short form match too: 東海道本線 is also tried as 東海道線.
  auto withoutHon = [](std::string name) {
    const std::string hon = "本線";
    if (name.ends_with(hon)) name = name.substr(0, name.size() - hon.size()) + "線";
    return name;
  };
  std::string folded = foldName(typed);
  for (const LineEntry& entry : lineIndex()) {
    for (const std::string& name : {entry.name, entry.official, withoutHon(entry.official), entry.display}) {
      if (foldName(name) == folded) return entry.name;
    }
  }
  return typed;
}

std::vector<std::string> DataSet::lineSuggestions(const std::string& typed) {
  std::string folded = foldName(typed);
  // The allowed distance grows with the name: five characters allow 2 edits, and one to three
  // allow 1.
  int bound = std::max(1, static_cast<int>(codePoints(folded).size()) / 2);
  std::vector<std::pair<int, std::string>> scored;
  for (const LineEntry& entry : lineIndex()) {
    // Starts just out of bounds, so an entry with no name close enough is left out.
    int distance = bound + 1;
    for (const std::string& name : {entry.name, entry.official, entry.display}) {
      if (!name.empty()) distance = std::min(distance, editDistance(folded, foldName(name)));
    }
    if (distance <= bound) scored.emplace_back(distance, entry.name);
  }
  // Stable, so entries at the same distance keep the order of the index; the three nearest are
  // returned.
  std::stable_sort(scored.begin(), scored.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (std::size_t i = 0; i < scored.size() && i < 3; ++i) names.push_back(scored[i].second);
  return names;
}

const StationNames& DataSet::stationNames() {
  if (!stationNames_) stationNames_ = std::make_shared<const StationNames>(*this);
  return *stationNames_;
}

const std::vector<FixedSection>& DataSet::fixedSections() {
  if (!fixedSections_) {
    // The list is created before the file is read, so a directory without fixed routes is also
    // remembered and not read again.
    fixedSections_.emplace();
    for (const FixedRouteEntry& entry : readFixedRoutes(directory_)) {
      try {
        FixedSection section{sharedLine(entry.longer), {}};
        for (const std::string& line : entry.charged) section.charged.push_back(sharedLine(line));
        // Added only once the longer line and all the charged lines have loaded; one missing line
        // drops the whole section.
        fixedSections_->push_back(std::move(section));
      } catch (const JourneyError&) {
        // A section whose lines this directory does not hold: it cannot apply.
      }
    }
  }
  return *fixedSections_;
}

// Loads each listed era not loaded yet and returns the refusals instead of throwing. From then on
// era() serves only what is loaded.
std::vector<std::string> DataSet::settleEras() {
  EraListing listing = listEras(directory_);
  std::vector<std::string> messages = std::move(listing.refusals);
  for (const std::string& name : listing.names) {
    try {
      if (eras_.count(name) == 0) loadEra(name);
    } catch (const JourneyError& error) {
      messages.push_back(error.message());
    }
  }
  erasSettled_ = true;
  return messages;
}

// Copies pointers, so both sets use the same tables. These were derived from the other set's rule
// files, which makes this fit only for sets over the same data.
void DataSet::shareErasOf(const DataSet& other) {
  eras_ = other.eras_;
  erasSettled_ = true;
}

std::vector<std::string> DataSet::loadedEras() const {
  std::vector<std::string> names;
  for (const auto& [name, era] : eras_) names.push_back(name);
  return names;
}

// Both outcomes of a load are kept under the file name: a line is shared with later callers, and a
// failure is thrown again without touching the file. A name that has no file or cannot be
// converted is not stored and is checked anew each time.
SharedLine DataSet::sharedLine(const std::string& typed) {
  const std::string name = lineFileName(typed);
  if (auto loaded = lines_.find(name); loaded != lines_.end()) return loaded->second;
  if (auto failed = failures_.find(name); failed != failures_.end()) throw failed->second;
  const std::string sjisName = toSjis(name, "線名");
  // Checked against the list made by the constructor, so a file added to the directory later is
  // not found.
  if (lineFiles_.count(name) == 0) {
    // A path is no typing slip of a line's name: it gets the one message alone.
    const bool path = name.find_first_of("/\\:") != std::string::npos;
    std::vector<std::string> nearest = path ? std::vector<std::string>() : lineSuggestions(name);
    std::string message = noSuchLine(name);
    if (!nearest.empty()) message += "（" + suggestionText(nearest) + "）";
    throw JourneyError(message, std::move(nearest));
  }
  auto line = std::make_shared<LineData>();
  // Filled in by a handler below; storing and throwing then happen in one place for both kinds of
  // error.
  JourneyError failure("");
  try {
    loadLineFile(files_, sjisName, *line);
    return lines_.emplace(name, SharedLine(std::move(line))).first->second;
  } catch (const RunTimeError& error) {
    files_.closeAllFiles();
    failure = loadFailure(name, error);
  } catch (const JourneyError& error) {
    failure = error;
  }
  failures_.emplace(name, failure);
  throw failure;
}

std::string DataSet::noSuchLine(const std::string& lineName) const {
  if (lineFiles_.empty()) return noLineFiles();
  if (!use_.namesDirectoryPath) return lineName + ".DAT はデータのディレクトリにありません";
  return lineName + ".DAT がありません" + (directory_ == "." ? "" : "（データのディレクトリ: " + directory_ + "）");
}

std::string DataSet::noLineFiles() const {
  if (!use_.namesDirectoryPath) return "データのディレクトリに線のファイル（*.DAT）がありません";
  std::error_code error;
  // Made absolute so that a directory given as "." shows where it really is; if that fails, the
  // name is shown as given.
  const std::filesystem::path shown = std::filesystem::absolute(directory_, error).lexically_normal();
  return "データのディレクトリ " + (error ? directory_ : shown.string()) +
         " に線のファイル（*.DAT）がありません（ほかのディレクトリは -d DIR で指定します）";
}

// Lists the lines that can be opened by typing their names. Each name is resolved as if typed and
// kept only when it leads back to its own entry: with A.DAT and a.DAT side by side, both resolve
// to A.DAT, so only A is listed.
std::vector<std::string> DataSet::lineNames() {
  std::vector<std::string> names;
  // The paths are compared as strings below, so an empty directory has to be written as the
  // current one.
  const std::string base = directory_.empty() ? "." : directory_;
  for (const std::string& entry : lineFileEntries_) {
    std::string name = entry.substr(0, entry.size() - LineFileExtension.size());
    sjis::Cp932::Conversion typed = cp932_.encodeUtf8(name + ".DAT");
    if (!typed.converted) continue;
    try {
      if (resolveHostPath(*typed.converted, directory_, cp932_) == base + "/" + entry) names.push_back(std::move(name));
    } catch (const RunTimeError&) {
      // A name the dialogue cannot type, or one that opens another file.
    }
  }
  return names;
}

// Built once from all the listed lines; a single line that fails to load or is refused fails the
// whole network. The variant then holds either the network or the message, and a stored message is
// thrown again on each later call.
const Network& DataSet::network() {
  if (!network_) {
    try {
      if (lineFiles_.empty()) throw JourneyError(noLineFiles());
      std::vector<SharedLine> lines;
      for (const std::string& name : lineNames()) lines.push_back(sharedLine(name));
      if (std::optional<RouteRefusal> refused = refusedLine(lines)) {
        throw JourneyError(routeRefusalMessage(*this, *refused));
      }
      network_.emplace(std::in_place_type<Network>, std::move(lines));
    } catch (const JourneyError& error) {
      const std::string prefix = lineFiles_.empty() ? "" : "路線網: ";
      network_.emplace(std::in_place_type<std::string>, prefix + error.message());
    }
  }
  // Reached after a fresh build and from the stored result alike, so the first failure and
  // repeated ones look the same to the caller.
  if (const auto* failure = std::get_if<std::string>(&*network_)) throw JourneyError(*failure);
  return std::get<Network>(*network_);
}

// Chooses the message by error number. For a missing file or path the directory is examined again,
// so the text describes what is there now and adds similar names. A name that breaks the file name
// rules, such as five double-byte characters (10 bytes, over the limit of 8), gets the rule's own
// message.
JourneyError DataSet::loadFailure(const std::string& lineName, const RunTimeError& error) {
  std::string file = lineName + ".DAT";
  const std::string where =
      directory_ == "." || !use_.namesDirectoryPath ? "" : "（データのディレクトリ: " + directory_ + "）";
  switch (error.number()) {
    case FileNotFound:
    case PathNotFound: {
      std::vector<std::string> nearest = lineSuggestions(lineName);
      std::string message = openFailure(toSjis(lineName, "線名") + ".DAT", directory_, file) + where;
      if (!nearest.empty()) message += "（" + suggestionText(nearest) + "）";
      return JourneyError(message, std::move(nearest));
    }
    case BadFileNumber:
    case BadFileName:
      return JourneyError("線名 " + lineName + " はファイル名にできません: " + toUtf8(error.message()));
    default:
      return JourneyError(file + " を読み込めません: " + toUtf8(error.message()));
  }
}

// Converts the whole text or throws. An empty `refused` means the input was not UTF-8; otherwise
// it holds the character CP932 lacks. `what` names the kind of input in the message.
std::string DataSet::toSjis(const std::string& utf8, const char* what) {
  sjis::Cp932::Conversion conversion = cp932_.encodeUtf8(utf8);
  if (conversion.converted) return *std::move(conversion.converted);
  if (conversion.refused.empty()) throw JourneyError(std::string(what) + "が UTF-8 ではありません");
  throw JourneyError(std::string(what) + " " + utf8 + " の文字 " + conversion.refused +
                     " は Shift-JIS (CP932) にありません");
}

}  // namespace mizor::journey
