#pragma once

#include <string_view>

namespace engine {
class Object;
}

namespace Ovrant::Common {

// The game's logging front end. Entries carry the message text unchanged.
// Information entries appear only in development builds while logMessage is
// on; warnings and errors always appear.
class GameLog {
public:
    GameLog() = delete;

    static inline bool logMessage = true;

    // On unless the build defines DARTS_RELEASE_BUILD. The game executable
    // sets it at start-up: off for a normal run, on with --dev or DARTS_DEV=1.
    // Tests and tools keep it on and quieten the lines they do not read.
    static bool DevelopmentBuild();
    static void SetDevelopmentBuild(bool development);

    // What a game executable chooses at start-up: a normal run writes
    // warnings and errors only (the engine's own notes included), a
    // development run every information line as well.
    static void ChooseDiagnostics(bool development);

    // Whether Log writes anything, so that callers skip building a message
    // that would be dropped (the flight and the board log on hot paths).
    static bool InfoEnabled() { return logMessage && DevelopmentBuild(); }

    static void Log(std::string_view message, const engine::Object* context = nullptr);
    static void LogWarning(std::string_view message, const engine::Object* context = nullptr);
    static void LogError(std::string_view message, const engine::Object* context = nullptr);

    // Assertions are compiled out of the game: every form does nothing.
    static void Assert(bool, const engine::Object* = nullptr) {}
    static void Assert(bool, std::string_view, const engine::Object* = nullptr) {}
};

}  // namespace Ovrant::Common
