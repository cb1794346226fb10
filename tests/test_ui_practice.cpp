// The practice window: a set asks what MakePractice and the render tool
// ask, each kind of question answered by keys alone (right and wrong, with
// the feedback and the score), the speed question answered by moving the
// speed, the set dialog, the command line, the worksheet saved and printed,
// and the scale and language of the main window followed.
#include "core/practice/practice.h"
#include "qtseam/images.h"
#include "qtseam/strings.h"
#include "ui/mainwindow/diagramview.h"
#include "ui/practice/practicecommandline.h"
#include "ui/practice/practicedialogs.h"
#include "ui/practice/practicewindow.h"
#include "parts.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QListWidget>
#include <QPrinter>
#include <QProcess>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString kLangDir = QStringLiteral(ORVANTA_SOURCE_DIR "/resources/lang");
const QString kHelpDir = QStringLiteral(ORVANTA_SOURCE_DIR "/resources/help");

struct FreshSettings {
    FreshSettings() { QSettings().clear(); }
    ~FreshSettings() { QSettings().clear(); }
};

std::unique_ptr<Tprincipale> MainWindow()
{
    auto w = std::make_unique<Tprincipale>(nullptr, WindowEnvironment{{kLangDir, kHelpDir}, 1033});
    w->resize(1024, 709);
    w->FormCreate();
    w->show();
    return w;
}

// The main window with its practice window open on a set, active.
PracticeWindow* OpenPractice(Tprincipale& w, const orv::PracticeSet& set)
{
    w.OpenPractice(set);
    PracticeWindow* p = w.Practice();
    if (!p)
        return nullptr;
    QApplication::setActiveWindow(p);
    EXPECT_TRUE(QTest::qWaitForWindowActive(p));
    return p;
}

orv::PracticeSet Set(std::uint32_t seed, int count, std::vector<int> topics = {},
                     std::vector<orv::QuestionKind> kinds = {})
{
    orv::PracticeSet set;
    set.seed = seed;
    set.count = count;
    set.topics = std::move(topics);
    set.kinds = std::move(kinds);
    return set;
}

void Key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    QCoreApplication::processEvents();
}

QString Text(const PracticeWindow& p, const char* label) { return Named<QLabel>(p, label)->text(); }

QString Q(const std::u16string& s) { return orv::qt::ToQString(s); }

// The question's diagram as a fresh one draws it.
QImage Fresh(const orv::PracticeQuestion& q, bool answered, const orv::Texts& texts, std::optional<int> speed = {})
{
    orv::Diagram d;
    d.Start(orv::kPracticeClient);
    if (speed)
        orv::ShowQuestion(d, q, answered, texts, *speed);
    else
        orv::ShowQuestion(d, q, answered, texts);
    return orv::ToQImage(d.Surface()).convertToFormat(QImage::Format_RGB32);
}

QImage Shown(const PracticeWindow& p) { return orv::ToQImage(p.Diagram().Surface()).convertToFormat(QImage::Format_RGB32); }

struct Outcome {
    int exitCode = -1;
    QString out, err;
};

Outcome RunProgram(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    Outcome r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        ADD_FAILURE() << program.toStdString() << " did not finish: " << args.join(' ').toStdString();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = QString::fromUtf8(p.readAllStandardOutput());
    r.err = QString::fromUtf8(p.readAllStandardError());
    return r;
}

// What a screen reader reads of a widget.
QString Accessible(QWidget* widget, QAccessible::Text text)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QString();
}

QString PdfText(const QString& pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.waitForFinished(60000));
    return QString::fromUtf8(text.readAllStandardOutput());
}

} // namespace

// The window asks the set's questions, with the same answers, as
// MakePractice and the render tool: each question's text is the render
// tool's line, each diagram (before and after the answer) a fresh
// diagram's, whatever questions came before it.
TEST(PracticeWindow, AsksWhatTheRenderToolAsks)
{
    FreshSettings settings;
    auto w = MainWindow();
    const orv::PracticeSet set = Set(2718, 6, {4, 5, 11});
    PracticeWindow* p = OpenPractice(*w, set);
    ASSERT_TRUE(p);
    const std::vector<orv::PracticeQuestion> expected = orv::MakePractice(set);
    ASSERT_EQ(p->Questions().size(), expected.size());

    const Outcome r = RunProgram(QStringLiteral(ORVANTA_RENDER),
                          {"--practice", "2718", "--count", "6", "--topics", "4,5,11"});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList texts, answers;
    for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList f = line.split(QLatin1Char('\t'));
        if (f[0] == QLatin1String("QUESTION"))
            texts << f.value(6);
        else if (f[0] == QLatin1String("ANSWER"))
            answers << f.value(2);
    }
    ASSERT_EQ(texts.size(), 6);
    ASSERT_EQ(answers.size(), 6);

    const orv::Texts tables = w->Controller().Texts();
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const orv::PracticeQuestion& q = p->Questions()[i];
        const orv::PracticeQuestion& e = expected[i];
        EXPECT_EQ(q.kind, e.kind);
        EXPECT_EQ(q.topic, e.topic);
        EXPECT_EQ(q.speed, e.speed);
        ASSERT_EQ(q.events.size(), e.events.size());
        for (std::size_t k = 0; k < q.events.size(); ++k) {
            EXPECT_EQ(q.events[k].name, e.events[k].name);
            EXPECT_EQ(q.events[k].k.x, e.events[k].k.x);
            EXPECT_EQ(q.events[k].k.ct, e.events[k].k.ct);
        }
        EXPECT_EQ(q.answer, answers[static_cast<int>(i)].toStdString());
        ASSERT_EQ(p->Current(), static_cast<int>(i));
        EXPECT_EQ(Text(*p, "question"), texts[static_cast<int>(i)]);
        EXPECT_EQ(Shown(*p), Fresh(q, false, tables));
        // Answered at the speed it starts at (set by the student), with its
        // first choice or 0.
        p->SetSpeed(q.speed);
        p->Choose(0);
        Named<QLineEdit>(*p, "number")->setText(QStringLiteral("0"));
        p->Check();
        ASSERT_TRUE(p->Answered());
        EXPECT_EQ(Shown(*p), Fresh(q, true, tables));
        p->Next();
    }
    EXPECT_TRUE(p->Done());
}

// Every kind answered by keys alone: right the first time, wrong the
// second, with feedback that says so in words, the answer and its
// explanation, and the score of the set; then the summary.
TEST(PracticeWindow, EveryKindIsAnsweredByKeys)
{
    FreshSettings settings;
    auto w = MainWindow();
    const orv::Texts tables = w->Controller().Texts();
    for (int k = 0; k < orv::kQuestionKindCount; ++k) {
        const auto kind = static_cast<orv::QuestionKind>(k);
        SCOPED_TRACE(orv::QuestionKindName(kind));
        PracticeWindow* p = OpenPractice(*w, Set(31 + k, 2, {}, {kind}));
        ASSERT_TRUE(p);
        ASSERT_EQ(p->Questions().size(), 2u);
        for (int n = 0; n < 2; ++n) {
            const bool right = n == 0;
            const orv::PracticeQuestion& q = p->Questions()[static_cast<std::size_t>(n)];
            const QString asked = Q(orv::QuestionText(q, orv::WordLanguage::English));
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            // What answers the question tells a screen reader what it asks.
            EXPECT_TRUE(QApplication::focusWidget()->accessibleDescription().contains(asked));
            QString given;
            const std::vector<std::string> choices = orv::Choices(q);
            // Enter before an answer is given checks nothing: not the choice
            // that has the focus, not the speed the diagram starts at.
            Key(Qt::Key_Return);
            EXPECT_FALSE(p->Answered());
            if (kind == orv::QuestionKind::Read) {
                Key(Qt::Key_Return); // nothing typed: nothing checked
                EXPECT_FALSE(p->Answered());
                const double value = static_cast<double>(orv::Raw(q.value)) +
                                     (right ? 0.0 : static_cast<double>(orv::Raw(q.tolerance)) + 1);
                given = QString::number(value, 'f', 2);
                if (right)
                    given.replace(QLatin1Char('.'), QLatin1Char(',')); // a comma is a decimal point too
                QTest::keyClicks(QApplication::focusWidget(), given);
            } else if (kind == orv::QuestionKind::Speed) {
                const int target = right ? static_cast<int>(std::lround(static_cast<double>(orv::Raw(q.value)))) : q.speed + 1;
                int d = target - q.speed;
                for (; std::abs(d) >= 10; d -= d > 0 ? 10 : -10)
                    Key(d > 0 ? Qt::Key_Up : Qt::Key_Down, Qt::ShiftModifier);
                for (; d != 0; d -= d > 0 ? 1 : -1)
                    Key(d > 0 ? Qt::Key_Up : Qt::Key_Down);
                EXPECT_EQ(p->ShownSpeed(), target);
                EXPECT_EQ(Named<QSpinBox>(*p, "speedBox")->value(), target);
                EXPECT_EQ(Shown(*p), Fresh(q, false, tables, target));
                given = QStringLiteral("%1 % of c").arg(target);
            } else {
                const int at = static_cast<int>(std::find(choices.begin(), choices.end(), q.answer) - choices.begin());
                ASSERT_LT(at, static_cast<int>(choices.size()));
                if (right) {
                    Key(Qt::Key_1 + at);
                } else {
                    // The arrows from the first choice to a wrong one.
                    const int wrong = (at + 1) % static_cast<int>(choices.size());
                    for (int i = 0; i <= wrong; ++i)
                        Key(Qt::Key_Right);
                    given = Q(orv::ChoiceText(q, choices[static_cast<std::size_t>(wrong)], orv::WordLanguage::English));
                }
            }
            Key(Qt::Key_Return);
            ASSERT_TRUE(p->Answered());
            const QString feedback = Text(*p, "feedback");
            const QString answer = Q(orv::AnswerText(q, orv::WordLanguage::English));
            EXPECT_TRUE(feedback.startsWith(right ? QStringLiteral("\u2714 Right.")
                                                  : QStringLiteral("\u2718 Not right. Your answer: %1.").arg(given)))
                << feedback.toStdString();
            EXPECT_TRUE(feedback.contains(QStringLiteral("The answer: %1.").arg(answer))) << feedback.toStdString();
            EXPECT_TRUE(feedback.contains(Q(orv::Explanation(q, orv::WordLanguage::English))));
            // The feedback has the focus, so that a screen reader reads it.
            EXPECT_EQ(QApplication::focusWidget(), Named<QLabel>(*p, "feedback"));
            EXPECT_EQ(Shown(*p), Fresh(q, true, tables));
            EXPECT_EQ(Text(*p, "score"), QStringLiteral("1 of %1 right").arg(n + 1));
            Key(Qt::Key_Return);
        }
        EXPECT_TRUE(p->Done());
        EXPECT_EQ(Text(*p, "question"), QStringLiteral("The set is done: 1 of 2 right."));
        // The results list each question with the answer given and the
        // right one; Enter opens one again as it was answered, and again
        // goes back.
        auto* review = Named<QListWidget>(*p, "review");
        ASSERT_EQ(review->count(), 2);
        EXPECT_EQ(QApplication::focusWidget(), review);
        for (int n = 0; n < 2; ++n) {
            const QString line = review->item(n)->text();
            EXPECT_TRUE(line.startsWith(n == 0 ? QStringLiteral("\u2714 1. ") : QStringLiteral("\u2718 2. ")))
                << line.toStdString();
            EXPECT_TRUE(line.contains(QStringLiteral("Your answer: %1.").arg(p->GivenAnswer(n))));
            EXPECT_TRUE(line.contains(QStringLiteral("The answer: %1.")
                                          .arg(Q(orv::AnswerText(p->Questions()[static_cast<std::size_t>(n)], orv::WordLanguage::English)))));
        }
        review->setCurrentRow(1);
        Key(Qt::Key_Return);
        ASSERT_TRUE(p->Reviewing());
        EXPECT_EQ(p->Current(), 1);
        EXPECT_TRUE(Text(*p, "feedback").startsWith(QStringLiteral("\u2718 Not right.")));
        EXPECT_EQ(Shown(*p), Fresh(p->Questions()[1], true, tables));
        EXPECT_EQ(Named<QPushButton>(*p, "check")->text(), QStringLiteral("Back to the results"));
        Key(Qt::Key_Return);
        EXPECT_TRUE(p->Done());
        EXPECT_FALSE(p->Reviewing());
        EXPECT_EQ(p->RightCount(), 1);
    }
}

// A screen reader hears each question from the control that takes the
// focus, and the feedback, in words without the marks, when it takes the
// focus; then how the set went. (The events that tell it so are heard on
// the accessibility bus by practice_xvfb.sh.)
TEST(PracticeWindow, TheQuestionAndTheFeedbackAreReadOut)
{
    FreshSettings settings;
    auto w = MainWindow();
    PracticeWindow* p = OpenPractice(*w, Set(77, 2, {}, {orv::QuestionKind::Cause}));
    ASSERT_TRUE(p);
    auto* feedback = Named<QLabel>(*p, "feedback");
    for (int n = 0; n < 2; ++n) {
        SCOPED_TRACE(n + 1);
        const orv::PracticeQuestion& q = p->Questions()[static_cast<std::size_t>(n)];
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus);
        const QString asked = Accessible(focus, QAccessible::Description);
        EXPECT_TRUE(asked.startsWith(QStringLiteral("Question %1 of 2. ").arg(n + 1))) << asked.toStdString();
        EXPECT_TRUE(asked.contains(Q(orv::QuestionText(q, orv::WordLanguage::English)))) << asked.toStdString();
        EXPECT_TRUE(asked.contains(QStringLiteral("keys 1 to 2"))) << asked.toStdString();

        const std::vector<std::string> choices = orv::Choices(q);
        const int at = static_cast<int>(std::find(choices.begin(), choices.end(), q.answer) - choices.begin());
        const int given = n == 0 ? at : 1 - at; // right, then wrong
        Key(Qt::Key_1 + given);
        Key(Qt::Key_Return);
        ASSERT_TRUE(p->Answered());
        EXPECT_EQ(QApplication::focusWidget(), feedback);
        const QString verdict = Accessible(feedback, QAccessible::Name);
        const QString expected =
            n == 0 ? QStringLiteral("Right.")
                   : QStringLiteral("Not right. Your answer: %1.")
                         .arg(Q(orv::ChoiceText(q, choices[static_cast<std::size_t>(given)], orv::WordLanguage::English)));
        EXPECT_EQ(verdict, expected);
        const QString why = Accessible(feedback, QAccessible::Description);
        EXPECT_TRUE(why.startsWith(QStringLiteral("The answer: %1.").arg(Q(orv::AnswerText(q, orv::WordLanguage::English)))))
            << why.toStdString();
        EXPECT_TRUE(why.contains(Q(orv::Explanation(q, orv::WordLanguage::English))));
        Key(Qt::Key_Return);
    }
    ASSERT_TRUE(p->Done());
    auto* review = Named<QListWidget>(*p, "review");
    EXPECT_EQ(QApplication::focusWidget(), review);
    EXPECT_EQ(Accessible(review, QAccessible::Name), QStringLiteral("The set is done: 1 of 2 right."));
}

// The practice's key is no other command's key in the main window, and the
// practice window's own keys are its own.
TEST(PracticeWindow, ItsKeysAreNoOtherCommands)
{
    FreshSettings settings;
    auto w = MainWindow();
    PracticeWindow* p = OpenPractice(*w, Set(3, 1));
    ASSERT_TRUE(p);
    for (QWidget* window : {static_cast<QWidget*>(w.get()), static_cast<QWidget*>(p)}) {
        QList<QKeySequence> keys;
        for (const QAction* action : window->actions())
            keys += action->shortcuts();
        for (qsizetype i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(keys.count(keys[i]), 1) << keys[i].toString().toStdString();
        }
        if (window == w.get()) {
            EXPECT_EQ(keys.count(QKeySequence(Qt::CTRL | Qt::Key_T)), 1);
        }
    }
}

// The speed question's slider redraws the diagram at its speed.
TEST(PracticeWindow, TheSpeedSliderRedrawsTheQuestion)
{
    FreshSettings settings;
    auto w = MainWindow();
    PracticeWindow* p = OpenPractice(*w, Set(5, 1, {}, {orv::QuestionKind::Speed}));
    ASSERT_TRUE(p);
    const orv::PracticeQuestion& q = p->Questions()[0];
    const int target = static_cast<int>(std::lround(static_cast<double>(orv::Raw(q.value))));
    Named<QSlider>(*p, "speedSlider")->setValue(target);
    EXPECT_EQ(p->ShownSpeed(), target);
    EXPECT_EQ(Named<QSpinBox>(*p, "speedBox")->value(), target);
    EXPECT_EQ(Shown(*p), Fresh(q, false, w->Controller().Texts(), target));
    p->Check();
    EXPECT_EQ(p->RightCount(), 1);
}

// The set dialog makes the set its controls show; a choice with no
// question cannot be accepted.
TEST(PracticeSetDialog, ItsChoicesMakeTheSet)
{
    auto w = MainWindow();
    PracticeSetDialog d(w.get(), w->Controller().Texts());
    const orv::PracticeSet start = Set(4242, 7, {4, 5}, {orv::QuestionKind::Order, orv::QuestionKind::Compare});
    d.SetSet(start);
    EXPECT_TRUE(Named<QCheckBox>(d, "topic4")->isChecked());
    EXPECT_FALSE(Named<QCheckBox>(d, "topic11")->isChecked());
    Named<QSpinBox>(d, "seed")->setValue(99);
    Named<QSpinBox>(d, "count")->setValue(3);
    Named<QCheckBox>(d, "topic11")->setChecked(true);
    Named<QCheckBox>(d, "kind_compare")->setChecked(false);
    Named<QCheckBox>(d, "kind_read")->setChecked(true);
    orv::PracticeSet s = d.Set();
    EXPECT_EQ(s.seed, 99u);
    EXPECT_EQ(s.count, 3);
    EXPECT_EQ(s.topics, (std::vector<int>{4, 5, 11}));
    EXPECT_EQ(s.kinds, (std::vector<orv::QuestionKind>{orv::QuestionKind::Order, orv::QuestionKind::Read}));
    EXPECT_TRUE(d.Acceptable());
    // Everything chosen is what no list means.
    d.SetSet(Set(1, 10));
    EXPECT_TRUE(d.Set().topics.empty());
    EXPECT_TRUE(d.Set().kinds.empty());
    // Compare questions are not asked about the Galilean diagram.
    d.SetSet(Set(1, 10, {0}, {orv::QuestionKind::Compare}));
    EXPECT_FALSE(d.Acceptable());
    EXPECT_FALSE(Named<QLabel>(d, "refusal")->isHidden());
    d.SetSet(Set(1, 10, {}, {}));
    for (int k = 0; k < orv::kQuestionKindCount; ++k)
        Named<QCheckBox>(d, (QStringLiteral("kind_") + orv::QuestionKindName(static_cast<orv::QuestionKind>(k))).toLatin1().constData())->setChecked(false);
    EXPECT_FALSE(d.Acceptable());
}

// The menu entry's key asks for a set and opens the window with it; the
// next time the dialog proposes the count, topics and kinds chosen, and a
// new number.
TEST(PracticeSetDialog, TheKeyAsksForASetAndRemembersIt)
{
    FreshSettings settings;
    auto w = MainWindow();
    QApplication::setActiveWindow(w.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    std::vector<orv::PracticeSet> proposed;
    Answers(*w).practiceSet = [&](QWidget*, const orv::Texts&, orv::PracticeSet& set) {
        proposed.push_back(set);
        set.count = 4;
        set.topics = {6};
        set.kinds = {orv::QuestionKind::Compare};
        return true;
    };
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_T, Qt::ControlModifier);
    ASSERT_TRUE(w->Practice());
    EXPECT_TRUE(w->Practice()->isVisible());
    EXPECT_EQ(w->Practice()->Questions().size(), 4u);
    for (const orv::PracticeQuestion& q : w->Practice()->Questions())
        EXPECT_EQ(q.topic, orv::Topic::DilationKPrime);
    w->Practice()->NewSet();
    ASSERT_EQ(proposed.size(), 2u);
    EXPECT_EQ(proposed[1].count, 4);
    EXPECT_EQ(proposed[1].topics, std::vector<int>{6});
    EXPECT_GE(proposed[1].seed, 100000u);
    EXPECT_EQ(w->Practice()->Set().seed, proposed[1].seed);
}

TEST(PracticeCommandLine, ReadsASetStrictly)
{
    const PracticeArguments none = ParsePracticeArguments({"orvanta", "-platform", "offscreen"});
    EXPECT_FALSE(none.set);
    EXPECT_TRUE(none.error.isEmpty());
    const PracticeArguments good =
        ParsePracticeArguments({"orvanta", "--practice", "2718", "--count", "6", "--topics", "4,5,11", "--kinds", "order,read"});
    ASSERT_TRUE(good.set) << good.error.toStdString();
    EXPECT_EQ(good.set->seed, 2718u);
    EXPECT_EQ(good.set->count, 6);
    EXPECT_EQ(good.set->topics, (std::vector<int>{4, 5, 11}));
    EXPECT_EQ(good.set->kinds, (std::vector<orv::QuestionKind>{orv::QuestionKind::Order, orv::QuestionKind::Read}));
    EXPECT_EQ(ParsePracticeArguments({"orvanta", "--practice", "0"}).set->count, 10);

    const QStringList bad[] = {
        {"--practice", "x"},        {"--practice", "-1"},         {"--practice", "1000000000"},
        {"--practice"},             {"--practice", ""},           {"--practice", "1", "--count", "0"},
        {"--practice", "1", "--count", "51"}, {"--practice", "1", "--topics", "4;5"},
        {"--practice", "1", "--topics", "12"}, {"--practice", "1", "--kinds", "guess"},
        {"--practice", "1", "--topics", "2", "--kinds", "compare"}, {"--count", "5"},
        {"--practice=5"},
    };
    for (const QStringList& args : bad) {
        SCOPED_TRACE(args.join(' ').toStdString());
        const PracticeArguments r = ParsePracticeArguments(QStringList{"orvanta"} + args);
        EXPECT_FALSE(r.set);
        EXPECT_FALSE(r.error.isEmpty());
    }
    // The program refuses them before any window, with the usage.
    for (const QStringList& args : {bad[0], bad[10]}) {
        const Outcome r = RunProgram(QStringLiteral(ORVANTA_PROGRAM), args);
        EXPECT_EQ(r.exitCode, 2) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QStringLiteral("usage: orvanta"))) << r.err.toStdString();
    }
}

// The worksheet saved as PDF and printed: its text has the questions and,
// after "Answer key", the answers; a save that fails says why.
TEST(PracticeWorksheet, IsSavedAndPrinted)
{
    FreshSettings settings;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto w = MainWindow();
    PracticeWindow* p = OpenPractice(*w, Set(2718, 3, {4, 11}, {orv::QuestionKind::Order, orv::QuestionKind::Cause}));
    ASSERT_TRUE(p);
    TestDialogs& answers = Answers(*w);
    QString proposed;
    answers.worksheetFile = [&](QWidget*, const QString& path) {
        proposed = path;
        return dir.filePath(QStringLiteral("sheet.pdf"));
    };
    answers.printWorksheet = [&](QWidget*, QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        return true;
    };
    Named<QPushButton>(*p, "saveWorksheet")->click();
    Named<QPushButton>(*p, "printWorksheet")->click();
    EXPECT_TRUE(proposed.endsWith(QStringLiteral("orvanta-practice-2718.pdf"))) << proposed.toStdString();
    EXPECT_TRUE(answers.failures.isEmpty()) << answers.failures.join('\n').toStdString();
    for (const char* file : {"sheet.pdf", "printed.pdf"}) {
        SCOPED_TRACE(file);
        const QString all = PdfText(dir.filePath(QLatin1String(file)));
        const qsizetype key = all.indexOf(QStringLiteral("Answer key"));
        ASSERT_GT(key, 0);
        // The key begins a page of its own (pdftotext ends a page with a form feed).
        const qsizetype page = all.lastIndexOf(QLatin1Char('\f'), key);
        ASSERT_GT(page, 0);
        EXPECT_TRUE(all.mid(page + 1, key - page - 1).trimmed().isEmpty());
        const QString before = all.left(key).simplified(), after = all.mid(key).simplified();
        for (const orv::PracticeQuestion& q : p->Questions()) {
            EXPECT_TRUE(before.contains(Q(orv::QuestionText(q, orv::WordLanguage::English)))) << q.number;
            EXPECT_TRUE(after.contains(QStringLiteral("%1. %2").arg(q.number).arg(Q(orv::AnswerText(q, orv::WordLanguage::English)))))
                << q.number;
        }
    }
    answers.worksheetFile = [&](QWidget*, const QString&) { return dir.filePath(QStringLiteral("no/such/folder/sheet.pdf")); };
    p->SaveWorksheet();
    ASSERT_EQ(answers.failures.size(), 1);
    EXPECT_TRUE(answers.failures[0].startsWith(QStringLiteral("The worksheet could not be saved to"))) << answers.failures[0].toStdString();
}

// The window follows the main window: its letters grow with the
// presentation scale, its diagram is exact at 100 % where it fits and
// smaller where it does not, and its texts change with the language.
TEST(PracticeWindow, FollowsTheScaleAndTheLanguage)
{
    FreshSettings settings;
    auto w = MainWindow();
    PracticeWindow* p = OpenPractice(*w, Set(8, 2, {}, {orv::QuestionKind::Cause}));
    ASSERT_TRUE(p);
    const auto* view = p->findChild<DiagramView*>();
    ASSERT_TRUE(view);
    p->resize(1200, 1100);
    QCoreApplication::processEvents();
    EXPECT_EQ(view->size(), QSize(1024, 709));
    EXPECT_TRUE(view->Exact());
    p->resize(700, 600);
    QCoreApplication::processEvents();
    EXPECT_LT(view->Scale(), 1.0);
    EXPECT_TRUE(view->parentWidget()->rect().contains(view->geometry()));
    const int letters = Named<QLabel>(*p, "question")->font().pixelSize();
    w->SetScalePercent(200); // in the main window
    EXPECT_EQ(Named<QLabel>(*p, "question")->font().pixelSize(), 2 * letters);

    Named<QComboBox>(*w, "tipolingua")->setCurrentIndex(orv::slot::Italian);
    w->tipolinguaChange();
    EXPECT_EQ(Text(*p, "question"), Q(orv::QuestionText(p->Questions()[0], orv::WordLanguage::Italian)));
    EXPECT_EQ(Named<QPushButton>(*p, "check")->text(), QStringLiteral("Verifica"));
}
