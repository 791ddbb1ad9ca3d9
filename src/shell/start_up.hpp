// The start-up's loading of the three rule files.
#pragma once

#include "shell/session.hpp"

namespace mizor {

void loadRuleFiles(Session& session);

}  // namespace mizor
