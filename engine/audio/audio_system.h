#pragma once
// The process's one mixer and the device that plays it. Components reach the mixer here; the
// platform backend picks the device at start-up. Without a device the mixer still takes every
// call, it just is never pulled.

#include <memory>

#include "engine/audio/audio_device.h"
#include "engine/audio/audio_mixer.h"

namespace engine {

class AudioSystem {
 public:
  AudioSystem() = delete;

  static AudioMixer& Mixer();

  // Closes the current device and opens device (null: no output). When it fails to open the
  // error is logged and the game goes on silent. Returns whether a device is now playing.
  static bool UseDevice(std::unique_ptr<AudioDevice> device, const AudioFormat& wanted = {});
  static AudioDevice* Device();
  // Closes the device and silences every voice; call before the process tears down.
  static void Shutdown();
};

}  // namespace engine
