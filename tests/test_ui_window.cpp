// The main window on the offscreen platform: its layout, the redraw cycle and
// the animation timer, the speed box, applying a language and loading
// language files through the load-language button.
#include "core/arith.h"
#include "core/diagrams/diagrams.h"
#include "core/pictures.h"
#include "output/artwork.h"
#include "qtseam/images.h"
#include "qtseam/strings.h"
#include "ui/fileerrorbox/versione.h"
#include "ui/mainwindow/diagramview.h"
#include "ui/mainwindow/principale.h"
#include "ui/mainwindow/updown.h"
#include "parts.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QAbstractItemView>
#include <QAccessible>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QScreen>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The path is fixed at compile time from the source directory, so the tests read the language
// files in the source tree whatever the working directory is.
const QString kLangDir = QStringLiteral(ORVANTA_SOURCE_DIR "/resources/lang");

// A main window created at a given client size, in English unless told.
std::unique_ptr<Tprincipale> MakeWindow(QSize client = {1024, 709}, int localeId = 1033)
{
    // The environment given here replaces the machine's own language directory and locale, so the
    // start language depends only on localeId: 1033 gives English, and later tests pass 3082, 1032
    // and 1040.
    auto w = std::make_unique<Tprincipale>(nullptr, WindowEnvironment{{kLangDir}, localeId});
    // The size must be set before FormCreate, which lays the window out; the other way round the
    // creation layout would be computed from another size.
    w->resize(client);
    w->FormCreate();
    return w;
}

// Runs the pending redraw, as the first timer tick would.
void Tick(Tprincipale& w)
{
    // The slot is called directly, so no event loop has to run and no time passes. With no redraw
    // pending the timer is inactive and Tick does nothing.
    if (Named<QTimer>(w, "Timer1")->isActive())
        w.Timer1Timer();
}

// Closes the next modal box when it shows and remembers what it was.
struct ModalCloser {
    // Both strings keep the values of the last box closed; Arm does not clear them. For a box that
    // is neither a QMessageBox nor a Tversione only className is set, and text stays as it was.
    QString className;
    QString text;
    void Arm()
    {
        // The call under test blocks in the modal box's own event loop, so Arm has to come first;
        // the zero timer then fires inside that loop. The lambda holds this, so the closer must
        // outlive the timer.
        QTimer::singleShot(0, [this] {
            QWidget* box = QApplication::activeModalWidget();
            // The timer may fire before the box is up; it then arms itself again and keeps polling
            // until a modal widget exists.
            if (!box)
                return Arm();
            className = QString::fromLatin1(box->metaObject()->className());
            if (auto* mb = qobject_cast<QMessageBox*>(box))
                text = mb->text();
            if (auto* v = qobject_cast<Tversione*>(box)) {
                // Both labels are joined with a bar so that one comparison covers them, as in "Le
                // programme ne peut pas charger le fichier:|x.lng".
                const FileErrorParts parts(*v);
                text = parts.Label1->text() + QLatin1Char('|') + parts.Label2->text();
            }
            // The error box closes only through its OK button.
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->done(QDialog::Accepted);
            else
                box->close();
        });
    }
};

orv::Image Rendered(int topic, int speed, orv::Size client, int slot = orv::slot::English)
{
    // The reference picture comes from a fresh diagram and default language tables, with nothing
    // taken from the window. A match therefore shows that no earlier state of the window leaked
    // into its surface.
    const orv::LanguageState lang;
    orv::Diagram diagram(client);
    diagram.Show(orv::TopicAt(topic), speed, orv::Texts{&lang.tables, slot});
    // The image is returned by value because the diagram it belongs to ends with this function.
    return diagram.Surface();
}

} // namespace

TEST(MainWindowLayout, SidePanelIsAThirdPlus20AndLabelsArePlaced)
{
    struct Case {
        int width;
        int panel;
    };
    // The width is divided by three as an integer before 20 is added: 1023, 1024 and 1025 all give
    // 341 + 20 = 361, and 1026 is the first to give 342 + 20 = 362.
    for (Case c : {Case{1024, 361}, {1023, 361}, {1025, 361}, {1026, 362}}) {
        auto w = MakeWindow({c.width, 709});
        const MainWindowParts ui(*w);
        EXPECT_EQ(ui.Panel1->width(), c.panel) << c.width;
        // QRect::right() is the last column inside the rectangle, so a panel flush with the window
        // edge ends at width - 1.
        EXPECT_EQ(ui.Panel1->geometry().right(), c.width - 1);
    }
    auto w = MakeWindow();
    const MainWindowParts ui(*w);
    // The panel starts 28 pixels down and is 709 - 56 = 653 high, which leaves 28 pixels free
    // above it and 28 below.
    EXPECT_EQ(ui.Panel1->geometry(), QRect(1024 - 361, 28, 361, 653));
    QLabel* labels[] = {ui.Label1, ui.Label2, ui.Label3, ui.Label4, ui.Label5};
    // The tops are 3 to 7 twelfths of the panel height, rounded down: 3 * 653 / 12 = 163, 4 * 653
    // / 12 = 217, and so on to 7 * 653 / 12 = 380.
    const int tops[] = {163, 217, 272, 326, 380};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(labels[i]->pos(), QPoint(10, tops[i])) << i;
    // The origin follows the client size: 1024 / 10 = 102 across, and 472 is two thirds of 709
    // rounded down.
    EXPECT_EQ(w->Controller().Scene().originX, 102);
    EXPECT_EQ(w->Controller().Scene().originY, 472);

    // A later size is laid out again as at the creation, and drawn at once.
    w->show();
    w->resize(703, 346);
    // The wait lets the event loop deliver the resize and the painting that follows from it.
    QTest::qWait(20);
    // The expected values below are worked out from the size the window really took, not from the
    // one asked for, so they hold even if the platform adjusts it.
    const int cw = w->width(), ch = w->height();
    EXPECT_NE(cw, 1024);
    EXPECT_EQ(ui.Panel1->width(), cw / 3 + 20);
    EXPECT_EQ(ui.Label3->pos(), QPoint(10, 5 * (ch - 56) / 12));
    EXPECT_EQ(ui.Panel1->geometry().right(), cw - 1);
    // The axes bitmap covers two thirds of the width and the full height; a client width of 703
    // would give 1406 / 3 = 468.
    EXPECT_EQ(w->Controller().Scene().axesBitmap.size(), orv::Size(2 * cw / 3, ch));
    EXPECT_EQ(w->Controller().Scene().originX, cw / 10);
    // Tick is not called in this part, so the surface has to be up to date from the resize and the
    // short wait alone. Topic 0 at speed 30 is the state a new window starts in.
    EXPECT_EQ(w->Controller().Diagram().Surface(), Rendered(0, 30, {cw, ch}));
}

TEST(MainWindowLayout, TheRestoredWindowIs703By374FrameIncluded)
{
    // MakeWindow is avoided here because its resize would override the geometry the window chooses
    // for itself, which is what this test measures.
    Tprincipale w;
    w.showNormal();
    // The frame's margins are reliable only once the platform has really shown the window, so the
    // geometry is read after the exposure and a short settling time.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTest::qWait(50);
    EXPECT_EQ(w.frameGeometry(), QRect(130, 116, 703, 374));
    EXPECT_LT(w.width(), 703); // the offscreen platform draws a frame too
}

TEST(MainWindowRedraw, FirstTickDrawsTopicZeroLikeTheRenderTool)
{
    auto w = MakeWindow();
    const MainWindowParts ui(*w);
    // Creation only schedules the first drawing; the diagram is drawn when Timer1 ticks, and that
    // tick also stops the timer.
    EXPECT_TRUE(ui.Timer1->isActive());
    Tick(*w);
    EXPECT_FALSE(ui.Timer1->isActive());
    EXPECT_EQ(w->Controller().Diagram().Surface(), Rendered(0, 30, {1024, 709}));
    EXPECT_EQ(ui.Label3->text(), QStringLiteral("x' = x - vt"));
    // The window is never shown in this test, so isVisible() would be false for every child.
    // isVisibleTo() asks whether the child would show if its panel did.
    EXPECT_FALSE(ui.Image1->isVisibleTo(ui.Panel1));
    EXPECT_FALSE(ui.Image2->isVisibleTo(ui.Panel1));
    // Topic 0 has no animation, so there is nothing to pause.
    EXPECT_FALSE(ui.pausa->isEnabled());
}

TEST(MainWindowRedraw, SeveralTriggersBeforeATickGiveOneRedrawOfTheLastState)
{
    auto w = MakeWindow();
    const MainWindowParts ui(*w);
    Tick(*w);
    // Two steps take the speed from its start value of 30 to 32. Together with the topic change
    // and the activation these are four triggers, and one tick must serve them all.
    ui.pvelo->Step(+1);
    ui.pvelo->Step(+1);
    // The index is set in code and the handler is then called by hand, here and in the later
    // tests, in place of a user picking an entry from the list.
    ui.tipo->setCurrentIndex(9);
    w->tipoChange();
    w->FormActivate();
    EXPECT_TRUE(ui.Timer1->isActive());
    Tick(*w);
    EXPECT_FALSE(ui.Timer1->isActive());
    // Only the final state, topic 9 at speed 32, may be on the surface; a redraw left over from an
    // intermediate state would also leave Timer1 running.
    EXPECT_EQ(w->Controller().Diagram().Surface(), Rendered(9, 32, {1024, 709}));
    EXPECT_TRUE(ui.Image2->isVisibleTo(ui.Panel1));
}

TEST(MainWindowRedraw, AnimationStartsStopsAndRestarts)
{
    auto w = MakeWindow();
    const MainWindowParts ui(*w);
    Tick(*w);
    // Topic 1 is an animated one: its redraw enables the pause button and starts Timer2, which
    // drives the frames.
    ui.tipo->setCurrentIndex(1);
    w->tipoChange();
    Tick(*w);
    EXPECT_TRUE(ui.pausa->isEnabled());
    EXPECT_TRUE(ui.Timer2->isActive());
    // The steps are called directly and no event loop runs in between, so Timer2 cannot add frames
    // of its own and the count is exactly 5.
    for (int i = 0; i < 5; ++i)
        w->Timer2Timer();
    EXPECT_EQ(w->Controller().Scene().frameCount, 5);

    // Pause: the button is down and shows the play sign. Then a speed click:
    // the animation restarts at frame 0 and runs, and the button comes up.
    const QImage pauseSign = ui.pausa->icon().pixmap(16, 16).toImage();
    ui.pausa->click();
    EXPECT_FALSE(ui.Timer2->isActive());
    EXPECT_TRUE(ui.pausa->isChecked());
    const QImage playSign = ui.pausa->icon().pixmap(16, 16).toImage();
    // QImage comparison takes the format into account, so both sides are brought to ARGB32 first.
    EXPECT_EQ(playSign.convertToFormat(QImage::Format_ARGB32),
              orv::ToQImage(orv::ResumeGlyph()).convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(pauseSign.convertToFormat(QImage::Format_ARGB32),
              orv::ToQImage(orv::ToolGlyph(orv::glyph::Pause)).convertToFormat(QImage::Format_ARGB32));
    ui.pvelo->Step(+1);
    Tick(*w);
    EXPECT_EQ(w->Controller().Scene().frameCount, 0);
    EXPECT_TRUE(ui.Timer2->isActive());
    EXPECT_FALSE(ui.pausa->isChecked());
    EXPECT_EQ(ui.pausa->icon().pixmap(16, 16).toImage(), pauseSign);

    // A language change does not stop it either (no change handler fires).
    ui.tipolingua->setCurrentIndex(0);
    w->tipolinguaChange();
    EXPECT_TRUE(ui.Timer2->isActive());
    EXPECT_EQ(ui.tipo->currentIndex(), 1);

    // Another topic stops it at once; pausa is disabled and keeps its state.
    ui.pausa->click();
    ui.tipo->setCurrentIndex(3);
    w->tipoChange();
    // This is checked before Tick on purpose: the topic change itself stops the animation, without
    // waiting for the redraw.
    EXPECT_FALSE(ui.Timer2->isActive());
    Tick(*w);
    EXPECT_FALSE(ui.pausa->isEnabled());
    EXPECT_TRUE(ui.pausa->isChecked());
}

// What the window system was given for the diagram area, against the
// diagram's surface: every step shows only what changed, and nothing stale
// may stay behind.
TEST(MainWindowRedraw, TheWindowShowsEveryAnimationStepAndRedrawExactly)
{
    auto w = MakeWindow();
    const MainWindowParts ui(*w);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    auto* view = Named<DiagramView>(*w, "diagram");
    // The part of the diagram the tool bar, the side panel and the bottom
    // strip leave uncovered.
    const QRect uncovered = QRect(QPoint(0, Named<QFrame>(*w, "ControlBar1")->geometry().bottom() + 1),
                                  QPoint(ui.Panel1->x() - 1, ui.sotto->y() - 1));
    // Pending paint events are handled first, then the pixels are taken from the screen. Grabbing
    // the widget would paint it afresh and so hide any stale area that a partial update had left.
    const auto shownNow = [&] {
        QApplication::processEvents();
        // The screen grab counts from the window's corner and the uncovered area from the diagram
        // view's, so the rectangle is shifted by the view's position in the window.
        const QRect at = uncovered.translated(view->mapTo(w.get(), QPoint()));
        return w->screen()->grabWindow(w->winId(), at.x(), at.y(), at.width(), at.height())
            .toImage().convertToFormat(QImage::Format_RGB32);
    };
    const auto expected = [&] {
        // The full surface is cropped to the same uncovered area, and both sides use RGB32 so that
        // alpha plays no part in the comparison.
        return orv::ToQImage(w->Controller().Diagram().Surface()).copy(uncovered).convertToFormat(QImage::Format_RGB32);
    };
    Tick(*w);
    ui.tipo->setCurrentIndex(1);
    w->tipoChange();
    Tick(*w);
    ASSERT_TRUE(ui.Timer2->isActive());
    for (int i = 0; i < 12; ++i) {
        w->Timer2Timer();
        // The areas changed by both steps must be painted together; if only the last one were
        // kept, pixels of the skipped frame would remain on the screen.
        if (i == 5)
            w->Timer2Timer(); // two steps before one paint
        ASSERT_EQ(shownNow(), expected()) << "step " << i;
    }
    ui.pvelo->Step(+1); // a redraw in the middle of the animation
    Tick(*w);
    EXPECT_EQ(shownNow(), expected());
    // Leaving the animated topic replaces the whole picture, so nothing of the last frame may
    // survive.
    ui.tipo->setCurrentIndex(6);
    w->tipoChange();
    Tick(*w);
    EXPECT_EQ(shownNow(), expected());
}

TEST(MainWindowSpeed, TypedWheelAndArrowKeySpeedsAreAppliedWithinRange)
{
    auto w = MakeWindow();
    const MainWindowParts ui(*w);
    Tick(*w);
    struct Case {
        const char* typed;
        int expected;
    };
    // The speed is kept within 0 to 99: 150 becomes 99 and -4 becomes 0. Text that is no number
    // counts as 0, and blanks around a number are ignored.
    for (Case c : {Case{"55", 55}, {"150", 99}, {"-4", 0}, {"abc", 0}, {" 7 ", 7}}) {
        ui.velo->setText(QString::fromLatin1(c.typed));
        // Setting the text in code does not emit editingFinished, so the signal that a typed entry
        // would cause is sent by hand.
        emit ui.velo->editingFinished();
        EXPECT_EQ(ui.pvelo->Position(), c.expected) << c.typed;
        // The box is rewritten with the value really applied, so after "150" it reads "99". The
        // scene's speed follows at once too, with no Tick in between.
        EXPECT_EQ(ui.velo->text(), QString::number(c.expected)) << c.typed;
        EXPECT_EQ(w->Controller().Scene().Beta(), orv::BetaFromPercent(static_cast<std::int16_t>(c.expected))) << c.typed;
    }
    // This goes on from the last case above, which left the speed at 7: the up arrow makes it 8
    // and the wheel below takes it back to 7. Reordering the cases changes these numbers.
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(ui.velo, &up);
    EXPECT_EQ(ui.velo->text(), QStringLiteral("8"));
    EXPECT_EQ(w->Controller().Scene().Beta(), orv::BetaFromPercent(8));
    // An angle delta of -120 is one notch of a usual mouse wheel, turned towards the user; it
    // lowers the speed by one.
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(ui.velo, &wheel);
    EXPECT_EQ(ui.velo->text(), QStringLiteral("7"));

    // The arrows stop at the limits.
    ui.pvelo->SetPosition(99);
    ui.pvelo->Step(+1);
    EXPECT_EQ(w->Controller().Scene().Beta(), 0.99f);
}

TEST(MainWindowLanguage, EachBuiltInLanguagePutsItsTextsAndFlagOnTheWindow)
{
    auto w = MakeWindow();
    const MainWindowParts ui(*w);
    // A topic other than the first is chosen beforehand, so that a language change which refilled
    // the list and lost the selection would be noticed.
    ui.tipo->setCurrentIndex(7);
    w->tipoChange();
    struct Case {
        // One number serves as the position in the language list, as langIndex and as the column
        // of the text tables: 0 Italian, 1 French, 2 English.
        int slot;
        const char* help;
        const char* topic7;
        const char* hint;
    };
    // The window starts in English, slot 2, so the order 1, 0, 2 makes each round a real change of
    // language.
    for (Case c : {Case{1, "Diagrammes.hlp", "Contraction des longueurs 1", "vitesse de K' en % de c"},
                   {0, "Grafici.hlp", "Contrazione delle lunghezze 1", "velocità di K' in % di c "},
                   {2, "Diagrams.hlp", "Lengths contraction 1", "speed of K' in % of c "}}) {
        ui.tipolingua->setCurrentIndex(c.slot);
        w->tipolinguaChange();
        EXPECT_EQ(w->Controller().Language().langIndex, c.slot);
        EXPECT_EQ(w->Controller().HelpFile(), QString::fromLatin1(c.help));
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Orvanta"));
        EXPECT_EQ(ui.tipo->currentIndex(), 7);
        EXPECT_EQ(ui.tipo->currentText(), QString::fromUtf8(c.topic7));
        // The hint, and the keys after it.
        EXPECT_TRUE(ui.velo->toolTip().startsWith(QString::fromUtf8(c.hint))) << ui.velo->toolTip().toStdString();
        // More than ten further characters must follow the hint, which shows that the keys are
        // there without fixing their wording.
        EXPECT_GT(ui.velo->toolTip().size(), QString::fromUtf8(c.hint).size() + 10) << ui.velo->toolTip().toStdString();
        EXPECT_EQ(ui.pvelo->toolTip(), ui.velo->toolTip());
        for (int i = 0; i < orv::kTopicCount; ++i)
            EXPECT_EQ(ui.tipo->itemText(i), orv::qt::ToQString(w->Controller().Language().tables.Ui(orv::kTopicRows[i], c.slot)));
        // The tables keep a blank before the names; the list shows them without.
        EXPECT_EQ(ui.tipolingua->itemText(1), orv::qt::ToQString(w->Controller().Language().tables.Ui(orv::row::NameFrench, c.slot)).mid(1));
        EXPECT_FALSE(ui.tipolingua->itemText(1).startsWith(QLatin1Char(' ')));
        EXPECT_EQ(ui.tipolingua->currentIndex(), c.slot);
        // Qt greys an icon by itself when it is asked for the disabled mode and has no picture for
        // it. Comparing that mode with the plain glyph shows that the flag keeps its colours. The
        // flag glyphs stand in slot order, beginning with Italy.
        EXPECT_EQ(ui.bandera->icon().pixmap(16, 16, QIcon::Disabled).toImage().convertToFormat(QImage::Format_ARGB32),
                  orv::ToQImage(orv::ToolGlyph(orv::glyph::Italy + c.slot)).convertToFormat(QImage::Format_ARGB32));
        Tick(*w);
        EXPECT_TRUE(ui.Label1->text().endsWith(w->Controller().Language().tables.Ui(orv::row::LengthKPrime, c.slot)));
    }
}

// The program's own words and Qt's own dialogs follow the language: the
// built-in ones, and a loaded file that names one of the six.
TEST(MainWindowLanguage, OwnWordsAndQtDialogsFollowTheLanguage)
{
    auto w = MakeWindow();
    const MainWindowParts ui(*w);
    // The English wording is remembered before any change, as the reference for the return to
    // English at the end.
    const QString qtCancel = QCoreApplication::translate("QPlatformTheme", "Cancel");
    ui.tipolingua->setCurrentIndex(1);
    w->tipolinguaChange();
    EXPECT_EQ(ui.pausa->accessibleName(), QStringLiteral("Pause"));
    EXPECT_EQ(ui.aiuto->accessibleName(), QStringLiteral("Aide"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    // The file dialog and the print dialog too.
    for (auto [context, text] : {std::pair{"QFileDialog", "Look in:"}, std::pair{"QFileDialog", "File &name:"},
                                 std::pair{"QPrintDialog", "Print"}, std::pair{"QPrintPropertiesWidget", "Form"},
                                 std::pair{"QPageSetupWidget", "Landscape"}}) {
        const QString translated = QCoreApplication::translate(context, text);
        // translate() gives back the source text when it finds no translation, so a difference is
        // enough to show that one is installed; the exact words are left to Qt.
        EXPECT_NE(translated, QString::fromLatin1(text)) << context << " " << text;
    }

    QFile german(kLangDir + QStringLiteral("/ovdeutsch.lng"));
    // This callback answers in place of the file dialog, so limbaClick goes on with the returned
    // name and no dialog has to be operated.
    Answers(*w).open = [&](QWidget*, const QString&) { return german.fileName(); };
    w->limbaClick();
    // A loaded language takes slot 3, after the three built-in ones. The checks that follow make
    // sense only if the load worked, hence the assertion.
    ASSERT_EQ(w->Controller().Language().langIndex, 3);
    EXPECT_EQ(ui.aiuto->accessibleName(), QStringLiteral("Hilfe"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

    // Going back must also remove the German texts from Qt's dialogs, not only from the window's
    // own controls.
    ui.tipolingua->setCurrentIndex(2);
    w->tipolinguaChange();
    EXPECT_EQ(ui.aiuto->accessibleName(), QStringLiteral("Help"));
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), qtCancel);
}

TEST(MainWindowLanguage, StartsInTheLanguageOfASpanishLocaleWithItsFlag)
{
    // No built-in language fits this locale, so the Spanish texts come from a file in the language
    // directory and take the fourth place, slot 3.
    auto w = MakeWindow({1024, 709}, 3082);
    const MainWindowParts ui(*w);
    EXPECT_EQ(w->Controller().Language().langIndex, 3);
    EXPECT_EQ(ui.tipolingua->count(), 4);
    EXPECT_EQ(ui.tipolingua->currentIndex(), 3);
    EXPECT_EQ(ui.tipolingua->currentText(), QString::fromUtf8("Español"));
    EXPECT_EQ(w->Controller().HelpFile(), QStringLiteral("Diagramas.hlp"));
    // The flag of the loaded language is appended as the last image: eight images, with the flag
    // at index 7.
    ASSERT_EQ(w->ImageList().size(), 8);
    EXPECT_EQ(w->Controller().Language().flagImageIndex, 7);
    EXPECT_FALSE(ui.bandera->icon().isNull());

    // For a Greek locale no language is loaded: the window falls back to English, slot 2, and the
    // list keeps its three entries.
    auto greek = MakeWindow({1024, 709}, 1032);

    const MainWindowParts g(*greek);
    EXPECT_EQ(greek->Controller().Language().langIndex, 2);
    EXPECT_EQ(g.tipolingua->count(), 3);
}

TEST(MainWindowLanguage, LoadLanguageButtonAcceptsRejectsAndReports)
{
    auto w = MakeWindow();
    const MainWindowParts ui(*w);
    // French is made current first, so that the language of the error box can be told from the
    // English default.
    ui.tipolingua->setCurrentIndex(1); // French
    w->tipolinguaChange();
    QString chosen;
    QString startDir;
    // Both strings are captured by reference: each step below only sets chosen before clicking,
    // and an empty name stands for a cancelled dialog.
    Answers(*w).open = [&](QWidget*, const QString& dir) {
        startDir = dir;
        return chosen;
    };

    // Cancelled: nothing happens. The dialog opened where the shipped
    // language files are.
    w->limbaClick();
    EXPECT_EQ(ui.tipolingua->count(), 3);
    // QFileInfo compares the files meant and not the spelling of their paths, so a different way
    // of writing the same directory still matches.
    EXPECT_EQ(QFileInfo(startDir), QFileInfo(kLangDir));

    // A rejected file: the error box names it (in French); nothing changes.
    QTemporaryDir dir;
    chosen = dir.filePath(QStringLiteral("x.lng"));
    QFile bad(chosen);
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("only one line\r\n");
    bad.close();
    ModalCloser closer;
    // Needed before each click that is expected to end in a box; without it limbaClick would wait
    // in the modal box for ever and the test would hang.
    closer.Arm();
    w->limbaClick();
    EXPECT_EQ(closer.className, QStringLiteral("Tversione"));
    EXPECT_EQ(closer.text, QStringLiteral("Le programme ne peut pas charger le fichier:|x.lng"));
    EXPECT_EQ(ui.tipolingua->count(), 3);
    EXPECT_EQ(w->Controller().Language().langIndex, 1);

    // A directory is rejected the same way, without reading it.
    chosen = dir.path() + QStringLiteral("/sub.lng");
    QDir().mkpath(chosen);
    closer.Arm();
    w->limbaClick();
    EXPECT_EQ(closer.className, QStringLiteral("Tversione"));

    // A file that cannot be opened.
    chosen = dir.filePath(QStringLiteral("missing.lng"));
    closer.Arm();
    w->limbaClick();
    EXPECT_EQ(closer.className, QStringLiteral("QMessageBox"));
    // A file that cannot be opened gets a plain message box with the whole path, while a rejected
    // one gets Tversione with the file name alone.
    EXPECT_EQ(closer.text, QStringLiteral("Cannot open file %1.").arg(chosen));
    EXPECT_EQ(w->Controller().Language().langIndex, 1);

    // The shipped German file: a fourth item, selected, with its flag.
    chosen = kLangDir + QStringLiteral("/ovdeutsch.lng");
    w->limbaClick();
    EXPECT_EQ(ui.tipolingua->count(), 4);
    EXPECT_EQ(ui.tipolingua->currentIndex(), 3);
    EXPECT_EQ(w->Controller().Language().langIndex, 3);
    EXPECT_EQ(w->Controller().HelpFile(), QStringLiteral("Diagramme.hlp"));
    // The index equals the number of built-in glyphs, so the loaded flag stands directly behind
    // them in the image list.
    EXPECT_EQ(w->Controller().Language().flagImageIndex, orv::glyph::Count);

    // A second file replaces it: still four items, its flag in the same place
    // of the image list, however often files are loaded.
    chosen = kLangDir + QString::fromUtf8("/ovportuguês.lng");
    w->limbaClick();
    EXPECT_EQ(ui.tipolingua->count(), 4);
    EXPECT_EQ(w->Controller().HelpFile(), QStringLiteral("Relatividade.hlp"));
    EXPECT_EQ(w->Controller().Language().flagImageIndex, orv::glyph::Count);
    const QImage portuguese = w->ImageList()[orv::glyph::Count].toImage();
    EXPECT_EQ(portuguese, orv::FlagIcon(orv::LoadFlagPicture(orv::qt::NativePath(chosen))).convertToFormat(portuguese.format()));
    // Loading again must replace the flag and not append another one, so the list stays one longer
    // than the built-in glyphs.
    for (int i = 0; i < 3; ++i)
        w->limbaClick();
    EXPECT_EQ(w->ImageList().size(), orv::glyph::Count + 1);

    // A rejected file after that: the error box, then the loaded language.
    chosen = dir.filePath(QStringLiteral("x.lng"));
    closer.Arm();
    w->limbaClick();
    EXPECT_EQ(closer.className, QStringLiteral("Tversione"));
    // The failed load leaves the language from the earlier file in place; it does not fall back to
    // a built-in one.
    EXPECT_EQ(w->Controller().Language().langIndex, 3);
    EXPECT_EQ(w->Controller().HelpFile(), QStringLiteral("Relatividade.hlp"));

    // A name without the exact ".lng" extension is answered like a rejected file.
    chosen = kLangDir + QStringLiteral("/ovdeutsch.LNG");
    // The extension is judged before the file is opened: where file names are case-sensitive this
    // file does not exist, and still the answer is Tversione and not the "Cannot open file"
    // message.
    closer.Arm();
    w->limbaClick();
    EXPECT_EQ(closer.className, QStringLiteral("Tversione"));
    EXPECT_EQ(w->Controller().HelpFile(), QStringLiteral("Relatividade.hlp"));
}

TEST(FileErrorBox, NamesTheFileCentredInTheCurrentLanguage)
{
    // The box takes what it shows from the language state, the language from langIndex and the
    // file from langFilePath, so it can be tested without a main window.
    orv::LanguageState lang;
    lang.langIndex = 1;
    struct Case {
        const char* path;
        const char* shown;
    };
    // The name shown is what follows the last separator, with slash and backslash both counting; a
    // path without either is shown whole. An ampersand stays single.
    for (Case c : {Case{"/home/anna/lingue/x.lng", "x.lng"}, {"x.lng", "x.lng"}, {"C:\\lingue\\y.lng", "y.lng"},
                   {"/tmp/a&b.lng", "a&b.lng"}}) {
        lang.langFilePath = orv::qt::ToU16(QString::fromLatin1(c.path));
        Tversione box(nullptr, lang);
        const FileErrorParts ui(box);
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Orvanta"));
        EXPECT_EQ(ui.Label1->text(), QStringLiteral("Le programme ne peut pas charger le fichier:"));
        EXPECT_EQ(ui.Label2->text(), QString::fromLatin1(c.shown));
        // The labels are centred over the width of the whole frame, not of the client area, so the
        // frame width is needed here.
        const int w = box.frameGeometry().width();
        EXPECT_EQ(ui.Label1->pos(), QPoint(orv::Div(w - ui.Label1->width(), 2), 40));
        EXPECT_EQ(ui.Label2->pos(), QPoint(orv::Div(w - ui.Label2->width(), 2), 64));
        EXPECT_TRUE(ui.BitBtn1->isDefault());
    }
    // A name wider than the box starts left of it, cut at both edges.
    lang.langFilePath = std::u16string(80, u'w') + u".lng";
    Tversione wide(nullptr, lang);
    // The same centring formula goes negative once the label is wider than the box, and the box
    // keeps its width of 309 instead of growing.
    EXPECT_LT(FileErrorParts(wide).Label2->x(), 0);
    EXPECT_EQ(wide.width(), 309);
}

TEST(FileErrorBox, OnlyOkOrEnterClosesItAndOnlyItsOwnSurfaceBeeps)
{
    orv::LanguageState lang;
    // The name has opening tags only, because the slash of a closing tag would count as a path
    // separator and cut the name there.
    lang.langFilePath = u"/tmp/<b>bold<i>.lng";
    QWidget owner;
    owner.setGeometry(10, 10, 200, 100); // far from the middle of the screen
    Tversione box(&owner, lang);
    int beeps = 0;
    // The counter takes the place of the real sound, so the beeps can be counted.
    box.SetBeep([&beeps] { ++beeps; });
    const FileErrorParts ui(box);
    // Shown as stored, not as markup.
    EXPECT_EQ(ui.Label2->textFormat(), Qt::PlainText);
    EXPECT_EQ(ui.Label2->text(), QStringLiteral("<b>bold<i>.lng"));

    // A value that neither of the box's normal results nor the -1 of the time limit below can
    // give.
    int result = -2;
    // exec() blocks, so the checks are queued beforehand and run inside the box's event loop. With
    // the box as context they are dropped if it is destroyed first.
    QTimer::singleShot(0, &box, [&] {
        // Centred on the screen, not on its owner.
        const QRect screen = box.screen()->geometry();
        // Dividing by four compares the centres in coarse steps, since halving odd sizes and the
        // frame can shift them slightly.
        EXPECT_EQ(box.frameGeometry().center().x() / 4, screen.center().x() / 4);
        EXPECT_EQ(box.frameGeometry().center().y() / 4, screen.center().y() / 4);
        for (QWidget* w : {static_cast<QWidget*>(ui.Label1), static_cast<QWidget*>(ui.Label2),
                           static_cast<QWidget*>(ui.Image1)})
            QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(beeps, 0);
        // The point lies near the top right corner, above both labels, so the box itself receives
        // the click; the other mouse button counts as well.
        QTest::mouseClick(&box, Qt::RightButton, Qt::NoModifier, QPoint(300, 5));
        EXPECT_EQ(beeps, 1);
        // Neither Escape nor a close request may end the box. Return then presses the default
        // button, which gives Accepted.
        QTest::keyClick(&box, Qt::Key_Escape);
        box.close();
        EXPECT_TRUE(box.isVisible());
        QTest::keyClick(&box, Qt::Key_Return);
    });
    // If the box has not been closed after five seconds, this ends exec() with -1, so the test
    // fails instead of hanging.
    QTimer::singleShot(5000, &box, [&box] { box.done(-1); });
    result = box.exec();
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST(MainWindowLists, OpenListsAreBlackWithBoldWhiteRowsOneTextCellHighAndShowWholeTexts)
{
    auto w = MakeWindow({1024, 709}, 3082); // Spanish: the longest topic texts
    const MainWindowParts ui(*w);
    w->show();
    for (QComboBox* list : {ui.tipo, ui.tipolingua}) {
        SCOPED_TRACE(list->objectName().toStdString());
        list->showPopup();
        QAbstractItemView* view = list->view();
        ASSERT_TRUE(view->isVisible());
        EXPECT_EQ(view->visualRect(view->model()->index(0, 0)).height(), 13);
        EXPECT_TRUE(view->font().bold());
        EXPECT_EQ(view->palette().color(QPalette::Base), QColor(Qt::black));
        EXPECT_EQ(view->palette().color(QPalette::Text), QColor(Qt::white));
        int widest = 0;
        for (int i = 0; i < list->count(); ++i)
            widest = std::max(widest, QFontMetrics(view->font()).horizontalAdvance(list->itemText(i)));
        EXPECT_GE(view->viewport()->width(), widest + 2);
        // A row that is not selected: black with white text.
        const int row = list->currentIndex() == 0 ? 1 : 0;
        const QImage shot = view->viewport()->grab().toImage();
        const QRect r = view->visualRect(view->model()->index(row, 0));
        int white = 0, black = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x < r.left() + 60; ++x) {
                // Only pure white and pure black are counted; smoothed glyph edges belong to
                // neither. That is why the checks ask for some white and more black, and not for
                // exact numbers.
                white += shot.pixelColor(x, y) == Qt::white;
                black += shot.pixelColor(x, y) == Qt::black;
            }
        EXPECT_GT(white, 10);
        EXPECT_GT(black, white);
        list->hidePopup();
    }
    // This guards the test's own premise: if no topic text were about as wide as the closed list,
    // the width check above would pass without proving anything.
    EXPECT_GT(QFontMetrics(ui.tipo->view()->font()).horizontalAdvance(ui.tipo->itemText(6)), ui.tipo->width() - 20)
        << "the case needs a topic text as wide as the closed list";
}

TEST(MainWindowLayout, SidePanelAndBottomStripHaveARaisedOuterAndLoweredInnerBevel)
{
    auto w = MakeWindow();
    const MainWindowParts ui(*w);
    for (QFrame* panel : {ui.Panel1, ui.sotto}) {
        const QImage shot = panel->grab().toImage();
        const QPalette pal = panel->palette();
        const QRgb light = pal.color(QPalette::Light).rgb(), dark = pal.color(QPalette::Dark).rgb();
        // The pixels are taken at the middle of each side, away from the corners where the bevels
        // meet.
        const int y = shot.height() / 2, x = shot.width() / 2;
        // If the palette gave both roles the same colour, the comparisons below could not tell a
        // raised edge from a lowered one.
        EXPECT_NE(light, dark);
        EXPECT_EQ(shot.pixel(0, y), light) << panel->objectName().toStdString();
        EXPECT_EQ(shot.pixel(1, y), dark);
        // On the right the order from the outside in is dark, then light, the opposite of the left
        // side: the outer edge is raised and the inner one lowered.
        EXPECT_EQ(shot.pixel(shot.width() - 2, y), light);
        EXPECT_EQ(shot.pixel(shot.width() - 1, y), dark);
        EXPECT_EQ(shot.pixel(x, 0), light);
        EXPECT_EQ(shot.pixel(x, 1), dark);
    }
}

TEST(MainWindowLanguage, HintsFromALanguageFileAreShownAsStored)
{
    auto w = MakeWindow();
    const MainWindowParts ui(*w);
    QFile german(kLangDir + QStringLiteral("/ovdeutsch.lng"));
    ASSERT_TRUE(german.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = german.readAll().split('\n');
    // Splitting at the line feed leaves the carriage return on each line, so the replacement has
    // to bring its own. The "R22 " in front belongs to the file and does not appear in the hint.
    lines[83 + 22] = "R22 <b>Pause</b>\r";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("markup.lng"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(lines.join('\n'));
    f.close();
    Answers(*w).open = [&](QWidget*, const QString&) { return path; };
    w->limbaClick();
    ASSERT_EQ(w->Controller().Language().langIndex, 3);
    QTextDocument shown;
    // The hint is read the way a rich-text tooltip would show it. The tags appear in the plain
    // text only if they were escaped; otherwise they would turn into bold type and vanish.
    shown.setHtml(ui.pausa->toolTip());
    EXPECT_EQ(shown.toPlainText(), QStringLiteral("<b>Pause</b> (Leertaste)"));
}

// Every relation and the whole formula picture stay inside the side panel,
// at every scale, on the screens of a classroom and in the smallest window:
// smaller where the scale would not fit, never cut.
TEST(MainWindowLayout, TheSidePanelShowsEveryRelationAndTheWholeFormulaPicture)
{
    // Settings are cleared before and after, so that stored values neither influence this test nor
    // pass from it to another one.
    QSettings().clear();
    auto w = MakeWindow({1024, 709}, 1040); // Italian: long relations
    const MainWindowParts ui(*w);
    QLabel* labels[] = {ui.Label1, ui.Label2, ui.Label3, ui.Label4, ui.Label5};
    const auto whole = [&](const QWidget* child, const std::string& at) {
        // The panel's bevel takes two pixels on each side, one for the outer and one for the inner
        // edge, and nothing may cover it.
        const QRect inside = ui.Panel1->rect().adjusted(2, 2, -2, -2);
        if (!child->isVisibleTo(ui.Panel1))
            return;
        // The size hint is joined with the real size, so a label whose rectangle fits but whose
        // text needs more room still fails.
        EXPECT_TRUE(inside.contains(QRect(child->pos(), child->sizeHint().expandedTo(child->size()))))
            << at << " " << child->objectName().toStdString() << " at " << child->x() << "," << child->y() << " "
            << child->width() << "x" << child->height() << " in " << inside.width() << "x" << inside.height();
    };
    for (QSize client : {QSize(1366, 705), QSize(1920, 1050), QSize(703, 346), Tprincipale::kMinimumClient}) {
        w->resize(client);
        // Zero is no scale but the mark for FitToWindow, where the window picks the scale itself.
        for (int percent : {100, 150, 200, 300, 0}) {
            if (percent)
                w->SetScalePercent(percent);
            else
                w->FitToWindow();
            for (int topic : {5, 6, 7, 8, 9, 10}) {
                ui.tipo->setCurrentIndex(topic);
                w->tipoChange();
                Tick(*w);
                const std::string at = std::to_string(client.width()) + "x" + std::to_string(client.height()) +
                                       " at " + std::to_string(percent) + " %, topic " + std::to_string(topic);
                for (QLabel* l : labels)
                    whole(l, at);
                whole(ui.Image1, at);
                whole(ui.Image2, at);
                // Relations next to each other must not overlap; a pair with an empty label is
                // skipped, because its position does not matter.
                for (int i = 1; i < 5; ++i)
                    if (!labels[i]->text().isEmpty() && !labels[i - 1]->text().isEmpty()) {
                        EXPECT_LE(labels[i - 1]->geometry().bottom(), labels[i]->y()) << at;
                    }
            }
        }
    }
    // At 100 % in the designed window the pictures are the exact ones, where
    // they always stood.
    w->resize(1024, 709);
    w->SetScalePercent(100);
    ui.tipo->setCurrentIndex(9);
    w->tipoChange();
    Tick(*w);
    EXPECT_EQ(ui.Image2->geometry(), QRect(QPoint(12, 80), orv::kLorentzPositionsSize));
    // At other device pixel ratios the pixmap has a different number of pixels, so an exact
    // comparison is possible only at 1.
    if (w->devicePixelRatioF() == 1.0) {
        EXPECT_EQ(ui.Image2->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
                  orv::LorentzPositionsPicture().convertToFormat(QImage::Format_RGB32));
    }
    QSettings().clear();
}

// No smaller than the whole tool bar and the side panel's relations need.
TEST(MainWindowLayout, TheWindowKeepsAMinimumSizeAtWhichNothingIsCut)
{
    auto w = MakeWindow();
    const MainWindowParts ui(*w);
    w->resize(400, 300);
    // The requested width of 400 is raised to the minimum of 611, while the height of 300 is
    // accepted as it is.
    EXPECT_EQ(w->size(), QSize(611, 300));
    EXPECT_EQ(w->minimumSize(), Tprincipale::kMinimumClient);
    // The right edge of info is translated into window coordinates and has to lie within the
    // window at the smallest width.
    EXPECT_LE(ui.info->mapTo(w.get(), QPoint(ui.info->width(), 0)).x(), w->width());
}

// A screen reader hears the lists by their names and their current items as
// values, and the formula pictures as text.
TEST(MainWindowAccessibility, ListsAreNamedAndFormulasAreText)
{
    auto w = MakeWindow();
    const MainWindowParts ui(*w);
    Tick(*w);
    struct Case {
        QComboBox* list;
        const char* name;
    };
    for (Case c : {Case{ui.tipo, "Topic"}, {ui.tipolingua, "Language"}}) {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.list);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), QAccessible::ComboBox);
        EXPECT_EQ(a->text(QAccessible::Name), QString::fromLatin1(c.name));
        EXPECT_EQ(a->text(QAccessible::Value), c.list->currentText());
        EXPECT_EQ(a->childCount(), 1);
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(ui.tipolingua)->text(QAccessible::Value), QStringLiteral("English"));
    // The descriptions are asked for at topic 0, where both pictures are hidden, so the formulas
    // must be there as text regardless of the topic.
    const QString time = QAccessible::queryAccessibleInterface(ui.Image1)->text(QAccessible::Description);
    const QString positions = QAccessible::queryAccessibleInterface(ui.Image2)->text(QAccessible::Description);
    EXPECT_TRUE(time.endsWith(QString::fromUtf8("t' = \u03b3(t \u2212 vx/c\u00b2)"))) << time.toStdString();
    EXPECT_TRUE(positions.endsWith(QString::fromUtf8("x' = \u03b3(x \u2212 vt)"))) << positions.toStdString();
    // Six separators mean that the description is made up of seven parts.
    EXPECT_EQ(positions.count(QStringLiteral("; ")), 6);
}
