/*
 * Connects an audio stream to SDL's default output. Opening negotiates a format, prepares the
 * stream with what SDL granted and only then starts playback; from there SDL's thread pulls
 * samples through the callback. The stream pointer and the format are shared with that thread
 * without a lock, so they are set before playback starts and the pointer is cleared only after the
 * device has closed.
 */
#include "engine/platform/sdl/sdl_audio_device.h"

#include <cstring>

namespace engine::sdl {

SdlAudioDevice::~SdlAudioDevice() {
  Close();
  if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudioDevice::Open(const AudioFormat& wanted, AudioStream& stream) {
  Close();
  // Started once and kept across reopening; the destructor ends it after closing the device.
  if (!subsystemStarted_) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      lastError_ = SDL_GetError();
      return false;
    }
    subsystemStarted_ = true;
  }
  SDL_AudioSpec want{};
  want.freq = wanted.sampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = static_cast<Uint8>(wanted.channels);
  want.samples = static_cast<Uint16>(wanted.bufferFrames);
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  SDL_AudioSpec got{};
  // Float samples always: SDL converts for the hardware. Rate and channels may differ.
  stream_ = &stream;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &got,
                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE |
                                    SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (device_ == 0 || (got.channels != 1 && got.channels != 2)) {
    lastError_ = device_ == 0 ? SDL_GetError() : "unsupported channel count";
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    stream_ = nullptr;
    return false;
  }
  // SDL opens a device paused, so the callback cannot run before the unpausing below and never
  // sees a half-written format.
  format_.sampleRate = got.freq;
  format_.channels = got.channels;
  format_.bufferFrames = got.samples;
  stream.Prepare(format_);
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (device_ == 0) return;
  // Closing waits for a running callback, so the stream is never called after this.
  SDL_CloseAudioDevice(device_);
  device_ = 0;
  stream_ = nullptr;
}

void SdlAudioDevice::Callback(void* userdata, Uint8* bytes, int length) {
  auto* self = static_cast<SdlAudioDevice*>(userdata);
  const int channels = self->format_.channels;
  // `length` is in bytes: 4096 bytes of stereo are 1024 floats, or 512 frames.
  int frames = length / static_cast<int>(sizeof(float)) / channels;
  float* out = reinterpret_cast<float*>(bytes);
  // The mixer takes at most bufferFrames per call.
  while (frames > 0) {
    // With bufferFrames at 512, a request for 1200 frames is mixed as 512, 512 and 176.
    const int chunk = frames < self->format_.bufferFrames ? frames : self->format_.bufferFrames;
    self->stream_->Mix(out, chunk);
    out += chunk * channels;
    frames -= chunk;
  }
}

}  // namespace engine::sdl
