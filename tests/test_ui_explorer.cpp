// The explorer in the window, driven as a student drives it: events placed,
// picked and dragged with the mouse, moved and deleted with the keys, typed
// into the table in K and in K', undone and redone, and an exploration saved
// and opened again (and a bad file refused with nothing lost).
#include "core/explorer/explorerview.h"
#include "core/topic.h"
#include "ui/mainwindow/diagramview.h"
#include "ui/explorer/explorerpanel.h"
#include "ui/mainwindow/principale.h"
#include "web/webstate.h"
#include "parts.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace {

const QString kLangDir = QStringLiteral(ORVANTA_SOURCE_DIR "/resources/lang");

struct FreshSettings {
    FreshSettings() { QSettings().clear(); }
    ~FreshSettings() { QSettings().clear(); }
};

// The Lorentz transformation, written here from its definition (c = 1).
struct Primed {
    double x, ct;
};
Primed Lorentz(double beta, double x, double ct)
{
    const double gamma = 1 / std::sqrt(1 - beta * beta);
    return {gamma * (x - beta * ct), gamma * (ct - beta * x)};
}

void Tick(Tprincipale& w)
{
    if (auto* t = w.findChild<QTimer*>(QStringLiteral("Timer1")); t && t->isActive())
        w.Timer1Timer();
}

// The main window at 1024 x 709, active; with `kept`, its exploration is kept
// there between runs, and `answers` give its dialogs before it starts.
std::unique_ptr<Tprincipale> ActiveWindow(const QString& kept = {},
                                          const std::function<void(TestDialogs&)>& answers = {})
{
    auto w = std::make_unique<Tprincipale>(nullptr, WindowEnvironment{{kLangDir}, 1033, kept});
    if (answers)
        answers(Answers(*w));
    w->resize(1024, 709);
    w->FormCreate();
    w->show();
    QApplication::setActiveWindow(w.get());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w.get()));
    return w;
}

// A key as the user presses it: to whatever has the focus.
void Key(QWidget* w, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, key, modifiers);
    QCoreApplication::processEvents();
}

// The main window showing the explorer at a speed.
std::unique_ptr<Tprincipale> Explorer(int speed, const QString& kept = {})
{
    auto w = ActiveWindow(kept);
    const MainWindowParts ui(*w);
    ui.tipo->setCurrentIndex(orv::IndexOf(orv::Topic::Explorer));
    w->tipoChange();
    ui.velo->setFocus();
    ui.velo->selectAll();
    QTest::keyClicks(ui.velo, QString::number(speed));
    QTest::keyClick(ui.velo, Qt::Key_Return);
    Tick(*w);
    return w;
}

DiagramView* View(Tprincipale& w) { return w.findChild<DiagramView*>(); }

orv::ExplorerView Geometry(const Tprincipale& w)
{
    const DiagramController& c = w.Controller();
    return orv::ExplorerView(c.Diagram().Client(), c.Exploration().type, c.Scene().motion);
}

double X(const Tprincipale& w, int i) { return static_cast<double>(w.Controller().Exploration().events[i].k.x); }
double Ct(const Tprincipale& w, int i) { return static_cast<double>(w.Controller().Exploration().events[i].k.ct); }
int Count(const Tprincipale& w) { return static_cast<int>(w.Controller().Exploration().events.size()); }

QPoint At(const orv::Point& p) { return {p.x(), p.y()}; }

// The table's row for an event, as the student reads it.
QString Cell(Tprincipale& w, int row, int column)
{
    auto* table = Named<QTableWidget>(w, "explorerEvents");
    return table->item(row, column) ? table->item(row, column)->text() : QString();
}

QString Two(double v)
{
    QString s = QString::number(v, 'f', 2);
    return s == QLatin1String("-0.00") ? QStringLiteral("0.00") : s;
}

// Closes the next modal box and remembers its text.
struct ModalCloser {
    QString text;
    void Arm()
    {
        QTimer::singleShot(0, [this] {
            QWidget* box = QApplication::activeModalWidget();
            if (!box)
                return Arm();
            if (auto* mb = qobject_cast<QMessageBox*>(box))
                text = mb->text();
            box->close();
        });
    }
};

} // namespace

TEST(ExplorerWindow, ClickPlacesDragMovesAndTheTableReadsBothFrames)
{
    FreshSettings fresh;
    auto w = Explorer(60);
    ASSERT_TRUE(w->Controller().Exploring());
    DiagramView* view = View(*w);
    ASSERT_TRUE(view);
    const orv::Rect area = Geometry(*w).Area();
    const QPoint first(area.left() + area.width() / 3, area.top() + area.height() / 3);
    const QPoint second(area.left() + 2 * area.width() / 3, area.top() + area.height() / 2);

    QTest::mouseClick(view, Qt::LeftButton, {}, first);
    QTest::mouseClick(view, Qt::LeftButton, {}, second);
    Tick(*w);
    ASSERT_EQ(Count(*w), 2);
    // Each is where it was clicked, and the table gives its coordinates in K
    // and, by the Lorentz transformation, in K'.
    for (int i = 0; i < 2; ++i) {
        const QPoint shown = At(Geometry(*w).PixelOf(w->Controller().Exploration().events[i].k));
        EXPECT_LE((shown - (i ? second : first)).manhattanLength(), 2) << i;
        const Primed p = Lorentz(0.6, X(*w, i), Ct(*w, i));
        EXPECT_EQ(Cell(*w, i, 0), QString(QChar(u'A' + i)));
        EXPECT_EQ(Cell(*w, i, 1), Two(X(*w, i)));
        EXPECT_EQ(Cell(*w, i, 2), Two(Ct(*w, i)));
        // Two decimals of the values, within half a hundredth (the frame's
        // speed is a single, so a tie may round either way).
        EXPECT_NEAR(Cell(*w, i, 3).toDouble(), p.x, 0.0051) << i;
        EXPECT_NEAR(Cell(*w, i, 4).toDouble(), p.ct, 0.0051) << i;
    }
    // The second is selected; a press on the first picks it (no third event)
    // and a drag moves it.
    EXPECT_EQ(w->Controller().Exploration().selected, 1);
    const double x0 = X(*w, 0), ct0 = Ct(*w, 0);
    QTest::mousePress(view, Qt::LeftButton, {}, first);
    EXPECT_EQ(Count(*w), 2);
    EXPECT_EQ(w->Controller().Exploration().selected, 0);
    for (int step = 1; step <= 5; ++step)
        QTest::mouseMove(view, first + QPoint(10 * step, -6 * step), 10);
    QTest::mouseRelease(view, Qt::LeftButton, {}, first + QPoint(50, -30));
    Tick(*w);
    EXPECT_GT(X(*w, 0), x0);
    EXPECT_GT(Ct(*w, 0), ct0);
    const QPoint dropped = At(Geometry(*w).PixelOf(w->Controller().Exploration().events[0].k));
    EXPECT_LE((dropped - (first + QPoint(50, -30))).manhattanLength(), 2);
    // The whole drag is one undo step.
    Key(w.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(X(*w, 0), x0);
    EXPECT_DOUBLE_EQ(Ct(*w, 0), ct0);
    Key(w.get(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_GT(X(*w, 0), x0);
}

TEST(ExplorerWindow, KeysMoveDeleteUndoAndRedo)
{
    FreshSettings fresh;
    auto w = Explorer(30);
    DiagramView* view = View(*w);
    const orv::Rect area = Geometry(*w).Area();
    QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(area.left() + area.width() / 2, area.top() + area.height() / 2));
    ASSERT_EQ(Count(*w), 1);
    const double x0 = X(*w, 0), ct0 = Ct(*w, 0);

    struct Step {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        double dx, dct;
    };
    const Step steps[] = {{Qt::Key_Right, {}, 0.1, 0},
                          {Qt::Key_Up, {}, 0.1, 0.1},
                          {Qt::Key_Left, Qt::ShiftModifier, -0.9, 0.1},
                          {Qt::Key_Down, Qt::ShiftModifier, -0.9, -0.9}};
    for (const Step& s : steps) {
        QTest::keyClick(view, s.key, s.modifiers);
        EXPECT_NEAR(X(*w, 0), x0 + s.dx, 1e-9) << s.key;
        EXPECT_NEAR(Ct(*w, 0), ct0 + s.dct, 1e-9) << s.key;
    }
    QTest::keyClick(view, Qt::Key_Delete);
    EXPECT_EQ(Count(*w), 0);
    // Undo walks back through every step, redo forward again.
    Key(w.get(), Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Count(*w), 1);
    EXPECT_NEAR(X(*w, 0), x0 - 0.9, 1e-9);
    for (int i = 0; i < 4; ++i)
        Key(w.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NEAR(X(*w, 0), x0, 1e-9);
    EXPECT_NEAR(Ct(*w, 0), ct0, 1e-9);
    Key(w.get(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Count(*w), 0);
    Key(w.get(), Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Count(*w), 1);
    // Escape lets the event go: the arrows then move nothing.
    QTest::keyClick(view, Qt::Key_Escape);
    const double x1 = X(*w, 0);
    QTest::keyClick(view, Qt::Key_Right);
    EXPECT_DOUBLE_EQ(X(*w, 0), x1);
}

TEST(ExplorerWindow, CoordinatesTypedInKOrKPrimePlaceTheEvent)
{
    FreshSettings fresh;
    auto w = Explorer(60);
    const orv::Rect area = Geometry(*w).Area();
    QTest::mouseClick(View(*w), Qt::LeftButton, {}, QPoint(area.left() + area.width() / 2, area.top() + area.height() / 2));
    Tick(*w);
    ASSERT_EQ(Count(*w), 1);
    auto* table = Named<QTableWidget>(*w, "explorerEvents");
    ASSERT_EQ(table->rowCount(), 1);

    table->item(0, 1)->setText(QStringLiteral("1.5"));
    table->item(0, 2)->setText(QStringLiteral("2"));
    EXPECT_NEAR(X(*w, 0), 1.5, 1e-6);
    EXPECT_NEAR(Ct(*w, 0), 2.0, 1e-6);
    // Typed in K': the event in K is the one whose K' coordinates are those.
    table->item(0, 3)->setText(QStringLiteral("0.5"));
    table->item(0, 4)->setText(QStringLiteral("1"));
    const Primed p = Lorentz(0.6, X(*w, 0), Ct(*w, 0));
    EXPECT_NEAR(p.x, 0.5, 1e-4);
    EXPECT_NEAR(p.ct, 1.0, 1e-4);
    // What is no number leaves the event as it was.
    const double x = X(*w, 0);
    table->item(0, 1)->setText(QStringLiteral("abc"));
    EXPECT_DOUBLE_EQ(X(*w, 0), x);
    EXPECT_EQ(Cell(*w, 0, 1), Two(x));
}

TEST(ExplorerWindow, ASavedExplorationOpensToTheSamePictureAndABadFileIsRefused)
{
    FreshSettings fresh;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lesson.orvanta"));
    QImage saved;
    {
        auto w = Explorer(45);
        Named<QRadioButton>(*w, "explorerMinkowski")->click();
        const orv::Rect area = Geometry(*w).Area();
        for (const QPoint p : {QPoint(area.left() + 100, area.top() + 120), QPoint(area.left() + 220, area.top() + 200),
                               QPoint(area.left() + 300, area.top() + 90)})
            QTest::mouseClick(View(*w), Qt::LeftButton, {}, p);
        Named<QCheckBox>(*w, "explorerWorldline")->click();
        Tick(*w);
        Answers(*w).saveExploration = [&](QWidget*, const QString&) { return path; };
        Key(w.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        ASSERT_TRUE(QFile::exists(path));
        saved = View(*w)->Shown();
    }
    auto w = ActiveWindow();
    Answers(*w).openExploration = [&](QWidget*, const QString&) { return path; };
    Key(w.get(), Qt::Key_O, Qt::ControlModifier);
    Tick(*w);
    ASSERT_TRUE(w->Controller().Exploring());
    EXPECT_EQ(Count(*w), 3);
    EXPECT_EQ(w->Controller().Exploration().type, orv::DiagramType::Minkowski);
    EXPECT_EQ(View(*w)->Shown(), saved);

    // A file that is no exploration: refused with its reason, nothing lost.
    const QString bad = dir.filePath(QStringLiteral("notes.orvanta"));
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\"format\": \"something else\"}");
    f.close();
    for (const QString& chosen : {bad, dir.path()}) {
        Answers(*w).openExploration = [&](QWidget*, const QString&) { return chosen; };
        QApplication::setActiveWindow(w.get());
        ModalCloser closer;
        closer.Arm();
        Key(w.get(), Qt::Key_O, Qt::ControlModifier);
        EXPECT_TRUE(closer.text.contains(QFileInfo(chosen).fileName())) << closer.text.toStdString();
        EXPECT_EQ(Count(*w), 3);
    }
}

TEST(ExplorerWindow, TheSpeedRunsFromMinus99To99ThereAndHomeAndEndReachItsEnds)
{
    FreshSettings fresh;
    auto w = Explorer(30);
    const MainWindowParts ui(*w);
    ui.velo->clearFocus();
    w->setFocus();
    Key(w.get(), Qt::Key_Home);
    EXPECT_EQ(w->Controller().Speed(), -99);
    Key(w.get(), Qt::Key_End);
    EXPECT_EQ(w->Controller().Speed(), 99);
    // The bottom strip names the explorer's own rule, whatever Ctrl+E says.
    auto* strip = Named<QLabel>(*w, "numbers");
    EXPECT_TRUE(strip->text().endsWith(QStringLiteral("sin \u03b1 = \u03b2"))) << strip->text().toStdString();
    Named<QRadioButton>(*w, "explorerMinkowski")->click();
    Tick(*w);
    EXPECT_TRUE(strip->text().endsWith(QStringLiteral("tan \u03b1 = \u03b2"))) << strip->text().toStdString();
    // Back in a topic, the speed keeps to 0..99.
    ui.tipo->setCurrentIndex(3);
    w->tipoChange();
    Key(w.get(), Qt::Key_Home);
    EXPECT_EQ(w->Controller().Speed(), 0);
}

// At 99 % of c a value typed in K' lands far out in K: x' = 200 would lie at
// x = 1418, beyond what a file keeps, and is refused with the reason; x' =
// 140 lies at x = 993 and is kept, saved and opened again to the last bit.
TEST(ExplorerWindow, ValuesTypedInKPrimeAt99PercentAreSavedAndOpenedAgain)
{
    FreshSettings fresh;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("far.orvanta"));
    auto w = Explorer(99);
    const orv::Rect area = Geometry(*w).Area();
    QTest::mouseClick(View(*w), Qt::LeftButton, {}, QPoint(area.left() + area.width() / 2, area.top() + area.height() / 3));
    Tick(*w);
    ASSERT_EQ(Count(*w), 1);
    auto* table = Named<QTableWidget>(*w, "explorerEvents");
    auto* note = Named<QLabel>(*w, "explorerNote");
    table->item(0, 4)->setText(QStringLiteral("0"));
    const orv::Exploration before = w->Controller().Exploration();
    table->item(0, 3)->setText(QStringLiteral("200"));
    const Primed k = Lorentz(-0.99, 200, 0); // back to K: the inverse
    EXPECT_GT(k.x, 1000);
    EXPECT_EQ(w->Controller().Exploration().events, before.events);
    EXPECT_FALSE(note->isHidden());
    EXPECT_TRUE(note->text().contains(QStringLiteral("x' = 200.00, ct' = 0.00 lies at x = %1").arg(k.x, 0, 'f', 2)))
        << note->text().toStdString();
    EXPECT_TRUE(note->text().contains(QStringLiteral("farther than 1000 from O"))) << note->text().toStdString();

    table->item(0, 3)->setText(QStringLiteral("140"));
    EXPECT_TRUE(note->isHidden());
    const Primed p = Lorentz(0.99, X(*w, 0), Ct(*w, 0));
    EXPECT_NEAR(p.x, 140, 1e-6);
    EXPECT_GT(X(*w, 0), 900);

    Answers(*w).saveExploration = [&](QWidget*, const QString&) { return path; };
    Key(w.get(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(QFile::exists(path));
    auto again = ActiveWindow();
    Answers(*again).openExploration = [&](QWidget*, const QString&) { return path; };
    // No box is expected; one would say why the file is refused.
    QString refused;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            refused = box->text();
            box->close();
        }
    });
    closer.start(0);
    Key(again.get(), Qt::Key_O, Qt::ControlModifier);
    closer.stop();
    EXPECT_TRUE(refused.isEmpty()) << refused.toStdString();
    EXPECT_EQ(again->Controller().Exploration().events, w->Controller().Exploration().events);
    EXPECT_EQ(again->Controller().Speed(), 99);
}

// As a document program: closing with events not saved in a file asks, and
// Cancel keeps the window open; what the explorer holds is kept in the
// settings folder and offered at the next start, unless it was let go.
TEST(ExplorerWindow, ClosingAsksToSaveAndTheNextStartOffersTheExplorationBack)
{
    FreshSettings fresh;
    QTemporaryDir dir;
    const QString kept = dir.filePath(QStringLiteral("settings/last.orvanta"));
    const QString file = dir.filePath(QStringLiteral("lesson.orvanta"));
    orv::Exploration placed;
    {
        auto w = Explorer(45, kept);
        const orv::Rect area = Geometry(*w).Area();
        for (int i = 1; i <= 3; ++i)
            QTest::mouseClick(View(*w), Qt::LeftButton, {}, QPoint(area.left() + 60 * i, area.top() + 50 * i));
        ASSERT_EQ(Count(*w), 3);
        placed = w->Controller().Exploration();
        int asked = 0;
        Answers(*w).unsavedExploration = [&](QWidget*, int events) {
            ++asked;
            EXPECT_EQ(events, 3);
            return WindowDialogs::Unsaved::Cancel;
        };
        EXPECT_FALSE(w->close());
        EXPECT_EQ(asked, 1);
        EXPECT_TRUE(w->isVisible());
        EXPECT_FALSE(QFile::exists(kept));
        // Save: the dialog asks where, the file is written, the window closes.
        Answers(*w).unsavedExploration = [](QWidget*, int) { return WindowDialogs::Unsaved::Save; };
        Answers(*w).saveExploration = [&](QWidget*, const QString&) { return file; };
        EXPECT_TRUE(w->close());
        EXPECT_TRUE(QFile::exists(file));
        EXPECT_TRUE(QFile::exists(kept));
    }
    {
        int offered = 0;
        auto w = ActiveWindow(kept, [&](TestDialogs& answers) {
            answers.reopenExploration = [&](QWidget*, int events) {
                ++offered;
                EXPECT_EQ(events, 3);
                return true;
            };
        });
        QTRY_COMPARE_WITH_TIMEOUT(offered, 1, 30000);
        QTRY_VERIFY_WITH_TIMEOUT(w->Controller().Exploring(), 30000);
        EXPECT_EQ(w->Controller().Exploration().events, placed.events);
        EXPECT_EQ(w->Controller().Speed(), 45);
        // Nothing new since: it closes without asking, and is kept again.
        EXPECT_FALSE(w->Controller().Unsaved());
        // One more event, let go at closing: nothing is kept.
        QTest::keyClick(View(*w), Qt::Key_Delete);
        Answers(*w).unsavedExploration = [](QWidget*, int) { return WindowDialogs::Unsaved::Discard; };
        EXPECT_TRUE(w->close());
        EXPECT_FALSE(QFile::exists(kept));
    }
    int offered = 0;
    auto w = ActiveWindow(kept, [&](TestDialogs& answers) {
        answers.reopenExploration = [&](QWidget*, int) { return ++offered, true; };
    });
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_EQ(offered, 0);
    EXPECT_FALSE(w->Controller().Exploring());
}

// The page's explorer, through the C functions the page calls.
extern "C" {
int ov_start(int width, int height);
int ov_show(int topic, int percent);
int ov_ex_press(int x, int y);
int ov_ex_move(int x, int y);
void ov_ex_release();
int ov_ex_key(int key, int shift);
int ov_ex_type(int index, int primed, double x, double ct);
void ov_ex_worldline(int index, int on, int percent);
void ov_ex_set_type(int type);
int ov_ex_undo();
int ov_ex_redo();
}

// One set of rules: the same presses, moves, keys, typed values and undos
// given to the window (as mouse and key events, and the panel's signals)
// and to the page's functions leave the same exploration after every step.
TEST(ExplorerWindow, TheWindowAndThePageFollowOneEditor)
{
    auto window = Explorer(60);
    Tprincipale* w = window.get();
    const orv::Size client = w->Controller().Diagram().Client();
    ASSERT_EQ(ov_start(client.width(), client.height()), 1);
    ov_show(orv::IndexOf(orv::Topic::Explorer), 60);
    const orv::Rect area = Geometry(*w).Area();
    const QPoint c(area.left() + area.width() / 2, area.top() + area.height() / 2);
    DiagramView* view = View(*w);
    auto* panel = w->findChild<ExplorerPanel*>();
    ASSERT_TRUE(panel);

    struct Step {
        const char* what;
        std::function<void()> window;
        std::function<void()> page;
    };
    const auto press = [&](QPoint p) { return Step{"press", [=] { QTest::mousePress(view, Qt::LeftButton, {}, p); },
                                                        [=] { ov_ex_press(p.x(), p.y()); }}; };
    const auto move = [&](QPoint p) {
        return Step{"move", [=] { QTest::mouseMove(view, p); }, [=] { ov_ex_move(p.x(), p.y()); }};
    };
    const auto release = [&](QPoint p) {
        return Step{"release", [=] { QTest::mouseRelease(view, Qt::LeftButton, {}, p); }, [] { ov_ex_release(); }};
    };
    const auto key = [&](Qt::Key k, bool shift, int code) {
        return Step{"key", [=] { QTest::keyClick(view, k, shift ? Qt::ShiftModifier : Qt::NoModifier); },
                    [=] { ov_ex_key(code, shift); }};
    };
    const std::vector<Step> steps = {
        press(c), move(c + QPoint(12, -7)), move(c + QPoint(40, -25)), release(c + QPoint(40, -25)),
        press(c + QPoint(-90, 60)), release(c + QPoint(-90, 60)),
        key(Qt::Key_Right, false, 2), key(Qt::Key_Right, false, 2), key(Qt::Key_Up, true, 3),
        press(c + QPoint(40, -25)), move(c + QPoint(70, -5)), release(c + QPoint(70, -5)),
        press(c + QPoint(-150, -80)), release(c + QPoint(-150, -80)),
        {"type in K'", [=] { emit panel->coordinatesTyped(1, true, 1.5, 0.5); }, [] { ov_ex_type(1, 1, 1.5, 0.5); }},
        {"type too far", [=] { emit panel->coordinatesTyped(0, true, 900, 0); }, [] { ov_ex_type(0, 1, 900, 0); }},
        {"worldline", [=] { emit panel->worldlineChanged(0, true, 6); }, [] { ov_ex_worldline(0, 1, 6); }},
        {"worldline typed on", [=] { emit panel->worldlineChanged(0, true, 60); }, [] { ov_ex_worldline(0, 1, 60); }},
        {"Minkowski", [=] { emit panel->typeChosen(orv::DiagramType::Minkowski); }, [] { ov_ex_set_type(1); }},
        key(Qt::Key_Delete, false, 5), key(Qt::Key_Escape, false, 6),
        {"undo", [=] { Key(w, Qt::Key_Z, Qt::ControlModifier); }, [] { ov_ex_undo(); }},
        {"undo", [=] { Key(w, Qt::Key_Z, Qt::ControlModifier); }, [] { ov_ex_undo(); }},
        {"undo", [=] { Key(w, Qt::Key_Z, Qt::ControlModifier); }, [] { ov_ex_undo(); }},
        {"redo", [=] { Key(w, Qt::Key_Y, Qt::ControlModifier); }, [] { ov_ex_redo(); }},
    };
    int n = 0;
    for (const Step& s : steps) {
        ++n;
        s.window();
        Tick(*w);
        s.page();
        const orv::ExplorerEditor& page = web::State().editor;
        SCOPED_TRACE(std::to_string(n) + ": " + s.what);
        ASSERT_EQ(w->Controller().Exploration(), page.Current());
        EXPECT_EQ(w->Controller().CanUndo(), page.CanUndo());
        EXPECT_EQ(w->Controller().CanRedo(), page.CanRedo());
    }
    // The sequence did something: three events placed, one deleted and
    // back, a worldline of one step, the type switched and undone.
    EXPECT_EQ(w->Controller().Exploration().events.size(), 3u);
}
