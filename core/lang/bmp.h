#pragma once
// A reader of Windows bitmap files (.bmp), for the flag pictures beside
// language files. It takes the bytes of a file and gives the picture as
// opaque 0xFFRRGGBB pixels, top row first, or nothing with a reason.
//
// It reads the headers of every Windows and OS/2 1.x version (core, info,
// V2 to V5), 1, 4 and 8 bits per pixel with a colour table, 16, 24 and 32
// bits, uncompressed, run-length encoded (RLE8, RLE4) or with bit fields,
// bottom-up and top-down. A picture is taken only when it can be read whole:
// a file cut short, a header that contradicts itself or a side beyond the
// limit gives nothing, and nothing is allocated before the size is checked.
// Alpha is ignored: a flag is shown without a mask.
//
// Standard C++ only; it knows nothing of Qt or of files.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace orv {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // width * height, 0xFFRRGGBB, row by row from the top
};

// Decodes a bitmap file. maxSide bounds the width and the height; `why`, when
// given, receives the reason of a refusal.
std::optional<Bitmap> DecodeBmp(std::span<const unsigned char> bytes, int maxSide, std::string* why = nullptr);

} // namespace orv
