/*
 * Opening a device starts a script processor node in the page and publishes the device through
 * g_playing. From then on the page's audio callback calls engine_web_audio_pull, which has Pull
 * mix the stream into block_ and returns its address, and the script copies the samples out of the
 * wasm heap. Closing undoes both, after which a pull gets silence.
 */
#include "engine/platform/web/web_audio_device.h"

#include <emscripten/emscripten.h>

namespace engine::web {
namespace {

// Frames the page asks for at a time: about 43 ms at 48 kHz, which a busy
// main thread can keep up with.
constexpr int kBlockFrames = 2048;

WebAudioDevice* g_playing = nullptr;

// clang-format off
EM_JS(int, WebAudioStart, (int blockFrames, int channels), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  const audio = Module.dartsAudio = { context: new Context() };
  const node = audio.context.createScriptProcessor(blockFrames, 0, channels);
  node.onaudioprocess = (event) => {
    const out = event.outputBuffer;
    const frames = out.length;
    const pointer = _engine_web_audio_pull(frames) >> 2;
    for (let c = 0; c < out.numberOfChannels; ++c) {
      const data = out.getChannelData(c);
      // The heap is indexed in floats, hence the shift by 2 above, and the samples are
      // interleaved: frame 3 of the right channel is at pointer + 3 * 2 + 1.
      for (let i = 0; i < frames; ++i) data[i] = HEAPF32[pointer + i * out.numberOfChannels + c];
    }
  };
  node.connect(audio.context.destination);
  audio.node = node;
  // Autoplay rules: sound may start only inside a player's gesture.
  audio.unlock = () => {
    if (!document.hidden && audio.context.state !== "running") audio.context.resume();
  };
  for (const type of ["touchend", "mousedown", "keydown", "pointerup"]) {
    document.addEventListener(type, audio.unlock, true);
  }
  return audio.context.sampleRate;
});

EM_JS(void, WebAudioStop, (), {
  const audio = Module.dartsAudio;
  if (!audio) return;
  for (const type of ["touchend", "mousedown", "keydown", "pointerup"]) {
    // Removal must pass the same function and capture flag as the registration, or the listener
    // stays.
    document.removeEventListener(type, audio.unlock, true);
  }
  audio.node.disconnect();
  audio.context.close();
  Module.dartsAudio = null;
});

EM_JS(void, WebAudioSetVisible, (int visible), {
  const audio = Module.dartsAudio;
  if (!audio) return;
  if (visible) audio.unlock(); else audio.context.suspend();
});
// clang-format on

}  // namespace

WebAudioDevice::~WebAudioDevice() { Close(); }

bool WebAudioDevice::Open(const AudioFormat& wanted, AudioStream& stream) {
  Close();
  format_.channels = 2;
  format_.bufferFrames = wanted.bufferFrames;
  format_.sampleRate = WebAudioStart(kBlockFrames, format_.channels);
  // Without Web Audio the start returns 0; stream_ is still null here, so the device counts as
  // closed.
  if (format_.sampleRate <= 0) return false;
  block_.assign(static_cast<size_t>(kBlockFrames * format_.channels), 0.0f);
  stream_ = &stream;
  // The page's callback runs on this same thread, so no pull can arrive before Prepare has run.
  g_playing = this;
  stream.Prepare(format_);
  return true;
}

void WebAudioDevice::Close() {
  if (!stream_) return;
  WebAudioStop();
  stream_ = nullptr;
  if (g_playing == this) g_playing = nullptr;
}

void WebAudioDevice::SetPageVisible(bool visible) { WebAudioSetVisible(visible ? 1 : 0); }

float* WebAudioDevice::Pull(int frames) {
  if (frames > kBlockFrames) frames = kBlockFrames;
  float* out = block_.data();
  // The mixer takes at most bufferFrames per call.
  for (int done = 0; done < frames;) {
    // With bufferFrames at 1000, a pull of 2048 frames is mixed as 1000, 1000 and 48.
    const int chunk = frames - done < format_.bufferFrames ? frames - done : format_.bufferFrames;
    stream_->Mix(out + done * format_.channels, chunk);
    done += chunk;
  }
  return out;
}

}  // namespace engine::web

// Called by the page's audio callback.
extern "C" EMSCRIPTEN_KEEPALIVE float* engine_web_audio_pull(int frames) {
  // Holds one full block of kBlockFrames stereo frames; a larger block needs a larger array.
  static float silence[2048 * 2] = {};
  return engine::web::g_playing ? engine::web::g_playing->Pull(frames) : silence;
}
