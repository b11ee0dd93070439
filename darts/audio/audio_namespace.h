#pragma once
// The game's audio lives in Ovrant::Darts::Common::Audio. That "Common" would hide the
// framework's Ovrant::Common from every file inside Ovrant::Darts that writes Common::GameLog
// or Common::Signal::..., as soon as it sees an audio header. Names this namespace does not
// declare are therefore looked up in the framework's namespace as well.

namespace Ovrant::Common {}

namespace Ovrant::Darts::Common {
using namespace ::Ovrant::Common;
}  // namespace Ovrant::Darts::Common
