/*
 * Turns the dialogue's ProgramEnd into an ordinary return, while any other exception is rethrown
 * once files and back end are closed down.
 */
#include "dialogue/program.hpp"

#include "dialogue/dialogue.hpp"

namespace mizor {

void runProgram(Session& session) {
  Backend& backend = session.console.backend();
  try {
    Dialogue(session).run();
  } catch (const ProgramEnd&) {
  } catch (...) {
    session.files.closeAllFiles();
    backend.finish(session.console.screen());
    throw;
  }
  session.files.closeAllFiles();
  backend.finish(session.console.screen());
}

}  // namespace mizor
