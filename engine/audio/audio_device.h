#pragma once
// The boundary between the mixer and whatever plays its output. A device asks for frames;
// the stream (the mixer) renders them.

#include <string_view>

namespace engine {

struct AudioFormat {
  int sampleRate = 48000;
  int channels = 2;         // 1 or 2; samples are interleaved
  int bufferFrames = 512;   // the most frames one Mix call will be asked for
};

class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Called once by the device with the format it settled on, before the first Mix.
  virtual void Prepare(const AudioFormat& format) = 0;
  // Writes frames × channels interleaved floats to out. May run on the device's own thread,
  // so it must not allocate, block for long, or call back into the game.
  virtual void Mix(float* out, int frames) = 0;
};

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // Opens the output, asking for wanted. The device may settle on another format; it passes
  // the one it got to stream.Prepare and from then on pulls frames with stream.Mix until
  // Close. Returns false (and leaves the stream unused) when there is no output.
  virtual bool Open(const AudioFormat& wanted, AudioStream& stream) = 0;
  // Stops pulling; after Close returns the stream is not called again.
  virtual void Close() = 0;
  virtual bool isOpen() const = 0;
  virtual const AudioFormat& format() const = 0;
  virtual std::string_view name() const = 0;
};

}  // namespace engine
