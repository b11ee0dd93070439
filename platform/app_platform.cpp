/*
 * Keeps one process-wide platform value that starts as the build's own and that Set and Reset
 * replace; the bridge reads it anew for each call, so a switch takes effect at once.
 */
#include "platform/app_platform.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace Ovrant::Common {
namespace {

// A Mac build defines __APPLE__ too, but with TARGET_OS_IPHONE 0, so it counts as Desktop.
constexpr RuntimePlatform BuiltPlatform() {
#if defined(__ANDROID__)
  return RuntimePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
  return RuntimePlatform::IPhonePlayer;
#else
  return RuntimePlatform::Desktop;
#endif
}

RuntimePlatform g_platform = BuiltPlatform();

}  // namespace

RuntimePlatform AppPlatform::Current() { return g_platform; }

void AppPlatform::Set(RuntimePlatform platform) { g_platform = platform; }

void AppPlatform::Reset() { g_platform = BuiltPlatform(); }

const char* PlatformName(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Desktop: return "Desktop";
    case RuntimePlatform::Android: return "Android";
    case RuntimePlatform::IPhonePlayer: return "IPhonePlayer";
  }
  // Reached only by a value cast from outside the enum.
  return "Unknown";
}

}  // namespace Ovrant::Common
