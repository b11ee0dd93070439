#pragma once

#include <cstdint>
#include <functional>
#include <random>

#include "darts/core/target_zone.h"
#include "engine/math/math.h"

namespace engine {
class InputFeed;
}

namespace Ovrant::Darts::GameLogic::Battle {

class BattleBase;

// A stand-in for the human thumb, for tests and tools only. It picks a
// target, works the throw backwards (where to let go and how fast to swipe
// so that the real flight lands there) and swipes frame by frame through the
// engine's input, so every dart takes the path a real one does: touch
// handler, gesture, flight, board, signal, rules. A spread (standard
// deviation per axis, millimetres on the board face) blurs the aim.
class ScriptedPlayer {
public:
    // Chooses the zone to aim at for the battle as it stands.
    using TargetChooser = std::function<Core::TargetZone(const BattleBase&)>;

    struct Options {
        float spreadMillimetres = 0.0f;
        uint32_t seed = 1;
        int fingerId = 7;
        // Moved frames of one swipe; the swipe counts N frame times.
        int swipeFrames = 6;
        // The swipe speed aimed for, as a fraction of the speed range; the
        // release point moves to suit.
        float preferredSpeedRatio = 0.5f;
    };

    ScriptedPlayer(engine::InputFeed& feed, const Options& options);

    // Chooses a point of the board face to aim at, in place of a zone's middle.
    using AimChooser = std::function<engine::Vec3(BattleBase&)>;

    void SetTargetChooser(TargetChooser chooser) { m_chooser = std::move(chooser); }
    void SetAimChooser(AimChooser chooser) { m_aimChooser = std::move(chooser); }

    // Feeds this frame's input (call before each frame). Starts a throw when
    // the battle lets the human throw; frameTime is the length of the frame
    // about to run.
    void Tick(BattleBase& battle, float frameTime);

    // A throw is under way (touch down to release).
    bool busy() const { return m_stage != Stage::Idle; }
    // Nothing to do until the battle lets the human throw again.
    bool WaitingForBattle(const BattleBase& battle) const;
    int throwsStarted() const { return m_throws; }
    const engine::Vec3& lastAimPoint() const { return m_aimPoint; }

    // The middle of a zone on the board: the ring's mid radius on the
    // segment's centre line; (n, All) aims at the inner single.
    static engine::Vec3 ZoneCentre(const BattleBase& battle, const Core::TargetZone& zone);
    // Default choices of a decent club player, per mode.
    static Core::TargetZone ChooseTarget(const BattleBase& battle);

private:
    enum class Stage { Idle, Down, Moving, Release };

    void Begin(BattleBase& battle);
    bool PlanSwipe(BattleBase& battle, float frameTime);

    engine::InputFeed& m_feed;
    Options m_options;
    TargetChooser m_chooser;
    AimChooser m_aimChooser;
    std::mt19937 m_random;
    std::normal_distribution<float> m_normal{0.0f, 1.0f};

    Stage m_stage = Stage::Idle;
    engine::Vec3 m_aimPoint{0.0f};
    engine::Vec2 m_touch{0.0f};
    engine::Vec2 m_step{0.0f};
    int m_movesLeft = 0;
    float m_frameTime = 1.0f / 60.0f;
    int m_throws = 0;
};

}  // namespace Ovrant::Darts::GameLogic::Battle
