// Fuzz target of the flag-picture reader: the bitmap decoder and the flag the
// image list takes from it (the language files have a target of their own,
// fuzz_langfile.cpp).
//
// Besides crashes, leaks and sanitizer reports it checks what the reader
// promises and aborts when a promise is broken:
//  - a picture is given whole or not at all: 1..2048 pixels a side, one
//    opaque pixel for each, and a reason whenever there is none;
//  - the flag of a picture is an opaque image of the picture's size.
#include "core/lang/bmp.h"
#include "core/lang/langfile.h"


#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace {

void Require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_flag: broken promise: %s\n", what);
        std::abort();
    }
}

// Whether every pixel is opaque.
bool AllOpaque(const std::vector<std::uint32_t>& pixels)
{
    std::uint32_t alpha = 0xFF000000u;
    for (std::uint32_t p : pixels)
        alpha &= p;
    return alpha == 0xFF000000u;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Flag files over this size are refused before they are read.
    if (size > static_cast<std::size_t>(orv::kMaxFlagFileBytes))
        return -1;
    std::string why;
    const std::optional<orv::Bitmap> bitmap =
        orv::DecodeBmp(std::span<const unsigned char>(data, size), orv::kMaxFlagSide, &why);
    if (!bitmap) {
        Require(!why.empty(), "a picture refused without a reason");
        return 0;
    }
    Require(bitmap->width >= 1 && bitmap->width <= orv::kMaxFlagSide && bitmap->height >= 1 &&
                bitmap->height <= orv::kMaxFlagSide,
            "a picture is empty or larger than the largest flag");
    Require(bitmap->pixels.size() == static_cast<std::size_t>(bitmap->width) * bitmap->height,
            "a picture has not one pixel for each place");
    Require(AllOpaque(bitmap->pixels), "a picture has a pixel that is not opaque");

    // The flag the window takes: decoded again, which only a readable picture
    // costs. The fuzzer's bytes are wrapped, not copied.
    const orv::Image flag =
        orv::FlagFromBitmapBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    Require(flag.size() == orv::Size(bitmap->width, bitmap->height), "a flag has not the picture's size");
    Require(flag.format() == orv::Image::Format::RGB32, "a flag is not opaque");
    return 0;
}
