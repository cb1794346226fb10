#pragma once
// Canvas: a drawing surface with the verbs the diagrams speak, over an Image.
//
// It keeps a current position, a pen (colour, solid or dotted, always one pixel
// wide), a solid brush and a font (colour, name) from one call to the next, and
// rasterises everything itself so that the end-point rules hold to the pixel:
// LineTo draws its start pixel and not its end pixel, Rectangle leaves out its
// right column and bottom row, Arc with the same ray twice draws the whole
// ellipse, dotted lines paint their gaps in the brush colour.
//
// Text is drawn in the window font (DejaVu Sans Condensed, 11 px, no
// anti-aliasing, full hinting, no kerning: a 13 px cell). The font name
// "Symbol" maps a, c, o, s, t, x, X to Greek letters of that same font.
//
// Every drawing call is recorded once, as a display-list entry with its
// geometry resolved, and the pixels are drawn from that entry; a display list
// being recorded keeps the entries, for vector back ends and for tests that
// compare coordinates without depending on glyph pixels.
//
// The canvas knows nothing of widgets.


#include "core/colours.h"
#include "core/displaylist.h"
#include "core/geometry.h"
#include "core/glyphtable.h"
#include "core/image.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orv {

// A run of pixels of one row, x0 to x1 inclusive.
struct Span {
    int y;
    int x0;
    int x1;
};

// The window font, shared by every canvas: the glyph table generated at
// build time from DejaVu Sans Condensed (core/glyphtable.h). A character the
// table lacks has no pixels and no width.
class WindowFont {
public:
    static const WindowFont& Instance();

    int CellHeight() const;
    int Ascent() const;
    int Advance(char16_t c) const;
    // Pixels of one glyph, as offsets from the top-left of its text cell.
    std::span<const glyphtable::PixelOffset> Glyph(char16_t c) const;
    // The family the table was made from.
    const char* ResolvedFamily() const;

private:
    WindowFont();
    const glyphtable::Glyph* Find(char16_t c) const;

    std::array<const glyphtable::Glyph*, 256> low_{}; // characters below 0x100
};

// The family name the window font is expected to resolve to.
inline constexpr const char* kWindowFontFamily = "DejaVu Sans Condensed";

// Maps a text written in the "Symbol" font to the Greek letters it shows.
std::u16string SymbolToGreek(std::u16string_view text);
char16_t SymbolToGreek(char16_t c);

// The colours a diagram's images hold, in the order of their colour table.
const std::vector<Rgb>& CanvasColourTable();
// An image for a canvas that keeps one byte a pixel: 8-bit indexes into the
// canvas colour table, exact for every colour the diagrams use, a quarter of
// the memory of 32-bit pixels. Filled with the given colour.
Image CanvasImage(Size size, Rgb fill);

class Canvas {
public:
    // The canvas writes pixels straight into the image's scan lines: 32-bit
    // ones (RGB32, ARGB32) and 8-bit indexed ones (a colour it draws with that
    // is not in the colour table is added to it). A null image, or none, is
    // refused: the canvas is then not Valid() and draws nothing, and the image
    // is never touched.
    explicit Canvas(orv::Image* image);
    bool Valid() const { return image_ != &refused_; }

    orv::Image& Target() { return *image_; }
    const orv::Image& Target() const { return *image_; }

    // Pen, brush and font state; it persists between calls.
    void SetPenColor(Rgb c);
    void SetPenStyle(PenStyle s);
    void SetBrushColor(Rgb c);
    void SetFontColor(Rgb c);
    void SetFontName(std::string_view name);
    Rgb PenColor() const { return pen_; }
    PenStyle GetPenStyle() const { return penStyle_; }
    Rgb BrushColor() const { return brush_; }
    Rgb FontColor() const { return fontColor_; }
    const std::string& FontName() const { return fontName_; }
    Point PenPos() const { return pos_; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void MoveTo(Point p) { MoveTo(p.x(), p.y()); }
    void LineTo(Point p) { LineTo(p.x(), p.y()); }
    void Rectangle(int x1, int y1, int x2, int y2);
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Polygon(std::span<const Point> points);
    void TextOut(int x, int y, std::u16string_view text);
    int TextWidth(std::u16string_view text) const;
    int TextHeight(std::u16string_view text) const;
    void Draw(int x, int y, const orv::Image& bitmap);
    // The same for a bitmap whose picture is itself a display list: a list
    // being recorded takes that list, moved to (x, y), instead of the pixels.
    void Draw(int x, int y, const orv::Image& bitmap, const DisplayList* form);

    // Drawing calls write no pixel outside this rectangle (copies of bitmaps
    // are not clipped); without one, the whole image.
    void SetClip(Rect clip)
    {
        clip_ = clip;
        clipped_ = true;
    }
    void ClearClip()
    {
        clip_ = {};
        clipped_ = false;
    }

    // Change tracking, for a buffer that is rebuilt from the same background
    // over and over: while it is on, every pixel written is listed as a span,
    // and RestoreSpans copies just those pixels back from the background.
    void TrackChanges(bool on);
    bool Tracking() const { return track_; }
    // Moves the spans changed so far into `into` (what it held is dropped;
    // its storage is reused for the next changes).
    void TakeChanges(std::vector<Span>& into);
    // A display list being recorded takes `form` (the bitmap's own list) or
    // the bitmap as a picture: the spans restore it where it was changed.
    // With `listed` false the restored spans are not added to the changes:
    // the caller keeps its list of them.
    void RestoreSpans(const orv::Image& from, const std::vector<Span>& spans, const DisplayList* form = nullptr,
                      bool listed = true);

    // Pen, brush, font and position, to draw something in between and leave
    // the canvas as it was.
    struct State {
        Point pos;
        Rgb pen;
        PenStyle penStyle;
        Rgb brush;
        Rgb fontColor;
        std::string fontName;
        int dotPhase;
    };
    State SaveState() const;
    void RestoreState(const State& state);

    // Every later drawing call is appended to `list` as a display-list
    // operation with the state it drew with; nullptr stops. Recording costs
    // nothing while it is off.
    void SetDisplayList(DisplayList* list) { list_ = list; }
    DisplayList* RecordingList() const { return list_; }

private:
    // A pixel as the image stores it: the colour in a 32-bit image, its index
    // in the colour table of an 8-bit one.
    using Ink = std::uint32_t;
    Ink InkOf(Rgb c);
    Ink InkFor(Rgb c);
    bool Symbol() const;
    DisplayOp Op(DisplayOp::Kind kind) const;
    void Emit(DisplayOp&& op);
    void Rasterise(const DisplayOp& op);
    void RasteriseRectangle(const DisplayOp& op);
    void RasteriseArc(const DisplayOp& op);
    void RasterisePolygon(const DisplayOp& op);
    void RasteriseText(const DisplayOp& op);
    void CopyPixels(int x, int y, const orv::Image& bitmap);
    void Begin();
    void Put(int x, int y, Ink ink);
    void FillRow(int y, int x0, int x1, Ink ink);
    void RawLine(int x0, int y0, int x1, int y1, Ink pen, Ink brush, PenStyle style);
    bool SameLayout(const orv::Image& from) const;
    void CopyRun(const orv::Image& from, bool same, int sy, int x0, int x1, int dx, int dy);
    void ListCopy(int x, int y, const orv::Image& bitmap, const DisplayList* form);
    void Changed(int y, int x0, int x1)
    {
        if (!track_)
            return;
        // Runs that continue one another on a row are kept as one.
        if (!changes_.empty() && changes_.back().y == y && changes_.back().x1 + 1 == x0 && x1 >= x0) {
            changes_.back().x1 = x1;
            return;
        }
        changes_.push_back({y, x0, x1});
    }

    orv::Image refused_;
    orv::Image* image_;
    bool indexed_ = false;
    std::vector<Rgb> table_; // the colour table of an 8-bit image
    std::uint8_t* bits_ = nullptr; // the pixels during one drawing call
    std::ptrdiff_t stride_ = 0;
    int width_ = 0;
    int height_ = 0;
    // The pixels a drawing call may write: the clip within the image.
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
    Rect clip_;
    bool clipped_ = false;
    Ink penInk_ = 0;
    Ink brushInk_ = 0;
    Ink fontInk_ = 0;
    Point pos_{0, 0};
    Rgb pen_ = cl::Black;
    PenStyle penStyle_ = PenStyle::Solid;
    Rgb brush_ = cl::White;
    Rgb fontColor_ = cl::Black;
    std::string fontName_ = "MS Sans Serif";
    int dotPhase_ = 0;
    bool track_ = false;
    std::vector<Span> changes_;
    DisplayList* list_ = nullptr;
};

} // namespace orv
