/*
 * Provides the single process-wide bus and the checked step from signal to slot: with a table of
 * six, 0 to 5 pass and MAX throws std::out_of_range.
 */
#include "common/signal/signal_mgr.h"

namespace Ovrant::Common::Signal {

SignalMgr& SignalMgr::instance()
{
    static SignalMgr bus;
    return bus;
}

void SignalMgr::Dispose()
{
    for (Slot& slot : _msgMap)
        slot = Slot{};
}

SignalMgr::Slot& SignalMgr::SlotOf(GAME_EVT signal)
{
    const auto index = static_cast<int32_t>(signal);
    if (index < 0 || index >= static_cast<int32_t>(_msgMap.size()))
        throw std::out_of_range("SignalMgr: no signal " + std::to_string(index));
    return _msgMap[static_cast<size_t>(index)];
}

}  // namespace Ovrant::Common::Signal
