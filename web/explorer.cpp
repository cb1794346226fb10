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

// To a hundredth of a unit, as the panel shows it.
orv::Real Hundredth(orv::Real v) { return orv::Real(orv::Round(v * 100)) / 100; }

orv::ExplorerView View(const Web& w)
{
    return orv::ExplorerView(w.diagram.Client(), w.diagram.GetExploration().type, w.diagram.Scene().motion);
}

// The event in K at a pixel, to a hundredth, within the explorer's limit.
std::optional<orv::Event> SnappedK(const orv::ExplorerView& view, orv::Point pixel)
{
    const orv::Event k = view.FromPicture(view.PictureAt(pixel));
    return orv::Entered({Hundredth(k.x), Hundredth(k.ct)});
}

// A change the student can undo, and one that only changes what is shown.
void Change(Web& w, const orv::Exploration& changed)
{
    w.history.Changed(w.diagram.GetExploration());
    w.diagram.SetExploration(changed);
}

bool ValidIndex(const orv::Exploration& e, int index)
{
    return index >= 0 && index < static_cast<int>(e.events.size());
}

// What an undo step brings back: its events, worldlines and selection; the
// way the events are shown (type, light cone) stays as it is now.
orv::Exploration Restored(orv::Exploration step, const orv::Exploration& now)
{
    step.type = now.type;
    step.lightCone = now.lightCone;
    return step;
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
// 1 when it was on the picture, 0 elsewhere.
EMSCRIPTEN_KEEPALIVE int ov_ex_press(int x, int y)
{
    Web& w = State();
    const orv::ExplorerView view = View(w);
    const orv::Point p{x, y};
    w.dragging = -1;
    w.diagram.SetExplorerDragging(-1);
    if (!view.Area().contains(p))
        return 0;
    orv::Exploration e = w.diagram.GetExploration();
    const int hit = view.EventAt(e, p);
    if (hit >= 0) {
        e.Select(hit);
        w.diagram.SetExploration(e);
        w.dragging = hit;
        w.diagram.SetExplorerDragging(hit);
        w.dragMoved = false;
        return 1;
    }
    const std::optional<orv::Event> k = SnappedK(view, p);
    if (!k || e.Add(*k) < 0)
        return 1; // twelve events already, or beyond the limit
    Change(w, e);
    w.dragging = e.selected;
    w.diagram.SetExplorerDragging(w.dragging);
    w.dragMoved = true; // the placing was the undo step
    return 1;
}

// The pointer moved while pressed: the event follows it, kept inside the
// picture. 1 when the event moved.
EMSCRIPTEN_KEEPALIVE int ov_ex_move(int x, int y)
{
    Web& w = State();
    orv::Exploration e = w.diagram.GetExploration();
    if (!ValidIndex(e, w.dragging))
        return 0;
    const orv::ExplorerView view = View(w);
    const orv::Rect area = view.Area();
    const orv::Point p{std::clamp(x, area.left(), area.right()), std::clamp(y, area.top(), area.bottom())};
    const std::optional<orv::Event> k = SnappedK(view, p);
    orv::ExplorerEvent& ev = e.events[static_cast<std::size_t>(w.dragging)];
    if (!k || (ev.k.x == k->x && ev.k.ct == k->ct))
        return 0;
    ev.k = *k;
    if (w.dragMoved)
        w.diagram.SetExploration(e); // the same undo step as the drag's start
    else
        Change(w, e);
    w.dragMoved = true;
    return 1;
}

// The pointer let go: the next redraw draws every event in its order again.
EMSCRIPTEN_KEEPALIVE void ov_ex_release()
{
    State().dragging = -1;
    State().diagram.SetExplorerDragging(-1);
}

// A key for the selected event: 1 left, 2 right, 3 up, 4 down (a tenth of a
// unit, with `shift` a whole unit), 5 delete, 6 let it go. 1 when taken.
EMSCRIPTEN_KEEPALIVE int ov_ex_key(int key, int shift)
{
    Web& w = State();
    orv::Exploration e = w.diagram.GetExploration();
    const int i = e.selected;
    if (!ValidIndex(e, i))
        return 0;
    const orv::Real step = shift ? orv::Real(1) : orv::Real(1) / 10;
    orv::Event& k = e.events[static_cast<std::size_t>(i)].k;
    switch (key) {
    case 1: k.x = Hundredth(k.x - step); break;
    case 2: k.x = Hundredth(k.x + step); break;
    case 3: k.ct = Hundredth(k.ct + step); break;
    case 4: k.ct = Hundredth(k.ct - step); break;
    case 5: e.Remove(i); break;
    case 6:
        e.selected = e.other = -1;
        w.diagram.SetExploration(e);
        return 1;
    default: return 0;
    }
    // An arrow never takes the event out of the picture, nor beyond the limit.
    if (key <= 4) {
        const orv::ExplorerView view = View(w);
        const std::optional<orv::Event> kept = orv::Entered(k);
        if (!kept || !view.Area().contains(view.PixelOf(*kept)))
            return 1;
        k = *kept;
    }
    Change(w, e);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void ov_ex_select(int index)
{
    Web& w = State();
    orv::Exploration e = w.diagram.GetExploration();
    if (!ValidIndex(e, index))
        return;
    e.Select(index);
    w.diagram.SetExploration(e);
}

// 0 Brehme, 1 Minkowski.
EMSCRIPTEN_KEEPALIVE void ov_ex_set_type(int type)
{
    Web& w = State();
    orv::Exploration e = w.diagram.GetExploration();
    e.type = type == 1 ? orv::DiagramType::Minkowski : orv::DiagramType::Brehme;
    w.diagram.SetExploration(e);
}

EMSCRIPTEN_KEEPALIVE void ov_ex_set_cone(int on)
{
    Web& w = State();
    orv::Exploration e = w.diagram.GetExploration();
    e.lightCone = on != 0;
    w.diagram.SetExploration(e);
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
    orv::Exploration e = w.diagram.GetExploration();
    w.text.clear();
    if (!ValidIndex(e, index) || !std::isfinite(x) || !std::isfinite(ct) || std::fabs(x) > 1e9 || std::fabs(ct) > 1e9)
        return 0;
    const orv::Motion& motion = w.diagram.Scene().motion;
    const orv::Event typed{orv::Real(x), orv::Real(ct)};
    const std::optional<orv::Event> k = orv::Entered(typed, primed != 0, motion);
    if (!k) {
        const orv::Event inK = primed ? motion.FromPrimed(typed) : typed;
        const orv::WordLanguage language = orv::WordLanguageOf(w.lang);
        std::string out = "{";
        const std::pair<const char*, orv::Real> values[] = {
            {"x", inK.x}, {"ct", inK.ct}, {"typedX", typed.x}, {"typedCt", typed.ct}};
        for (const auto& [name, v] : values) {
            out += std::string(out.size() > 1 ? "," : "") + "\"" + name + "\":";
            Quote(out, orv::ExplorerNumber(v, language));
        }
        w.text = out + ",\"limit\":\"" + std::to_string(orv::kMaxCoordinate) + "\"}";
        return 0;
    }
    e.events[static_cast<std::size_t>(index)].k = *k;
    e.Select(index);
    Change(w, e);
    return 1;
}

// The worldline of an event on (at `percent` of c in K) or off.
EMSCRIPTEN_KEEPALIVE void ov_ex_worldline(int index, int on, int percent)
{
    Web& w = State();
    orv::Exploration e = w.diagram.GetExploration();
    if (!ValidIndex(e, index))
        return;
    auto& worldline = e.events[static_cast<std::size_t>(index)].worldline;
    if (on)
        worldline = orv::EnteredWorldline(orv::Real(std::clamp(percent, -orv::kMaxWorldlinePercent, orv::kMaxWorldlinePercent)));
    else
        worldline.reset();
    Change(w, e);
}

EMSCRIPTEN_KEEPALIVE void ov_ex_delete(int index)
{
    Web& w = State();
    orv::Exploration e = w.diagram.GetExploration();
    if (!ValidIndex(e, index))
        return;
    e.Remove(index);
    Change(w, e);
}

EMSCRIPTEN_KEEPALIVE int ov_ex_undo()
{
    Web& w = State();
    const auto back = w.history.Undo(w.diagram.GetExploration());
    if (!back)
        return 0;
    w.diagram.SetExploration(Restored(*back, w.diagram.GetExploration()));
    return 1;
}

EMSCRIPTEN_KEEPALIVE int ov_ex_redo()
{
    Web& w = State();
    const auto forward = w.history.Redo(w.diagram.GetExploration());
    if (!forward)
        return 0;
    w.diagram.SetExploration(Restored(*forward, w.diagram.GetExploration()));
    return 1;
}

// The exploration as the panel shows it, as JSON:
//   {"events":[{"name":"A","colour":"#rrggbb","x":s,"ct":s,"xp":s,"ctp":s,
//     "worldline":n|null}...],"type":"brehme"|"minkowski","selected":i,
//    "other":i,"cone":b,"undo":b,"redo":b,"eventsText":s,"worldlinesText":s}
// with the coordinates written as the language writes them, to a hundredth.
EMSCRIPTEN_KEEPALIVE const char* ov_ex_state()
{
    const Web& w = State();
    const orv::Exploration& e = w.diagram.GetExploration();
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
           ",\"cone\":" + (e.lightCone ? "true" : "false") + ",\"undo\":" + (w.history.CanUndo() ? "true" : "false") +
           ",\"redo\":" + (w.history.CanRedo() ? "true" : "false") + ",\"eventsText\":";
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
                                                 inKPrime != 0, orv::Motion::AtPercent(percent), e);
    if (read.Ok())
        read = orv::ParseWorldlines(std::string_view(worldlines, static_cast<std::size_t>(std::max(0, worldlinesLength))), e);
    if (!read.Ok()) {
        w.text = read.detail;
        return 0;
    }
    w.diagram.SetExploration(e);
    w.history.Clear();
    return 1;
}

// The exploration as a .orvanta file, with K' at `percent`.
EMSCRIPTEN_KEEPALIVE const char* ov_ex_write(int percent)
{
    return Hand(orv::WriteExploration(State().diagram.GetExploration(), percent));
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
    Change(w, opened);
    return std::clamp(speed, -99, 99);
}

// After an exploration kept by the page was put back: nothing to undo.
EMSCRIPTEN_KEEPALIVE void ov_ex_clear_history() { State().history.Clear(); }

// The topic list's last entry, in the language of the words.
EMSCRIPTEN_KEEPALIVE const char* ov_ex_title()
{
    return Hand(std::u16string(orv::WordText(orv::Word::Explorer, orv::WordLanguageOf(State().lang))));
}

} // extern "C"
