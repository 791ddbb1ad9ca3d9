// The published fares an era's tables must reproduce, as tools/make_eras.py
// writes them (tests/fare/era_checks/published_ERA.tsv): one a row,
// "table <TAB> where <TAB> fare <TAB> name"; blank rows and rows beginning
// with "#" are skipped.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace mizor::test {

struct EraCheck {
  std::string table;  // an era table, or "section"
  std::string where;  // km10, or the section's two stations (UTF-8)
  int fare = 0;
  std::string name;  // the check's pair and source
};

inline std::vector<EraCheck> eraChecksOf(const std::string& path) {
  std::ifstream in(path);
  std::vector<EraCheck> checks;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    EraCheck check;
    std::string fare;
    std::getline(fields, check.table, '\t');
    std::getline(fields, check.where, '\t');
    std::getline(fields, fare, '\t');
    std::getline(fields, check.name);
    check.fare = std::stoi(fare);
    checks.push_back(check);
  }
  return checks;
}

}  // namespace mizor::test
