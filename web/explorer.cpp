// The explorer in the page: the student's events placed, dragged, moved by
// keys, typed, deleted, undone and redone; worldlines, the diagram type and
// the light cone; the address's short forms and the .orvanta files. The
// exploration lives in the diagram (as in the window); after a change the
// page draws the explorer anew with ov_show. Coordinates of the pointer are
// the client's pixels, as the surface has them.

#include "core/explorer/explorerfile.h"
#include "core/explorer/explorerview.h"
#include "core/lang/words.h"
#include "core/topic.h"
#include "web/webstate.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace {

using web::Hand;
using web::Quote;
using web::State;
using web::Web;

orv::ExplorerView View(const Web& w)
{
    return orv::ExplorerView(w.diagram.Client(), w.editor.Current().type, w.diagram.Scene().motion);
}

std::string Colour(orv::Rgb c)
{
    static const char digits[] = "0123456789abcdef";
    std::string out = "#";
    for (int shift = 20; shift >= 0; shift -= 4)
        out += digits[(c >> shift) & 0xF];
    return out;
}

} // namespace

extern "C" {

// A press of the mouse or a touch at a pixel of the client: picks the event
// under it or places a new one there (the drag that may follow moves it).
// 0 off the picture; 1 picked or placed; 2 when twelve events are placed
// already; 3 when the place lies beyond the explorer's limit.
EMSCRIPTEN_KEEPALIVE int ov_ex_press(int x, int y)
{
    Web& w = State();
    const orv::ExplorerEditor::Press press = w.editor.PressAt(View(w), {x, y});
    w.Edited();
    switch (press) {
    case orv::ExplorerEditor::Press::OffPicture: return 0;
    case orv::ExplorerEditor::Press::Full: return 2;
    case orv::ExplorerEditor::Press::BeyondLimit: return 3;
    default: return 1;
    }
}

// The pointer moved while pressed: the event follows it, kept inside the
// picture. 1 when the event moved.
EMSCRIPTEN_KEEPALIVE int ov_ex_move(int x, int y)
{
    Web& w = State();
    const bool moved = w.editor.MoveTo(View(w), {x, y});
    w.Edited();
    return moved ? 1 : 0;
}

// The pointer let go: the next redraw draws every event in its order again.
EMSCRIPTEN_KEEPALIVE void ov_ex_release()
{
    State().editor.Release();
    State().Edited();
}

// A key for the selected event: 1 left, 2 right, 3 up, 4 down (a tenth of a
// unit, with `shift` a whole unit), 5 delete, 6 let it go. 1 when taken.
EMSCRIPTEN_KEEPALIVE int ov_ex_key(int key, int shift)
{
    using Key = orv::ExplorerEditor::Key;
    static constexpr Key kKeys[] = {Key::Left, Key::Right, Key::Up, Key::Down, Key::Delete, Key::LetGo};
    if (key < 1 || key > 6)
        return 0;
    Web& w = State();
    const bool taken = w.editor.KeyPressed(View(w), kKeys[key - 1], shift != 0);
    w.Edited();
    return taken ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void ov_ex_select(int index)
{
    State().editor.Select(index);
    State().Edited();
}

// 0 Brehme, 1 Minkowski: an undo step.
EMSCRIPTEN_KEEPALIVE void ov_ex_set_type(int type)
{
    State().editor.SetType(type == 1 ? orv::DiagramType::Minkowski : orv::DiagramType::Brehme);
    State().Edited();
}

EMSCRIPTEN_KEEPALIVE void ov_ex_set_cone(int on)
{
    State().editor.SetLightCone(on != 0);
    State().Edited();
}

// Coordinates typed into the panel: x and ct in K, or x' and ct' in K'
// (`primed`), read with the motion the diagram shows. 1 when taken; 0 when
// refused, with ov_reason giving, when the event would lie beyond the
// explorer's limit, {"x":s,"ct":s,"typedX":s,"typedCt":s,"limit":s}: where
// it would lie in K and what was typed, written as the language writes
// them, and the limit.
EMSCRIPTEN_KEEPALIVE int ov_ex_type(int index, int primed, double x, double ct)
{
    Web& w = State();
    w.text.clear();
    if (!std::isfinite(x) || !std::isfinite(ct) || std::fabs(x) > 1e9 || std::fabs(ct) > 1e9)
        return 0;
    const orv::Event typed{orv::Real(x), orv::Real(ct)};
    const orv::ExplorerEditor::Typed result = w.editor.Type(index, typed, primed != 0, w.diagram.Scene().motion);
    w.Edited();
    if (result.taken)
        return 1;
    if (index < 0 || index >= static_cast<int>(w.editor.Current().events.size()))
        return 0;
    const orv::WordLanguage language = orv::WordLanguageOf(w.lang);
    std::string out = "{";
    const std::pair<const char*, orv::Real> values[] = {
        {"x", result.inK.x}, {"ct", result.inK.ct}, {"typedX", typed.x}, {"typedCt", typed.ct}};
    for (const auto& [name, v] : values) {
        out += std::string(out.size() > 1 ? "," : "") + "\"" + name + "\":";
        Quote(out, orv::ExplorerNumber(v, language));
    }
    w.text = out + ",\"limit\":\"" + std::to_string(orv::kMaxCoordinate) + "\"}";
    return 0;
}

// The worldline of an event on (at `percent` of c in K) or off.
EMSCRIPTEN_KEEPALIVE void ov_ex_worldline(int index, int on, int percent)
{
    State().editor.SetWorldline(index, on ? std::optional<orv::Real>(orv::Real(std::clamp(
                                                percent, -orv::kMaxWorldlinePercent, orv::kMaxWorldlinePercent)))
                                          : std::nullopt);
    State().Edited();
}

EMSCRIPTEN_KEEPALIVE void ov_ex_delete(int index)
{
    State().editor.Delete(index);
    State().Edited();
}

EMSCRIPTEN_KEEPALIVE int ov_ex_undo()
{
    const bool undone = State().editor.Undo();
    State().Edited();
    return undone ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int ov_ex_redo()
{
    const bool redone = State().editor.Redo();
    State().Edited();
    return redone ? 1 : 0;
}

// The exploration as the panel shows it, as JSON:
//   {"events":[{"name":"A","colour":"#rrggbb","x":s,"ct":s,"xp":s,"ctp":s,
//     "worldline":n|null}...],"type":"brehme"|"minkowski","selected":i,
//    "other":i,"cone":b,"undo":b,"redo":b,"eventsText":s,"worldlinesText":s}
// with the coordinates written as the language writes them, to a hundredth.
EMSCRIPTEN_KEEPALIVE const char* ov_ex_state()
{
    const Web& w = State();
    const orv::Exploration& e = w.editor.Current();
    const orv::Motion& motion = w.diagram.Scene().motion;
    const orv::WordLanguage language = orv::WordLanguageOf(w.lang);
    std::string out = "{\"events\":[";
    for (std::size_t i = 0; i < e.events.size(); ++i) {
        const orv::ExplorerEvent& ev = e.events[i];
        const orv::Event p = motion.ToPrimed(ev.k);
        if (i)
            out += ',';
        out += "{\"name\":\"" + std::string(1, ev.name) + "\",\"colour\":\"" +
               Colour(orv::ExplorerEventColour(static_cast<int>(i))) + "\"";
        const std::pair<const char*, orv::Real> values[] = {{"x", ev.k.x}, {"ct", ev.k.ct}, {"xp", p.x}, {"ctp", p.ct}};
        for (const auto& [name, v] : values) {
            out += ",\"" + std::string(name) + "\":";
            Quote(out, orv::ExplorerNumber(v, language));
        }
        out += ",\"worldline\":" +
               (ev.worldline ? std::to_string(static_cast<int>(std::lround(static_cast<double>(orv::Raw(*ev.worldline)))))
                             : std::string("null"));
        out += '}';
    }
    out += "],\"type\":\"";
    out += e.type == orv::DiagramType::Minkowski ? "minkowski" : "brehme";
    out += "\",\"selected\":" + std::to_string(e.selected) + ",\"other\":" + std::to_string(e.other) +
           ",\"cone\":" + (e.lightCone ? "true" : "false") + ",\"undo\":" + (w.editor.CanUndo() ? "true" : "false") +
           ",\"redo\":" + (w.editor.CanRedo() ? "true" : "false") + ",\"eventsText\":";
    const std::string events = orv::EventsText(e), worldlines = orv::WorldlinesText(e);
    Quote(out, std::u16string(events.begin(), events.end()));
    out += ",\"worldlinesText\":";
    Quote(out, std::u16string(worldlines.begin(), worldlines.end()));
    out += '}';
    return Hand(std::move(out));
}

// The exploration from the address's short forms (as the render tool's
// --events, --worldline and --type take them), the texts given with their
// lengths so that nothing in them is cut short (a NUL is refused, not an
// end), with K' at `percent`: 1, or 0 with ov_reason saying what is wrong
// (nothing changed). The history starts afresh.
EMSCRIPTEN_KEEPALIVE int ov_ex_parse(const char* events, int eventsLength, int inKPrime, const char* worldlines,
                                     int worldlinesLength, int type, int percent)
{
    Web& w = State();
    orv::Exploration e;
    e.type = type == 1 ? orv::DiagramType::Minkowski : orv::DiagramType::Brehme;
    orv::ExplorationRead read = orv::ParseEvents(std::string_view(events, static_cast<std::size_t>(std::max(0, eventsLength))),
                                                 inKPrime != 0, orv::Motion::ExactPercent(percent), e);
    if (read.Ok())
        read = orv::ParseWorldlines(std::string_view(worldlines, static_cast<std::size_t>(std::max(0, worldlinesLength))), e);
    if (!read.Ok()) {
        w.text = read.detail;
        return 0;
    }
    w.editor.Replace(e, false);
    w.Edited();
    return 1;
}

// The exploration as a .orvanta file, with K' at `percent`.
EMSCRIPTEN_KEEPALIVE const char* ov_ex_write(int percent)
{
    return Hand(orv::WriteExploration(State().editor.Current(), percent));
}

// Reads a .orvanta file: the speed of K' it gives (-99..99) when it is taken
// (one undo step), or 1000 + the reason's number (ExplorationError) with
// ov_reason giving the detail, when it is refused and nothing changed.
EMSCRIPTEN_KEEPALIVE int ov_ex_read(const char* bytes, int length)
{
    Web& w = State();
    orv::Exploration opened;
    int speed = 0;
    orv::ExplorationRead read;
    if (length < 0 || static_cast<std::size_t>(length) > orv::kMaxExplorationBytes)
        read = {orv::ExplorationError::TooLarge, std::to_string(length / 1024) + " kB"};
    else
        read = orv::ReadExploration(std::string_view(bytes, static_cast<std::size_t>(length)), opened, speed);
    if (!read.Ok()) {
        w.text = read.detail;
        return 1000 + static_cast<int>(read.error);
    }
    w.editor.Replace(opened, true);
    w.Edited();
    return std::clamp(speed, -orv::kHighestSpeed, orv::kHighestSpeed);
}

// After an exploration kept by the page was put back: nothing to undo.
EMSCRIPTEN_KEEPALIVE void ov_ex_clear_history() { State().editor.Replace(State().editor.Current(), false); }

// The topic list's last entry, in the language of the words.
EMSCRIPTEN_KEEPALIVE const char* ov_ex_title()
{
    return Hand(std::u16string(orv::WordText(orv::Word::Explorer, orv::WordLanguageOf(State().lang))));
}

} // extern "C"
