#pragma once
// Which native host the game runs under. Compared on every bridge call, so a
// test can switch it to drive the Android and iOS paths on a desktop machine.

namespace Ovrant::Common {

enum class RuntimePlatform { Desktop, Android, IPhonePlayer };

class AppPlatform {
 public:
  // The platform the binary was built for, unless overridden.
  static RuntimePlatform Current();
  // Overrides the platform for the rest of the run (tests, tools).
  static void Set(RuntimePlatform platform);
  // Returns to the platform the binary was built for.
  static void Reset();

  static bool IsAndroid() { return Current() == RuntimePlatform::Android; }
  static bool IsIOS() { return Current() == RuntimePlatform::IPhonePlayer; }
  // Android or iOS: a platform that has a native host to talk to.
  static bool HasNativeHost() { return IsAndroid() || IsIOS(); }
};

const char* PlatformName(RuntimePlatform platform);

}  // namespace Ovrant::Common
