// The web edition's side of the core: one diagram, the language state and
// the texts, behind plain C functions that the page's JavaScript calls
// (web/core.js wraps them). Texts cross as UTF-8, pictures as RGBA bytes in
// the module's memory, the display list as JSON.

#include "core/diagram.h"
#include "core/explorer/explorerfile.h"
#include "core/displaylist.h"
#include "core/lang/bmp.h"
#include "core/lang/langfile.h"
#include "core/lang/texts.h"
#include "core/lang/words.h"
#include "core/topic.h"
#include "core/utf.h"
#include "core/version.h"
#include "ui/aboutbox/links.h"
#include "web/webstate.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace web {

Web& State()
{
    static Web* w = [] {
        auto* made = new Web;
        made->diagram.SetRecording(true);
        return made;
    }();
    return *w;
}

const char* Hand(std::string s)
{
    State().text = std::move(s);
    return State().text.c_str();
}

const char* Hand(std::u16string_view s) { return Hand(orv::Utf16To8(s)); }

// Quotes a text for JSON.
void Quote(std::string& out, std::u16string_view text)
{
    out += '"';
    for (char c : orv::Utf16To8(text)) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                char u[8];
                std::snprintf(u, sizeof u, "\\u%04x", static_cast<unsigned char>(c));
                out += u;
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

} // namespace web

namespace {

using web::Hand;
using web::Quote;
using web::State;
using web::Web;

std::string Colour(orv::Rgb c)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%06x", static_cast<unsigned>(c & 0xFFFFFF));
    return text;
}

// The bounds of the spans a redraw or step changed.
orv::Rect Bounds(const std::vector<orv::Span>& a, const std::vector<orv::Span>& b)
{
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    for (const auto* list : {&a, &b})
        for (const orv::Span& s : *list) {
            x0 = std::min(x0, s.x0);
            x1 = std::max(x1, s.x1);
            y0 = std::min(y0, s.y);
            y1 = std::max(y1, s.y);
        }
    if (x1 < x0)
        return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// The surface's colour table as the canvas's pixels: little-endian RGBA,
// as ImageData holds it.
std::array<std::uint32_t, 256> CanvasPalette(const orv::Image& surface)
{
    std::array<std::uint32_t, 256> palette{};
    const std::vector<orv::Rgb>& table = surface.colorTable();
    for (std::size_t i = 0; i < table.size() && i < palette.size(); ++i) {
        const orv::Rgb c = table[i];
        palette[i] = 0xFF000000u | (static_cast<std::uint32_t>(orv::BlueOf(c)) << 16) |
                     (static_cast<std::uint32_t>(orv::GreenOf(c)) << 8) | static_cast<std::uint32_t>(orv::RedOf(c));
    }
    return palette;
}

// Copies the listed spans of the surface into the RGBA copy.
void ConvertSpans(Web& w, const std::vector<orv::Span>& spans)
{
    const orv::Image& s = w.diagram.Surface();
    const int width = s.width(), height = s.height();
    const std::array<std::uint32_t, 256> palette = CanvasPalette(s);
    auto* out = reinterpret_cast<std::uint32_t*>(w.rgba.data());
    for (const orv::Span& span : spans) {
        if (span.y < 0 || span.y >= height)
            continue;
        const std::uint8_t* row = s.constScanLine(span.y);
        std::uint32_t* to = out + static_cast<std::size_t>(span.y) * width;
        for (int x = std::max(span.x0, 0); x <= std::min(span.x1, width - 1); ++x)
            to[x] = palette[row[x]];
    }
}

// After a start: the whole surface, one colour (the background) until the
// first redraw. After a redraw or a step: only what it changed, the pixels
// it put back to the bare axes and those it drew.
void AfterStart(Web& w)
{
    const orv::Image& s = w.diagram.Surface();
    w.dirty = s.rect();
    const std::size_t pixels = static_cast<std::size_t>(s.width()) * s.height();
    w.rgba.resize(pixels * 4);
    const std::uint32_t background = CanvasPalette(s)[s.width() > 0 && s.height() > 0 ? s.constScanLine(0)[0] : 0];
    auto* out = reinterpret_cast<std::uint32_t*>(w.rgba.data());
    std::fill(out, out + pixels, background);
}

void AfterChange(Web& w)
{
    w.dirty = Bounds(w.diagram.Restored(), w.diagram.Drawn());
    ConvertSpans(w, w.diagram.Restored());
    ConvertSpans(w, w.diagram.Drawn());
}

// The bounds of what the diagram drew, apart from the background rectangle
// and the bitmaps: the part of the client area a figure shows (with a
// margin), and what must stay clear of the tool bar and the bottom strip.
// (output/figure.cpp takes the same bounds for the desktop's figures.)
orv::Rect DrawnBounds(const orv::DisplayList& list)
{
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -(1 << 30), y1 = -(1 << 30);
    const auto add = [&](int l, int t, int r, int b) {
        x0 = std::min(x0, std::min(l, r));
        x1 = std::max(x1, std::max(l, r));
        y0 = std::min(y0, std::min(t, b));
        y1 = std::max(y1, std::max(t, b));
    };
    for (const orv::DisplayOp& op : list) {
        switch (op.kind) {
        case orv::DisplayOp::Kind::Rectangle:
        case orv::DisplayOp::Kind::Image:
            break;
        case orv::DisplayOp::Kind::Line:
            add(op.x1, op.y1, op.x2, op.y2);
            break;
        case orv::DisplayOp::Kind::Arc:
        case orv::DisplayOp::Kind::Text:
            if (op.x2 > op.x1 && op.y2 > op.y1)
                add(op.x1, op.y1, op.x2 - 1, op.y2 - 1);
            break;
        case orv::DisplayOp::Kind::Polygon:
            for (const orv::Point& q : op.points)
                add(q.x(), q.y(), q.x(), q.y());
            break;
        }
    }
    if (x1 < x0)
        return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

} // namespace

void web::AfterRedraw()
{
    Web& w = State();
    AfterChange(w);
    w.drawn = DrawnBounds(w.diagram.Drawing());
}

extern "C" {

// Lays the diagram out for a client size; the surface is black until the
// first ov_show (the page shows a topic at once, and a short screen tries
// several sizes before it keeps one).
EMSCRIPTEN_KEEPALIVE int ov_start(int width, int height)
{
    Web& w = State();
    if (width < 1 || height < 1 || width > 8192 || height > 8192)
        return 0;
    w.diagram.Start({width, height});
    AfterStart(w);
    w.drawn = {};
    return 1;
}

EMSCRIPTEN_KEEPALIVE void ov_set_exact(int exact) { State().diagram.SetExactAngle(exact != 0); }

EMSCRIPTEN_KEEPALIVE int ov_show(int topic, int percent)
{
    Web& w = State();
    if (!w.diagram.Started())
        return 0;
    // The explorer takes the frame's speed from -99 % of c, the eleven
    // topics from 0.
    topic = std::clamp(topic, 0, orv::kListedTopicCount - 1);
    percent = std::clamp(percent, orv::LowestSpeed(orv::TopicAt(topic)), orv::kHighestSpeed);
    w.diagram.SetExplorerValues(true);
    // The explorer draws what its editor holds (a practice question may
    // have shown another exploration on the same diagram).
    w.Edited();
    const bool animated = w.diagram.Show(orv::TopicAt(topic), percent, w.Texts());
    web::AfterRedraw();
    return animated ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int ov_step()
{
    Web& w = State();
    if (!w.diagram.Started())
        return 0;
    const bool drawn = w.diagram.Step();
    if (drawn)
        web::AfterRedraw();
    else
        w.dirty = {};
    return drawn ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* ov_version() { return orv::kVersion; }

// The motion of K' the diagram is drawn for: beta as stored, and gamma.
EMSCRIPTEN_KEEPALIVE double ov_beta() { return State().diagram.Scene().Beta(); }
EMSCRIPTEN_KEEPALIVE double ov_gamma() { return static_cast<double>(orv::Raw(State().diagram.Scene().motion.Gamma())); }

EMSCRIPTEN_KEEPALIVE int ov_width() { return State().diagram.Client().width(); }
EMSCRIPTEN_KEEPALIVE int ov_height() { return State().diagram.Client().height(); }
EMSCRIPTEN_KEEPALIVE const std::uint8_t* ov_pixels() { return State().rgba.data(); }
// The rectangle the last redraw or step changed: x, y, width, height.
EMSCRIPTEN_KEEPALIVE int ov_dirty(int part)
{
    const orv::Rect& r = State().dirty;
    switch (part) {
    case 0: return r.left();
    case 1: return r.top();
    case 2: return r.width();
    default: return r.height();
    }
}

// The bounds of what the last redraw or step drew (see DrawnBounds): x, y,
// width, height; width 0 when it drew nothing.
EMSCRIPTEN_KEEPALIVE int ov_drawn(int part)
{
    const orv::Rect& r = State().drawn;
    switch (part) {
    case 0: return r.left();
    case 1: return r.top();
    case 2: return r.width();
    default: return r.height();
    }
}

// What the about box names besides its texts, and where its links lead, as
// JSON: {"author":...,"credit":...,"mail":...,"home":...,"site":...}.
EMSCRIPTEN_KEEPALIVE const char* ov_about_links()
{
    std::string out = "{";
    const std::pair<const char*, const char*> fields[] = {
        {"author", orv::authorName}, {"credit", orv::creditAddress}, {"mail", orv::authorMailLink},
        {"home", orv::homePageLink}, {"site", orv::siteLink},
    };
    for (const auto& [name, value] : fields) {
        if (out.size() > 1)
            out += ',';
        out += '"';
        out += name;
        out += "\":";
        std::u16string text;
        for (const char* c = value; *c; ++c)
            text += static_cast<char16_t>(static_cast<unsigned char>(*c));
        Quote(out, text);
    }
    out += '}';
    return Hand(std::move(out));
}

// The side panel as JSON: {"labels":[{"text":...,"colour":"#rrggbb"}...],
// "image1":bool,"image2":bool,"lines":[...]}; label texts as a label shows
// them, lines the explorer's (its unit, events and relations).
EMSCRIPTEN_KEEPALIVE const char* ov_panel()
{
    const orv::SidePanel& p = State().diagram.Panel();
    std::string out = "{\"labels\":[";
    for (std::size_t i = 0; i < p.label.size(); ++i) {
        if (i)
            out += ',';
        out += "{\"text\":";
        Quote(out, orv::LabelCaption(p.label[i].text));
        out += ",\"colour\":\"" + Colour(p.label[i].colour) + "\"}";
    }
    out += std::string("],\"image1\":") + (p.image1Visible ? "true" : "false") +
           ",\"image2\":" + (p.image2Visible ? "true" : "false") + ",\"lines\":[";
    for (std::size_t i = 0; i < p.lines.size(); ++i) {
        if (i)
            out += ',';
        Quote(out, p.lines[i]);
    }
    out += "]}";
    return Hand(std::move(out));
}

EMSCRIPTEN_KEEPALIVE void ov_set_language(int slot)
{
    Web& w = State();
    if (slot < 0 || slot > orv::slot::Loaded || (slot == orv::slot::Loaded && !w.lang.extraLangListed))
        return;
    w.lang.langIndex = static_cast<std::uint8_t>(slot);
}

EMSCRIPTEN_KEEPALIVE int ov_language() { return State().lang.langIndex; }

// The language of the program's own words for the current language, as a
// code of words.js ("en", "it", "fr", "es", "pt", "de").
EMSCRIPTEN_KEEPALIVE const char* ov_word_language() { return orv::WordLanguageCode(orv::WordLanguageOf(State().lang)); }

// The named rows of the interface texts and the rows of the topic list, as
// the core numbers them: {"rows":{"Caption":6,...},"topics":[20,21,...]}.
EMSCRIPTEN_KEEPALIVE const char* ov_rows()
{
#define ORV_ROW(name) {#name, orv::row::name}
    static const std::pair<const char*, int> kRows[] = {
        ORV_ROW(Caption),      ORV_ROW(HintPause),   ORV_ROW(HintHelp),        ORV_ROW(HintSpeed),
        ORV_ROW(HelpBase),     ORV_ROW(HintAbout),   ORV_ROW(CreditLeadIn),    ORV_ROW(Credit),
        ORV_ROW(HintLoad),     ORV_ROW(FileError),   ORV_ROW(Translators),     ORV_ROW(HomePageText),
        ORV_ROW(NameItalian),  ORV_ROW(NameFrench),  ORV_ROW(NameEnglish),     ORV_ROW(SiteLeadIn),
        ORV_ROW(SiteText),     ORV_ROW(SiteDescription), ORV_ROW(LoadedName),
    };
#undef ORV_ROW
    std::string out = "{\"rows\":{";
    for (const auto& [name, number] : kRows) {
        if (out.back() != '{')
            out += ',';
        out += '"';
        out += name;
        out += "\":" + std::to_string(number);
    }
    out += "},\"topics\":[";
    for (std::size_t i = 0; i < orv::kTopicRows.size(); ++i)
        out += (i ? "," : "") + std::to_string(orv::kTopicRows[i]);
    out += "],\"loadedSlot\":" + std::to_string(orv::slot::Loaded) + "}";
    return Hand(std::move(out));
}
EMSCRIPTEN_KEEPALIVE int ov_loaded_listed() { return State().lang.extraLangListed ? 1 : 0; }

// uiTexts[row][slot], as stored (an accelerator "&" included).
EMSCRIPTEN_KEEPALIVE const char* ov_ui(int row, int slot)
{
    if (row < 0 || row >= orv::kUiRows || slot < 0 || slot >= orv::kSlots)
        return Hand(std::string());
    return Hand(State().lang.tables.Ui(row, slot));
}

// The same as a label shows it.
EMSCRIPTEN_KEEPALIVE const char* ov_label(int row, int slot)
{
    if (row < 0 || row >= orv::kUiRows || slot < 0 || slot >= orv::kSlots)
        return Hand(std::string());
    return Hand(orv::LabelCaption(State().lang.tables.Ui(row, slot)));
}

// The 82 memo lines of the about text in the current language, one a line.
EMSCRIPTEN_KEEPALIVE const char* ov_about()
{
    std::u16string all;
    for (const std::u16string& line : orv::AboutMemoLines(State().lang)) {
        all += line;
        all += u'\n';
    }
    return Hand(all);
}

EMSCRIPTEN_KEEPALIVE const char* ov_help_file()
{
    const Web& w = State();
    return Hand(orv::HelpFileName(w.lang.tables.Ui(orv::row::HelpBase, w.lang.langIndex)));
}

// Takes a language file's bytes: 1 accepted, 0 refused (ov_reason says why);
// 2 when it was accepted and the language list gains its fourth item.
EMSCRIPTEN_KEEPALIVE int ov_load_language(const char* bytes, int length)
{
    Web& w = State();
    if (length < 0 || length > orv::kMaxLangFileBytes) {
        w.text = orv::LangFileTooLargeReason();
        return 0;
    }
    const orv::LangFileResult r =
        orv::LoadLanguageText(w.lang, std::string_view(bytes, static_cast<std::size_t>(length)));
    w.text = r.reason;
    if (!r.Accepted())
        return 0;
    return r.addedListItem ? 2 : 1;
}

// Why the last language file was refused (UTF-8).
EMSCRIPTEN_KEEPALIVE const char* ov_reason() { return State().text.c_str(); }

// Whether a file of `size` bytes is too large to be read as a language file
// (kind 0), a flag picture (kind 1) or an exploration (kind 2): 1, with ov_reason saying why, so that
// the page refuses it before it reads a byte; 0 when it may be read. The
// size is a double: files may be larger than an int counts.
EMSCRIPTEN_KEEPALIVE int ov_too_large(int kind, double size)
{
    Web& w = State();
    if (kind == 0 && size > static_cast<double>(orv::kMaxLangFileBytes)) {
        w.text = orv::LangFileTooLargeReason();
        return 1;
    }
    if (kind == 1 && size > static_cast<double>(orv::kMaxFlagFileBytes)) {
        w.text = "larger than " + std::to_string(orv::kMaxFlagFileBytes) + " bytes; a flag picture is " +
                 std::to_string(orv::kFlagSize) + " x " + std::to_string(orv::kFlagSize) + " pixels";
        return 1;
    }
    if (kind == 2 && size > static_cast<double>(orv::kMaxExplorationBytes)) {
        w.text = std::to_string(static_cast<long long>(size / 1024)) + " kB";
        return 1;
    }
    return 0;
}

// Decodes a flag picture into the pixel buffer: its width and height, or 0
// when it cannot be read whole.
EMSCRIPTEN_KEEPALIVE int ov_decode_flag(const unsigned char* bytes, int length)
{
    if (length < 0 || length > orv::kMaxFlagFileBytes)
        return 0;
    const auto bitmap = orv::DecodeBmp({bytes, static_cast<std::size_t>(length)}, orv::kMaxFlagSide);
    if (!bitmap)
        return 0;
    const int width = bitmap->width, height = bitmap->height;
    Web& w = State();
    w.flag.assign(static_cast<std::size_t>(width) * height * 4, 0);
    std::uint8_t* out = w.flag.data();
    for (std::size_t i = 0; i < bitmap->pixels.size(); ++i) {
        const orv::Rgb c = bitmap->pixels[i];
        out[i * 4] = static_cast<std::uint8_t>(orv::RedOf(c));
        out[i * 4 + 1] = static_cast<std::uint8_t>(orv::GreenOf(c));
        out[i * 4 + 2] = static_cast<std::uint8_t>(orv::BlueOf(c));
        out[i * 4 + 3] = 255;
    }
    return (width << 16) | height;
}

// The flag's RGBA bytes after ov_decode_flag.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* ov_flag_pixels() { return State().flag.data(); }

// What the surface shows, as a JSON array of drawing operations in the
// canvas's own coordinates (see core/displaylist.h):
//   {"k":"line","pen":c,"brush":c,"dot":b,"phase":n,"x1","y1","x2","y2"}
//   {"k":"rect",...,"x1","y1","x2","y2"}   covering x1..x2-1, y1..y2-1
//   {"k":"arc",...,"x1","y1","x2","y2","a":[x,y],"b":[x,y]}
//   {"k":"poly",...,"pts":[[x,y],...]}
//   {"k":"text","ink":c,"brush":c,"x1","y1","x2","y2","text":s,"width":n}
//   {"k":"image","x1","y1","x2","y2"}      a bitmap (left to the pixels)
// An op that keeps to a rectangle has "clip":[x,y,width,height].
EMSCRIPTEN_KEEPALIVE const char* ov_drawing()
{
    std::string out = "[";
    bool first = true;
    for (const orv::DisplayOp& op : State().diagram.Drawing()) {
        if (!first)
            out += ',';
        first = false;
        static const char* const kinds[] = {"line", "rect", "arc", "poly", "text", "image"};
        out += "{\"k\":\"";
        out += kinds[static_cast<int>(op.kind)];
        out += "\",\"pen\":\"" + Colour(op.pen) + "\",\"brush\":\"" + Colour(op.brush) + "\",\"ink\":\"" +
               Colour(op.ink) + "\",\"dot\":" + (op.style == orv::PenStyle::Dot ? "true" : "false") +
               ",\"phase\":" + std::to_string(op.phase) + ",\"x1\":" + std::to_string(op.x1) +
               ",\"y1\":" + std::to_string(op.y1) + ",\"x2\":" + std::to_string(op.x2) +
               ",\"y2\":" + std::to_string(op.y2);
        if (op.kind == orv::DisplayOp::Kind::Arc)
            out += ",\"a\":[" + std::to_string(op.a.x()) + "," + std::to_string(op.a.y()) + "],\"b\":[" +
                   std::to_string(op.b.x()) + "," + std::to_string(op.b.y()) + "]";
        if (op.kind == orv::DisplayOp::Kind::Polygon) {
            out += ",\"pts\":[";
            for (std::size_t i = 0; i < op.points.size(); ++i)
                out += (i ? ",[" : "[") + std::to_string(op.points[i].x()) + "," +
                       std::to_string(op.points[i].y()) + "]";
            out += "]";
        }
        if (op.kind == orv::DisplayOp::Kind::Text) {
            out += ",\"text\":";
            Quote(out, op.text);
            out += ",\"width\":" + std::to_string(op.textWidth);
        }
        if (op.clip)
            out += ",\"clip\":[" + std::to_string(op.clip->x()) + "," + std::to_string(op.clip->y()) + "," +
                   std::to_string(op.clip->width()) + "," + std::to_string(op.clip->height()) + "]";
        out += "}";
    }
    out += "]";
    return Hand(std::move(out));
}

} // extern "C"
