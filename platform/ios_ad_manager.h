#pragma once
// What the iOS plugin has reported about ad availability. The plugin sends
// its reports as messages to the persistent object "Nimbrel"; the flags change
// only through them.

#include <optional>
#include <string>
#include <string_view>

#include "platform/nimbrel.h"

namespace Ovrant::Common {

class IOSAdManager : public Nimbrel {
 public:
  static constexpr const char* kObjectName = "Nimbrel";

  // The one manager, created with its persistent object on first use.
  static IOSAdManager* GetInstance();

  bool hasGiftAd = false;
  bool hasNative = false;
  bool hasVideo = false;

  // Applies one plugin callback; the answer the plugin reads back is "iOS".
  std::string invokeCallback(const std::string& msg);
  void invokeMetaCallback(const std::string& msg);

  bool ReceiveMessage(std::string_view method, const std::optional<std::string>& text) override;
  void OnDestroy() override;

 private:
  void ApplyCallback(std::string_view msg);
};

}  // namespace Ovrant::Common
