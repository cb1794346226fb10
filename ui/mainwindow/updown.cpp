/*
 * Every change of position, whether from an arrow, a new range, a new edit or a caller, goes
 * through SetPosition, which clamps it and rewrites the edit; Step alone also emits clicked.
 */
#include "ui/mainwindow/updown.h"

#include <QLineEdit>
#include <QToolButton>

#include <algorithm>

UpDown::UpDown(QWidget* parent) : QWidget(parent), up_(new QToolButton(this)), down_(new QToolButton(this))
{
    up_->setArrowType(Qt::UpArrow);
    down_->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {up_, down_}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRepeat(true);
    }
    connect(up_, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down_, &QToolButton::clicked, this, [this] { Step(-1); });
}

void UpDown::resizeEvent(QResizeEvent*)
{
    // An odd height gives its spare pixel to the lower arrow: 21 becomes 10 and 11.
    const int half = height() / 2;
    up_->setGeometry(0, 0, width(), half);
    down_->setGeometry(0, half, width(), height() - half);
}

void UpDown::SetAssociate(QLineEdit* edit)
{
    associate_ = edit;
    SetPosition(position_);
}

void UpDown::SetRange(int min, int max)
{
    min_ = min;
    max_ = max;
    SetPosition(position_);
}

void UpDown::SetPosition(int position)
{
    // std::clamp requires min_ <= max_, so SetRange must not be given reversed bounds.
    position_ = std::clamp(position, min_, max_);
    if (associate_)
        associate_->setText(QString::number(position_));
}

void UpDown::Step(int direction)
{
    SetPosition(position_ + direction);
    emit clicked();
}
