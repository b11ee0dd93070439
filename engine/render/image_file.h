#pragma once
// Writing pictures to PNG files (screenshots, generated art for inspection).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/texture.h"

namespace engine {

// `pixels` is RGBA, bottom row first (as GL reads them). False when the file cannot be written.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels);
bool WritePng(const std::string& path, const Texture& texture);

}  // namespace engine
