#pragma once

// What a picture of title data may ask for, whichever reader decodes it: past these it fails as
// a damaged picture instead of taking the machine's memory or hours of work.
namespace PictureLimits {

// Pixels of one picture file; also the budget of all the pictures one RTF document embeds.
inline constexpr long long pixels = 100'000'000;
// Scans of a JPEG file: each scan of a progressive file passes over the whole picture, and real
// files have a few dozen at most.
inline constexpr int scans = 200;

} // namespace PictureLimits
