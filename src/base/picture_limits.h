#pragma once

// What a picture of title data may ask for, whichever reader decodes it: past these it fails as
// a damaged picture instead of taking the machine's memory or hours of work.
namespace PictureLimits {

// Pixels of one picture file; also the budget of all the pictures one RTF document embeds.
inline constexpr long long pixels = 100'000'000;
// Scans of a JPEG file: each scan of a progressive file passes over the whole picture, and real
// files have a few dozen at most.
inline constexpr int scans = 200;
// The work of one decode, in pixels passed over: each scan of a file passes over its whole
// picture, so a file may have all its scans only when it is small enough (200 scans up to
// 12.5 megapixels, 25 scans at the pixel limit). The slowest coding, arithmetic-coded four-ink
// progressive, then takes about 4 s; real files have a dozen scans at most.
inline constexpr long long scanPixels = 2'500'000'000;
// An arithmetic-coded scan counts as this many in that work: libjpeg decodes it several times
// slower than a Huffman-coded one (a 100-megapixel refinement scan takes about 0.3 s), so such a
// file has 8 scans at the pixel limit and 10 up to 83 megapixels.
inline constexpr long long arithmeticScanCost = 3;

// The work of scans scans over a picture of pixels pixels, in pixels passed over.
constexpr long long scanWork(long long scans, long long pixels, bool arithmetic)
{
    return scans * pixels * (arithmetic ? arithmeticScanCost : 1);
}

// As many scans as one decode of a picture of pixels pixels may pass over: within the scan limit
// and the work of one decode.
constexpr int mostScans(long long pixels, bool arithmetic)
{
    const long long perScan = scanWork(1, pixels < 1 ? 1 : pixels, arithmetic);
    return int(scanPixels / perScan < scans ? scanPixels / perScan : scans);
}
// The memory of one decode: the decoder's own buffers, the decoded picture and the file's bytes
// together. A progressive picture at the pixel limit fits (its picture and its coefficients take
// 600 MB); with the picture shown before, which stays until the new one is decoded (300 MB at
// most), and the program itself, the whole stays within a gigabyte.
inline constexpr long long decodeBytes = 650'000'000;

} // namespace PictureLimits
