#pragma once
// The program's version, as the build defines it once (the project version in
// the top-level CMakeLists.txt). Both programs show it with --version.

namespace orv {

#ifdef ORVANTA_VERSION
inline constexpr char kVersion[] = ORVANTA_VERSION;
#else
inline constexpr char kVersion[] = "unknown";
#endif

} // namespace orv
