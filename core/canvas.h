#pragma once
// Canvas: a drawing surface with the verbs the diagrams speak, over a QImage.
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
// The canvas knows nothing of widgets. It can record every call as a line of
// text, so tests can compare coordinates without depending on glyph pixels.

#include <QImage>
#include <QPoint>
#include <QString>
#include <QRgb>

#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace orv {

// Windows colour values under their usual names, as RGB.
namespace cl {
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Gray = 0xFF808080;
constexpr QRgb Silver = 0xFFC0C0C0;
constexpr QRgb Aqua = 0xFF00FFFF;
constexpr QRgb Yellow = 0xFFFFFF00;
constexpr QRgb Lime = 0xFF00FF00;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Blue = 0xFF0000FF;
constexpr QRgb Navy = 0xFF000080;
constexpr QRgb Olive = 0xFF808000;
} // namespace cl

enum class PenStyle { Solid, Dot };

struct DisplayOp;
using DisplayList = std::vector<DisplayOp>;

// The dotted pen: this many pixels in the pen colour, then as many in the
// brush colour.
inline constexpr int kDotOn = 3;
inline constexpr int kDotOff = 3;

// A run of pixels of one row, x0 to x1 inclusive.
struct Span {
    int y;
    int x0;
    int x1;
};

// The window font, shared by every canvas. Fails loudly in tests when the
// machine lacks DejaVu Sans Condensed (see WindowFontFamilyOk).
class WindowFont {
public:
    static const WindowFont& Instance();

    int CellHeight() const { return height_; }
    int Ascent() const { return ascent_; }
    int Advance(char16_t c) const;
    // Pixels of one glyph, as offsets from the top-left of its text cell.
    const std::vector<QPoint>& Glyph(char16_t c) const;
    QString ResolvedFamily() const { return family_; }

private:
    WindowFont();
    struct Entry {
        bool ready = false;
        int advance = 0;
        std::vector<QPoint> pixels;
    };
    const Entry& Get(char16_t c) const;

    QString family_;
    int height_ = 13;
    int ascent_ = 10;
    mutable std::unordered_map<char16_t, Entry> cache_;
};

// The family name the window font is expected to resolve to.
inline constexpr const char* kWindowFontFamily = "DejaVu Sans Condensed";

// Maps a text written in the "Symbol" font to the Greek letters it shows.
QString SymbolToGreek(const QString& text);

class Canvas {
public:
    // The canvas writes through scan lines as 32-bit pixels, so it takes only
    // an image of a 32-bit format (RGB32, ARGB32 or ARGB32 premultiplied).
    // Any other image, or none, is refused: the canvas is then not Valid()
    // and draws nothing, and the image is never touched.
    explicit Canvas(QImage* image);
    bool Valid() const { return image_ != &refused_; }

    QImage& Image() { return *image_; }
    const QImage& Image() const { return *image_; }

    // Pen, brush and font state; it persists between calls.
    void SetPenColor(QRgb c);
    void SetPenStyle(PenStyle s);
    void SetBrushColor(QRgb c);
    void SetFontColor(QRgb c);
    void SetFontName(const QString& name);
    QRgb PenColor() const { return pen_; }
    PenStyle GetPenStyle() const { return penStyle_; }
    QRgb BrushColor() const { return brush_; }
    QRgb FontColor() const { return fontColor_; }
    QString FontName() const { return fontName_; }
    QPoint PenPos() const { return pos_; }

    void MoveTo(int x, int y);
    void LineTo(int x, int y);
    void MoveTo(QPoint p) { MoveTo(p.x(), p.y()); }
    void LineTo(QPoint p) { LineTo(p.x(), p.y()); }
    void Rectangle(int x1, int y1, int x2, int y2);
    void Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
    void Polygon(std::span<const QPoint> points);
    void TextOut(int x, int y, const QString& text);
    int TextWidth(const QString& text) const;
    int TextHeight(const QString& text) const;
    void Draw(int x, int y, const QImage& bitmap);
    // The same for a bitmap whose picture is itself a display list: a list
    // being recorded takes that list, moved to (x, y), instead of the pixels.
    void Draw(int x, int y, const QImage& bitmap, const DisplayList* form);

    // Change tracking, for a buffer that is rebuilt from the same background
    // over and over: while it is on, every pixel written is listed as a span,
    // and RestoreSpans copies just those pixels back from the background.
    void TrackChanges(bool on);
    std::vector<Span> TakeChanges();
    void RestoreSpans(const QImage& from, const std::vector<Span>& spans);

    // Every later call is appended to `log` as one line ("LineTo 5 7", ...);
    // nullptr stops recording.
    void SetRecorder(std::vector<std::string>* log) { log_ = log; }

    // Every later drawing call is appended to `list` as a display-list
    // operation with the state it drew with; nullptr stops. Recording costs
    // nothing while it is off.
    void SetDisplayList(DisplayList* list) { list_ = list; }
    DisplayList* RecordingList() const { return list_; }

private:
    bool Symbol() const;
    QString Shown(const QString& text) const;
    void Plot(int x, int y, QRgb c);
    void Record(const std::string& line) const;
    void RawLine(int x0, int y0, int x1, int y1);
    void DrawPixels(int x, int y, const QImage& bitmap);
    void Changed(int y, int x0, int x1)
    {
        if (track_)
            changes_.push_back({y, x0, x1});
    }

    QImage refused_;
    QImage* image_;
    QPoint pos_{0, 0};
    QRgb pen_ = cl::Black;
    PenStyle penStyle_ = PenStyle::Solid;
    QRgb brush_ = cl::White;
    QRgb fontColor_ = cl::Black;
    QString fontName_ = QStringLiteral("MS Sans Serif");
    int dotPhase_ = 0;
    bool track_ = false;
    std::vector<Span> changes_;
    std::vector<std::string>* log_ = nullptr;
    DisplayList* list_ = nullptr;
};

} // namespace orv
