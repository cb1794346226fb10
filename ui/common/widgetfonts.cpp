/*
 * Sets up the controls' font with antialiasing and kerning off and full hinting; the bold font is
 * derived from it and keeps those settings.
 */
#include "ui/common/widgetfonts.h"

#include "core/canvas.h"

namespace orv {

QFont WindowFontForWidgets()
{
    QFont f(QString::fromLatin1(kWindowFontFamily));
    f.setPixelSize(11);
    f.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    return f;
}

QFont BoldWindowFont()
{
    QFont f = WindowFontForWidgets();
    f.setBold(true);
    return f;
}

} // namespace orv
