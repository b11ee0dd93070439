// How many times a preference file has been written: SQLite counts every
// committed transaction in the file's header (the file change counter, four
// bytes big-endian at offset 24), so a change that is meant to land whole can
// be seen to land in one write, not in several a crash could come between.

#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace test_support {

inline uint32_t StoreWrites(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[28] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
  return (uint32_t{header[24]} << 24) | (uint32_t{header[25]} << 16) | (uint32_t{header[26]} << 8) | header[27];
}

}  // namespace test_support
