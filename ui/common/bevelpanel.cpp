/*
 * Paints both bevels by itself from the current palette; the base class's paintEvent is not
 * called, so no QFrame frame appears.
 */
#include "ui/common/bevelpanel.h"

#include <QPainter>
#include <qdrawutil.h>

BevelPanel::BevelPanel(QWidget* parent, bool innerLowered) : QFrame(parent), innerLowered_(innerLowered) {}

void BevelPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette pal = palette();
    qDrawShadePanel(&p, rect(), pal, false, 1);
    if (innerLowered_)
        qDrawShadePanel(&p, rect().adjusted(1, 1, -1, -1), pal, true, 1);
}
