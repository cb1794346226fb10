#include "ui/fileerrorbox/versione.h"

#include "core/arith.h"
#include "core/canvas.h"
#include "core/pictures.h"
#include "output/artwork.h"
#include "qtseam/strings.h"
#include "ui/common/widgetfonts.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

Tversione::Tversione(QWidget* owner, const orv::LanguageState& lang)
    : QDialog(owner), lang_(lang), beep_(&QApplication::beep)
{
    setObjectName(QStringLiteral("versione"));
    // A dialog frame without title-bar buttons, above other windows.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    setFixedSize(309, 134);
    setFont(orv::WindowFontForWidgets());
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor::fromRgb(orv::cl::Silver));
    setPalette(p);
    setAutoFillBackground(true);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(orv::InfoBalloon()));
    Image1->move(0, 0);
    Image1->adjustSize();

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(orv::BoldWindowFont());
    Label1->setTextFormat(Qt::PlainText);
    QPalette black = Label1->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    Label1->setPalette(black);
    Label1->move(28, 40);

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setFont(orv::BoldWindowFont());
    Label2->setTextFormat(Qt::PlainText);
    Label2->move(81, 64);

    // A press on a label or on the picture is theirs: it does not reach the
    // box, which beeps only for its own surface.
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2), static_cast<QWidget*>(Image1)})
        w->setAttribute(Qt::WA_NoMousePropagation);

    BitBtn1 = new QPushButton(QStringLiteral(" "), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setGeometry(117, 96, 75, 25);
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn1->setFocus();
    connect(BitBtn1, &QPushButton::clicked, this, &Tversione::BitBtn1Click);

    FormCreate();
}

void Tversione::FormCreate()
{
    setWindowTitle(orv::qt::ToQString(lang_.tables.Ui(orv::row::Caption, lang_.langIndex)));
    Label1->setText(orv::qt::ToQString(orv::LabelCaption(lang_.tables.Ui(orv::row::FileError, lang_.langIndex))));
    Label1->adjustSize();
    // The file name is shown as it is, not as a caption with accelerators.
    Label2->setText(orv::qt::ToQString(orv::FileNamePart(lang_.langFilePath)));
    Label2->adjustSize();
    CentreLabels();
}

// Centred across the outer width of the box, frame included.
void Tversione::CentreLabels()
{
    const int w = frameGeometry().width();
    Label1->move(orv::Div(w - Label1->width(), 2), 40);
    Label2->move(orv::Div(w - Label2->width(), 2), 64);
}

void Tversione::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    CentreLabels(); // the frame is known once the box is on screen
    // Centred on the screen, not on the window that owns it.
    QWidget* owner = parentWidget();
    if (QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen()) {
        const QRect s = screen->geometry();
        const QSize outer = frameGeometry().size();
        move(s.x() + orv::Div(s.width() - outer.width(), 2), s.y() + orv::Div(s.height() - outer.height(), 2));
    }
}

void Tversione::BitBtn1Click()
{
    done(QDialog::Accepted);
}

void Tversione::mousePressEvent(QMouseEvent* event)
{
    if (beep_)
        beep_();
    QDialog::mousePressEvent(event);
}
