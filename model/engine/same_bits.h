#pragma once
// Whether two values hold the same bits: what was worked out from one holds
// for the other. Their words are compared all at once, without a branch
// between them, where doubles compared as numbers would each be tested for
// NaN as well.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace tallyfox {

template <class T>
bool SameBits(const T& a, const T& b) {
  static_assert(sizeof(T) % sizeof(std::uint64_t) == 0, "compared as whole words");
  using Words = std::array<std::uint64_t, sizeof(T) / sizeof(std::uint64_t)>;
  const Words x = std::bit_cast<Words>(a), y = std::bit_cast<Words>(b);
  std::uint64_t differ = 0;
  for (std::size_t k = 0; k < x.size(); ++k) differ |= x[k] ^ y[k];
  return differ == 0;
}

}  // namespace tallyfox
