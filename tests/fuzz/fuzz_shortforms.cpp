// Fuzz target of the short forms of the render tool's options and the web
// page's address ("A=1.5,2;B=-1,3", "A=40", and the whole address query):
// read, write, read again.
//
// The first byte chooses what the rest is: bit 0 an address query (else
// events and worldlines, split at the first newline), bit 1 events given in
// K', and the byte's value the speed of K' (-99..99). Besides crashes, leaks
// and sanitizer reports it checks, and aborts when a promise is broken:
//  - a refused text says why (no NUL in the reason) and changes nothing;
//  - what is read is written as plain decimals (no exponent), which read
//    back in K give the same events and worldlines to the last bit, and
//    written again the same text;
//  - an address read is written as the page writes it, which reads back
//    as the same topic, speed and exploration.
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
        std::fprintf(stderr, "fuzz_shortforms: broken promise: %s\n", what);
        std::abort();
    }
}

void RequireRefusal(const orv::ExplorationRead& r)
{
    Require(!r.detail.empty(), "a text refused without a reason");
    Require(r.detail.find('\0') == std::string::npos, "a reason holds a NUL");
}

bool PlainDecimals(const std::string& text)
{
    return text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789=,;.-") == std::string::npos;
}

void Address(std::string_view query)
{
    orv::PageAddress address;
    address.speed = 12345;
    const orv::ExplorationRead r = orv::ReadAddress(query, address);
    if (!r.Ok()) {
        RequireRefusal(r);
        Require(address.speed == 12345 && address.exploration.events.empty(), "a refused address changed something");
        return;
    }
    if (address.topic != 11)
        return; // the page writes no events for the eleven topics
    const std::string written = orv::AddressText(address.exploration, address.speed);
    orv::PageAddress again;
    const orv::ExplorationRead back = orv::ReadAddress(written, again);
    if (!back.Ok()) {
        std::fprintf(stderr, "%s\n%s\n", written.c_str(), back.detail.c_str());
        Require(false, "an address written is not read back");
    }
    Require(again.topic == address.topic && again.speed == address.speed, "an address read back at another topic or speed");
    Require(again.exploration.events == address.exploration.events && again.exploration.type == address.exploration.type,
            "an address read back as another exploration");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t how = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (how & 1) {
        Address(rest);
        return 0;
    }
    const std::size_t split = rest.find('\n');
    const std::string_view events = rest.substr(0, split);
    const std::string_view worldlines = split == std::string_view::npos ? std::string_view() : rest.substr(split + 1);
    const orv::Motion motion = orv::Motion::AtPercent(static_cast<int>(how % 199) - 99);

    orv::Exploration e;
    e.Add({orv::Real(9), orv::Real(9)});
    const orv::Exploration before = e;
    orv::ExplorationRead r = orv::ParseEvents(events, (how & 2) != 0, motion, e);
    if (!r.Ok()) {
        RequireRefusal(r);
        Require(e == before, "refused events changed the exploration");
        return 0;
    }
    const orv::Exploration withEvents = e;
    r = orv::ParseWorldlines(worldlines, e);
    if (!r.Ok()) {
        RequireRefusal(r);
        Require(e == withEvents, "refused worldlines changed the exploration");
        return 0;
    }
    for (const orv::ExplorerEvent& ev : e.events)
        Require(orv::WithinLimit(ev.k), "an event read lies beyond the limit");

    const std::string eventsText = orv::EventsText(e), worldlinesText = orv::WorldlinesText(e);
    Require(PlainDecimals(eventsText) && PlainDecimals(worldlinesText), "a short form written with more than plain decimals");
    orv::Exploration again;
    orv::ExplorationRead back = orv::ParseEvents(eventsText, false, motion, again);
    if (back.Ok())
        back = orv::ParseWorldlines(worldlinesText, again);
    if (!back.Ok()) {
        std::fprintf(stderr, "%s | %s\n%s\n", eventsText.c_str(), worldlinesText.c_str(), back.detail.c_str());
        Require(false, "a short form written is not read back");
    }
    Require(again.events == e.events, "a short form read back as other events");
    Require(orv::EventsText(again) == eventsText && orv::WorldlinesText(again) == worldlinesText,
            "short forms written twice, two texts");
    return 0;
}
