#include "ui/mainwindow/principale.h"

#include "core/arith.h"
#include "core/pictures.h"
#include "output/artwork.h"
#include "qtseam/images.h"
#include "qtseam/strings.h"
#include "ui/aboutbox/info.h"
#include "ui/common/bevelpanel.h"
#include "ui/common/translation.h"
#include "ui/common/widgetfonts.h"
#include "ui/fileerrorbox/versione.h"
#include "ui/help/helpviewer.h"
#include "ui/explorer/explorerinput.h"
#include "ui/explorer/explorerpanel.h"
#include "ui/mainwindow/blacklist.h"
#include "ui/mainwindow/diagramview.h"
#include "ui/mainwindow/updown.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPrinter>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QWindow>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>

#include <cmath>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Memory freed in many small pieces (a closed dialog, the pictures of an old
// size) stays with the allocator, scattered among pieces still in use: give
// it back to the system once the event loop is idle again.
void GiveBackFreedMemory(QObject* context)
{
#ifdef __GLIBC__
    QTimer::singleShot(0, context, [] { malloc_trim(0); });
#else
    Q_UNUSED(context);
#endif
}

constexpr int kBarHeight = orv::WindowLayout::kBarHeight; // ControlBar1 and sotto, at 100 %
constexpr int kDesignedPanelWidth = 185;
// The client area the window was designed for: Fit shows this layout as
// large as the window allows.
constexpr QSize kDesignedClient(1024, 709);
constexpr double kLargestFit = 4.0;
constexpr int kBevel = 2;            // the side panel's bevel, on each side
constexpr int kSmallestLetters = 7;  // the side panel's relations never get smaller
// The window's place and outer size (frame included) when it is restored.
constexpr QRect kRestoredFrame(130, 116, 703, 374);

QFrame* Separator(QWidget* parent, const char* name, int x, int width)
{
    auto* f = new QFrame(parent);
    f->setObjectName(QLatin1String(name));
    f->setFrameShape(QFrame::VLine);
    f->setFrameShadow(QFrame::Sunken);
    f->setGeometry(x, 0, width, 22);
    return f;
}

QToolButton* ToolButton(QWidget* parent, const char* name, int x)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    // Every button is reached with Tab; a focus frame shows where Tab is.
    b->setFocusPolicy(Qt::StrongFocus);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(orv::glyph::Size, orv::glyph::Size));
    b->setGeometry(x, 0, 23, 22);
    return b;
}

// The window font and its bold at a scale: the exact font at 100 %, else the
// same letters larger and smoothed.
QFont Scaled(QFont font, double scale)
{
    if (scale == 1.0)
        return font;
    font.setPixelSize(std::max(1, qRound(11 * scale)));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// A glyph of the image list at the bars' scale: nearest pixels at a whole
// scale, smoothed between.
QIcon GlyphIcon(const QPixmap& glyph, double scale, bool alsoDisabled = false)
{
    QPixmap pixmap = glyph;
    if (scale != 1.0 && !glyph.isNull()) {
        const bool whole = scale == std::floor(scale);
        pixmap = glyph.scaled((QSizeF(glyph.size()) * scale).toSize(), Qt::KeepAspectRatio,
                              whole ? Qt::FastTransformation : Qt::SmoothTransformation);
    }
    QIcon icon;
    icon.addPixmap(pixmap, QIcon::Normal);
    if (alsoDisabled)
        icon.addPixmap(pixmap, QIcon::Disabled);
    return icon;
}

// A language's name as the list shows it (the tables keep a blank before
// the built-in names).
template <class Text>
QString ListedName(const Text& name)
{
    return orv::qt::ToQString(name).trimmed();
}

// A hint as it is stored: a text that looks like markup is shown literally.
QString PlainToolTip(const QString& text)
{
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>%1</p>").arg(text.toHtmlEscaped());
}

} // namespace

Tprincipale::Tprincipale(QWidget* parent, WindowEnvironment environment)
    : QWidget(parent), controller_(std::move(environment)), exports_(this, controller_),
      dialogs_(std::make_unique<WindowDialogs>())
{
    setObjectName(QStringLiteral("principale"));
    setFont(orv::WindowFontForWidgets());
    setWindowIcon(QIcon(QPixmap::fromImage(orv::ProgramIcon(16))));
    // The frame is not known yet: until it is, the client takes the outer size.
    setGeometry(kRestoredFrame);
    setAttribute(Qt::WA_OpaquePaintEvent);
    for (int i = 0; i < orv::glyph::Count; ++i)
        ImageList1.append(QPixmap::fromImage(orv::ToQImage(orv::ToolGlyph(i)).copy()));
    // The presentation scale is remembered between runs (the tilt by the
    // controller).
    const QVariant scale = QSettings().value(QStringLiteral("view/scale"), 100);
    fitScale_ = scale.toString() == QLatin1String("fit");
    scalePercent_ = scale.toInt();
    if (scalePercent_ != 150 && scalePercent_ != 200 && scalePercent_ != 300)
        scalePercent_ = 100;
    setMinimumSize(kMinimumClient);
    BuildControls();
}

Tprincipale::~Tprincipale()
{
    // Closing the window moves the focus away from the speed box (and may
    // move the window to no screen) while only its QWidget part is left;
    // those signals must not reach handlers of the part that is already gone.
    QObject::disconnect(velo, nullptr, this, nullptr);
    if (QWindow* window = windowHandle())
        QObject::disconnect(window, nullptr, this, nullptr);
}

void Tprincipale::BuildControls()
{
    // First, so that everything else lies over it.
    view_ = new DiagramView(this, controller_.Diagram());
    view_->SetScale(fitScale_ ? 1.0 : scalePercent_ / 100.0);

    sotto = new BevelPanel(this, true);
    sotto->setObjectName(QStringLiteral("sotto"));
    sotto->setAutoFillBackground(true);
    numbers_ = new QLabel(sotto);
    numbers_->setObjectName(QStringLiteral("numbers"));
    numbers_->setTextFormat(Qt::PlainText);
    numbers_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    ControlBar1 = new QFrame(this);
    ControlBar1->setObjectName(QStringLiteral("ControlBar1"));
    ControlBar1->setAutoFillBackground(true);
    {
        QPalette p = ControlBar1->palette();
        p.setColor(QPalette::Window, QColor(200, 200, 200)); // clScrollBar
        ControlBar1->setPalette(p);
    }

    ToolBar2 = new QFrame(ControlBar1);
    ToolBar2->setObjectName(QStringLiteral("ToolBar2"));
    ToolBar2->setGeometry(11, 2, 26, 22);
    pausa = ToolButton(ToolBar2, "pausa", 0);
    pausa->setCheckable(true);
    pausa->setEnabled(false);

    ToolBar1 = new QFrame(ControlBar1);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setGeometry(51, 2, 560, 22);

    tipo = new orv::NamedList(ToolBar1);
    tipo->setObjectName(QStringLiteral("tipo"));
    tipo->setGeometry(0, 0, 300, 21);
    tipo->setFocusPolicy(Qt::StrongFocus);
    tipo->setMaxVisibleItems(orv::kListedTopicCount);
    orv::MakeBlackList(tipo);
    for (int i = 0; i < orv::kListedTopicCount; ++i)
        tipo->addItem(QString());

    ToolButton1 = Separator(ToolBar1, "ToolButton1", 300, 8);

    velo = new QLineEdit(ToolBar1);
    velo->setObjectName(QStringLiteral("velo"));
    velo->setGeometry(308, 0, 21, 22);
    velo->setFocusPolicy(Qt::StrongFocus);
    velo->setMaxLength(3);
    velo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    velo->setTextMargins(0, 0, 0, 0);
    orv::MakeBlack(velo);
    velo->installEventFilter(this);

    pvelo = new UpDown(ToolBar1);
    pvelo->setObjectName(QStringLiteral("pvelo"));
    pvelo->setGeometry(329, 0, 15, 22);
    pvelo->SetRange(0, 99);
    pvelo->SetAssociate(velo);
    pvelo->SetPosition(30);

    ToolButton3 = Separator(ToolBar1, "ToolButton3", 344, 5);

    tipolingua = new orv::NamedList(ToolBar1);
    tipolingua->setObjectName(QStringLiteral("tipolingua"));
    tipolingua->setGeometry(349, 1, 95, 19);
    // Unlike the topic list, the language list is a tab stop; its arrow keys
    // choose a language as a click does.
    tipolingua->setFocusPolicy(Qt::StrongFocus);
    orv::MakeBlackList(tipolingua);
    for (int i = 0; i < 3; ++i)
        tipolingua->addItem(QString());

    bandera = ToolButton(ToolBar1, "bandera", 444);
    bandera->setEnabled(false);
    bandera->setCursor(Qt::ForbiddenCursor);
    ToolButton2 = Separator(ToolBar1, "ToolButton2", 467, 8);
    limba = ToolButton(ToolBar1, "limba", 475);
    limba->setIcon(QIcon(ImageList1[orv::glyph::Language]));
    ToolButton5 = Separator(ToolBar1, "ToolButton5", 498, 8);
    aiuto = ToolButton(ToolBar1, "aiuto", 506);
    aiuto->setIcon(QIcon(ImageList1[orv::glyph::Help]));
    ToolButton4 = Separator(ToolBar1, "ToolButton4", 529, 8);
    info = ToolButton(ToolBar1, "info", 537);
    info->setIcon(QIcon(ImageList1[orv::glyph::Info]));

    Panel1 = new BevelPanel(this, true);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setAutoFillBackground(true);
    Panel1->resize(kDesignedPanelWidth, Panel1->height());
    QLabel** labels[] = {&Label1, &Label2, &Label3, &Label4, &Label5};
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(Panel1);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        l->setFont(orv::BoldWindowFont());
        l->setTextFormat(Qt::PlainText);
        *labels[i] = l;
    }
    // The formula pictures are drawn when first shown (ShowFormulaPictures).
    Image1 = new QLabel(Panel1);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(QRect(QPoint(20, 80), orv::kLorentzTimeSize));
    Image1->hide();
    Image2 = new QLabel(Panel1);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setGeometry(QRect(QPoint(12, 80), orv::kLorentzPositionsSize));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(50);

    connect(Timer1, &QTimer::timeout, this, &Tprincipale::Timer1Timer);
    connect(Timer2, &QTimer::timeout, this, &Tprincipale::Timer2Timer);
    connect(pvelo, &UpDown::clicked, this, &Tprincipale::pveloClick);
    connect(tipo, &QComboBox::activated, this, &Tprincipale::tipoChange);
    connect(tipolingua, &QComboBox::activated, this, &Tprincipale::tipolinguaChange);
    connect(pausa, &QToolButton::clicked, this, &Tprincipale::pausaClick);
    connect(aiuto, &QToolButton::clicked, this, &Tprincipale::aiutoClick);
    connect(info, &QToolButton::clicked, this, &Tprincipale::infoClick);
    connect(limba, &QToolButton::clicked, this, &Tprincipale::limbaClick);
    connect(velo, &QLineEdit::editingFinished, this, &Tprincipale::ApplyTypedSpeed);

    connect(pausa, &QToolButton::toggled, this, &Tprincipale::ShowPauseState);

    // The tool bar strip's controls in their designed places, which grow
    // with the bars at a presentation scale.
    for (QWidget* bar : {ToolBar2, ToolBar1}) {
        designed_.append({bar, bar->geometry()});
        for (QObject* child : bar->children())
            if (auto* control = qobject_cast<QWidget*>(child); control && !control->isWindow())
                designed_.append({control, control->geometry()});
    }

    // The explorer's side panel, over the relations while it shows, and its
    // mouse and keys on the diagram.
    explorerPanel_ = new ExplorerPanel(Panel1);
    explorerPanel_->hide();
    ConnectExplorerPanel();
    view_->setFocusPolicy(Qt::ClickFocus);
    new ExplorerInput(view_, controller_, [this] { ExplorationChanged(); });

    BuildActions();

    // Tab goes through the lists, the speed box and the buttons in the order
    // they stand in the tool bar.
    setTabOrder(tipo, velo);
    setTabOrder(velo, tipolingua);
    setTabOrder(tipolingua, pausa);
    setTabOrder(pausa, limba);
    setTabOrder(limba, aiuto);
    setTabOrder(aiuto, info);
    // The window's keys reach it from every control (WindowKey).
    for (QWidget* control : std::initializer_list<QWidget*>{pausa, limba, aiuto, info, tipo, tipolingua})
        control->installEventFilter(this);

    ScaleBars();
    LayoutChildren();
}

// Alignment: ControlBar1 across the top, sotto across the bottom, Panel1 the
// right-hand strip between them, the diagram under all of them. Panel1 keeps
// the width the layout for the size gave it.
void Tprincipale::LayoutChildren()
{
    const int w = width(), h = height(), bar = BarHeight();
    view_->setGeometry(0, 0, w, h);
    ControlBar1->setGeometry(0, 0, w, bar);
    sotto->setGeometry(0, h - bar, w, bar);
    const int margin = qRound(8 * barScale_);
    numbers_->setGeometry(margin, 0, std::max(0, w - 2 * margin), bar);
    const int pw = Panel1->width();
    Panel1->setGeometry(w - pw, bar, pw, std::max(0, h - 2 * bar));
    const int inner = qRound(8 * barScale_);
    explorerPanel_->setGeometry(inner, inner, std::max(0, pw - 2 * inner), std::max(0, Panel1->height() - 2 * inner));
}

// The tool bar strip and the bottom strip at the presentation scale, as far
// as the whole tool bar still fits the width; 28 pixels high at 100 %.
int Tprincipale::BarHeight() const { return qRound(kBarHeight * barScale_); }

void Tprincipale::ScaleBars()
{
    const double b = barScale_;
    for (const Designed& d : designed_)
        d.widget->setGeometry(b == 1.0 ? d.place
                                       : QRect(qRound(d.place.x() * b), qRound(d.place.y() * b),
                                               qRound(d.place.width() * b), qRound(d.place.height() * b)));
    for (QWidget* control : std::initializer_list<QWidget*>{tipo, velo, tipolingua})
        control->setFont(Scaled(orv::BoldWindowFont(), b));
    orv::ScaleBlackList(tipo, b);
    orv::ScaleBlackList(tipolingua, b);
    numbers_->setFont(Scaled(orv::WindowFontForWidgets(), b));
    const QSize icon = (QSizeF(orv::glyph::Size, orv::glyph::Size) * b).toSize();
    for (QToolButton* button : {pausa, bandera, limba, aiuto, info})
        button->setIconSize(icon);
    limba->setIcon(GlyphIcon(ImageList1[orv::glyph::Language], b));
    aiuto->setIcon(GlyphIcon(ImageList1[orv::glyph::Help], b));
    info->setIcon(GlyphIcon(ImageList1[orv::glyph::Info], b));
    ShowPauseState();
    if (created_)
        ShowFlag();
}

// The pause button shows what it does: the pause sign while the animation
// runs, the play sign while it is held.
void Tprincipale::ShowPauseState()
{
    const QPixmap glyph = pausa->isChecked() ? QPixmap::fromImage(orv::ToQImage(orv::ResumeGlyph()).copy())
                                             : ImageList1[orv::glyph::Pause];
    pausa->setIcon(GlyphIcon(glyph, barScale_));
}

void Tprincipale::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    if (!restoredFrameFitted_)
        QTimer::singleShot(0, this, &Tprincipale::FitRestoredFrame);
}

void Tprincipale::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!restoredFrameFitted_)
        QTimer::singleShot(0, this, &Tprincipale::FitRestoredFrame);
    LayoutChildren();
    // The maximised size arrives after the window is shown (a window manager
    // sends it in a later resize); the creation runs once it is there.
    if (shownOnce_ && !created_ && size() != sizeBeforeShow_) {
        FormCreate();
        return;
    }
    // Later, every new size is laid out again as at the creation and drawn at
    // once, so that no picture of another size is ever shown.
    if (created_) {
        const double scale = WantedScale();
        if (scale != view_->Scale() || BarScaleFor(scale) != barScale_ ||
            controller_.Diagram().Client() != orv::FromQSize(LogicalClient(scale))) {
            ApplyScale(scale);
            Timer1Timer();
        }
    }
}

void Tprincipale::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    QTimer::singleShot(0, this, &Tprincipale::FitRestoredFrame);
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // On a screen of another pixel ratio the diagram is drawn anew for it.
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::screenChanged, this, [this] {
            if (!created_)
                return;
            LayOutForSize();
            Timer1Timer();
        });
    sizeBeforeShow_ = size();
    // Without a window manager nothing maximises the window: give it the
    // screen's available area ourselves, and create with whatever size it
    // has a moment later.
    QTimer::singleShot(300, this, [this] {
        if (created_)
            return;
        if (size() == sizeBeforeShow_) {
            if (QScreen* screen = this->screen())
                setGeometry(screen->availableGeometry());
        }
        QTimer::singleShot(100, this, [this] {
            if (!created_)
                FormCreate();
        });
    });
}

void Tprincipale::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        Retranslate();
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
    if (event->type() == QEvent::WindowStateChange)
        QTimer::singleShot(0, this, &Tprincipale::FitRestoredFrame);
}

// The designed bounds of the restored window are its outer ones. Once the
// window is shown in its normal state and its frame is known, the client is
// made smaller by the frame, once.
void Tprincipale::FitRestoredFrame()
{
    if (restoredFrameFitted_ || !isVisible() || windowState() != Qt::WindowNoState)
        return;
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    if (outer == inner)
        return; // no frame, or not yet: the client is the outer size
    restoredFrameFitted_ = true;
    const QMargins frame(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                         outer.bottom() - inner.bottom());
    if (outer.size() == kRestoredFrame.size())
        return;
    resize(kRestoredFrame.width() - frame.left() - frame.right(),
           kRestoredFrame.height() - frame.top() - frame.bottom());
    move(kRestoredFrame.topLeft());
}

void Tprincipale::FormCreate()
{
    if (created_)
        return;
    created_ = true;
    ApplyScale(WantedScale());

    // The language of the system's locale, or its default language file.
    const QImage flag = controller_.StartLanguage();
    const orv::LanguageState& lang = controller_.Language();
    if (lang.extraLangListed && tipolingua->count() < 4)
        tipolingua->addItem(ListedName(lang.tables.Ui(orv::row::LoadedName, orv::slot::Loaded)));
    SetLoadedFlag(flag);

    tipo->setCurrentIndex(orv::IndexOf(orv::Topic::Galilean));
    tipolingua->setCurrentIndex(lang.langIndex);

    // Shows the texts and asks for the first redraw.
    ApplyLanguage();
    // The keys of the help's table work from the start: Up and Down change
    // the speed, which they do in the speed box.
    velo->setFocus(Qt::OtherFocusReason);
    emit formCreated();
    // Once the window shows its first picture.
    QTimer::singleShot(0, this, &Tprincipale::OfferKeptExploration);
}

// The presentation scale the window asks for: the chosen one, or with Fit
// the one at which the designed 1024 x 709 window, enlarged, just fits the
// client (never below 100 %). The diagram is laid out in proportion to the
// client, so its used part fills the same share of the diagram area at any
// scale; what the scale sets is the size of its texts, lines and controls
// against the window, and Fit gives them the proportions of the design.
double Tprincipale::WantedScale() const
{
    if (!fitScale_)
        return scalePercent_ / 100.0;
    const double fit = std::min(double(width()) / kDesignedClient.width(), double(height()) / kDesignedClient.height());
    return std::clamp(fit, 1.0, kLargestFit);
}

// The client size the diagram is laid out for: the client divided by the scale.
QSize Tprincipale::LogicalClient(double scale) const
{
    constexpr double kEpsilon = 1e-9; // a scale that divides the client evenly
    return {static_cast<int>(width() / scale + kEpsilon), static_cast<int>(height() / scale + kEpsilon)};
}

// The bars follow the scale as far as the whole tool bar fits the width.
double Tprincipale::BarScaleFor(double scale) const
{
    return std::max(1.0, std::min(scale, double(width()) / kMinimumClient.width()));
}

double Tprincipale::Scale() const { return view_->Scale(); }

int Tprincipale::ScalePercent() const { return fitScale_ ? qRound(Scale() * 100) : scalePercent_; }

// The layout for a scale, as the creation makes it and every later size or
// scale again.
void Tprincipale::ApplyScale(double scale)
{
    view_->SetScale(scale);
    const double bars = BarScaleFor(scale);
    if (bars != barScale_) {
        barScale_ = bars;
        ScaleBars();
    }
    LayOutForSize();
    if (practice_)
        practice_->ApplyScale(); // the practice window's letters and diagram follow
}

// The layout for the client size: the diagram is laid out for the client
// size divided by the presentation scale (the exact size at 100 %); the side
// panel takes a third of that width plus 20, scaled, and its relations stand
// at fixed fractions of its height in letters of the scale. The topic, the
// speed and the tilt stay; the diagram itself is drawn by the next redraw.
void Tprincipale::LayOutForSize()
{
    const double scale = view_->Scale();
    const QSize logical = LogicalClient(scale);
    Panel1->resize(qRound(orv::WindowLayout::PanelWidth(logical.width()) * scale), Panel1->height());
    LayoutChildren();
    FitPanelTexts();
    ShowFormulaPictures();

    controller_.LayOut(orv::FromQSize(logical), !view_->Exact());
    view_->Relaid();
    GiveBackFreedMemory(this); // the pictures of the old size
}

// The relations at fixed fractions of the panel's height, in letters of the
// scale; smaller letters, all alike, where a relation would not be whole:
// wider than the panel, or taller than the step to the next one.
void Tprincipale::FitPanelTexts()
{
    const double scale = view_->Scale();
    const int h = Panel1->height();
    const int tops[] = {orv::Div(h, 4), orv::Div(h, 3), orv::Div(5 * h, 12), orv::Div(h, 2), orv::Div(7 * h, 12)};
    QLabel* labels[] = {Label1, Label2, Label3, Label4, Label5};
    const int left = qRound(10 * scale);
    const int room = Panel1->width() - left - kBevel;
    int step = h - tops[4] - kBevel;
    for (int i = 1; i < 5; ++i)
        step = std::min(step, tops[i] - tops[i - 1]);
    QFont font = Scaled(orv::BoldWindowFont(), scale);
    for (int size = font.pixelSize(); size > kSmallestLetters; --size) {
        const QFontMetrics metrics(font);
        int widest = 0;
        for (QLabel* label : labels)
            widest = std::max(widest, metrics.horizontalAdvance(label->text()));
        if (widest <= room && metrics.height() <= step)
            break;
        font.setPixelSize(size - 1);
        font.setStyleStrategy(QFont::PreferAntialias);
    }
    for (int i = 0; i < 5; ++i) {
        labels[i]->move(left, tops[i]);
        labels[i]->setFont(font);
        labels[i]->adjustSize();
    }
}

// The formula pictures at the presentation scale and the screen's resolution:
// the exact pictures at 100 % on an ordinary screen, drawn anew otherwise.
// Where a picture at the scale would not fit the panel, it is drawn smaller,
// whole. A picture is drawn only when it is to be shown, once for each size.
void Tprincipale::ShowFormulaPictures()
{
    const double ratio = view_->RenderScale() / view_->Scale(); // the screen's
    const QSize inside = Panel1->size() - QSize(kBevel, kBevel);
    const auto place = [&](QLabel* label, QPoint at, QSize size, bool shown, QImage (*exact)(),
                           void (*paint)(QPainter&, QRgb, QRgb)) {
        const double scale = std::min({view_->Scale(), double(inside.width()) / (at.x() + size.width()),
                                       double(inside.height()) / (at.y() + size.height())});
        const QSize onScreen = (QSizeF(size) * scale).toSize();
        label->setGeometry(QRect(QPointF(at * scale).toPoint(), onScreen));
        // The picture's pixels: the label's size in the screen's pixels.
        const QSize pixels = (QSizeF(onScreen) * ratio).toSize();
        if (label->property("drawnFor").toSize() == pixels && !label->pixmap().isNull())
            return;
        if (!shown) {
            label->clear();
            return;
        }
        QPixmap pixmap;
        if (pixels == size) {
            QImage image = exact();
            image.setDevicePixelRatio(ratio);
            pixmap = QPixmap::fromImage(image);
        } else {
            QImage image(pixels, QImage::Format_RGB32);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.scale(double(pixels.width()) / size.width(), double(pixels.height()) / size.height());
            paint(p, orv::cl::White, orv::cl::Black);
            p.end();
            image.setDevicePixelRatio(ratio);
            pixmap = QPixmap::fromImage(image);
        }
        label->setPixmap(pixmap);
        label->setProperty("drawnFor", pixels);
    };
    const orv::SidePanel& panel = controller_.Diagram().Panel();
    // A screen reader reads the formulas as text.
    Image1->setAccessibleDescription(orv::LorentzTimeFormulas().join(QStringLiteral("; ")));
    Image2->setAccessibleDescription(orv::LorentzPositionsFormulas().join(QStringLiteral("; ")));
    place(Image1, QPoint(20, 80), orv::kLorentzTimeSize, panel.image1Visible, orv::LorentzTimePicture,
          orv::PaintLorentzTime);
    place(Image2, QPoint(12, 80), orv::kLorentzPositionsSize, panel.image2Visible, orv::LorentzPositionsPicture,
          orv::PaintLorentzPositions);
}

void Tprincipale::FormActivate()
{
    if (created_)
        Timer1->start();
}

void Tprincipale::tipoChange()
{
    Timer1->stop();
    Timer2->stop();
    controller_.SetTopic(orv::TopicAt(tipo->currentIndex()));
    FitSpeedRange();
    Timer1->start();
}

// The explorer takes the frame's speed from -99 to 99 % of c, the eleven
// topics from 0 to 99: leaving the explorer at a speed below 0 takes 0.
void Tprincipale::FitSpeedRange()
{
    const int lowest = orv::LowestSpeed(controller_.Scene().topic);
    if (pvelo->Minimum() == lowest)
        return;
    pvelo->SetRange(lowest, 99);
    if (pvelo->Position() < lowest || controller_.Speed() < lowest) {
        pvelo->SetPosition(lowest);
        controller_.SetSpeed(pvelo->Position());
    }
}

// The student changed the exploration: the diagram and the panel show it.
// The panel follows at once (what is typed next starts from it); the
// picture with the next redraw.
void Tprincipale::ExplorationChanged()
{
    if (!created_)
        return;
    explorerPanel_->Tell({}); // a note on what was refused goes with the next change
    if (controller_.Exploring())
        explorerPanel_->Show(controller_.Exploration(), controller_.Scene().motion, orv::CurrentWordLanguage(),
                             controller_.CanUndo(), controller_.CanRedo());
    Timer1->start();
}

void Tprincipale::ConnectExplorerPanel()
{
    // Each of the panel's signals is one call of the core's editor.
    const auto edited = [this](auto&& edit) {
        edit(controller_.Edit());
        ExplorationChanged();
    };
    connect(explorerPanel_, &ExplorerPanel::typeChosen, this,
            [edited](orv::DiagramType type) { edited([type](auto&& e) { e->SetType(type); }); });
    connect(explorerPanel_, &ExplorerPanel::lightConeToggled, this,
            [edited](bool on) { edited([on](auto&& e) { e->SetLightCone(on); }); });
    connect(explorerPanel_, &ExplorerPanel::eventChosen, this,
            [edited](int index) { edited([index](auto&& e) { e->Select(index); }); });
    connect(explorerPanel_, &ExplorerPanel::coordinatesTyped, this, [this](int index, bool primed, double x, double ct) {
        const orv::Motion& motion = controller_.Scene().motion;
        const orv::Event typed{orv::Real(x), orv::Real(ct)};
        const orv::ExplorerEditor::Typed result = controller_.Edit()->Type(index, typed, primed, motion);
        ExplorationChanged(); // the table shows the event where it is (or stays)
        if (result.taken)
            return;
        // Beyond the one limit in K: the event stays, and the panel says why.
        const orv::WordLanguage language = orv::CurrentWordLanguage();
        const auto number = [language](orv::Real v) { return orv::qt::ToQString(orv::ExplorerNumber(v, language)); };
        const QString limit = QString::number(orv::kMaxCoordinate);
        explorerPanel_->Tell(primed ? orv::W(orv::Word::TypedTooFarInK)
                                          .arg(number(typed.x), number(typed.ct), number(result.inK.x),
                                               number(result.inK.ct), limit)
                                    : orv::W(orv::Word::TypedTooFar).arg(number(typed.x), number(typed.ct), limit));
    });
    connect(explorerPanel_, &ExplorerPanel::worldlineChanged, this, [edited](int index, bool on, int percent) {
        edited([=](auto&& e) { e->SetWorldline(index, on ? std::optional<orv::Real>(orv::Real(percent)) : std::nullopt); });
    });
    connect(explorerPanel_, &ExplorerPanel::deleteRequested, this,
            [edited](int index) { edited([index](auto&& e) { e->Delete(index); }); });
    connect(explorerPanel_, &ExplorerPanel::rideRequested, this, &Tprincipale::RideWorldline);
    connect(explorerPanel_, &ExplorerPanel::undoRequested, this, &Tprincipale::UndoExploration);
    connect(explorerPanel_, &ExplorerPanel::redoRequested, this, &Tprincipale::RedoExploration);
}

// K' takes the particle's speed: the particle is at rest in it.
void Tprincipale::RideWorldline(int index)
{
    const orv::Exploration& e = controller_.Exploration();
    if (index < 0 || index >= static_cast<int>(e.events.size()) || !e.events[static_cast<std::size_t>(index)].worldline)
        return;
    const long double u = orv::Raw(*e.events[static_cast<std::size_t>(index)].worldline);
    pvelo->SetPosition(static_cast<int>(std::lround(static_cast<double>(u))));
    pveloClick();
}

void Tprincipale::UndoExploration()
{
    if (!controller_.Exploring() || !controller_.CanUndo())
        return;
    controller_.Edit()->Undo();
    ExplorationChanged();
}

void Tprincipale::RedoExploration()
{
    if (!controller_.Exploring() || !controller_.CanRedo())
        return;
    controller_.Edit()->Redo();
    ExplorationChanged();
}

void Tprincipale::pveloClick()
{
    controller_.SetSpeed(pvelo->Position());
    Timer1->start();
}

// A speed typed into the box counts as an arrow click: the box always shows
// the speed that is drawn.
void Tprincipale::ApplyTypedSpeed()
{
    bool ok = false;
    const int typed = velo->text().trimmed().toInt(&ok);
    if (!ok) {
        pvelo->SetPosition(pvelo->Position());
        return;
    }
    const int before = pvelo->Position();
    pvelo->SetPosition(typed);
    if (pvelo->Position() != before || velo->text() != QString::number(typed))
        pveloClick();
}

bool Tprincipale::eventFilter(QObject* watched, QEvent* event)
{
    if (WindowKey(watched, event))
        return true;
    if (watched == velo) {
        if (event->type() == QEvent::Wheel) {
            const auto* wheel = static_cast<QWheelEvent*>(event);
            const int dy = wheel->angleDelta().y();
            if (dy != 0)
                pvelo->Step(dy > 0 ? +1 : -1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Tprincipale::Timer1Timer()
{
    if (!controller_.Diagram().Started()) {
        Timer1->stop();
        return;
    }
    pausa->setEnabled(false);
    if (controller_.Redraw()) {
        // The animation runs from its start, so the button is up.
        pausa->setEnabled(true);
        pausa->setChecked(false);
        Timer2->start();
    }
    ShowPanel();
    ShowNumbers();
    Timer1->stop();
    view_->PresentDrawn();
}

void Tprincipale::ShowPanel()
{
    const orv::SidePanel& panel = controller_.Diagram().Panel();
    const bool exploring = controller_.Exploring();
    explorerPanel_->setVisible(exploring);
    if (exploring)
        explorerPanel_->Show(controller_.Exploration(), controller_.Scene().motion, orv::CurrentWordLanguage(),
                             controller_.CanUndo(), controller_.CanRedo());
    QLabel* labels[] = {Label1, Label2, Label3, Label4, Label5};
    for (int i = 0; i < 5; ++i) {
        labels[i]->setText(orv::qt::ToQString(orv::LabelCaption(panel.label[i].text)));
        QPalette p = labels[i]->palette();
        p.setColor(QPalette::WindowText, QColor::fromRgb(panel.label[i].colour));
        labels[i]->setPalette(p);
    }
    FitPanelTexts();
    ShowFormulaPictures();
    Image1->setVisible(panel.image1Visible);
    Image2->setVisible(panel.image2Visible);
}

void Tprincipale::Timer2Timer()
{
    if (!controller_.Diagram().Started())
        return;
    if (!controller_.Step())
        Timer2->stop();
    else
        view_->PresentDrawn();
}

void Tprincipale::pausaClick()
{
    if (pausa->isChecked())
        Timer2->stop();
    else
        Timer2->start();
}

void Tprincipale::ApplyLanguage()
{
    controller_.ChooseLanguage(tipolingua->currentIndex());
    const orv::LanguageState& lang = controller_.Language();
    // The program's own words too; not left to the event the translator
    // sends, which a program not yet running does not get.
    Retranslate();
    if (help_)
        help_->Retranslate();
    setWindowTitle(Ui(orv::row::Caption));
    for (int i = 0; i < orv::kTopicCount; ++i)
        tipo->setItemText(i, Ui(orv::kTopicRows[i]));
    tipo->setItemText(orv::IndexOf(orv::Topic::Explorer), orv::W(orv::Word::Explorer));
    const orv::Topic topic = controller_.Scene().topic;
    tipo->setCurrentIndex(orv::IsListed(topic) ? orv::IndexOf(topic) : -1);
    // The hints, and after them the keys that do the same.
    const QString speedHint =
        PlainToolTip(Ui(orv::row::HintSpeed) + QStringLiteral(" (%1)").arg(orv::W(orv::Word::SpeedKeys)));
    pausa->setToolTip(PlainToolTip(Ui(orv::row::HintPause) + QStringLiteral(" (%1)").arg(orv::W(orv::Word::PauseKey))));
    velo->setToolTip(speedHint);
    pvelo->setToolTip(speedHint);
    pvelo->UpButton()->setToolTip(speedHint);
    pvelo->DownButton()->setToolTip(speedHint);
    const int names[] = {orv::row::NameItalian, orv::row::NameFrench, orv::row::NameEnglish, orv::row::LoadedName};
    for (int i = 0; i < tipolingua->count() && i < 4; ++i)
        tipolingua->setItemText(i, ListedName(controller_.Language().tables.Ui(names[i], lang.langIndex)));
    tipolingua->setCurrentIndex(lang.langIndex);
    orv::FitPopupToItems(tipo);
    orv::FitPopupToItems(tipolingua);
    ShowFlag();
    limba->setToolTip(PlainToolTip(Ui(orv::row::HintLoad) + QStringLiteral(" (%1)").arg(orv::W(orv::Word::LoadKey))));
    aiuto->setToolTip(PlainToolTip(Ui(orv::row::HintHelp) + QStringLiteral(" (F1)")));
    info->setToolTip(PlainToolTip(Ui(orv::row::HintAbout)));
    if (help_ && help_->isVisible())
        help_->ShowHelpFile(controller_.HelpFile());
    Timer1->start();
}

// The flag of the current language beside the language list.
void Tprincipale::ShowFlag()
{
    const orv::LanguageState& lang = controller_.Language();
    // The built-in flags stand in the image list in the order of the slots.
    const int flag =
        lang.langIndex == orv::slot::Loaded ? lang.flagImageIndex : orv::glyph::Italy + lang.langIndex;
    // Shown in full colour although the button is disabled.
    bandera->setIcon(flag >= 0 && flag < ImageList1.size() ? GlyphIcon(ImageList1[flag], barScale_, true) : QIcon());
}

// The flag of the loaded language has one place in the image list, after the
// built-in glyphs; every later language file reuses it, so loading files over
// and over keeps the list at its size.
void Tprincipale::SetLoadedFlag(const QImage& flag)
{
    if (flag.isNull()) {
        controller_.SetFlagImageIndex(-1);
        return;
    }
    if (ImageList1.size() <= orv::glyph::Count)
        ImageList1.append(QPixmap::fromImage(flag));
    else
        ImageList1[orv::glyph::Count] = QPixmap::fromImage(flag);
    controller_.SetFlagImageIndex(orv::glyph::Count);
}

void Tprincipale::tipolinguaChange()
{
    ApplyLanguage();
}

void Tprincipale::aiutoClick()
{
    if (!help_) {
        help_ = new HelpViewer(this);
        help_->SetSearchDirs(controller_.Environment().dataDirs);
    }
    help_->ShowHelpFile(controller_.HelpFile());
}

void Tprincipale::infoClick()
{
    {
        Tinfo box(this, controller_.Language());
        box.exec();
    }
    GiveBackFreedMemory(this);
}

void Tprincipale::limbaClick()
{
    const QString path = dialogs_->OpenDialog1(this, controller_.LanguageFolder());
    GiveBackFreedMemory(this); // the file dialog's
    if (path.isEmpty())
        return;
    using Outcome = DiagramController::FileLoad::Outcome;
    const DiagramController::FileLoad load = controller_.LoadLanguageFile(path);
    switch (load.outcome) {
    case Outcome::CannotOpen: {
        // The typed path is shown as typed, never as markup.
        QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                        QStringLiteral("Cannot open file %1.").arg(path), QMessageBox::Ok, this);
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    case Outcome::Accepted:
        if (load.addedListItem)
            tipolingua->addItem(ListedName(controller_.Language().tables.Ui(orv::row::LoadedName, orv::slot::Loaded)));
        SetLoadedFlag(load.flag);
        break;
    case Outcome::NotALanguageFile:
    case Outcome::Refused: {
        Tversione box(this, controller_.Language());
        box.exec();
        break;
    }
    }
    if (tipolingua->count() > orv::slot::Loaded)
        tipolingua->setCurrentIndex(orv::slot::Loaded);
    ApplyLanguage();
}
