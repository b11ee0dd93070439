// Information lines of the game stay quiet; the suites read errors through a capture.
#include "common/game_log.h"

namespace {

const bool kQuiet = [] {
    Ovrant::Common::GameLog::logMessage = false;
    return true;
}();

}  // namespace
