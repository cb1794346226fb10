// The floor of the fuzz targets' speed: a target that looks at nothing, built
// with the same sanitizers, so that its executions a second are what
// libFuzzer's own loop (mutating, copying each input, tracing) allows.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)data;
    (void)size;
    return 0;
}
