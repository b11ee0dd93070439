/*
 * Holds one mixer and at most one output device in a function-local static, built on first use.
 * UseDevice hands the mixer to the device as its stream; replacement and Shutdown both close the
 * old device before letting go of it.
 */
#include "engine/audio/audio_system.h"

#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

struct AudioState {
  AudioMixer mixer;
  std::unique_ptr<AudioDevice> device;
  // The device pulls from the mixer, so it has to stop before the mixer goes away.
  ~AudioState() {
    if (device) device->Close();
  }
};

AudioState& State() {
  static AudioState state;
  return state;
}

}  // namespace

AudioMixer& AudioSystem::Mixer() { return State().mixer; }

bool AudioSystem::UseDevice(std::unique_ptr<AudioDevice> device, const AudioFormat& wanted) {
  AudioState& state = State();
  if (state.device) state.device->Close();
  state.device.reset();
  if (!device) return false;
  // The device is still a local here, so a failed open destroys it on return and leaves
  // state.device null.
  if (!device->Open(wanted, state.mixer)) {
    Log::Error("Audio device \"" + std::string(device->name()) +
               "\" could not be opened; the game continues without sound");
    return false;
  }
  state.device = std::move(device);
  return true;
}

AudioDevice* AudioSystem::Device() { return State().device.get(); }

void AudioSystem::Shutdown() {
  AudioState& state = State();
  if (state.device) state.device->Close();
  state.device.reset();
  state.mixer.StopAll();
}

}  // namespace engine
