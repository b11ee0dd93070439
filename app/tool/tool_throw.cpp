// darts-tool throw ...: plans the player's throw from swipe measurements at a
// board standing at the world origin and facing the thrower, and with --fly
// flies it through the engine's frame loop.

#include <cmath>
#include <iostream>
#include <string>
#include <utility>
#include <optional>

#include "common/game_log.h"
#include "common/signal/signal_mgr.h"
#include "darts/battle/dart.h"
#include "darts/battle/dart_target.h"
#include "darts/core/game_configuration_loader.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "tool_command.h"
#include "tool_commands.h"

namespace DartsTool {

using namespace Ovrant::Darts::GameLogic;
using Ovrant::Common::Signal::funsig;
using Ovrant::Common::Signal::GAME_EVT;
using Ovrant::Common::Signal::SignalMgr;

namespace {

// Simulated seconds in each Frame call. Together with the cap of 600 frames below, a flight gets
// at most ten seconds of game time, however long the program really runs.
constexpr float kFrameTime = 1.0f / 60.0f;
// Far more frames than any throw needs; a flight still going then is a fault.
constexpr int kMaxFlightFrames = 600;
constexpr int kShadowMarkers = 3;
constexpr float kMaxPixels = 100000.0f;
// In seconds, compared with accumulateTime as typed; the time is never rescaled, unlike the
// pixels.
constexpr float kMaxSwipeTime = 1000.0f;
// Bounds each coordinate of the dart on its own, not its distance: (1000, 1000, 1000) passes
// although it lies about 1732 metres away.
constexpr float kMaxDartDistance = 1000.0f;

// The options of one throw. Once ReadRequest returns, the swipe positions are in reference pixels
// while screenHeight is still the height as typed, so the two must not be combined again.
struct ThrowRequest {
    Core::ShootParameters swipe;
    float screenHeight = 0.0f;
    glm::vec3 dartPos{0.0f};
    bool fly = false;
    std::string configPath;
};

// Reads the options, checks them as typed, and only then rescales the swipe, so the limits and the
// messages speak of the user's own pixels. Input out of range leaves as a UsageError, and no
// half-checked request is returned.
ThrowRequest ReadRequest(const std::vector<std::string>& args)
{
    const ToolArgs options(args,
                           {"accumulate-time", "start-y", "end-y", "start-x", "end-x", "screen-height", "dart-pos",
                            "config"},
                           {"fly"});
    if (!options.positional().empty())
        throw UsageError("unexpected argument \"" + options.positional().front() + "\"");
    ThrowRequest request;
    request.swipe.accumulateTime = options.Number("accumulate-time");
    request.swipe.startTouchPosY = options.Number("start-y");
    request.swipe.endTouchPosY = options.Number("end-y");
    request.swipe.startTouchPosX = options.Number("start-x");
    request.swipe.endTouchPosX = options.Number("end-x");
    request.screenHeight = options.Number("screen-height");
    request.dartPos = options.Vector("dart-pos");
    request.fly = options.Flag("fly");
    if (options.Has("config"))
        request.configPath = options.Text("config");
    // Far beyond any screen or swipe, but small enough to stay exact where
    // the engine keeps them as whole pixels.
    if (!(request.swipe.accumulateTime >= 0.0f && request.swipe.accumulateTime <= kMaxSwipeTime))
        throw UsageError("--accumulate-time must be from 0 to " + std::to_string(int(kMaxSwipeTime)) + " seconds");
    // The range is written as a negated test so that NaN, which fails both comparisons, is refused
    // as well. The lower bound also keeps the division for toReference away from zero.
    if (!(request.screenHeight >= 1.0f && request.screenHeight <= kMaxPixels))
        throw UsageError("--screen-height must be from 1 to " + std::to_string(int(kMaxPixels)) + " pixels");
    // Only the magnitude is bounded, so negative positions pass. The option's name travels with
    // its value so that the message can say which one was wrong.
    for (const auto& [name, pixels] : {std::pair{"--start-y", request.swipe.startTouchPosY},
                                       std::pair{"--end-y", request.swipe.endTouchPosY},
                                       std::pair{"--start-x", request.swipe.startTouchPosX},
                                       std::pair{"--end-x", request.swipe.endTouchPosX}}) {
        if (!(std::fabs(pixels) <= kMaxPixels))
            throw UsageError(std::string(name) + " must be within " + std::to_string(int(kMaxPixels)) +
                             " pixels of the screen's corner");
    }
    for (int axis = 0; axis < 3; ++axis) {
        if (!(std::fabs(request.dartPos[axis]) <= kMaxDartDistance))
            throw UsageError("--dart-pos must be within " + std::to_string(int(kMaxDartDistance)) +
                             " metres of the board");
    }
    // The game measures swipes in pixels of a 1920-high screen: so does the tool.
    const float toReference = engine::Screen::kReferenceHeight / request.screenHeight;
    // On a screen 960 pixels high the factor is 1920 / 960 = 2, so a start at 200 becomes 400. The
    // x positions use the same height-based factor, which keeps the angle of the swipe.
    request.swipe.startTouchPosY *= toReference;
    request.swipe.endTouchPosY *= toReference;
    request.swipe.startTouchPosX *= toReference;
    request.swipe.endTouchPosX *= toReference;
    return request;
}

// Shared by both ways of running, so their answers have the same keys. The plan and the result
// come separately because the result is worked out from the plan without --fly, but announced by
// the board with it.
nlohmann::json PlanAnswer(const Battle::DartFlightPlan& plan, const Core::ShootResult& result)
{
    return {
        {"shootHeight", JsonNumber(plan.shootHeight)},
        {"heightOffset", JsonNumber(plan.heightOffset)},
        {"horizonOffset", JsonNumber(plan.horizonOffset)},
        {"t1", JsonNumber(plan.t1)},
        {"t2", JsonNumber(plan.t2)},
        {"velocity", JsonVector(plan.velocity)},
        {"destination", JsonVector(plan.shootDestination)},
        {"zone", Core::ToString(result.zone)},
        {"score", result.score},
        {"final", result.FinalScore()},
    };
}

// Collects the board's announcement of the landing.
struct LandingListener {
    // Empty until the board announces a landing, which is how FlyThrow tells a miss of the frame
    // limit from a real result. A later announcement would replace an earlier one.
    std::optional<Core::ShootResult> landing;
    void OnLanding(Core::ShootResult result) { landing = result; }
};

// Builds a small scene of one board and one dart, throws, and steps frames until the dart stops or
// the cap is reached. Returns 0 with the answer printed, or 1 when no landing was announced.
int FlyThrow(const ThrowRequest& request, const Core::GameConfiguration& config)
{
    engine::Runtime runtime;
    // The cast drops any fraction, so 1080.5 becomes 1080. ReadRequest has already kept the value
    // between 1 and 100000, which fits an int.
    runtime.screenHeight = static_cast<int>(request.screenHeight);

    Battle::DartTarget* board = engine::GameObject::Create("DartBoard")->AddComponent<Battle::DartTarget>();
    board->transform()->set_eulerAngles(glm::vec3(0.0f, 180.0f, 0.0f));  // forward -z, facing the thrower
    // The markers are children of the board and start inactive; the board gets them through
    // dartShadowList, which is filled by hand here.
    for (int i = 0; i < kShadowMarkers; ++i) {
        engine::GameObject* shadow = engine::GameObject::Create("DartShadow", board->transform());
        shadow->SetActive(false);
        board->dartShadowList.push_back(shadow->transform());
    }

    engine::GameObject* dartObject = engine::GameObject::Create("Dart");
    Battle::Dart* dart = dartObject->AddComponent<Battle::Dart>();
    // The dart is given an address, not a copy. The configuration belongs to RunThrow and outlives
    // the whole flight.
    dart->gameConfiguration = &config;
    dartObject->transform()->set_position(request.dartPos);
    dartObject->transform()->set_eulerAngles(config.dartReadyRotation);
    dartObject->transform()->set_localScale(glm::vec3(config.dartReadyScale));

    LandingListener listener;
    // Kept in a variable because the same handler has to be named again when unsubscribing.
    const funsig<Core::ShootResult> onLanding(&listener, &LandingListener::OnLanding);
    SignalMgr::instance().Subscribe(GAME_EVT::ON_DART_SHOOT_TARGET, onLanding);

    runtime.Frame(kFrameTime);  // the dart's start hook runs before it can step
    dart->Shoot(board, request.swipe);
    // The dart's own shoot flag ends the loop early; the frame count only stops a flight that
    // never finishes.
    for (int frame = 0; frame < kMaxFlightFrames && dart->shoot; ++frame)
        runtime.Frame(kFrameTime);
    // Must come before both returns below: the handler points at a listener that dies with this
    // function.
    SignalMgr::instance().Unsubscribe(GAME_EVT::ON_DART_SHOOT_TARGET, onLanding);

    if (!listener.landing) {
        std::cerr << "darts-tool throw: the dart did not land within " << kMaxFlightFrames << " frames\n";
        return 1;
    }
    // The plan is the one the dart made for itself in Shoot, while zone and score come from the
    // announced landing.
    nlohmann::json answer = PlanAnswer(dart->plan(), *listener.landing);
    answer["steps"] = dart->flownSteps();
    // Where the dart object really came to rest, to compare with the planned "destination" in the
    // same answer.
    answer["landed"] = JsonVector(dartObject->transform()->position());
    PrintAnswer(answer);
    return 0;
}

}  // namespace

// Without --fly nothing is simulated: the throw is planned and its planned destination is scored
// directly.
int RunThrow(const std::vector<std::string>& args)
{
    const ThrowRequest request = ReadRequest(args);
    const Core::GameConfiguration config = Core::LoadGameConfiguration(request.configPath);
    // Diagnostics would mix into the answer's neighbourhood; only faults are shown.
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);

    if (request.fly)
        return FlyThrow(request, config);

    // The swipe is already in reference pixels, so the plan gets the reference height as its
    // screen height, not the height typed by the user.
    const Battle::BoardFrame board = Battle::BoardFrame::Facing();
    const Battle::DartFlightPlan plan =
        Battle::PlanPlayerThrow(config, board, request.dartPos, request.swipe, engine::Screen::kReferenceHeight, 0.1f);
    PrintAnswer(PlanAnswer(plan, Battle::GameUtil::ClassifyLanding(board, plan.shootDestination)));
    return 0;
}

}  // namespace DartsTool
