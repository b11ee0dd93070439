#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "common/signal/funsig.h"
#include "common/signal/game_evt.h"

namespace Ovrant::Common::Signal {

// Raised when a signal is raised with another listener shape than its slot holds.
class SignalTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The process-wide switchboard. Each signal has one slot; while a slot holds
// listeners they all share the shape of the first one subscribed. Delivery is
// synchronous and in subscription order, over the list as it stood when the
// raise began: listeners added or removed meanwhile count from the next raise.
class SignalMgr {
public:
    static SignalMgr& instance();

    SignalMgr() = default;
    SignalMgr(const SignalMgr&) = delete;
    SignalMgr& operator=(const SignalMgr&) = delete;

    template <typename Result, typename... Args>
    void Subscribe(GAME_EVT signal, const MulticastCallable<Result, Args...>& listener)
    {
        using Callable = MulticastCallable<Result, Args...>;
        Slot& slot = SlotOf(signal);
        if (listener.empty())
            return;
        if (!slot.listeners) {
            slot.type = typeid(Callable);
            slot.listeners = std::make_shared<const Callable>(listener);
            return;
        }
        if (slot.type != std::type_index(typeid(Callable)))
            throw std::invalid_argument("SignalMgr: listener shape differs from the listeners of signal " +
                                        std::to_string(static_cast<int>(signal)));
        auto combined = std::make_shared<Callable>(*std::static_pointer_cast<const Callable>(slot.listeners));
        combined->Append(listener);
        slot.listeners = std::move(combined);
    }

    template <typename Result, typename... Args>
    void Unsubscribe(GAME_EVT signal, const MulticastCallable<Result, Args...>& listener)
    {
        using Callable = MulticastCallable<Result, Args...>;
        Slot& slot = SlotOf(signal);
        if (listener.empty() || !slot.listeners)
            return;
        if (slot.type != std::type_index(typeid(Callable)))
            throw std::invalid_argument("SignalMgr: listener shape differs from the listeners of signal " +
                                        std::to_string(static_cast<int>(signal)));
        auto remaining = std::make_shared<Callable>(*std::static_pointer_cast<const Callable>(slot.listeners));
        remaining->RemoveAll(listener);
        if (remaining->empty())
            slot = Slot{};
        else
            slot.listeners = std::move(remaining);
    }

    template <typename... Args>
    void Raise(GAME_EVT signal, Args... args)
    {
        const auto listeners = ListenersOf<funsig<Args...>>(signal);
        if (listeners)
            (*listeners)(args...);
    }

    // With no listener, a default-constructed result.
    template <typename Result, typename... Args>
    Result RaiseRet(GAME_EVT signal, Args... args)
    {
        const auto listeners = ListenersOf<funsigret<Result, Args...>>(signal);
        if (!listeners)
            return Result{};
        return (*listeners)(args...);
    }

    // Drops every subscription.
    void Dispose();

    bool HasListeners(GAME_EVT signal) { return SlotOf(signal).listeners != nullptr; }

private:
    struct Slot {
        std::type_index type = typeid(void);
        std::shared_ptr<const void> listeners;
    };

    Slot& SlotOf(GAME_EVT signal);

    // A shared handle keeps the list alive and unchanged for the whole raise.
    template <typename Callable>
    std::shared_ptr<const Callable> ListenersOf(GAME_EVT signal)
    {
        const Slot& slot = SlotOf(signal);
        if (!slot.listeners)
            return nullptr;
        if (slot.type != std::type_index(typeid(Callable)))
            throw SignalTypeError("SignalMgr: signal " + std::to_string(static_cast<int>(signal)) +
                                  " raised with another listener shape than its listeners have");
        return std::static_pointer_cast<const Callable>(slot.listeners);
    }

    std::array<Slot, static_cast<size_t>(GAME_EVT::MAX)> _msgMap{};
};

}  // namespace Ovrant::Common::Signal
