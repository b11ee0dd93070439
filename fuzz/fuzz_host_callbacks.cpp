// What the native host sends back: callback messages to the bridge's objects
// (iOS plugin texts, pay results with their product ids, video and gift
// callbacks) and the rectangles the game hands it. Each input is a list of
// messages "object NUL method NUL text NUL ..." delivered over frames.

#include <cstdlib>
#include <cstring>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "fuzz/fuzz_args.h"
#include "platform/ios_ad_manager.h"
#include "platform/native_ad_rect.h"
#include "platform/nimbrel.h"
#include "platform/sdk_manager.h"

namespace {

float FloatAt(const uint8_t* data, size_t size, size_t at) {
  float value = 0.0f;
  if (at + sizeof value <= size) std::memcpy(&value, data + at, sizeof value);
  return value;
}

void Rectangles(const uint8_t* data, size_t size) {
  using namespace Ovrant::Common;
  const int screenWidth = 1 + static_cast<int>(size % 4096);
  const int screenHeight = 1 + static_cast<int>((size * 7) % 4096);
  const NativeAdRect design = NativeRectFromDesign(FloatAt(data, size, 0), FloatAt(data, size, 4),
                                                   FloatAt(data, size, 8), FloatAt(data, size, 12), screenWidth,
                                                   screenHeight);
  const NativeAdRect factors = NativeRectFromFactors(
      {FloatAt(data, size, 16), FloatAt(data, size, 20), FloatAt(data, size, 24), FloatAt(data, size, 28)},
      screenWidth, screenHeight);
  (void)IosNativeRectText(design);
  (void)IosNativeRectText(factors);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetMinimumLevel(engine::LogLevel::Error);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace Ovrant::Common;
  Rectangles(data, size);
  std::string error;
  (void)ParseIosCallback(std::string_view(reinterpret_cast<const char*>(data), size), error);

  engine::Runtime runtime;
  SDKManager* sdk = SDKManager::GetInstance();
  IOSAdManager::GetInstance();
  sdk->onPaySuccessDelegate = [](const std::string&) {};
  sdk->onPayFailedDelegate = [](const std::string&) {};
  sdk->onVideoSuccessDelegate = [] {};
  const std::vector<std::string> parts = fuzz::SplitArguments(data, size);
  for (size_t i = 0; i + 1 < parts.size(); i += 3) {
    // The object names the host really addresses, or anything else.
    const std::string& object = parts[i] == "s" ? std::string(SDKManager::kObjectName)
                                : parts[i] == "n" ? std::string(IOSAdManager::kObjectName)
                                                  : parts[i];
    if (i + 2 < parts.size())
      runtime.PostMessage(object, parts[i + 1], parts[i + 2]);
    else
      runtime.PostMessage(object, parts[i + 1]);
    if (i % 9 == 0) runtime.Frame(1.0f / 60.0f);
  }
  runtime.Frame(1.0f / 60.0f);
  return 0;
}
