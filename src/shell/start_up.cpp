#include "shell/start_up.hpp"

#include "console/sjis.hpp"

namespace mizor {

void loadRuleFiles(Session& session) {
  // The rule files are opened in the order the tables are filled; their
  // records are read into the tables from this point.
  for (const char* name : {"特定.MZR", "市内.MZR", "電特.MZR"}) {
    session.files.openInput(sjis::literal(name));
    session.files.closeAllFiles();
  }
}

}  // namespace mizor
