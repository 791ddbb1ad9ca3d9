#include "web/eras.hpp"

#include "cli/journey.hpp"
#include "fare/era_files.hpp"

namespace mizor::web {

std::vector<std::string> eraNames(cli::DataSet& data) {
  std::vector<std::string> names{BuiltInEra};
  for (const std::string& name : mizor::eraNames(data.directory())) {
    try {
      data.era(name);
      names.push_back(name);
    } catch (const cli::JourneyError&) {
      // Not offered: asked for by name, it answers with its loader's message.
    }
  }
  return names;
}

}  // namespace mizor::web
