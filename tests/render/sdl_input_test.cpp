// SDL events as the engine sees them: touches in pixels from the
// bottom-left with small finger ids, and the keys the game listens to.

#include <gtest/gtest.h>

#include "engine/platform/sdl/launch_options.h"
#include "engine/platform/sdl/sdl_input.h"
#include "engine/platform/sdl/sdl_platform.h"

namespace {

// Builds SDL events by hand and passes them straight to an InputTranslator, so no test here opens
// a window or uses SDL's queue. Each Handle call carries the drawable's width and height and the
// factor from window units to pixels, and its result is read from the translator's feed. EndFrame
// marks the frame boundary: it settles touches that began and drops those that ended, so where a
// test calls it decides which phases and ids it sees. The last tests check command line parsing
// and renderer names, which share no state with the input.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Only the keycode is set. The scancode and modifiers stay zero, so the translation has to work
// from the keycode alone.
SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  return e;
}

TEST(SdlInput, TouchesArriveInPixelsFromTheBottomLeftWithSmallFingerIds) {
  engine::sdl::InputTranslator input;
  input.Handle(Finger(SDL_FINGERDOWN, 987654321, 0.25f, 0.75f), 1080, 1920, 1.0f);
  input.Handle(Finger(SDL_FINGERDOWN, 42, 0.5f, 0.5f), 1080, 1920, 1.0f);
  // Bound once and read after later events, so the checks below rely on this being the feed's live
  // state.
  const engine::InputState& state = input.feed().state();
  ASSERT_EQ(state.touchCount, 2);
  EXPECT_EQ(state.touches[0].fingerId, 0);
  EXPECT_EQ(state.touches[0].phase, engine::TouchPhase::Began);
  // x is 0.25 * 1080 = 270. SDL measures y from the top, so it is flipped: (1 - 0.75) * 1920 =
  // 480.
  EXPECT_EQ(state.touches[0].position, engine::Vec2(270.0f, 480.0f));
  EXPECT_EQ(state.touches[1].fingerId, 1);

  input.feed().EndFrame(1.0f / 60.0f);
  input.Handle(Finger(SDL_FINGERMOTION, 987654321, 0.25f, 0.70f), 1080, 1920, 1.0f);
  EXPECT_EQ(state.touches[0].phase, engine::TouchPhase::Moved);
  // Moving from 0.75 to 0.70 goes up the screen, so the delta is +0.05 * 1920 = 96, compared with
  // a tolerance because 0.70 is not exact in a float.
  EXPECT_NEAR(state.touches[0].deltaPosition.y, 96.0f, 1e-3f);
  EXPECT_EQ(state.touches[1].phase, engine::TouchPhase::Stationary);

  // A lifted finger's id is free again for the next finger.
  input.Handle(Finger(SDL_FINGERUP, 987654321, 0.25f, 0.70f), 1080, 1920, 1.0f);
  // The ended touch holds id 0 until this call; without it the next finger would get another id,
  // as the next test shows.
  input.feed().EndFrame(1.0f / 60.0f);
  input.Handle(Finger(SDL_FINGERDOWN, 7, 0.1f, 0.1f), 1080, 1920, 1.0f);
  EXPECT_NE(state.FindTouch(0), nullptr);
  EXPECT_EQ(state.FindTouch(0)->phase, engine::TouchPhase::Began);
}

TEST(SdlInput, AFingerLandingInTheFrameAnotherLiftsTakesAnotherIdAndTheLiftStillEnds) {
  engine::sdl::InputTranslator input;
  input.Handle(Finger(SDL_FINGERDOWN, 11, 0.5f, 0.9f), 1080, 1920, 1.0f);
  input.feed().EndFrame(1.0f / 60.0f);
  // No EndFrame comes between this lift and the next landing, so both fall in one frame. Reusing
  // id 0 at once would overwrite the Ended phase before the game could read it.
  input.Handle(Finger(SDL_FINGERUP, 11, 0.5f, 0.6f), 1080, 1920, 1.0f);
  input.Handle(Finger(SDL_FINGERDOWN, 12, 0.2f, 0.8f), 1080, 1920, 1.0f);
  const engine::InputState& state = input.feed().state();
  ASSERT_NE(state.FindTouch(0), nullptr);
  EXPECT_EQ(state.FindTouch(0)->phase, engine::TouchPhase::Ended);
  ASSERT_NE(state.FindTouch(1), nullptr);
  EXPECT_EQ(state.FindTouch(1)->phase, engine::TouchPhase::Began);
}

TEST(SdlInput, ALandscapeWindowTakesTouchesOnTheGameAloneInItsOwnPixels) {
  engine::sdl::InputTranslator input;
  const engine::GameViewport viewport = engine::FitGameViewport(960, 540);  // the game is 405 wide at x 277
  input.set_viewport(viewport);
  // 0.1 * 960 = 96, left of the game's edge at 277.
  input.Handle(Finger(SDL_FINGERDOWN, 1, 0.1f, 0.5f), 960, 540, 1.0f);  // on the left bar
  input.Handle(Finger(SDL_FINGERDOWN, 2, 0.5f, 0.25f), 960, 540, 1.0f);
  const engine::InputState& state = input.feed().state();
  ASSERT_EQ(state.touchCount, 1);
  // The bar's width is taken off x, and y is flipped within the window: (1 - 0.25) * 540 = 405.
  EXPECT_EQ(state.touches[0].position, engine::Vec2(480.0f - 277.0f, 405.0f));
  input.Handle(Finger(SDL_FINGERMOTION, 1, 0.5f, 0.5f), 960, 540, 1.0f);  // the ignored finger stays ignored
  EXPECT_EQ(state.touchCount, 1);

  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.x = 900;  // the right bar
  press.button.y = 270;
  input.Handle(press, 960, 540, 1.0f);
  EXPECT_FALSE(state.mouseDown[0]);
  // The game spans x 277 to 682, so 900 missed it and 400 lands at 400 - 277 = 123.
  press.button.x = 400;
  input.Handle(press, 960, 540, 1.0f);
  EXPECT_TRUE(state.mouseDown[0]);
  EXPECT_EQ(state.mousePosition, engine::Vec2(123.0f, 270.0f));
}

// Losing focus, or a resize (a turned phone), ends the touches as cancelled,
// and the fingers held through it are no longer followed: their later moves
// would jump across the game laid out again.
TEST(SdlInput, LosingFocusOrAResizeCancelsTouches) {
  for (const Uint8 windowEvent : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_SIZE_CHANGED}) {
    SCOPED_TRACE(static_cast<int>(windowEvent));
    engine::sdl::InputTranslator input;
    input.Handle(Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), 1080, 1920, 1.0f);
    input.feed().EndFrame(1.0f / 60.0f);
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = windowEvent;
    input.Handle(window, 1080, 1920, 1.0f);
    // The cancelled touch stays listed for this one frame, so the game can see it end.
    ASSERT_EQ(input.feed().state().touchCount, 1);
    EXPECT_EQ(input.feed().state().touches[0].phase, engine::TouchPhase::Canceled);
    input.feed().EndFrame(1.0f / 60.0f);
    // The same SDL finger goes on without a new press, so neither its move nor its lift may bring
    // a touch back.
    input.Handle(Finger(SDL_FINGERMOTION, 5, 0.5f, 0.2f), 1080, 1920, 1.0f);
    input.Handle(Finger(SDL_FINGERUP, 5, 0.5f, 0.2f), 1080, 1920, 1.0f);
    EXPECT_EQ(input.feed().state().touchCount, 0);
  }
}

TEST(SdlInput, BackAndHomeKeysUseTheGamesCodes) {
  EXPECT_EQ(engine::sdl::ToKeyCode(SDLK_ESCAPE), 27);
  EXPECT_EQ(engine::sdl::ToKeyCode(SDLK_AC_BACK), 27);
  EXPECT_EQ(engine::sdl::ToKeyCode(SDLK_HOME), 278);
  EXPECT_EQ(engine::sdl::ToKeyCode(SDLK_AC_HOME), 278);
  EXPECT_EQ(engine::sdl::ToKeyCode(SDLK_c), 'c');
  // 0 is the answer for a key the game has no code for.
  EXPECT_EQ(engine::sdl::ToKeyCode(SDLK_CAPSLOCK), 0);

  engine::sdl::InputTranslator input;
  input.Handle(Key(SDL_KEYDOWN, SDLK_AC_BACK), 1080, 1920, 1.0f);
  // The pressed keys are indexed by the game's code, not by SDL's keycode, which is far larger for
  // keys such as this one.
  EXPECT_TRUE(input.feed().state().keysDown.test(27));
}

TEST(SdlInput, MouseIsScaledToDrawablePixelsAndFlipped) {
  engine::sdl::InputTranslator input;
  SDL_Event down{};
  down.type = SDL_MOUSEBUTTONDOWN;
  down.button.button = SDL_BUTTON_LEFT;
  down.button.x = 100;
  down.button.y = 0;
  input.Handle(down, 1080, 1920, 2.0f);
  EXPECT_TRUE(input.feed().state().mouseDown[0]);
  // Window units are doubled to pixels before the flip: x is 100 * 2 = 200, and the top row, y =
  // 0, becomes 1920.
  EXPECT_EQ(input.feed().state().mousePosition, engine::Vec2(200.0f, 1920.0f));
}

TEST(LaunchOptions, ParsesTheScreenshotCommandLineAndRejectsBadValues) {
  using engine::sdl::LaunchOptions;
  LaunchOptions options;
  std::string error;
  ASSERT_TRUE(engine::sdl::ParseLaunchOptions({"--screenshot", "out.png", "--frames", "5", "--window", "1080x1920", "--msaa", "0", "--scene",
                               "_Scenes/BoardViewer"},
                              options, error));
  EXPECT_EQ(options.screenshotPath, "out.png");
  EXPECT_EQ(options.frames, 5);
  EXPECT_EQ(options.windowWidth, 1080);
  EXPECT_EQ(options.windowHeight, 1920);
  EXPECT_EQ(options.msaaSamples, 0);
  // Read from fresh options, since the ones above already hold the explicit 0.
  EXPECT_EQ(LaunchOptions{}.msaaSamples, engine::sdl::WindowOptions::kAutoMsaa);
  ASSERT_TRUE(engine::sdl::ParseLaunchOptions({"--scene-scale", "0.75"}, options, error));
  EXPECT_FLOAT_EQ(options.sceneScale, 0.75f);
  ASSERT_TRUE(engine::sdl::ParseLaunchOptions({"--safe-area", "96,48"}, options, error));
  // The two numbers fill the second and fourth insets, and the others stay zero.
  EXPECT_EQ(options.safeArea, (engine::Insets{0.0f, 96.0f, 0.0f, 48.0f}));
  LaunchOptions halfTaken;
  ASSERT_TRUE(engine::sdl::ParseLaunchOptions({"--safe-area", "240,240"}, halfTaken, error)) << error;
  LaunchOptions fullscreen;
  // The same insets without --fullscreen are among the rejected lines below.
  EXPECT_TRUE(engine::sdl::ParseLaunchOptions({"--safe-area", "2000,2000", "--fullscreen"}, fullscreen, error))
      << "the display's size is known only once the window is open";

  // The last entry takes 96 + 48 = 144 of 200 rows. It is refused although some rows remain, so
  // the insets are judged against the window asked for on the same line.
  const std::vector<std::vector<std::string>> bad = {
      {"--window", "1080"}, {"--window", "0x0"}, {"--frames", "-3"}, {"--frames", "5x"}, {"--frames"}, {"--msaa", "16"}, {"--bogus"},
      {"--scene-scale", "0.1"}, {"--scene-scale", "2"}, {"--scene-scale", "half"}, {"--safe-area", "96"},
      {"--safe-area", "top"}, {"--safe-area", "2000,2000"}, {"--safe-area", "300,300,300,300"},
      {"--safe-area", "96,48", "--window", "540x200"}};
  for (const auto& args : bad) {
    // Fresh options and an emptied error for each line, so neither an earlier value nor an old
    // message can decide the result.
    LaunchOptions o;
    error.clear();
    EXPECT_FALSE(engine::sdl::ParseLaunchOptions(args, o, error)) << args[0];
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace

TEST(SoftwareRenderer, IsToldApartByItsRendererName) {
  // The name carries version details, so it has to be recognised by a part of it. An empty name
  // counts as hardware.
  EXPECT_TRUE(engine::sdl::IsSoftwareRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(engine::sdl::IsSoftwareRenderer("softpipe"));
  EXPECT_FALSE(engine::sdl::IsSoftwareRenderer("Mali-G78"));
  EXPECT_FALSE(engine::sdl::IsSoftwareRenderer(""));
}
