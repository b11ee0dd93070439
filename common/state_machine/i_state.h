#pragma once

#include <string>

namespace Ovrant::Common::StateMachine {

class StateManager;

// One state of a StateManager's stack.
class IState {
public:
    virtual ~IState() = default;

    virtual StateManager* owner() const = 0;
    virtual void set_owner(StateManager* owner) = 0;

    virtual std::string Name() const = 0;
    virtual bool IsState(const std::string& name) const = 0;
    virtual void OnEnter() = 0;
    virtual void Update() = 0;
    virtual void OnExit() = 0;
    // Another state was pushed over this one.
    virtual void OnOverlap() = 0;
    // The state above this one was removed.
    virtual void OnResume() = 0;
};

}  // namespace Ovrant::Common::StateMachine
