#pragma once
// The fonts of the controls: the window font (DejaVu Sans Condensed at 11
// pixels, as the diagrams use) in its regular and bold weights.

#include <QFont>

namespace orv {

QFont WindowFontForWidgets();
QFont BoldWindowFont();

} // namespace orv
