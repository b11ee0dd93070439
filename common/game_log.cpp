/*
 * Passes messages on to the engine's log, with one program-wide switch that decides whether
 * information lines go through. Warnings and errors skip that switch.
 */
#include "common/game_log.h"

#include "engine/core/log.h"

namespace Ovrant::Common {

namespace {

#ifdef DARTS_RELEASE_BUILD
bool g_developmentBuild = false;
#else
bool g_developmentBuild = true;
#endif

}  // namespace

bool GameLog::DevelopmentBuild() { return g_developmentBuild; }

void GameLog::SetDevelopmentBuild(bool development) { g_developmentBuild = development; }

// SetDevelopmentBuild alone leaves the engine's minimum level as it was; this call moves both, so
// the two agree afterwards.
void GameLog::ChooseDiagnostics(bool development)
{
    SetDevelopmentBuild(development);
    engine::Log::SetMinimumLevel(development ? engine::LogLevel::Info : engine::LogLevel::Warning);
}

void GameLog::Log(std::string_view message, const engine::Object* context)
{
    if (InfoEnabled())
        engine::Log::Info(message, context);
}

void GameLog::LogWarning(std::string_view message, const engine::Object* context)
{
    engine::Log::Warning(message, context);
}

void GameLog::LogError(std::string_view message, const engine::Object* context)
{
    engine::Log::Error(message, context);
}

}  // namespace Ovrant::Common
