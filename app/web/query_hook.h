#pragma once
// What the page (and its browser tests) can ask the running game: the screen
// on show, its buttons' rectangles in CSS pixels, coins, the battle's scores
// and the darts that landed. window.darts.query() on the page returns it as
// JSON; nothing in the game reads it.

#include <string>

#include "darts/core/shoot_result.h"

namespace engine::web {
class WebPlatform;
}

namespace Ovrant::Darts::Web {

class QueryHook {
public:
    explicit QueryHook(const engine::web::WebPlatform& platform) : m_platform(platform) {}

    // Hears every landing from now on.
    void Listen();
    // After each frame: notes when the first frame ran and when the main menu was first ready
    // (milliseconds since the page's navigation began).
    void AfterFrame(double frameMs);

    std::string StateJson() const;
    // Starts the mean frame time afresh (a benchmark timing one phase of play).
    void ResetFrameTiming();

private:
    void OnLanding(GameLogic::Core::ShootResult result);

    const engine::web::WebPlatform& m_platform;
    int m_landings = 0;
    GameLogic::Core::ShootResult m_lastLanding;
    double m_firstFrameMs = -1.0;
    double m_menuReadyMs = -1.0;
    double m_frameMsTotal = 0.0;
    long long m_timedFrames = 0;
};

}  // namespace Ovrant::Darts::Web
