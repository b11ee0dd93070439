#pragma once
// What tests/web/bench.mjs times on the page, the way bench/render.cpp times
// the desktop: animation frames by kind (menus, the battle with its camera at
// rest or moving) and, in place of every few game frames, the reference layer
// of bench/reference_layer.h drawn on the same WebGL 2 context at the
// canvas's size, so that frames come out as a number of reference layers.
// Off until the benchmark starts it: a player's page never draws the layer.

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace bench {
class ReferenceLayer;
}

namespace engine::web {
class WebPlatform;
}

namespace Ovrant::Darts::Web {

class BenchHook {
public:
    explicit BenchHook(const engine::web::WebPlatform& platform);
    ~BenchHook();
    BenchHook(const BenchHook&) = delete;
    BenchHook& operator=(const BenchHook&) = delete;

    // Times afresh from the next animation frame, every `referenceEvery`th of them the reference's.
    void Start(int referenceEvery);
    void Stop();

    // At the start of each animation frame: true when it drew the reference (the game skips the frame).
    bool StandIn();
    // After each game frame.
    void AfterFrame();
    // Frames stepped by hand are no animation frames: the interval across them is not filed.
    void Interrupt() { m_frameStart = -1.0; }

    // Per kind ("reference", "menu", "resting", "moving"): frames, and the mean and median of the
    // interval from a frame's start to the next one's (the browser's present included) and of
    // the time to the end of its GL work, in milliseconds; for the game's kinds also the mean
    // draw calls, triangles and static meshes copied from the still picture.
    std::string ResultsJson() const;

private:
    enum Kind { kReference, kMenu, kResting, kMoving, kKinds };
    static Kind KindNow();

    const engine::web::WebPlatform& m_platform;
    std::unique_ptr<bench::ReferenceLayer> m_reference;
    int m_every = 0;
    long long m_frames = 0;
    double m_frameStart = -1.0;
    Kind m_kind = kMenu;
    std::array<std::vector<double>, kKinds> m_intervals;
    std::array<std::vector<double>, kKinds> m_drawn;
    struct Drawn {
        double drawCalls = 0.0, triangles = 0.0, stillItems = 0.0;
    };
    std::array<Drawn, kKinds> m_drawnTotals;
};

}  // namespace Ovrant::Darts::Web
