/*
 * Plays the human side by feeding touches to the battle, one step per frame. Tick runs a small
 * state machine: when it is idle and the battle accepts a throw, Begin settles an aim point and
 * PlanSwipe converts it into a start position, a step per frame and a count of moves, which later
 * ticks play back before letting go. The default target choice reads the current score, dart index
 * or number locks, so it adapts from dart to dart. The plan assumes that the swipe's frames are as
 * long as the one it was made in.
 */
#include "darts/battle/scripted_player.h"

#include <algorithm>
#include <cmath>

#include "darts/battle/battle_around_the_clock.h"
#include "darts/battle/battle_base.h"
#include "darts/battle/battle_cricket.h"
#include "darts/battle/battle_x01.h"
#include "darts/battle/checkout_search.h"
#include "darts/battle/dart.h"
#include "darts/battle/dart_target.h"
#include "darts/battle/game_util.h"
#include "engine/core/runtime.h"
#include "engine/input/input_feed.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"

namespace Ovrant::Darts::GameLogic::Battle {

using Core::EScoreZone;
using Core::ETimesZone;
using Core::TargetZone;

namespace {

TargetZone Zone(int number, ETimesZone times) { return TargetZone{static_cast<EScoreZone>(number), times}; }

TargetZone ChooseX01(const Battle301501Base& battle)
{
    const int remain = battle.player->CurrentScore;
    const int index = battle.player->CurShootIndex;
    // 170, two triple 20s and the inner bull, is the highest score three darts can finish, so
    // above it no search is needed.
    if (remain > 170)
        return Zone(20, ETimesZone::Tripple);
    // Static, so the score table is built on the first call only and later calls reuse the same
    // search object.
    static CheckoutSearch search(BuildDartAllScores());
    search.EnumerateShortest(remain, index);
    // The shortest finish, and among those the one that ends on the biggest double.
    const std::vector<AvailableZone>* lists[] = {&search.oneDart(), &search.twoDart(), &search.threeDart()};
    // Ordered by number of darts: the first list holding a plan decides, and longer finishes are
    // not looked at.
    for (const auto* list : lists) {
        const AvailableZone* best = nullptr;
        int bestDouble = -1;
        for (const AvailableZone& plan : *list) {
            // Finds the first double from the current dart on, or stops at the third slot. A visit
            // starting with triple 20, double 20 stops at slot 1 and is rated 20.
            int last = index;
            while (last < 2 && plan.remainZones[last].timesZone != ETimesZone::Double)
                ++last;
            const int doubleNumber = static_cast<int>(plan.remainZones[last].scoreZone);
            // The bull ranks below the numbered doubles: it is taken only when no plan is held
            // yet, and is then rated 0 so that another double replaces it. Equal doubles keep the
            // earlier plan.
            const bool better = doubleNumber != 25 && doubleNumber > bestDouble;
            if (best == nullptr || better) {
                best = &plan;
                bestDouble = doubleNumber == 25 ? 0 : doubleNumber;
            }
        }
        if (best != nullptr)
            return best->remainZones[index];
    }
    // No finish was found. From 62 up, even a full 60 leaves at least 2, so triple 20 cannot bust.
    if (remain - 60 >= 2)
        return Zone(20, ETimesZone::Tripple);
    // Leave a double for the next dart.
    for (int s = 20; s >= 1; --s) {
        const int left = remain - s;
        // Takes the largest single that leaves an even score of 2 to 40. With 57 left on the last
        // dart, 20 would leave 37, but 19 leaves 38, which is double 19.
        if (left >= 2 && left % 2 == 0 && left <= 40)
            return Zone(s, ETimesZone::Single);
    }
    // Reached when no single fits, such as 61 on the last dart, where even a 20 leaves 41.
    return Zone(1, ETimesZone::Single);
}

TargetZone ChooseCricket(const BattleCricket& battle)
{
    for (const auto& [number, sign] : battle.playerScoreLockSignDict) {
        // The player's own numbers come first, in the container's order. A triple gives three
        // marks, enough to open a number with one dart.
        if (sign != ELockSign::Unlock && number != 25)
            return Zone(number, ETimesZone::Tripple);
    }
    // The bull waits until the other numbers are open. ZoneCentre turns All into the exact centre,
    // the inner bull.
    if (!battle.IsPlayerUnlockZone(25))
        return Zone(25, ETimesZone::All);
    // With everything open, points come from the highest number the computer has not opened yet.
    for (int number = 20; number >= 15; --number) {
        if (!battle.IsNpcUnlockZone(number))
            return Zone(number, ETimesZone::Tripple);
    }
    return Zone(20, ETimesZone::Tripple);
}

}  // namespace

// Holds a reference to the feed, which must outlive this object. The same seed repeats the same
// sequence of random numbers.
ScriptedPlayer::ScriptedPlayer(engine::InputFeed& feed, const Options& options)
    : m_feed(feed), m_options(options), m_random(options.seed)
{
}

TargetZone ScriptedPlayer::ChooseTarget(const BattleBase& battle)
{
    if (const auto* x01 = dynamic_cast<const Battle301501Base*>(&battle))
        return ChooseX01(*x01);
    if (const auto* cricket = dynamic_cast<const BattleCricket*>(&battle))
        return ChooseCricket(*cricket);
    if (const auto* clock = dynamic_cast<const BattleAroundTheClock*>(&battle)) {
        // In this mode CurrentScore is the number to hit next, not a points total.
        const int target = clock->player->CurrentScore;
        return target == 25 ? Zone(25, ETimesZone::All) : Zone(target, ETimesZone::All);
    }
    return Zone(20, ETimesZone::Tripple);
}

engine::Vec3 ScriptedPlayer::ZoneCentre(const BattleBase& battle, const TargetZone& zone)
{
    const BoardFrame board = battle.dartTarget ? battle.dartTarget->Frame() : BoardFrame::Facing();
    const BoardRadii& r = board.radii;
    const int number = static_cast<int>(zone.scoreZone);
    if (number == 25) {
        // The middle of the outer ring needs an offset from the centre; other bull zones use the
        // centre itself.
        if (zone.timesZone == ETimesZone::Single)
            return GameUtil::PointOnBoard(board, 0.0f, 0.5f * (r.InnerCircleRadius + r.OutterCircleRadius));
        return board.center;
    }
    float radius = 0.0f;
    switch (zone.timesZone) {
    case ETimesZone::Tripple: radius = 0.5f * (r.TrippleZoneInnerRadius + r.TrippleZoneOutterRaidus); break;
    case ETimesZone::Double: radius = 0.5f * (r.DoubleZoneInnerRadius + r.DoubleZoneOutterRadius); break;
    // Single and All share the band between the bull and the triple ring.
    default: radius = 0.5f * (r.OutterCircleRadius + r.TrippleZoneInnerRadius); break;
    }
    const float angle = static_cast<float>(GameUtil::TargetScoreZoneIndex(number)) * 18.0f;
    return GameUtil::PointOnBoard(board, angle, radius);
}

// Also false during a throw, because the stage must be Idle. Tick relies on it only when idle,
// where false means a throw can start at once.
bool ScriptedPlayer::WaitingForBattle(const BattleBase& battle) const
{
    return m_stage == Stage::Idle &&
           !(battle.start && battle.canShoot && !battle.ready && !battle.Paused &&
             battle.CurPlayer == Core::EPlayer::Player && !battle.playerDartList.empty());
}

void ScriptedPlayer::Begin(BattleBase& battle)
{
    // An aim chooser overrides the target chooser, which in turn overrides the default choice.
    if (m_aimChooser) {
        m_aimPoint = m_aimChooser(battle);
    } else {
        const TargetZone zone = m_chooser ? m_chooser(battle) : ChooseTarget(battle);
        m_aimPoint = ZoneCentre(battle, zone);
    }
    if (m_options.spreadMillimetres > 0.0f && battle.dartTarget) {
        const BoardFrame board = battle.dartTarget->Frame();
        // Board coordinates are in metres, so a spread of 8 becomes 0.008.
        const float sigma = m_options.spreadMillimetres / 1000.0f;
        m_aimPoint += board.right * (m_normal(m_random) * sigma) + board.up * (m_normal(m_random) * sigma);
    }
    // On failure no touch is sent and the stage stays Idle, so the next tick tries again with a
    // newly chosen aim.
    if (!PlanSwipe(battle, m_frameTime))
        return;
    m_feed.TouchDown(m_options.fingerId, m_touch);
    m_stage = Stage::Down;
    // Counted at touch down, so a throw that the battle does not take up is included.
    ++m_throws;
}

bool ScriptedPlayer::PlanSwipe(BattleBase& battle, float frameTime)
{
    // The dart that the touch will pick up; its grip offset is fixed from its creation.
    Dart* dart = battle.playerDartList.empty() ? nullptr : battle.playerDartList.front();
    engine::Camera* camera = battle.cameraOrtho.get();
    if (dart == nullptr || camera == nullptr || battle.gameConfiguration == nullptr)
        return false;
    const Core::GameConfiguration& config = *battle.gameConfiguration;
    // At least two, because the step is worked out by dividing by frames - 1.
    const int frames = std::max(2, m_options.swipeFrames);
    const float countedTime = frames * frameTime;
    const float screenHeight = static_cast<float>(engine::Screen::height());
    // Swipe speeds are measured in pixels of a 1920-high screen; the finger moves in this screen's.
    const float toScreen = 1.0f / engine::Screen::referenceScale();

    // Let go straight below the aim point by the height the swipe gives;
    // of the swipe speeds whose whole swipe fits on the screen and starts
    // clear of the HUD, take the one closest to the preferred speed.
    const auto releaseScreen = [&](float r) {
        const engine::Vec3 grip = m_aimPoint - engine::Vec3(0.0f, config.EvaluateHeight(r), 0.0f) - dart->relativePos;
        return camera->WorldToScreenPoint(grip);
    };
    // The finger travels one step more than the counted distance: the count
    // starts where the first moved frame left it.
    const auto swipeLength = [&](float r) {
        // At 2000 pixels a second and six frames of 1/60 s, the counted distance is 200. The
        // finger travels 240 in steps of 40, and the five steps after the first make up the 200.
        const float speed = config.swipeSpeedYMin + r * (config.swipeSpeedYMax - config.swipeSpeedYMin);
        return speed * countedTime * static_cast<float>(frames) / static_cast<float>(frames - 1) * toScreen;
    };
    const auto fits = [&](float r) {
        const engine::Vec3 end = releaseScreen(r);
        const engine::Vec2 begin(end.x, end.y - swipeLength(r));
        // The whole swipe must stay between 5 and 95 percent of the screen height, and its start
        // must not touch a UI element.
        return begin.y >= 0.05f * screenHeight && end.y <= 0.95f * screenHeight &&
               engine::EventSystem::RaycastTopmost(begin) == nullptr;
    };
    const float preferred = std::clamp(m_options.preferredSpeedRatio, 0.0f, 1.0f);
    float ratio = preferred;
    // Searches outwards from the preferred ratio, trying faster before slower at each distance.
    // Fifty steps of 0.02 span the full range; if nothing fits, the preferred ratio stays.
    for (int step = 0; step <= 50; ++step) {
        const float up = preferred + 0.02f * step, down = preferred - 0.02f * step;
        if (up <= 1.0f && fits(up)) {
            ratio = up;
            break;
        }
        // The small tolerance lets a ratio that rounding pushed just below 0 still count as 0.
        if (down >= -1e-4f && fits(std::max(down, 0.0f))) {
            ratio = std::max(down, 0.0f);
            break;
        }
    }
    const engine::Vec3 release = releaseScreen(ratio);
    const float speed = config.swipeSpeedYMin + ratio * (config.swipeSpeedYMax - config.swipeSpeedYMin);
    // The count starts after the first moved frame, while the time counts every moved frame.
    float step = speed * countedTime / static_cast<float>(frames - 1) * toScreen;
    const engine::Vec2 end(release.x, release.y);
    engine::Vec2 start = end - engine::Vec2(0.0f, step * frames);
    if (start.y < 1.0f) {
        // No swipe fits: a shorter one from the bottom edge, slower than planned.
        start.y = 1.0f;
        step = (end.y - start.y) / static_cast<float>(frames);
    }
    m_touch = start;
    m_step = engine::Vec2(0.0f, step);
    m_movesLeft = frames;
    return true;
}

void ScriptedPlayer::Tick(BattleBase& battle, float frameTime)
{
    switch (m_stage) {
    case Stage::Idle:
        // Refreshed only while idle, so the plan uses the length of the frame in which the throw
        // starts.
        m_frameTime = frameTime;
        if (!WaitingForBattle(battle))
            Begin(battle);
        break;
    case Stage::Down:
        // The touch went down on the previous tick, so the battle has had a frame to pick up the
        // dart and set ready.
        if (!battle.ready) {
            // The battle did not take the dart (a window over the touch): let go.
            m_feed.TouchUp(m_options.fingerId);
            m_stage = Stage::Idle;
            break;
        }
        // Falls through so that the first move goes out in the same tick that sees the dart taken.
        m_stage = Stage::Moving;
        [[fallthrough]];
    case Stage::Moving:
        m_touch += m_step;
        m_feed.TouchMove(m_options.fingerId, m_touch);
        // Letting go waits for the next tick, so a frame runs with the finger at its final
        // position. Six moves thus take eight ticks from touch down to release.
        if (--m_movesLeft == 0)
            m_stage = Stage::Release;
        break;
    case Stage::Release:
        m_feed.TouchUp(m_options.fingerId);
        m_stage = Stage::Idle;
        break;
    }
}

}  // namespace Ovrant::Darts::GameLogic::Battle
