// The window in the classroom: every function from the keyboard alone, the
// numbers of the bottom strip, the presentation scale and what the window
// remembers between runs.
#include "output/figure.h"
#include "ui/common/widgetfonts.h"
#include "ui/mainwindow/diagramview.h"
#include "ui/mainwindow/principale.h"
#include "parts.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QPrinter>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kLangDir = QStringLiteral(ORVANTA_SOURCE_DIR "/resources/lang");
const QString kHelpDir = QStringLiteral(ORVANTA_SOURCE_DIR "/resources/help");

// Settings of the tests' own, empty at the start of each test.
struct FreshSettings {
    FreshSettings() { QSettings().clear(); }
    ~FreshSettings() { QSettings().clear(); }
};

std::unique_ptr<Tprincipale> ActiveWindow(int localeId = 1033)
{
    auto w = std::make_unique<Tprincipale>(nullptr, WindowEnvironment{{kLangDir, kHelpDir}, localeId});
    w->resize(1024, 709);
    w->FormCreate();
    w->show();
    QApplication::setActiveWindow(w.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    w->Timer1Timer();
    return w;
}

void Key(QWidget* w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();
}

void Tick(Tprincipale& w)
{
    if (Named<QTimer>(w, "Timer1")->isActive())
        w.Timer1Timer();
}

} // namespace

TEST(Keyboard, TabGoesThroughTheListsTheSpeedBoxAndTheButtons)
{
    FreshSettings settings;
    auto w = ActiveWindow();
    const MainWindowParts ui(*w);
    ui.tipo->setFocus();
    QStringList visited{QApplication::focusWidget()->objectName()};
    for (int i = 0; i < 6; ++i) {
        Key(w.get(), Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    // The pause button is disabled outside the postulates, so Tab passes it.
    EXPECT_EQ(visited, (QStringList{"tipo", "velo", "tipolingua", "limba", "aiuto", "info", "tipo"}));
    Key(w.get(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("info"));
    // A visible focus: every one of them takes it and shows it.
    for (QWidget* c : std::initializer_list<QWidget*>{ui.tipo, ui.velo, ui.tipolingua, ui.limba, ui.aiuto, ui.info})
        EXPECT_TRUE(c->focusPolicy() & Qt::TabFocus) << c->objectName().toStdString();
}

TEST(Keyboard, SpeedAndTopicKeysWorkWhereTheFocusLeavesThem)
{
    FreshSettings settings;
    auto w = ActiveWindow();
    const MainWindowParts ui(*w);
    ui.limba->setFocus(); // a button: the arrows are not its own
    const auto speed = [&] { return ui.pvelo->Position(); };
    Key(w.get(), Qt::Key_Up);
    EXPECT_EQ(speed(), 31);
    Key(w.get(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(speed(), 41);
    Key(w.get(), Qt::Key_Down, Qt::ShiftModifier);
    Key(w.get(), Qt::Key_Down);
    EXPECT_EQ(speed(), 30);
    Key(w.get(), Qt::Key_End);
    EXPECT_EQ(speed(), 99);
    Key(w.get(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(speed(), 99);
    Key(w.get(), Qt::Key_Home);
    EXPECT_EQ(speed(), 0);
    Tick(*w);
    EXPECT_EQ(w->Controller().Scene().Beta(), 0.0f);

    Key(w.get(), Qt::Key_PageDown);
    Key(w.get(), Qt::Key_PageDown);
    EXPECT_EQ(ui.tipo->currentIndex(), 2);
    Tick(*w);
    EXPECT_EQ(w->Controller().Scene().topic, orv::Topic::Brehme);
    Key(w.get(), Qt::Key_PageUp);
    EXPECT_EQ(ui.tipo->currentIndex(), 1);
    Key(w.get(), Qt::Key_PageUp);
    Key(w.get(), Qt::Key_PageUp);
    EXPECT_EQ(ui.tipo->currentIndex(), 0);

    // In the topic list the arrows keep their meaning; in the speed box Up
    // and Down step the speed and Home is the text's.
    ui.tipo->setFocus();
    Key(w.get(), Qt::Key_Down);
    EXPECT_EQ(ui.tipo->currentIndex(), 1);
    EXPECT_EQ(speed(), 0);
    ui.velo->setFocus();
    Key(w.get(), Qt::Key_Up);
    EXPECT_EQ(speed(), 1);
    Key(w.get(), Qt::Key_End);
    EXPECT_EQ(speed(), 1);
}

TEST(Keyboard, EveryCommandHasItsKey)
{
    FreshSettings settings;
    auto w = ActiveWindow();
    const MainWindowParts ui(*w);
    ui.limba->setFocus();

    // Space pauses and resumes the light front.
    Key(w.get(), Qt::Key_PageDown); // the postulates
    Tick(*w);
    ASSERT_TRUE(ui.pausa->isEnabled());
    ui.limba->clearFocus();
    w->setFocus();
    Key(w.get(), Qt::Key_Space);
    EXPECT_TRUE(ui.pausa->isChecked());
    EXPECT_FALSE(ui.Timer2->isActive());
    Key(w.get(), Qt::Key_Space);
    EXPECT_TRUE(ui.Timer2->isActive());
    // Ctrl+R: from the first frame again.
    for (int i = 0; i < 5; ++i)
        w->Timer2Timer();
    Key(w.get(), Qt::Key_R, Qt::ControlModifier);
    Tick(*w);
    EXPECT_EQ(w->Controller().Scene().frameCount, 0);

    // F1 opens the help; Escape closes it.
    Key(w.get(), Qt::Key_F1);
    ASSERT_NE(w->Help(), nullptr);
    EXPECT_TRUE(w->Help()->isVisible());
    QApplication::setActiveWindow(w->Help());
    QTest::keyClick(w->Help(), Qt::Key_Escape);
    EXPECT_FALSE(w->Help()->isVisible());
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));

    // Ctrl+L asks for a language file.
    int asked = 0;
    Answers(*w).open = [&](QWidget*, const QString&) {
        ++asked;
        return QString();
    };
    Key(w.get(), Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(asked, 1);

    // Ctrl+E: the exact angle; Ctrl+Plus, Ctrl+Minus, Ctrl+0: the scale.
    Key(w.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(w->Controller().ExactAngle());
    Key(w.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(w->ScalePercent(), 150);
    Key(w.get(), Qt::Key_Plus, Qt::ControlModifier);
    Key(w.get(), Qt::Key_Plus, Qt::ControlModifier);
    Key(w.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(w->ScalePercent(), 300);
    Key(w.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(w->ScalePercent(), 200);
    Key(w.get(), Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(w->ScalePercent(), 100);

    // F11: full screen and back.
    Key(w.get(), Qt::Key_F11);
    EXPECT_TRUE(w->windowState() & Qt::WindowFullScreen);
    Key(w.get(), Qt::Key_F11);
    EXPECT_FALSE(w->windowState() & Qt::WindowFullScreen);

    // Ctrl+C, Ctrl+S, Ctrl+P: the picture.
    QGuiApplication::clipboard()->clear();
    Key(w.get(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/svg+xml")));
    int saves = 0, prints = 0;
    Answers(*w).save = [&](QWidget*, orv::SaveChoice&) { return ++saves, false; };
    Answers(*w).print = [&](QWidget*, QPrinter&, orv::FigureOptions&) { return ++prints, false; };
    Key(w.get(), Qt::Key_S, Qt::ControlModifier);
    Key(w.get(), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(prints, 1);
}

TEST(BottomStrip, ShowsBetaAndGammaInTheLanguagesNumbersAndTheTilt)
{
    FreshSettings settings;
    auto w = ActiveWindow();
    const MainWindowParts ui(*w);
    QLabel* strip = Named<QLabel>(*w, "numbers");
    struct Case {
        int language;
        int speed;
        const char* shown;
    };
    const Case cases[] = {
        {2, 0, "\u03b2 = 0.00   \u03b3 = 1.000"},  {2, 30, "\u03b2 = 0.30   \u03b3 = 1.048"},
        {2, 60, "\u03b2 = 0.60   \u03b3 = 1.250"},  {2, 99, "\u03b2 = 0.99   \u03b3 = 7.089"},
        {0, 60, "\u03b2 = 0,60   \u03b3 = 1,250"},  {1, 87, "\u03b2 = 0,87   \u03b3 = 2,028"},
    };
    for (const Case& c : cases) {
        ui.tipolingua->setCurrentIndex(c.language);
        w->tipolinguaChange();
        ui.pvelo->SetPosition(c.speed);
        w->pveloClick();
        Tick(*w);
        EXPECT_TRUE(strip->text().startsWith(QString::fromUtf8(c.shown))) << strip->text().toStdString();
    }
    ui.tipolingua->setCurrentIndex(2);
    w->tipolinguaChange();
    Tick(*w);
    EXPECT_TRUE(strip->text().endsWith(QStringLiteral("tan \u03b1 = \u03b2"))) << strip->text().toStdString();
    w->SetExactAngle(true);
    Tick(*w);
    // The Galilean diagram keeps its own angle, exact for it.
    EXPECT_TRUE(strip->text().endsWith(QStringLiteral("here tan \u03b1 = v/c, exact for Galileo"))) << strip->text().toStdString();
    // The diagram tells a screen reader the same, with the relations.
    ui.tipo->setCurrentIndex(4);
    w->tipoChange();
    Tick(*w);
    EXPECT_TRUE(strip->text().endsWith(QStringLiteral("sin \u03b1 = \u03b2"))) << strip->text().toStdString();
    const QString description = Named<QWidget>(*w, "diagram")->accessibleDescription();
    EXPECT_TRUE(description.startsWith(QStringLiteral("Relativity of simultaneity at 87 % of c"))) << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("ct'2 < ct'1 = ct'3"))) << description.toStdString();
}

TEST(PresentationScale, LaysTheDiagramOutForTheScaleAndDrawsItLarger)
{
    FreshSettings settings;
    auto w = ActiveWindow();
    const MainWindowParts ui(*w);
    const QSize client = w->size();
    w->SetScalePercent(200);
    EXPECT_EQ(w->Controller().Scene().axesBitmap.size(), orv::Size(2 * (client.width() / 2) / 3, client.height() / 2));
    EXPECT_EQ(ui.Panel1->width(), 2 * ((client.width() / 2) / 3 + 20));
    EXPECT_EQ(ui.Label3->font().pixelSize(), 22);
    // The window shows the diagram of half the size drawn twice as large:
    // the horizontal axis is two pixels thick, where the exact picture has one.
    const QImage shown = Named<DiagramView>(*w, "diagram")->Shown();
    ASSERT_EQ(shown.size(), client);
    const int y = w->Controller().Scene().originY * 2;
    const int x = w->Controller().Scene().originX * 2 + 60;
    EXPECT_EQ(shown.pixel(x, y) | 0xFF000000, 0xFFFFFFFFu);
    EXPECT_EQ(shown.pixel(x, y + 1) | 0xFF000000, 0xFFFFFFFFu);
    EXPECT_EQ(shown.pixel(x, y + 3) | 0xFF000000, 0xFF000000u);
    // Remembered for the next run, with the tilt.
    w->SetExactAngle(true);
    w.reset();
    Tprincipale again;
    EXPECT_EQ(again.ScalePercent(), 200);
    EXPECT_TRUE(again.Controller().ExactAngle());
}

// The window's keys from the speed box, where the focus stays after a typed
// speed: the box keeps only its digits and its Home and End.
TEST(Keyboard, TheWindowsKeysWorkFromTheSpeedBox)
{
    FreshSettings settings;
    auto w = ActiveWindow();
    const MainWindowParts ui(*w);
    // At start the focus is there, so that Up and Down change the speed.
    ASSERT_EQ(QApplication::focusWidget(), ui.velo);
    Key(w.get(), Qt::Key_Up);
    EXPECT_EQ(ui.pvelo->Position(), 31);
    EXPECT_EQ(ui.tipo->currentIndex(), 0);
    Key(w.get(), Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(ui.pvelo->Position(), 41);
    Key(w.get(), Qt::Key_Down, Qt::ShiftModifier);
    Key(w.get(), Qt::Key_Down);
    EXPECT_EQ(ui.pvelo->Position(), 30);

    QGuiApplication::clipboard()->clear();
    Key(w.get(), Qt::Key_C, Qt::ControlModifier);
    ASSERT_NE(QGuiApplication::clipboard()->mimeData(), nullptr);
    EXPECT_TRUE(QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/svg+xml")));
    Key(w.get(), Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(w->Controller().ExactAngle());
    int saves = 0;
    Answers(*w).save = [&](QWidget*, orv::SaveChoice&) { return ++saves, false; };
    Key(w.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(saves, 1);
    Key(w.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(w->ScalePercent(), 150);
    Key(w.get(), Qt::Key_0, Qt::ControlModifier);

    // Space pauses the light front and leaves the box as it is.
    Key(w.get(), Qt::Key_PageDown);
    Tick(*w);
    ASSERT_EQ(QApplication::focusWidget(), ui.velo);
    ASSERT_TRUE(ui.Timer2->isActive());
    Key(w.get(), Qt::Key_Space);
    EXPECT_TRUE(ui.pausa->isChecked());
    EXPECT_FALSE(ui.Timer2->isActive());
    EXPECT_EQ(ui.velo->text(), QStringLiteral("30"));
    Key(w.get(), Qt::Key_Space);
    EXPECT_TRUE(ui.Timer2->isActive());
    // Typing stays the box's.
    Key(w.get(), Qt::Key_End);
    Key(w.get(), Qt::Key_Backspace);
    Key(w.get(), Qt::Key_5);
    Key(w.get(), Qt::Key_Return);
    EXPECT_EQ(ui.pvelo->Position(), 35);
}

// A focused button is pressed with Enter; Space pauses, wherever the focus.
TEST(Keyboard, SpaceOnAButtonPausesAndEnterPressesIt)
{
    FreshSettings settings;
    auto w = ActiveWindow();
    const MainWindowParts ui(*w);
    int asked = 0;
    Answers(*w).open = [&](QWidget*, const QString&) { return ++asked, QString(); };
    ui.limba->setFocus();
    Key(w.get(), Qt::Key_Space);
    EXPECT_EQ(asked, 0);
    Key(w.get(), Qt::Key_PageDown); // the postulates
    Tick(*w);
    ASSERT_TRUE(ui.Timer2->isActive());
    Key(w.get(), Qt::Key_Space);
    EXPECT_FALSE(ui.Timer2->isActive());
    EXPECT_EQ(asked, 0);
    Key(w.get(), Qt::Key_Return);
    EXPECT_EQ(asked, 1);
}

// The menu key and Shift+F10 open the diagram's menu from every control,
// over the diagram.
TEST(Keyboard, MenuKeyAndShiftF10OpenTheDiagramsMenu)
{
    FreshSettings settings;
    auto w = ActiveWindow();
    const MainWindowParts ui(*w);
    struct Opened {
        QString name;
        QPoint at;
    };
    const auto menuFrom = [&](QWidget* focus, Qt::Key key, Qt::KeyboardModifiers modifiers) {
        Opened opened;
        focus->setFocus();
        QTimer::singleShot(0, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                opened = {popup->objectName(), w->mapFromGlobal(popup->pos())};
                popup->close();
            }
        });
        Key(w.get(), key, modifiers);
        return opened;
    };
    const QRect diagramArea(0, 28, w->width() - ui.Panel1->width(), w->height() - 56);
    for (QWidget* focus : std::initializer_list<QWidget*>{ui.velo, ui.limba, ui.tipo, w.get()}) {
        for (auto [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::KeyboardModifiers(Qt::NoModifier)},
                                      std::pair{Qt::Key_F10, Qt::KeyboardModifiers(Qt::ShiftModifier)}}) {
            const Opened opened = menuFrom(focus, key, modifiers);
            EXPECT_EQ(opened.name, QStringLiteral("diagramMenu")) << focus->objectName().toStdString() << " " << key;
            EXPECT_TRUE(diagramArea.contains(opened.at)) << focus->objectName().toStdString();
        }
    }
}

// Fit: the designed 1024 x 709 window as large as the client allows, never
// below 100 %; by Ctrl+9, following the window's size, and remembered.
TEST(PresentationScale, FitShowsTheDesignedWindowAsLargeAsTheClientAllows)
{
    FreshSettings settings;
    auto w = ActiveWindow();
    Key(w.get(), Qt::Key_9, Qt::ControlModifier);
    ASSERT_TRUE(w->FitsWindow());
    struct Case {
        QSize client;
        double scale;
    };
    for (Case c : {Case{{1024, 709}, 1.0}, {{1366, 705}, 1.0}, {{1920, 1050}, 1050.0 / 709}, {{2048, 1418}, 2.0},
                   {{1920, 1080}, 1080.0 / 709}, {{3000, 1000}, 1000.0 / 709}, {{800, 600}, 1.0}}) {
        w->resize(c.client);
        QCoreApplication::processEvents();
        ASSERT_EQ(w->size(), c.client);
        EXPECT_DOUBLE_EQ(w->Scale(), c.scale) << c.client.width() << "x" << c.client.height();
        const orv::Size logical = w->Controller().Diagram().Client();
        if (c.scale > 1.0) {
            EXPECT_TRUE(logical.width() == 1024 || logical.height() == 709) << logical.width() << "x" << logical.height();
        }
        EXPECT_GE(logical.width(), std::min(1024, c.client.width()));
        EXPECT_GE(logical.height(), std::min(709, c.client.height()));
    }
    // The zoom keys go on from the scale shown.
    w->resize(1920, 1050);
    QCoreApplication::processEvents();
    Key(w.get(), Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(w->ScalePercent(), 150);
    EXPECT_FALSE(w->FitsWindow());
    Key(w.get(), Qt::Key_9, Qt::ControlModifier);
    Key(w.get(), Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(w->ScalePercent(), 100);
    Key(w.get(), Qt::Key_9, Qt::ControlModifier);
    w.reset();
    Tprincipale again;
    EXPECT_TRUE(again.FitsWindow());
}

// The tool bar and the bottom strip grow with the scale as far as the whole
// tool bar fits; at 100 % they are as designed.
TEST(PresentationScale, TheBarsFollowTheScaleAndTheToolBarStaysWhole)
{
    FreshSettings settings;
    auto w = ActiveWindow();
    const MainWindowParts ui(*w);
    auto* bar = Named<QFrame>(*w, "ControlBar1");
    const auto designed = [&] {
        EXPECT_EQ(bar->height(), 28);
        EXPECT_EQ(ui.sotto->geometry(), QRect(0, w->height() - 28, w->width(), 28));
        EXPECT_EQ(Named<QFrame>(*w, "ToolBar1")->geometry(), QRect(51, 2, 560, 22));
        EXPECT_EQ(ui.tipo->geometry(), QRect(0, 0, 300, 21));
        EXPECT_EQ(ui.velo->geometry(), QRect(308, 0, 21, 22));
        EXPECT_EQ(ui.info->geometry(), QRect(537, 0, 23, 22));
        EXPECT_EQ(ui.velo->font(), orv::BoldWindowFont());
        EXPECT_EQ(ui.limba->iconSize(), QSize(16, 16));
    };
    designed();
    struct Case {
        QSize client;
        int percent;
        double bars;
    };
    for (Case c : {Case{{1366, 705}, 150, 1.5}, {{1366, 705}, 200, 2.0}, {{1366, 705}, 300, 1366.0 / 611},
                   {{1920, 1050}, 300, 3.0}, {{700, 500}, 300, 700.0 / 611}}) {
        w->resize(c.client);
        w->SetScalePercent(c.percent);
        QCoreApplication::processEvents();
        const std::string at = std::to_string(c.client.width()) + " at " + std::to_string(c.percent);
        EXPECT_EQ(bar->height(), qRound(28 * c.bars)) << at;
        EXPECT_EQ(ui.sotto->height(), qRound(28 * c.bars)) << at;
        EXPECT_EQ(ui.Panel1->y(), bar->height()) << at;
        EXPECT_EQ(ui.Panel1->geometry().bottom() + 1, ui.sotto->y()) << at;
        EXPECT_LE(ui.info->mapTo(w.get(), QPoint(ui.info->width(), 0)).x(), w->width()) << at;
        EXPECT_EQ(ui.velo->font().pixelSize(), qRound(11 * c.bars)) << at;
        EXPECT_EQ(ui.limba->iconSize().width(), qRound(16 * c.bars)) << at;
        EXPECT_EQ(Named<QLabel>(*w, "numbers")->font().pixelSize(), qRound(11 * c.bars)) << at;
        w->SetScalePercent(100);
    }
    w->resize(1024, 709);
    QCoreApplication::processEvents();
    designed();
}

// With the exact tilt at 99 % two lines run parallel to the tilted axis far to
// the left: they end at the diagram's left edge, whatever the scale, and the
// outline of the background in its first column stays whole.
TEST(PresentationScale, TheExactTiltsLinesEndAtTheDiagramsLeftEdgeAtEveryScale)
{
    FreshSettings settings;
    auto w = ActiveWindow();
    const MainWindowParts ui(*w);
    w->SetExactAngle(true);
    ui.tipo->setCurrentIndex(5);
    w->tipoChange();
    ui.pvelo->SetPosition(99);
    w->pveloClick();
    for (int percent : {100, 150, 200, 300}) {
        SCOPED_TRACE(percent);
        w->SetScalePercent(percent);
        Tick(*w);
        const QImage shown = Named<DiagramView>(*w, "diagram")->Shown();
        ASSERT_FALSE(shown.isNull());
        // Between the tool bar strip and the bottom strip, which cover the
        // outline's top and bottom rows.
        for (int y = 28; y < shown.height() - 28; ++y)
            ASSERT_EQ(shown.pixel(0, y) | 0xFF000000, 0xFFFFFFFFu) << "column 0, row " << y;
    }
}
