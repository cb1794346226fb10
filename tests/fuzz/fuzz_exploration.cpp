// Fuzz target of the exploration file (.orvanta): read, write, read again.
//
// Besides crashes, leaks and sanitizer reports it checks what the reader and
// the writer promise and aborts when a promise is broken:
//  - a refused text says why and leaves the exploration and the speed given
//    as they were;
//  - whatever is read is written as a text the reader takes back, giving
//    the same exploration and speed to the last bit, and written again the
//    same text: what the program writes its reader reads;
//  - every event read lies within the explorer's limit, kept to its places.
#include "core/explorer/exploration.h"
#include "core/explorer/explorerfile.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Require(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "fuzz_exploration: broken promise: %s\n", what);
        std::abort();
    }
}

// What the reader is given to fill: anything it leaves must stay so.
orv::Exploration Sentinel()
{
    orv::Exploration e;
    e.Add({orv::Real(7), orv::Real(-7)});
    e.lightCone = true;
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    static const orv::Exploration sentinel = Sentinel();
    orv::Exploration read = sentinel;
    int speed = 12345;
    const orv::ExplorationRead r = orv::ReadExploration(text, read, speed);
    if (!r.Ok()) {
        Require(!r.detail.empty(), "a file refused without a reason");
        Require(read == sentinel && speed == 12345, "a refused file changed what was given");
        return 0;
    }
    for (const orv::ExplorerEvent& ev : read.events) {
        Require(orv::WithinLimit(ev.k), "an event read lies beyond the limit");
        Require(orv::Kept(ev.k.x) == ev.k.x && orv::Kept(ev.k.ct) == ev.k.ct, "an event read is not kept to its places");
    }
    const std::string written = orv::WriteExploration(read, speed);
    orv::Exploration again = sentinel;
    int speedAgain = 0;
    const orv::ExplorationRead back = orv::ReadExploration(written, again, speedAgain);
    if (!back.Ok()) {
        std::fprintf(stderr, "%s\n%s\n", written.c_str(), back.detail.c_str());
        Require(false, "what was written is not read back");
    }
    Require(again == read && speedAgain == speed, "what was written reads back as another exploration");
    Require(orv::WriteExploration(again, speedAgain) == written, "written twice, two texts");
    return 0;
}
