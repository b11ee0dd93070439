// The battle code writes a line for nearly every step; the suites read the
// lines they care about through a capture and keep the rest quiet.
#include "common/game_log.h"

namespace {

const bool kQuiet = [] {
    Ovrant::Common::GameLog::logMessage = false;
    return true;
}();

}  // namespace
