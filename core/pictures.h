#pragma once
// The pictures the program draws for itself instead of loading them: the
// glyphs of the main window's image list, the two formula pictures of the
// Lorentz topics, the program's icon, the information balloon of the file
// error box and the greyed hourglass of the about box.
//
// Every picture is drawn afresh into a QImage on each call, with QPainter and
// Qt Gui only; nothing here knows about widgets or about where a picture is
// shown. Small glyphs are drawn pixel by pixel, without anti-aliasing.

#include <QImage>
#include <QRgb>
#include <QSize>

class QPainter;

namespace orv {

// Indexes of the image list of the main window, in the order of its glyphs.
namespace glyph {
constexpr int Help = 0, Pause = 1, Info = 2, Language = 3;
constexpr int Italy = 4, France = 5, Britain = 6;
constexpr int Count = 7;
constexpr int Size = 16;
} // namespace glyph

// One 16 x 16 glyph of the image list, ARGB32 on a transparent background:
// teal question mark, pause sign, teal I, teal L, and the Italian, French and
// British flags. A null image for an index outside 0..6.
QImage ToolGlyph(int index);

// The derivations of the Lorentz transformation, seven formulas one under the
// other, white on black: for time 200 x 300, for positions 170 x 300.
QImage LorentzTimePicture();
QImage LorentzPositionsPicture();
inline constexpr QSize kLorentzTimeSize{200, 300};
inline constexpr QSize kLorentzPositionsSize{170, 300};
// The same formulas painted on any device (a vector one too), at (0, 0) in
// the picture's size, in the given ink on the given paper.
void PaintLorentzTime(QPainter& p, QRgb ink, QRgb paper);
void PaintLorentzPositions(QPainter& p, QRgb ink, QRgb paper);

// The program's icon, size x size: navy space-time axes on a light rounded
// tile; the 16-pixel size is set pixel by pixel. A null image for a size
// below 1.
QImage ProgramIcon(int size);

// 34 x 39: a white speech balloon with a blue "i" and a grey shadow, on the
// silver face colour of the file error box.
QImage InfoBalloon();

// 16 x 16: an hourglass in the grey, embossed look of a disabled glyph.
QImage HourglassGlyph();

} // namespace orv
