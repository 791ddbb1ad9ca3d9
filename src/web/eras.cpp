#include "web/eras.hpp"

namespace mizor::web {

std::vector<std::string> eraNames(const cli::DataSet&) { return {BuiltInEra}; }

void applyEra(const cli::DataSet&, const std::string& era, cli::JourneyOptions&) {
  if (era.empty() || era == BuiltInEra) return;
  throw cli::JourneyError("運賃の時代 " + era + " はありません（使えるのは " + BuiltInEra + " です）");
}

}  // namespace mizor::web
