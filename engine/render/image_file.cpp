/*
 * Saves bottom-up RGBA pixels as a PNG by handing stb the last row and a negative stride, which
 * avoids a flipped copy.
 */
#include "engine/render/image_file.h"

#include <stb/stb_image_write.h>

#include "engine/core/log.h"

namespace engine {

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels) {
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  // A negative width wraps rowBytes to a huge number, but the sign tests come first and return
  // before it is used. A buffer longer than needed passes.
  if (width <= 0 || height <= 0 || pixels.size() < rowBytes * static_cast<size_t>(height)) {
    Log::Error("WritePng: picture size does not match its pixels: " + path);
    return false;
  }
  // PNG rows run top to bottom: start at the last row and step backwards.
  const uint8_t* topRow = pixels.data() + rowBytes * static_cast<size_t>(height - 1);
  if (!stbi_write_png(path.c_str(), width, height, 4, topRow, -static_cast<int>(rowBytes))) {
    Log::Error("WritePng: cannot write " + path);
    return false;
  }
  return true;
}

bool WritePng(const std::string& path, const Texture& texture) {
  return WritePng(path, texture.width(), texture.height(), texture.pixels());
}

}  // namespace engine
