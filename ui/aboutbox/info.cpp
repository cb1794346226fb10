#include "ui/aboutbox/info.h"

#include "core/arith.h"
#include "core/canvas.h"
#include "core/lang/texts.h"
#include "core/pictures.h"
#include "output/artwork.h"
#include "qtseam/images.h"
#include "qtseam/strings.h"
#include "ui/aboutbox/links.h"
#include "ui/common/bevelpanel.h"
#include "ui/common/widgetfonts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QUrl>

namespace {

constexpr int kPanelWidth = 408;       // Panel1, Panel2 and Panel3
constexpr int kProductNameWidth = 371;

const QColor kOlive = QColor::fromRgb(orv::cl::Olive);
const QColor kSilver = QColor::fromRgb(orv::cl::Silver);
const QColor kNavy = QColor::fromRgb(orv::cl::Navy);
const QColor kBlue = QColor::fromRgb(orv::cl::Blue);
const QColor kBlack = QColor::fromRgb(orv::cl::Black);

QFont BoldItalicFont()
{
    QFont f = orv::BoldWindowFont();
    f.setItalic(true);
    return f;
}

// 12 points of the original design: a character height of 16 pixels.
QFont TitleFont()
{
    QFont f = orv::BoldWindowFont();
    f.setPixelSize(16);
    return f;
}

QColor FaceColour()
{
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

void SetBackground(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

void SetTextColour(QWidget* w, const QColor& colour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    w->setPalette(p);
}

// A single lowered line along the top edge.
class TopLineBevel : public QFrame {
public:
    using QFrame::QFrame;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setPen(palette().color(QPalette::Active, QPalette::Dark));
        p.drawLine(0, 0, width() - 1, 0);
        p.setPen(palette().color(QPalette::Active, QPalette::Light));
        p.drawLine(0, 1, width() - 1, 1);
    }
};

// A disabled label in the embossed look: the text once in the highlight
// colour, 1 pixel right and down, then in the shadow colour at its place.
// Its own text colour never shows. Being disabled, it lets the mouse through
// to its panel.
class EmbossedLabel : public QLabel {
public:
    explicit EmbossedLabel(QWidget* parent) : QLabel(parent)
    {
        setEnabled(false);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setFont(font());
        const QRect r = contentsRect();
        const int flags = int(alignment()) | Qt::TextSingleLine;
        p.setPen(palette().color(QPalette::Active, QPalette::Light));
        p.drawText(r.translated(1, 1), flags, text());
        p.setPen(palette().color(QPalette::Active, QPalette::Dark));
        p.drawText(r, flags, text());
    }
};

// A label that is a link: it takes the mouse, reports moves over it, and
// reports a click (left button pressed and released over it).
class LinkLabel : public QLabel {
public:
    explicit LinkLabel(QWidget* parent) : QLabel(parent)
    {
        setMouseTracking(true);
        setCursor(Qt::PointingHandCursor);
    }
    std::function<void()> onClick;
    std::function<void()> onMove;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->button() == Qt::LeftButton)
            pressed_ = true;
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        const bool click =
            pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        pressed_ = false;
        if (click && onClick)
            onClick();
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        event->accept();
        if (onMove)
            onMove();
    }

private:
    bool pressed_ = false;
};

// Controls without mouse handlers keep the mouse to themselves: a press or a
// move over them does not reach the panel or the box behind.
void KeepMouse(QWidget* w)
{
    w->setAttribute(Qt::WA_NoMousePropagation);
}

QLabel* PlainLabel(QLabel* l, QWidget* parent, const char* name, const QFont& font)
{
    if (!l)
        l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setTextFormat(Qt::PlainText);
    l->setFont(font);
    l->setAutoFillBackground(true);
    return l;
}

} // namespace

Tinfo::Tinfo(QWidget* owner, const orv::LanguageState& lang)
    : QDialog(owner), lang_(lang), beep_(&QApplication::beep)
{
    setObjectName(QStringLiteral("info"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(438, 426);
    setFont(orv::WindowFontForWidgets());
    SetBackground(this, kOlive);
    setMouseTracking(true);

    QScreen* screen = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect s = screen->geometry();
        move(s.x() + orv::Div(s.width() - width(), 2), s.y() + orv::Div(s.height() - height(), 2));
    }

    BuildComponents();
    FormCreate();
}

void Tinfo::BuildComponents()
{
    const QFont regular = orv::WindowFontForWidgets();
    const QFont bold = orv::BoldWindowFont();

    // The title block and the credits.
    Panel1 = new BevelPanel(this, false);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(17, 16, kPanelWidth, 193);
    SetBackground(Panel1, kSilver);
    Panel1->setMouseTracking(true);
    Panel1->installEventFilter(this);

    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(QPixmap::fromImage(orv::ProgramIcon(16)));
    Image1->setGeometry(16, 16, 16, 16);
    KeepMouse(Image1);

    Version = PlainLabel(nullptr, Panel1, "Version", BoldItalicFont());
    Version->setText(QString::fromLatin1(orv::authorName));
    Version->adjustSize();
    Version->move(Version->x(), 16);
    KeepMouse(Version);

    SpeedButton1 = new QToolButton(Panel1);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    SpeedButton1->setGeometry(376, 8, 23, 22);
    {
        // The glyph is already greyed: it shows as it is while disabled.
        const QPixmap hourglass = QPixmap::fromImage(orv::ToQImage(orv::HourglassGlyph()).copy());
        QIcon icon;
        icon.addPixmap(hourglass, QIcon::Normal);
        icon.addPixmap(hourglass, QIcon::Disabled);
        SpeedButton1->setIcon(icon);
        SpeedButton1->setIconSize(hourglass.size());
    }
    SpeedButton1->setEnabled(false);
    // A disabled button would swallow the mouse; this one is only a picture.
    SpeedButton1->setAttribute(Qt::WA_TransparentForMouseEvents);

    ProductName = PlainLabel(nullptr, Panel1, "ProductName", TitleFont());
    ProductName->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ProductName->setGeometry(0, 40, kProductNameWidth, 20);
    SetTextColour(ProductName, kBlack);
    KeepMouse(ProductName);

    Label4 = PlainLabel(nullptr, Panel1, "Label4", regular);
    Label4->move(0, 80);
    KeepMouse(Label4);

    Bevel1 = new TopLineBevel(Panel1);
    Bevel1->setObjectName(QStringLiteral("Bevel1"));
    Bevel1->setGeometry(12, 97, 385, 7);
    KeepMouse(Bevel1);

    creditLabel = PlainLabel(new EmbossedLabel(Panel1), Panel1, "creditLabel", regular);
    creditLabel->move(13, 112);
    SetTextColour(creditLabel, kBlack);

    Label3 = PlainLabel(new EmbossedLabel(Panel1), Panel1, "Label3", BoldItalicFont());
    Label3->move(0, 136);
    SetTextColour(Label3, kNavy);

    Label2 = PlainLabel(new EmbossedLabel(Panel1), Panel1, "Label2", bold);
    Label2->setText(QString::fromLatin1(orv::creditAddress));
    Label2->adjustSize();
    Label2->move(0, 168);
    SetTextColour(Label2, kNavy);

    // The about text.
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(17, 200, 407, 113);
    Memo1->setFont(bold);
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    {
        QPalette p = Memo1->palette();
        p.setColor(QPalette::Base, kSilver);
        p.setColor(QPalette::Text, kBlack);
        Memo1->setPalette(p);
    }
    // The scroll bar and frame are not part of the text area.
    KeepMouse(Memo1);
    Memo1->viewport()->setMouseTracking(true);
    Memo1->viewport()->installEventFilter(this);

    // The mail and home-page links.
    Panel2 = new BevelPanel(this, true);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setGeometry(17, 312, kPanelWidth, 25);
    SetBackground(Panel2, FaceColour());
    Panel2->setFont(bold);
    SetTextColour(Panel2, kBlue);
    Panel2->setMouseTracking(true);
    Panel2->installEventFilter(this);

    auto* mail = new LinkLabel(Panel2);
    Label1 = PlainLabel(mail, Panel2, "Label1", bold);
    Label1->setText(QStringLiteral("e-mail"));
    Label1->adjustSize();
    Label1->move(8, 4);
    SetTextColour(Label1, kBlue);
    mail->onClick = [this] { Label1Click(); };
    mail->onMove = [this] { Label1MouseMove(); };

    auto* home = new LinkLabel(Panel2);
    Label5 = PlainLabel(home, Panel2, "Label5", bold);
    Label5->move(0, 3);
    SetTextColour(Label5, kBlue);
    home->onClick = [this] { Label5Click(); };
    home->onMove = [this] { Label5MouseMove(); };

    // The second site.
    Panel3 = new BevelPanel(this, true);
    Panel3->setObjectName(QStringLiteral("Panel3"));
    Panel3->setGeometry(17, 336, kPanelWidth, 41);
    SetBackground(Panel3, FaceColour());
    KeepMouse(Panel3);

    Label6 = PlainLabel(nullptr, Panel3, "Label6", regular);
    Label6->move(10, 4);
    SetTextColour(Label6, kBlack);
    KeepMouse(Label6);

    auto* site = new LinkLabel(Panel3);
    Label7 = PlainLabel(site, Panel3, "Label7", bold);
    Label7->move(0, 4);
    SetTextColour(Label7, kBlue);
    site->onClick = [this] { Label7Click(); };
    site->onMove = [this] { Label7MouseMove(); };

    Label8 = PlainLabel(nullptr, Panel3, "Label8", regular);
    Label8->move(0, 20);
    SetTextColour(Label8, kBlack);
    KeepMouse(Label8);

    BitBtn1 = new QPushButton(QStringLiteral(" "), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    BitBtn1->setGeometry(176, 394, 75, 25);
    BitBtn1->setDefault(true);
    BitBtn1->setAutoDefault(true);
    BitBtn1->setFocus();
    KeepMouse(BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, &Tinfo::BitBtn1Click);
}

void Tinfo::FormCreate()
{
    const int slot = lang_.langIndex;
    const auto caption = [&](int row) { return orv::qt::ToQString(orv::LabelCaption(lang_.tables.Ui(row, slot))); };
    const auto setCaption = [&](QLabel* label, int row) {
        label->setText(caption(row));
        label->adjustSize();
    };
    const int pw = Panel1->width();

    // The memo: the about text of the language, 82 lines.
    Memo1->setPlainText(orv::qt::ToQStringList(orv::AboutMemoLines(lang_)).join(QLatin1Char('\n')));
    Memo1->moveCursor(QTextCursor::Start);

    // The title, the author's name and the credit, centred on the panel.
    ProductName->setText(caption(orv::row::Caption));
    ProductName->move(orv::Div(pw - kProductNameWidth, 2), 40);
    Version->move(orv::Div(pw - Version->width(), 2), 16);
    setCaption(creditLabel, orv::row::CreditLeadIn);
    setCaption(Label3, orv::row::Credit);
    Label3->move(orv::Div(pw - Label3->width(), 2), 136);
    Label2->move(orv::Div(pw - Label2->width(), 2), 168);

    // The translation credit, a little left of the middle, and the
    // home-page link against the right edge of its panel.
    setCaption(Label4, orv::row::Translators);
    setCaption(Label5, orv::row::HomePageText);
    Label4->move(orv::Div(pw - Label4->width() - 10, 2), 80);
    Label5->move(Panel2->width() - Label5->width() - 10, 3);

    // The second site, centred on its panel.
    setCaption(Label6, orv::row::SiteLeadIn);
    setCaption(Label7, orv::row::SiteText);
    setCaption(Label8, orv::row::SiteDescription);
    Label7->move(orv::Div(Panel3->width() - Label7->width(), 2), 4);
    Label8->move(orv::Div(Panel3->width() - Label8->width(), 2), 20);
}

void Tinfo::BitBtn1Click()
{
    done(QDialog::Accepted);
}

// The box closes once the handler is done; the address goes to the desktop's
// own handler for mail or web, and a failure there says nothing.
void Tinfo::OpenLink(const char* link)
{
    setResult(QDialog::Accepted);
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(link)));
    // The box's owner is the main window, which goes out of the way of the
    // browser or mail program.
    if (QWidget* owner = parentWidget())
        owner->window()->showMinimized();
    done(QDialog::Accepted);
}

void Tinfo::Label1Click()
{
    OpenLink(orv::authorMailLink);
}

void Tinfo::Label5Click()
{
    OpenLink(orv::homePageLink);
}

void Tinfo::Label7Click()
{
    OpenLink(orv::siteLink);
}

void Tinfo::SetLinkStyle(QLabel* label, bool underline)
{
    QFont f = orv::BoldWindowFont();
    f.setUnderline(underline);
    label->setFont(f);
}

void Tinfo::Label1MouseMove()
{
    SetLinkStyle(Label1, true);
}

void Tinfo::Label5MouseMove()
{
    SetLinkStyle(Label5, true);
}

void Tinfo::Label7MouseMove()
{
    SetLinkStyle(Label7, true);
}

void Tinfo::FormMouseMove()
{
    for (QLabel* link : {Label1, Label5, Label7})
        SetLinkStyle(link, false);
}

void Tinfo::FormMouseDown()
{
    if (beep_)
        beep_();
}

// The box's own background.
void Tinfo::mousePressEvent(QMouseEvent* event)
{
    FormMouseDown();
    event->accept();
}

void Tinfo::mouseMoveEvent(QMouseEvent* event)
{
    FormMouseMove();
    event->accept();
}

// Panel1 (with the disabled labels, which let the mouse through), Panel2 and
// the memo's text area share the box's handlers. The memo still selects text.
bool Tinfo::eventFilter(QObject* watched, QEvent* event)
{
    const bool panel = watched == Panel1 || watched == Panel2;
    if (panel || watched == Memo1->viewport()) {
        if (event->type() == QEvent::MouseButtonPress) {
            FormMouseDown();
            return panel;
        }
        if (event->type() == QEvent::MouseMove) {
            FormMouseMove();
            return panel;
        }
    }
    return QDialog::eventFilter(watched, event);
}

