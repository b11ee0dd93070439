#pragma once
// A quick 64-bit hash of plain bytes (FNV-1a's constants, a word at a
// time), for telling whether what a cached picture shows has changed. Not
// stable across builds: nothing hashed here is stored.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace engine {

inline constexpr uint64_t kHashSeed = 14695981039346656037ull;

inline uint64_t HashBytes(uint64_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    hash = (hash ^ word) * 0x100000001b3ull;
    hash ^= hash >> 29;
  }
  for (; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
  return hash;
}

// The bytes of a plain value (no pointers followed, padding included).
template <class T>
uint64_t HashValue(uint64_t hash, const T& value) {
  return HashBytes(hash, &value, sizeof(T));
}

}  // namespace engine
