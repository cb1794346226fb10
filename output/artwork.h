#pragma once
// The pictures drawn with a painter: the formula pictures of the two Lorentz
// topics (set like a math typesetter would, in DejaVu Serif), the program's
// icon and the information balloon of the file error box. Qt Gui only.

#include <QImage>
#include <QRgb>
#include <QSize>
#include <QStringList>

class QPainter;

namespace orv {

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
// The same seven formulas as text, top to bottom, for a screen reader.
QStringList LorentzTimeFormulas();
QStringList LorentzPositionsFormulas();

// The program's icon, size x size: navy space-time axes on a light rounded
// tile; the 16-pixel size is set pixel by pixel. A null image for a size
// below 1.
QImage ProgramIcon(int size);

// 34 x 39: a white speech balloon with a blue "i" and a grey shadow, on the
// silver face colour of the file error box.
QImage InfoBalloon();

} // namespace orv
