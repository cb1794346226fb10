// The diagram's way out of the window: its context menu, copying to the
// clipboard, saving (and failing to save) and printing.
#include "core/explorer/explorerfile.h"
#include "output/files.h"
#include "ui/practice/practicewindow.h"
#include "ui/mainwindow/principale.h"
#include "hostile.h"
#include "sanitized.h"
#include "parts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstring>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// The path is joined from string literals at compile time, so ORVANTA_SOURCE_DIR has to be defined
// as a quoted string. The language files are read from the source tree, whatever the current
// directory is.
const QString kLangDir = QStringLiteral(ORVANTA_SOURCE_DIR "/resources/lang");

// Builds a window on the given topic and speed, with a fixed language folder and locale number, so
// the machine's own LANG does not decide the texts the tests compare. It does not call show(); a
// test that needs a visible or active window does that itself.
std::unique_ptr<Tprincipale> ShownWindow(int topic, int speed, QSize client = {1024, 709})
{
    auto w = std::make_unique<Tprincipale>(nullptr, WindowEnvironment{{kLangDir}, 1033});
    w->resize(client);
    w->FormCreate();
    const MainWindowParts ui(*w);
    ui.tipo->setCurrentIndex(topic);
    // The handlers are called directly after each control is set, and one timer step is taken by
    // hand, so the window is up to date on return without the event loop having to run.
    w->tipoChange();
    ui.pvelo->SetPosition(speed);
    w->pveloClick();
    w->Timer1Timer();
    return w;
}

// Needs the pdftotext program; the "-" sends the text to standard output. If the program is
// missing or cannot read the file, the result is empty and the caller's check for an expected text
// fails.
QString PdfText(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Runs `action` and closes the modal box it opens, if any; gives its name,
// and its text to `text`.
QString CloseModalDuring(const std::function<void()>& action, QString* text = nullptr)
{
    QString seen;
    // A modal box holds up `action` in an event loop of its own, but that loop still delivers this
    // timer, which is how the box can be closed from here before `action` returns.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            // Each box overwrites the name, so with several boxes the last one counts. The result
            // stays empty when none opens, which callers use as the sign of a save without
            // complaint.
            seen = box->objectName();
            if (auto* message = qobject_cast<QMessageBox*>(box); message && text)
                *text = message->text();
            if (auto* dialog = qobject_cast<QDialog*>(box))
                dialog->done(QDialog::Accepted);
        }
    });
    // Only boxes that appear while `action` runs are caught. An action that finishes its work in
    // the background must therefore wait for it, which is why callers pass SaveAndWait and not
    // SavePicture alone.
    poll.start();
    action();
    poll.stop();
    return seen;
}

// Saves as the window does, in the background, and waits until it is done.
void SaveAndWait(Tprincipale& w)
{
    w.SavePicture();
    // qWaitFor keeps processing events, so the end of the save and any failure box can be handled
    // meanwhile. After two minutes the test is marked failed but goes on.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !w.Saving(); }, 120000));
}

// Settings of the tests' own, empty at the start of each test.
struct FreshSettings {
    // Declare this before the window: the settings are then empty when the window is built, and,
    // as locals are destroyed in reverse order, cleared again only after the window is gone.
    FreshSettings() { QSettings().clear(); }
    ~FreshSettings() { QSettings().clear(); }
};

} // namespace

TEST(PictureMenu, OpensOverTheDiagramOnlyWithItsCommands)
{
    auto w = ShownWindow(4, 40);
    w->show();
    QStringList texts;
    // Queued before the event is sent because it has to run inside the menu's own event loop: the
    // checks come straight after sendEvent, with nothing in between that would process events.
    // Closing the menu lets sendEvent return.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            // Each command becomes one string of text and shortcut, such as "Copy picture|Ctrl+C",
            // so a single comparison checks both.
            for (QAction* a : menu->actions())
                if (!a->isSeparator())
                    texts << a->text() + QLatin1Char('|') + a->shortcut().toString();
            menu->close();
        }
    });
    QContextMenuEvent overDiagram(QContextMenuEvent::Mouse, QPoint(300, 300), w->mapToGlobal(QPoint(300, 300)));
    QApplication::sendEvent(w.get(), &overDiagram);
    EXPECT_TRUE(texts.contains(QStringLiteral("Copy picture|Ctrl+C"))) << texts.join(',').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("Save picture as...|Ctrl+S")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Print...|Ctrl+P")));

    // Not over the side panel or the tool bar.
    bool opened = false;
    // One timer serves both positions. Should a menu open at either, this closes it, so the test
    // fails at the check instead of hanging in the menu's loop.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    for (QPoint at : {QPoint(900, 300), QPoint(300, 10)}) {
        QContextMenuEvent elsewhere(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
        QApplication::sendEvent(w.get(), &elsewhere);
    }
    // When no menu opens, no event loop has run yet and the timer is still waiting. Without this
    // call `opened` would be false whatever happened, and the callback could fire after the locals
    // it refers to are gone.
    QCoreApplication::processEvents();
    EXPECT_FALSE(opened);
}

TEST(PictureCopy, CtrlCPutsAPngAndAnSvgOnTheClipboard)
{
    auto w = ShownWindow(9, 60);
    w->show();
    QApplication::setActiveWindow(w.get());
    // Key shortcuts are delivered only in the active window, so the test stops here if the window
    // cannot become active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    // Emptied first, so that a picture left by an earlier copy cannot satisfy the checks.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(w.get(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    EXPECT_TRUE(mime->hasImage());
    EXPECT_TRUE(mime->hasFormat(QStringLiteral("image/png")));
    ASSERT_TRUE(mime->hasFormat(QStringLiteral("image/svg+xml")));
    QSvgRenderer svg(mime->data(QStringLiteral("image/svg+xml")));
    EXPECT_TRUE(svg.isValid());
    const QImage image = qvariant_cast<QImage>(mime->imageData());
    // The empty braces stand for the default figure options: the copy has exactly the size of the
    // figure with those options, with no scaling.
    EXPECT_EQ(image.size(), orv::FigureSize(w->Controller().CurrentFigure(), {}));
}

TEST(PictureSave, WritesTheChosenFormatOrSaysWhyNot)
{
    FreshSettings settings;
    auto w = ShownWindow(4, 40);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    orv::SaveChoice answer;
    QString proposed;
    // Takes the place of the save dialog. `answer` is held by reference, so the steps below only
    // change its fields before the next save; what they don't change, such as the Print palette
    // set for the PDF, stays in force for the later saves.
    Answers(*w).save = [&](QWidget*, orv::SaveChoice& choice) {
        proposed = choice.path;
        choice = answer;
        return true;
    };

    answer.path = dir.filePath(QStringLiteral("simultaneity.svg"));
    answer.format = orv::FigureFormat::Svg;
    EXPECT_EQ(CloseModalDuring([&] { SaveAndWait(*w); }), QString());
    // The proposed name is made of the topic and the speed given to ShownWindow, here 4 and 40.
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("orvanta-4-40.png"))) << proposed.toStdString();
    QFile svg(answer.path);
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    // In the SVG source the "<" of the label has to be escaped as "&lt;"; the text taken out of
    // the PDF below has the plain character.
    EXPECT_TRUE(svg.readAll().contains("ct'2 &lt; ct'1 = ct'3"));

    answer.path = dir.filePath(QStringLiteral("print.pdf"));
    answer.format = orv::FigureFormat::Pdf;
    answer.options.palette = orv::Palette::Print;
    SaveAndWait(*w);
    EXPECT_TRUE(PdfText(answer.path).contains(QStringLiteral("ct1 = ct2 < ct3")));

    // Folders that cannot take the file: a message, and nothing left.
    QStringList failing = {dir.filePath(QStringLiteral("missing/x.png"))};
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkpath(locked));
    // Read and execute without write: the folder can be entered and listed, but no file can be
    // created in it.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::ExeOwner);
    if (::geteuid() != 0) // root writes anywhere
        failing << locked + QStringLiteral("/x.png");
    for (const QString& path : failing) {
        answer.path = path;
        answer.format = orv::FigureFormat::Png;
        EXPECT_EQ(CloseModalDuring([&] { SaveAndWait(*w); }), QStringLiteral("saveFailedBox")) << path.toStdString();
    }
    // Write permission comes back so that the temporary folder can be removed even if something
    // was left inside this one.
    QFile::setPermissions(locked, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Hidden entries are listed too, so a half-written file under a dot name would also be
    // noticed.
    EXPECT_TRUE(QDir(locked).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden).isEmpty());
    // entryList sorts by name, so the expected list has to be in that order. The absence of
    // "missing" shows that a failed save does not create the folder it lacked.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
              (QStringList{"locked", "print.pdf", "simultaneity.svg"}));

    // Cancelled: nothing.
    Answers(*w).save = [](QWidget*, orv::SaveChoice&) { return false; };
    w->SavePicture();
}

TEST(PicturePrint, PrintsTheFigureOnOnePageInThePrintPalette)
{
    auto w = ShownWindow(10, 50);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    // Starts as the other palette, so the check for Print further down can hold only if the
    // callback ran and was offered it.
    orv::Palette offered = orv::Palette::Screen;
    Answers(*w).print = [&](QWidget*, QPrinter& printer, orv::FigureOptions& options) {
        offered = options.palette;
        // Sends the output to a PDF file, so the test needs no printer and can read back what was
        // printed.
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        return true;
    };
    w->PrintPicture();
    EXPECT_EQ(offered, orv::Palette::Print);
    const QString text = PdfText(pdf);
    for (const char* expected : {"ct' cos", "x sin", "ct'", "E"})
        EXPECT_TRUE(text.contains(QString::fromLatin1(expected))) << expected << "\n" << text.toStdString();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(30000);
    // The line end in the pattern matters: without it, "Pages: 1" would also match a document of
    // 10 to 19 pages.
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))));
}

TEST(PictureMenu, ItsTextsFollowTheLanguage)
{
    auto w = ShownWindow(4, 40);
    const MainWindowParts ui(*w);
    const auto copyText = [&] {
        // Looks the command up by its shortcut, since its text is the very thing that changes with
        // the language. With no such command the result is empty and the comparison fails.
        for (QAction* a : w->actions())
            if (a->shortcut() == QKeySequence::Copy)
                return a->text();
        return QString();
    };
    struct Case {
        int slot;
        const char* copy;
    };
    for (Case c : {Case{0, "Copia immagine"}, {1, "Copier l'image"}, {2, "Copy picture"}}) {
        ui.tipolingua->setCurrentIndex(c.slot);
        w->tipolinguaChange();
        EXPECT_EQ(copyText(), QString::fromUtf8(c.copy));
    }
    // A loaded language gets its own translation when the program has one...
    Answers(*w).open = [](QWidget*, const QString&) { return kLangDir + QStringLiteral("/ovdeutsch.lng"); };
    w->limbaClick();
    EXPECT_EQ(copyText(), QStringLiteral("Bild kopieren"));
    // ...and English otherwise.
    QTemporaryDir dir;
    QFile german(kLangDir + QStringLiteral("/ovdeutsch.lng"));
    ASSERT_TRUE(german.open(QIODevice::ReadOnly));
    QList<QByteArray> lines = german.readAll().split('\n');
    // This is index 124 counted from zero, and the only line that differs from the German file, so
    // it alone accounts for the change from German texts to English ones. Splitting at "\n" leaves
    // a "\r" at the end of a line, so the replacement brings its own.
    lines[122 + 2] = "N2 Klingon\r";
    const QString klingon = dir.filePath(QStringLiteral("klingon.lng"));
    QFile out(klingon);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(lines.join('\n'));
    // Closing writes out what is still buffered; the window reads the file by its path in the next
    // step.
    out.close();
    Answers(*w).open = [&](QWidget*, const QString&) { return klingon; };
    w->limbaClick();
    // Slot 3 holds the loaded language, after the three built-in ones tried above. Still being
    // there shows that the English text belongs to the loaded language and not to a return to slot
    // 2.
    EXPECT_EQ(w->Controller().Language().langIndex, 3);
    EXPECT_EQ(copyText(), QStringLiteral("Copy picture"));
}

// The dialog offers what was chosen the time before, also in the next run.
TEST(PictureSave, TheDialogRemembersTheTypeScaleColoursAndPanel)
{
    FreshSettings settings;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    orv::SaveChoice offered;
    {
        // The inner block destroys the first window before the second is made, so what the second
        // one offers has to come from the stored settings.
        auto w = ShownWindow(4, 40);
        Answers(*w).save = [&](QWidget*, orv::SaveChoice& choice) {
            // Copied before the choice is changed, so `offered` holds what the dialog would have
            // started with: scale 1, screen colours and the panel.
            offered = choice;
            choice.path = dir.filePath(QStringLiteral("a.png"));
            choice.format = orv::FigureFormat::Png;
            choice.scale = 3;
            choice.options.palette = orv::Palette::Print;
            choice.options.withPanel = false;
            return true;
        };
        SaveAndWait(*w);
        EXPECT_EQ(offered.scale, 1);
        EXPECT_EQ(offered.options.palette, orv::Palette::Screen);
        EXPECT_TRUE(offered.options.withPanel);
        // The scale multiplies both sides of the figure, measured with the options chosen in the
        // dialog, since leaving out the panel may change its size.
        EXPECT_EQ(QImage(dir.filePath(QStringLiteral("a.png"))).size(),
                  orv::FigureSize(w->Controller().CurrentFigure(), {orv::Palette::Print, false}) * 3);
    }
    auto w = ShownWindow(4, 40);
    // The comma stores the offer and then returns false, which cancels the dialog: the second
    // window only shows what it remembers and writes nothing.
    Answers(*w).save = [&](QWidget*, orv::SaveChoice& choice) { return offered = choice, false; };
    w->SavePicture();
    EXPECT_EQ(offered.format, orv::FigureFormat::Png);
    EXPECT_EQ(offered.scale, 3);
    EXPECT_EQ(offered.options.palette, orv::Palette::Print);
    EXPECT_FALSE(offered.options.withPanel);
}

// A large picture is drawn and written on a worker: the window's event loop
// goes on meanwhile (a timer fires during the save), a progress box shows,
// and a failure still says why.
TEST(PictureSave, ALargePictureIsSavedInTheBackground)
{
    FreshSettings settings;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto w = ShownWindow(10, 60);
    QString path = dir.filePath(QStringLiteral("large.png"));
    // Holds `path` by reference, so the same answer serves the failing save at the end once `path`
    // has been changed.
    Answers(*w).save = [&](QWidget*, orv::SaveChoice& choice) {
        choice.path = path;
        choice.format = orv::FigureFormat::Png;
        choice.scale = 8;
        return true;
    };
    w->SavePicture();
    // The save has to be still running when SavePicture returns; otherwise the ticks and the
    // second request below would prove nothing about the background.
    ASSERT_TRUE(w->Saving());
    int ticksDuringSave = 0;
    bool progressShown = false;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        if (w->Saving())
            ++ticksDuringSave;
        // The box is looked up at each tick because it need not exist during the whole save. Once
        // seen visible, the flag stays true even after the box has gone.
        if (auto* progress = w->findChild<QWidget*>(QStringLiteral("saveProgress")))
            progressShown = progressShown || progress->isVisible();
    });
    tick.start(10);
    // A second save waits for the first.
    int asked = 0;
    auto saved = Answers(*w).save;
    Answers(*w).save = [&](QWidget*, orv::SaveChoice&) { return ++asked, false; };
    w->SavePicture();
    EXPECT_EQ(asked, 0);
    Answers(*w).save = saved;
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->Saving(); }, 120000));
    tick.stop();
    EXPECT_GT(ticksDuringSave, 0);
    EXPECT_TRUE(progressShown);
    EXPECT_EQ(QImage(path).size(), orv::FigureSize(w->Controller().CurrentFigure(), {}) * 8);

    // A folder that cannot take it: the message names the reason, and the
    // file beside it is untouched.
    QFile blocker(dir.filePath(QStringLiteral("not-a-folder")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.write("x");
    blocker.close();
    path = blocker.fileName() + QStringLiteral("/x.png");
    EXPECT_EQ(CloseModalDuring([&] { SaveAndWait(*w); }), QStringLiteral("saveFailedBox"));
    EXPECT_EQ(QFileInfo(blocker.fileName()).size(), 1);
}

// Copy follows the presentation scale: never fewer pixels than the figure
// at 100 % times the scale; at 100 % the exact figure.
TEST(PictureCopy, AtAScaleTheCopyIsTheFigureAt100TimesTheScaleAtLeast)
{
    FreshSettings settings;
    auto w = ShownWindow(5, 60);
    w->resize(1366, 705);
    QCoreApplication::processEvents();
    // The clipboard is emptied before each copy, so an earlier picture cannot be measured again; a
    // copy that fails gives width 0 and the check fails.
    const auto copiedWidth = [&] {
        QGuiApplication::clipboard()->clear();
        w->CopyPicture();
        return qvariant_cast<QImage>(QGuiApplication::clipboard()->mimeData()->imageData()).width();
    };
    const int at100 = copiedWidth();
    EXPECT_EQ(at100, orv::FigureSize(w->Controller().CurrentFigure(), {}).width());
    ::testing::Test::RecordProperty("copyWidthAt100", at100);
    for (int percent : {150, 200, 300}) {
        w->SetScalePercent(percent);
        const int width = copiedWidth();
        // For example, a figure 1001 pixels wide at 150 % needs a copy of at least 1501, the
        // division rounding down.
        EXPECT_GE(width, at100 * percent / 100) << percent;
        ::testing::Test::RecordProperty("copyWidthAt" + std::to_string(percent), width);
    }
    w->SetScalePercent(100);
}

// A wide figure goes across the page, fills it within the margins, and its
// letters are readable on paper, however large the window.
TEST(PicturePrint, AWideFigureGoesAcrossTheFilledPageWithReadableLetters)
{
    FreshSettings settings;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    const QSize wide(1250, 650);
    // 1250 by 650 within 10 mm margins: upright A4 leaves 190 mm of width, which gives a picture
    // of 190 by 99 mm; turned, it leaves 277 by 190 mm, which gives 277 by 144 mm. The turned page
    // is chosen, and there the width is the side that reaches the margins.
    const orv::PagePlacement place = orv::PlaceOnPage(printer, wide);
    EXPECT_EQ(place.orientation, QPageLayout::Landscape);
    // Device pixels in one millimetre, from dots per inch: at 1200 dpi about 47.2. The rectangles
    // below are all in device pixels.
    const double mm = printer.resolution() / 25.4;
    // A turned copy of the layout gives the expected paper, so the check does not depend on
    // whether PlaceOnPage turns the printer itself.
    QPageLayout landscape = printer.pageLayout();
    landscape.setOrientation(QPageLayout::Landscape);
    const QRectF paper = landscape.fullRectPixels(printer.resolution());
    EXPECT_NEAR(paper.width(), 297 * mm, 3);
    const QRectF drawn(place.topLeft, QSizeF(wide) * place.scale);
    // Margins of 10 mm, as near as the page layout's units round them.
    const QRectF within = paper.adjusted(9.5 * mm, 9.5 * mm, -9.5 * mm, -9.5 * mm);
    EXPECT_TRUE(within.contains(drawn)) << drawn.left() << "," << drawn.top() << " " << drawn.width() << "x"
                                        << drawn.height() << " in " << within.width() << "x" << within.height();
    // One side reaches the margins; the figure is centred.
    EXPECT_TRUE(std::abs(drawn.width() - within.width()) < mm || std::abs(drawn.height() - within.height()) < mm);
    EXPECT_NEAR(drawn.center().x(), paper.center().x(), 2);
    EXPECT_NEAR(drawn.center().y(), paper.center().y(), 2);
    EXPECT_EQ(orv::PlaceOnPage(printer, QSize(400, 900)).orientation, QPageLayout::Portrait);

    // The window of a projector: its letters on paper at 9 points at least.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pdf = dir.filePath(QStringLiteral("wide.pdf"));
    auto w = ShownWindow(4, 60);
    w->resize(1920, 1050);
    // Lets the window handle its new size before the figure is printed.
    QCoreApplication::processEvents();
    Answers(*w).print = [&](QWidget*, QPrinter& p, orv::FigureOptions&) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        p.setPageSize(QPageSize(QPageSize::A4));
        return true;
    };
    w->PrintPicture();
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    info.waitForFinished(30000);
    const QString pages = QString::fromUtf8(info.readAllStandardOutput());
    // A4 in points of 1/72 inch: 297 mm is 842 and 210 mm is 595. With the larger number first,
    // the page itself lies across.
    EXPECT_TRUE(pages.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts"))))
        << pages.toStdString();
    // Every word's box at least as tall as 9-point letters.
    QProcess words;
    words.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    words.waitForFinished(30000);
    const QString boxes = QString::fromUtf8(words.readAllStandardOutput());
    // Takes the top, the bottom and the text of each word from the boxes pdftotext writes; the
    // horizontal positions are matched but not kept.
    const QRegularExpression word(QStringLiteral("yMin=\"([0-9.]+)\" xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)<"));
    int count = 0;
    double smallest = 1e9;
    for (auto m = word.globalMatch(boxes); m.hasNext();) {
        const auto found = m.next();
        // The height of a box is yMax less yMin: 100.0 and 110.5 give 10.5 points, which passes
        // the limit of 9.
        smallest = std::min(smallest, found.captured(2).toDouble() - found.captured(1).toDouble());
        ++count;
    }
    // Guards the next check: with no words matched, `smallest` would still be 1e9 and pass.
    EXPECT_GT(count, 5) << boxes.toStdString();
    EXPECT_GE(smallest, 9.0) << boxes.toStdString();
}

TEST(PictureSave, AHostileLanguageFileGivesWellFormedSvgOnDiskAndOnTheClipboard)
{
    auto w = ShownWindow(5, 60);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString lng = dir.filePath(QStringLiteral("hostile.lng"));
    QFile f(lng);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(hostile::LanguageFile());
    f.close();
    Answers(*w).open = [&](QWidget*, const QString&) { return lng; };
    w->limbaClick();
    // If the file were refused, the window would keep a built-in language and the checks below
    // would test nothing of it, so the test stops here.
    ASSERT_EQ(w->Controller().Language().langIndex, 3);
    w->Timer1Timer();

    Answers(*w).save = [&](QWidget*, orv::SaveChoice& choice) {
        choice.path = dir.filePath(QStringLiteral("hostile.svg"));
        choice.format = orv::FigureFormat::Svg;
        return true;
    };
    EXPECT_EQ(CloseModalDuring([&] { SaveAndWait(*w); }), QString());
    QFile saved(dir.filePath(QStringLiteral("hostile.svg")));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    w->CopyPicture();
    const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(mime, nullptr);
    // The saved file and the clipboard copy are held to the same three checks, so one cannot be
    // well formed while the other is not.
    for (const QByteArray& svg : {saved.readAll(), mime->data(QStringLiteral("image/svg+xml"))}) {
        EXPECT_EQ(hostile::XmlProblems(svg), QString());
        EXPECT_EQ(hostile::UnexpectedElements(svg), QStringList());
        EXPECT_TRUE(hostile::Title(svg).startsWith(hostile::kShownPrefix)) << hostile::Title(svg).toStdString();
    }
}

// A picture too large, one there is no memory for, and a file-size limit:
// each says why in the box, and the file saved before stays as it was.
TEST(PictureSave, APictureThatCannotBeMadeOrWrittenSaysWhyAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("saved.png"));
    const QByteArray old("the picture saved before");
    // Puts the earlier file back before each attempt and reports whether every byte was written;
    // the comparison with `old` afterwards means something only then.
    const auto reset = [&] {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(old) == old.size();
    };
    const auto contents = [&] {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };
    const auto saveAt = [&](Tprincipale& w, int scale) {
        // `scale` is captured by value because the callback stays in the window's dialogs after
        // this function has returned; `path` may be a reference, as it belongs to the test.
        Answers(w).save = [&, scale](QWidget*, orv::SaveChoice& choice) {
            choice.path = path;
            choice.format = orv::FigureFormat::Png;
            choice.scale = scale;
            return true;
        };
        QString text;
        const QString box = CloseModalDuring([&] { SaveAndWait(w); }, &text);
        EXPECT_EQ(box, QStringLiteral("saveFailedBox"));
        return text;
    };

    {
        // A large screen at scale 8: far over 100 million pixels.
        auto big = ShownWindow(5, 60, {3840, 2160});
        ASSERT_TRUE(reset());
        // Scale 8 on both sides is 64 times the pixels: the whole client area of 3840 by 2160 has
        // 8.3 million, which would become about 531 million.
        const QString text = saveAt(*big, 8);
        EXPECT_TRUE(text.contains(QStringLiteral("too large"))) << text.toStdString();
        EXPECT_EQ(contents(), old);
    }

    auto w = ShownWindow(5, 60);
    rlimit saved{};
    if (!kAddressSanitizer) { // whose shadow memory takes terabytes of address space
        // 17 million pixels at scale 8, 70 MB, with 32 MB to spare.
        ASSERT_EQ(::getrlimit(RLIMIT_AS, &saved), 0);
        QFile status(QStringLiteral("/proc/self/status"));
        ASSERT_TRUE(status.open(QIODevice::ReadOnly));
        qint64 size = 0;
        for (const QByteArray& line : status.readAll().split('\n'))
            if (line.startsWith("VmSize:"))
                size = line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
        // The VmSize line gives the address space in kB; it was cut after its seven-character
        // label and turned into bytes. Zero means the line was not found, and a limit based on
        // that would be far below what the process already holds.
        ASSERT_GT(size, 0);
        ASSERT_TRUE(reset());
        // Only the soft limit is lowered. The hard one stays as it was, since a process without
        // privileges can raise the soft limit again only up to the hard one.
        const rlimit tight{static_cast<rlim_t>(size + (32 << 20)), saved.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
        const QString text = saveAt(*w, 8);
        ::setrlimit(RLIMIT_AS, &saved);
        EXPECT_TRUE(text.contains(QStringLiteral("not enough memory"))) << text.toStdString();
        EXPECT_EQ(contents(), old);
    }
    {
        // At most 4 kB a file: the system's reason.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
        ASSERT_TRUE(reset());
        const rlimit small{4096, saved.rlim_max};
        // Set after the old file is written. A write beyond the limit sends SIGXFSZ, which by
        // default ends the process; with the signal ignored the write fails with EFBIG instead,
        // and that is the reason expected in the box.
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        // Scale 1, so that the picture itself can be made and only the writing runs into the
        // limit.
        const QString text = saveAt(*w, 1);
        ::setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
        EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << text.toStdString();
        EXPECT_EQ(contents(), old);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              QStringList{"saved.png"});
}

// Writing a PDF, a figure or a worksheet, when memory runs short: the window
// says why (the worksheet through the practice's dialogs), the file saved
// before stays, and the window goes on with the student's unsaved events.
// Tried at limits of the address space from a little to a lot above what
// the process holds, each run ending in a whole file or a message.
TEST(PictureSave, APdfWithoutMemoryIsAMessageAndTheWindowKeepsItsWork)
{
    if (kAddressSanitizer)
        GTEST_SKIP() << "AddressSanitizer's shadow memory takes terabytes of address space";
    FreshSettings settings;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString figurePath = dir.filePath(QStringLiteral("figure.pdf"));
    const QString sheetPath = dir.filePath(QStringLiteral("sheet.pdf"));
    const QByteArray old("the file saved before");
    const auto reset = [&](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::WriteOnly) && f.write(old) == old.size();
    };
    const auto contents = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
    };

    auto w = ShownWindow(11, 60);
    // These two events stand for the student's work. They go through a file and the window's
    // Ctrl+O command, and are compared with the window's own after each round.
    orv::Exploration placed;
    placed.Add({orv::Real(1), orv::Real(2)});
    placed.Add({orv::Real(-1.5L), orv::Real(0.5L)});
    const QString lesson = dir.filePath(QStringLiteral("lesson.orvanta"));
    {
        QFile f(lesson);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString(orv::WriteExploration(placed, 60)));
    }
    TestDialogs& answers = Answers(*w);
    answers.openExploration = [&](QWidget*, const QString&) { return lesson; };
    for (QAction* a : w->actions())
        if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_O))
            a->trigger();
    ASSERT_EQ(w->Controller().Exploration().events, placed.events);
    answers.save = [&](QWidget*, orv::SaveChoice& choice) {
        choice.path = figurePath;
        choice.format = orv::FigureFormat::Pdf;
        return true;
    };
    answers.worksheetFile = [&](QWidget*, const QString&) { return sheetPath; };
    orv::PracticeSet set;
    set.seed = 42;
    set.count = 50;
    // A fixed seed keeps the exercises the same in each run, and fifty of them make the worksheet
    // long enough to need memory.
    w->OpenPractice(set);
    ASSERT_TRUE(w->Practice());
    // Once with room: what a first save makes and keeps (fonts, a worker).
    CloseModalDuring([&] { SaveAndWait(*w); });
    w->Practice()->SaveWorksheet();
    ASSERT_TRUE(contents(figurePath).startsWith("%PDF-"));
    ASSERT_TRUE(contents(sheetPath).startsWith("%PDF-"));
    ASSERT_TRUE(answers.failures.isEmpty()) << answers.failures.join('\n').toStdString();

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_AS, &saved), 0);
    // Measured anew in each round, since the process may have grown in the one before and the room
    // has to be counted from its present size.
    const auto addressSpace = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        qint64 size = 0;
        if (status.open(QIODevice::ReadOnly))
            for (const QByteArray& line : status.readAll().split('\n'))
                if (line.startsWith("VmSize:"))
                    size = line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
        return size;
    };
    int sheetFailed = 0, sheetMade = 0;
    // Doubles the room from 256 kB up to 256 MB, eleven rounds at most, and stops after the first
    // in which the worksheet is made.
    for (int kb = 256; kb <= 256 * 1024 && sheetMade == 0; kb *= 2) {
        SCOPED_TRACE(kb);
        ASSERT_TRUE(reset(figurePath));
        ASSERT_TRUE(reset(sheetPath));
        answers.failures.clear();
        const rlimit tight{static_cast<rlim_t>(addressSpace() + kb * 1024), saved.rlim_max};
        ASSERT_EQ(::setrlimit(RLIMIT_AS, &tight), 0);
        w->Practice()->SaveWorksheet();
        QString text;
        // Both saves run under the same limit, which is lifted directly afterwards, so that
        // reading the files and comparing them has memory again.
        const QString box = CloseModalDuring([&] { SaveAndWait(*w); }, &text);
        ::setrlimit(RLIMIT_AS, &saved);
        // Each round allows two outcomes: no message and a new PDF, or a message and the old bytes
        // unchanged. `old` does not begin with "%PDF-", so the two cannot be confused.
        if (answers.failures.isEmpty()) {
            ++sheetMade;
            EXPECT_TRUE(contents(sheetPath).startsWith("%PDF-"));
        } else {
            ++sheetFailed;
            EXPECT_TRUE(answers.failures[0].contains(QStringLiteral("not enough memory to write the worksheet")))
                << answers.failures[0].toStdString();
            EXPECT_EQ(contents(sheetPath), old);
        }
        // The figure is judged by its box in the same way, but not counted: it may succeed or fail
        // in any round, as long as file and message agree.
        if (box.isEmpty()) {
            EXPECT_TRUE(contents(figurePath).startsWith("%PDF-"));
        } else {
            EXPECT_EQ(box, QStringLiteral("saveFailedBox"));
            EXPECT_TRUE(text.contains(QStringLiteral("not enough memory"))) << text.toStdString();
            EXPECT_EQ(contents(figurePath), old);
        }
        // The window goes on, with the student's events.
        EXPECT_EQ(w->Controller().Exploration().events, placed.events);
    }
    // Both outcomes must have occurred. Without a failure the limits never took effect, and
    // without a success the range ended too low.
    EXPECT_GT(sheetFailed, 0);
    EXPECT_GT(sheetMade, 0);
    w->Timer1Timer();
    EXPECT_EQ(w->Controller().Exploration().events, placed.events);
    // Hidden entries are included, so temporary files left by the failed rounds would show up
    // here.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::Hidden),
              (QStringList{"figure.pdf", "lesson.orvanta", "sheet.pdf"}));
}
