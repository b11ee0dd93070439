/*
 * Times the page's animation frames by kind and draws a reference layer in place of every few of
 * them. StandIn opens each frame: it files the interval since the last start, then either draws
 * the reference or lets the game run. AfterFrame closes a game frame by waiting for its GL work
 * and filing its time and render totals. The two share m_frameStart and m_kind, so they must run
 * in that order.
 */
#include "app/web/bench_hook.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <numeric>

#include "bench/reference_layer.h"
#include "darts/battle/battle_base.h"
#include "darts/core/game_frame.h"
#include "engine/platform/web/web_platform.h"
#include "engine/render/camera.h"
#include "engine/render/scene_renderer.h"

namespace Ovrant::Darts::Web {
namespace {

// Until the GL work so far is done. WebGL's glFinish returns at once in Chromium; reading a pixel
// back cannot.
void WaitForGl()
{
    uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

bool CameraOn(const engine::Ref<engine::Camera>& camera) { return camera && camera->isActiveAndEnabled(); }

// Takes a copy because finding the median reorders the times. An empty list yields only a frame
// count of 0, which avoids dividing by zero.
nlohmann::json Summary(std::vector<double> times)
{
    if (times.empty())
        return {{"frames", 0}};
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    // For an even count this picks the upper of the middle two: 10, 11, 12 and 40 give 12, while
    // their mean is 18.25.
    std::nth_element(times.begin(), times.begin() + static_cast<long>(times.size() / 2), times.end());
    return {{"frames", times.size()}, {"meanMs", mean}, {"medianMs", times[times.size() / 2]}};
}

}  // namespace

BenchHook::BenchHook(const engine::web::WebPlatform& platform) : m_platform(platform) {}

BenchHook::~BenchHook() = default;

void BenchHook::Start(int referenceEvery)
{
    if (!m_reference)
        m_reference = std::make_unique<bench::ReferenceLayer>();
    // At least 2, so that game frames remain between the references; 0 is kept to mean off.
    m_every = std::max(2, referenceEvery);
    m_frames = 0;
    m_frameStart = -1.0;
    for (std::vector<double>& times : m_intervals)
        times.clear();
    for (std::vector<double>& times : m_drawn)
        times.clear();
    m_drawnTotals = {};
}

void BenchHook::Stop()
{
    // The samples stay, so ResultsJson still reports them after a stop, with "every" as 0.
    m_every = 0;
    m_reference.reset();
}

bool BenchHook::StandIn()
{
    if (m_every == 0)
        return false;
    const double now = emscripten_get_now();
    // m_kind still names the previous frame here, and the interval belongs to that frame. A
    // negative start means there is none to measure from.
    if (m_frameStart >= 0.0)
        m_intervals[m_kind].push_back(now - m_frameStart);
    m_frameStart = now;
    // With m_every at 4, frames 4, 8 and 12 are the reference's.
    if (++m_frames % m_every != 0)
        return false;
    m_reference->Draw(m_platform.width(), m_platform.height());
    // Waited for as a game frame is: every frame's GL work is done within its own time.
    WaitForGl();
    m_kind = kReference;
    m_drawn[kReference].push_back(emscripten_get_now() - now);
    return true;
}

void BenchHook::AfterFrame()
{
    if (m_every == 0)
        return;
    // Waited for even if the frame is not filed, so its GL work cannot spill into the next one.
    WaitForGl();
    if (m_frameStart < 0.0)
        return;
    m_kind = KindNow();
    m_drawn[m_kind].push_back(emscripten_get_now() - m_frameStart);
    const engine::RenderStats& stats = m_platform.sceneRenderer().stats();
    m_drawnTotals[m_kind].drawCalls += stats.drawCalls;
    m_drawnTotals[m_kind].triangles += stats.triangles;
    m_drawnTotals[m_kind].stillItems += stats.stillItems;
}

// Filed after the frame, as on the desktop: the cameras it drew with are the ones still on.
BenchHook::Kind BenchHook::KindNow()
{
    if (!GameLogic::Core::GameFrame::HasInstance())
        return kMenu;
    const GameLogic::Battle::BattleBase* battle = GameLogic::Core::GameFrame::Instance()->CurrentBattle();
    if (!battle)
        return kMenu;
    return CameraOn(battle->cameraPerspec) || CameraOn(battle->resultCamera) ? kMoving : kResting;
}

std::string BenchHook::ResultsJson() const
{
    // In the order of the Kind enum, which indexes it.
    static constexpr const char* kNames[kKinds] = {"reference", "menu", "resting", "moving"};
    nlohmann::json results = {{"width", m_platform.width()}, {"height", m_platform.height()}, {"every", m_every}};
    for (int kind = 0; kind < kKinds; ++kind) {
        nlohmann::json& entry = results[kNames[kind]];
        entry = {{"interval", Summary(m_intervals[kind])}, {"drawn", Summary(m_drawn[kind])}};
        // The reference has no render totals, and a kind without frames would divide by zero.
        if (kind == kReference || m_drawn[kind].empty())
            continue;
        const double frames = static_cast<double>(m_drawn[kind].size());
        entry["drawCalls"] = m_drawnTotals[kind].drawCalls / frames;
        entry["triangles"] = m_drawnTotals[kind].triangles / frames;
        entry["stillItems"] = m_drawnTotals[kind].stillItems / frames;
    }
    return results.dump();
}

}  // namespace Ovrant::Darts::Web
