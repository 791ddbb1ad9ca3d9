/*
 * Turns the ProgramEnd that ends a dialogue into an exit status, and passes other exceptions on
 * once files and back end are closed down.
 */
#include "dialogue/program.hpp"

#include "dialogue/dialogue.hpp"

namespace mizor {

int runProgram(Session& session) {
  Backend& backend = session.console.backend();
  int status = 0;
  try {
    Dialogue(session).run();
  } catch (const ProgramEnd& end) {
    status = end.status;
  } catch (...) {
    session.files.closeAllFiles();
    backend.finish(session.console.screen());
    throw;
  }
  session.files.closeAllFiles();
  backend.finish(session.console.screen());
  return status;
}

}  // namespace mizor
