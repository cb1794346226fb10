#pragma once
// UTF-8 and UTF-16, for texts that cross from one to the other: the
// canvas's call log, file names read as the file system spells them. A byte
// sequence that is not UTF-8 gives U+FFFD for each byte that cannot be read,
// as Qt and the browsers do; a lone surrogate gives U+FFFD.

#include <string>
#include <string_view>

namespace orv {

std::u16string Utf8To16(std::string_view utf8);
std::string Utf16To8(std::u16string_view utf16);

} // namespace orv
