/*
 * Opens a data directory, reads its rule files once, and then loads line files on demand. Each
 * line's outcome, data or failure message, is kept under its UTF-8 name, so a file is tried once
 * per object. Names go to the file layer in CP932, and the numbered errors that come back are
 * turned into JourneyError messages in UTF-8.
 */
#include "cli/data_set.hpp"

#include <filesystem>
#include <system_error>

#include "cli/data_directory.hpp"
#include "cli/journey.hpp"
#include "files/host_path.hpp"
#include "text/run_time_error.hpp"

namespace mizor::cli {

namespace {

constexpr int FileNotFound = 53;
constexpr int BadFileNumber = 52;
constexpr int BadFileName = 64;
constexpr int PathNotFound = 76;

bool isDirectory(const std::string& path) {
  std::error_code error;
  // The error_code overload answers false on a file system failure instead of throwing.
  return std::filesystem::is_directory(path, error);
}

}  // namespace

// Members are initialised in the order the class declares them, so directory_ must be declared
// before files_, which is built from it.
DataSet::DataSet(std::string directory) : directory_(std::move(directory)), files_(directory_) {
  if (!isDirectory(directory_)) throw JourneyError("データのディレクトリ " + directory_ + " がありません");
  try {
    loadRuleFiles(files_, rules_);
  } catch (const RunTimeError& error) {
    files_.closeAllFiles();
    throw JourneyError(ruleFailure(error));
  }
}

// The error does not say which file was missing, so each rule file is resolved again and the first
// that throws is named. If all resolve, the general message is used.
std::string DataSet::ruleFailure(const RunTimeError& error) {
  if (error.number() == FileNotFound) {
    for (const std::string& name : ruleFileNames()) {
      try {
        resolveHostPath(name, directory_);
      } catch (const RunTimeError&) {
        return toUtf8(name) + " がありません（データのディレクトリ: " + directory_ + "）";
      }
    }
  }
  return "規則ファイルを読み込めません: " + toUtf8(error.message());
}

SharedLine DataSet::sharedLine(const std::string& name) {
  auto found = lines_.find(name);
  if (found == lines_.end()) {
    auto line = std::make_shared<LineData>();
    std::variant<SharedLine, std::string> entry;
    try {
      loadLineFile(files_, toSjis(name, "線名"), *line, rules_);
      entry = SharedLine(std::move(line));
    } catch (const RunTimeError& error) {
      files_.closeAllFiles();
      entry = loadFailure(name, error);
    } catch (const JourneyError& error) {
      entry = error.message();
    }
    // Failures are stored too: a second request throws the same message without touching the disk,
    // and a file mended meanwhile is not noticed.
    found = lines_.emplace(name, std::move(entry)).first;
  }
  if (const auto* failure = std::get_if<std::string>(&found->second)) throw JourneyError(*failure);
  return std::get<SharedLine>(found->second);
}

std::string DataSet::loadFailure(const std::string& lineName, const RunTimeError& error) {
  std::string file = lineName + ".DAT";
  switch (error.number()) {
    case FileNotFound:
    case PathNotFound: return file + " がありません";
    case BadFileNumber:
    case BadFileName: return "線名 " + lineName + " はファイル名にできません: " + toUtf8(error.message());
    default: return file + " を読み込めません: " + toUtf8(error.message());
  }
}

// `what` names the kind of text in the message. An empty `refused` means the input was not UTF-8;
// otherwise it holds the character CP932 lacks.
std::string DataSet::toSjis(const std::string& utf8, const char* what) {
  sjis::Cp932::Conversion conversion = cp932_.encodeUtf8(utf8);
  if (conversion.converted) return *std::move(conversion.converted);
  if (conversion.refused.empty()) throw JourneyError(std::string(what) + "が UTF-8 ではありません");
  throw JourneyError(std::string(what) + " " + utf8 + " の文字 " + conversion.refused +
                     " は Shift-JIS (CP932) にありません");
}

}  // namespace mizor::cli
