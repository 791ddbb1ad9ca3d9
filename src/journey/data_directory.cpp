/*
 * Chooses the data directory by probing for rule files, with the same name matching the loaders
 * use.
 */
#include "journey/data_directory.hpp"

#include <filesystem>
#include <system_error>

#include "fare/fare_texts.hpp"
#include "files/host_path.hpp"
#include "text/run_time_error.hpp"

namespace mizor::journey {

// The data installed beside the program: <prefix>/share/mizor for a program
// in <prefix>/bin.
std::optional<std::string> installedDataDirectory() {
  std::error_code error;
  // The link gives the program's own path; two parents up is the prefix, so /usr/bin/x leads to
  // /usr/share/mizor.
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return std::nullopt;
  std::filesystem::path data = program.parent_path().parent_path() / "share" / "mizor";
  if (!std::filesystem::is_directory(data, error)) return std::nullopt;
  return data.string();
}

std::vector<std::string> ruleFileNames() {
  const FareTexts& texts = fareTexts();
  return {texts.specialSectionFile, texts.cityZoneFile, texts.trainZoneFile};
}

bool holdsRuleFiles(const std::string& directory) {
  for (const std::string& name : ruleFileNames()) {
    try {
      // Used as a probe: it throws when the name matches no regular file, and the first match
      // settles the answer.
      resolveHostPath(name, directory);
      return true;
    } catch (const RunTimeError&) {
    }
  }
  return false;
}

std::string resolveDataDirectory(const std::optional<std::string>& given) {
  // A given directory is taken as it is, even when it holds no rule file.
  if (given) return *given;
  if (holdsRuleFiles(".")) return ".";
  if (auto installed = installedDataDirectory(); installed && holdsRuleFiles(*installed)) return *installed;
  return ".";
}

}  // namespace mizor::journey
