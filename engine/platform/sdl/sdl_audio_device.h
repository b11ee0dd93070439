#pragma once
// Plays the engine's mixer through SDL's default audio output. SDL pulls
// frames on its own thread; the mixer is written for that.

#include <SDL.h>

#include <string>

#include "engine/audio/audio_device.h"

namespace engine::sdl {

class SdlAudioDevice : public AudioDevice {
 public:
  ~SdlAudioDevice() override;

  bool Open(const AudioFormat& wanted, AudioStream& stream) override;
  void Close() override;
  bool isOpen() const override { return device_ != 0; }
  const AudioFormat& format() const override { return format_; }
  std::string_view name() const override { return "SDL"; }
  // Why the last Open failed, as SDL put it.
  const std::string& lastError() const { return lastError_; }

 private:
  static void Callback(void* self, Uint8* bytes, int length);

  SDL_AudioDeviceID device_ = 0;
  AudioStream* stream_ = nullptr;
  AudioFormat format_;
  std::string lastError_;
  bool subsystemStarted_ = false;
};

}  // namespace engine::sdl
