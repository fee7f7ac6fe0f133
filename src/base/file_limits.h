#pragma once

#include <cstdint>

// The largest file of each kind of title data that is read at all. Each lies far above any real
// title (the sample's largest file is a few hundred kilobytes) and far below what would take the
// machine's memory: a larger file is refused from its size alone, before a byte of it is read,
// as a damaged file of its kind.
namespace FileLimits {

// A JPEG picture: one byte for each pixel of the picture limit (PictureLimits::pixels); a
// 100-megapixel photograph of the best quality takes about half of it.
inline constexpr std::uint64_t picture = 100'000'000;
// The text collection: over three times the 20 MB that a title far bigger than the sample holds.
inline constexpr std::uint64_t textCollection = 64u << 20;
// The catalogue: hundreds of thousands of entries; the sample's is a few kilobytes.
inline constexpr std::uint64_t catalogue = 16u << 20;
// Any source file that quintaral-make reads (a picture or a sound in a common format): a
// megabyte of source for each second of the longest sound a title would play, many times over.
inline constexpr std::uint64_t makeSource = std::uint64_t(1) << 30;

} // namespace FileLimits
