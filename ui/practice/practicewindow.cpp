/*
 * Takes a student through a set of questions, one diagram at a time, and ends with a list of
 * results from which answered questions can be opened again. Start fills questions_ and given_
 * side by side, and index_ walks through them; an index past the last question means the results.
 * User input changes the state through Choose, SetSpeed, Check, Next and Review, while Render
 * writes the texts and control states from it and Redraw the diagram. ShowCurrent resets the state
 * for a question, so anything restored from given_ has to be set after it.
 */
#include "ui/practice/practicewindow.h"

#include "output/files.h"
#include "output/worksheet.h"
#include "qtseam/strings.h"
#include "ui/common/translation.h"
#include "ui/mainwindow/diagramview.h"
#include "ui/practice/practicedialogs.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The diagram's size at 100 %: PlaceView measures the room against it, and the diagram itself is
// started at the same size.
constexpr QSize kClient(orv::kPracticeClient.width(), orv::kPracticeClient.height());
// Room the texts and controls take around the diagram at 100 %.
constexpr QSize kAround(40, 260);
constexpr int kTextPixels = 14; // the texts' letters at 100 %

const QColor kRightColour(0x1b, 0x6e, 0x20);
const QColor kWrongColour(0xa8, 0x14, 0x14);

QString Q(const std::u16string& s) { return orv::qt::ToQString(s); }

// The keypad flag is ignored, so digits and Enter on the keypad count as plain keys; Ctrl+1 does
// not.
bool Plain(const QKeyEvent* key, Qt::KeyboardModifiers allowed = Qt::NoModifier)
{
    return (key->modifiers() & ~(Qt::KeypadModifier | allowed)) == Qt::NoModifier;
}

// Tells a screen reader that what a widget says has changed, even where its
// name and description are the same words as before (two right answers in
// a row): it reads it again.
void Announce(QWidget* widget)
{
    for (QAccessible::Event type : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
        QAccessibleEvent event(widget, type);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace

// Sets the window up without questions; Start brings them. BuildControls comes before ApplyScale,
// which sets the font of question_ and places view_ in area_.
PracticeWindow::PracticeWindow(QWidget* parent, PracticeHost host) : QWidget(parent, Qt::Window), host_(std::move(host))
{
    setObjectName(QStringLiteral("practiceWindow"));
    // The questions' diagrams are laid out at one size; the view scales them.
    diagram_.SetRecording(true);
    diagram_.Start(orv::kPracticeClient);
    BuildControls();
    ApplyScale();
    // As large as the diagram at the presentation scale needs, within the screen.
    const double scale = host_.scale ? host_.scale() : 1.0;
    // The room around the diagram grows with the letters: at scale 1.5 the 40 x 260 becomes 60 x
    // 390. The result is then held to nine tenths of the screen's free area.
    QSize wanted = (QSizeF(kClient) * scale).toSize() + kAround * scale;
    if (const QScreen* screen = parent ? parent->screen() : QApplication::primaryScreen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 0.9);
    resize(wanted);
}

PracticeWindow::~PracticeWindow() = default;

// Creates the lasting controls and connects them. Most get no text here, because Render writes it
// in the current language; the choice buttons differ from question to question and are made by
// ShowCurrent.
void PracticeWindow::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    progress_ = new QLabel(this);
    progress_->setObjectName(QStringLiteral("progress"));
    score_ = new QLabel(this);
    score_->setObjectName(QStringLiteral("score"));
    top->addWidget(progress_);
    top->addStretch(1);
    top->addWidget(score_);
    layout->addLayout(top);

    area_ = new QWidget(this);
    area_->setObjectName(QStringLiteral("diagramArea"));
    area_->setMinimumSize(kClient / 4);
    // The view is not in a layout: the filter sees area_ change size and calls PlaceView, which
    // sets the view's geometry by hand.
    area_->installEventFilter(this);
    view_ = new DiagramView(area_, diagram_);
    layout->addWidget(area_, 1);

    question_ = new QLabel(this);
    question_->setObjectName(QStringLiteral("question"));
    question_->setWordWrap(true);
    layout->addWidget(question_);

    answerRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(answerRow_);
    row->setContentsMargins(0, 0, 0, 0);
    choicesBox_ = new QWidget(answerRow_);
    choicesBox_->setObjectName(QStringLiteral("choices"));
    auto* choices = new QHBoxLayout(choicesBox_);
    choices->setContentsMargins(0, 0, 0, 0);
    row->addWidget(choicesBox_);
    numberBox_ = new QLineEdit(answerRow_);
    numberBox_->setObjectName(QStringLiteral("number"));
    row->addWidget(numberBox_);
    speedLabel_ = new QLabel(answerRow_);
    speedBox_ = new QSpinBox(answerRow_);
    speedBox_->setObjectName(QStringLiteral("speedBox"));
    speedBox_->setRange(-99, 99);
    speedBox_->setSuffix(QStringLiteral(" %"));
    speedLabel_->setBuddy(speedBox_);
    speedSlider_ = new QSlider(Qt::Horizontal, answerRow_);
    speedSlider_->setObjectName(QStringLiteral("speedSlider"));
    speedSlider_->setRange(-99, 99);
    speedSlider_->setPageStep(10);
    row->addWidget(speedLabel_);
    row->addWidget(speedBox_);
    row->addWidget(speedSlider_, 1);
    row->addStretch(0);
    check_ = new QPushButton(answerRow_);
    check_->setObjectName(QStringLiteral("check"));
    row->addWidget(check_);
    layout->addWidget(answerRow_);

    // The feedback takes the focus when it shows, so that a screen reader
    // reads it out; Enter goes on from there.
    feedback_ = new QLabel(this);
    feedback_->setObjectName(QStringLiteral("feedback"));
    feedback_->setWordWrap(true);
    // The feedback can quote what the student typed, so it must not be read as markup.
    feedback_->setTextFormat(Qt::PlainText);
    feedback_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    feedback_->setFocusPolicy(Qt::StrongFocus);
    feedback_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(feedback_);

    // At the end of a set: each question with the answer given and the
    // right one; Enter or a double click opens it again.
    review_ = new QListWidget(this);
    review_->setObjectName(QStringLiteral("review"));
    review_->hide();
    connect(review_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { Review(review_->row(item)); });
    layout->addWidget(review_, 1);

    auto* bottom = new QHBoxLayout;
    // The pointer comes in by reference, so each call fills the window's own member.
    const auto button = [this, bottom](QPushButton*& b, const char* name, void (PracticeWindow::*slot)()) {
        b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        connect(b, &QPushButton::clicked, this, slot);
        bottom->addWidget(b);
    };
    button(again_, "again", &PracticeWindow::Again);
    button(newSet_, "newSet", &PracticeWindow::NewSet);
    bottom->addStretch(1);
    button(save_, "saveWorksheet", &PracticeWindow::SaveWorksheet);
    button(print_, "printWorksheet", &PracticeWindow::PrintWorksheet);
    layout->addLayout(bottom);

    // Ctrl+S and Ctrl+P save and print the worksheet, as they save and print
    // the figure in the main window.
    const auto shortcut = [this](QPushButton* b, QKeySequence::StandardKey keys, void (PracticeWindow::*slot)()) {
        auto* action = new QAction(this);
        action->setShortcut(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
        // Kept on the button so that Render can add the keys to its tooltip after every change of
        // language.
        b->setProperty("keys", QKeySequence(keys).toString(QKeySequence::NativeText));
    };
    shortcut(save_, QKeySequence::Save, &PracticeWindow::SaveWorksheet);
    shortcut(print_, QKeySequence::Print, &PracticeWindow::PrintWorksheet);

    connect(check_, &QPushButton::clicked, this, &PracticeWindow::Advance);
    // textEdited reports typing only, so clearing or filling the box from code does not start a
    // Render from here.
    connect(numberBox_, &QLineEdit::textEdited, this, [this] { Render(); });
    // valueChanged fires for changes made in code too; code that sets these two controls blocks
    // their signals first.
    connect(speedBox_, &QSpinBox::valueChanged, this, &PracticeWindow::SetSpeed);
    connect(speedSlider_, &QSlider::valueChanged, this, &PracticeWindow::SetSpeed);
    // Comes last so that it finds every control made above, including the inner widgets of the
    // spin box. Buttons made later have to be passed to WatchKeys one by one.
    for (QWidget* w : findChildren<QWidget*>())
        WatchKeys(w);
}

void PracticeWindow::WatchKeys(QWidget* widget)
{
    // area_ already has this filter, for its size changes.
    if (widget != area_)
        widget->installEventFilter(this);
}

orv::WordLanguage PracticeWindow::Language() const { return orv::CurrentWordLanguage(); }

// Begins a set from its first question and drops all earlier answers. given_ must keep one entry
// for each question, as both lists are read with the same index.
void PracticeWindow::Start(const orv::PracticeSet& set)
{
    set_ = set;
    questions_ = orv::MakePractice(set);
    given_.assign(questions_.size(), Given{});
    index_ = 0;
    right_ = 0;
    answeredCount_ = 0;
    reviewing_ = false;
    ShowCurrent();
}

// The current question before its answer: its controls set up afresh.
void PracticeWindow::ShowCurrent()
{
    // Only the state of the question on show is reset. given_ and the score stay, so a question
    // can be opened again from the results.
    answered_ = false;
    reviewing_ = false;
    choice_ = -1;
    speedSet_ = false;
    // Deleting a button also takes it out of its layout and ends its connections.
    qDeleteAll(choiceButtons_);
    choiceButtons_.clear();
    if (Done()) {
        Render();
        Redraw();
        // An empty set has no results to go through, so the focus goes to the button that starts
        // it again.
        if (questions_.empty()) {
            again_->setFocus(Qt::OtherFocusReason);
        } else {
            review_->setCurrentRow(0);
            review_->setFocus(Qt::OtherFocusReason);
        }
        Announce(question_);
        return;
    }
    const orv::PracticeQuestion& q = Question();
    const std::vector<std::string> choices = orv::Choices(q);
    for (std::size_t i = 0; i < choices.size(); ++i) {
        auto* b = new QPushButton(choicesBox_);
        b->setObjectName(QStringLiteral("choice%1").arg(i + 1));
        b->setCheckable(true);
        // Buttons with the same parent then release each other, so at most one choice is checked.
        b->setAutoExclusive(true);
        const int index = static_cast<int>(i);
        connect(b, &QPushButton::clicked, this, [this, index] { Choose(index); });
        choicesBox_->layout()->addWidget(b);
        WatchKeys(b);
        choiceButtons_.append(b);
    }
    numberBox_->clear();
    // A speed question opens at its own starting speed, which is not yet an answer: speedSet_
    // stays false until the user sets one.
    speed_ = q.speed;
    {
        // Without the blockers setValue would call SetSpeed, which would take the starting speed
        // for the student's answer.
        const QSignalBlocker box(speedBox_), slider(speedSlider_);
        speedBox_->setValue(speed_);
        speedSlider_->setValue(speed_);
    }
    Render();
    Redraw();
    // The focus is set after Render, which has shown and enabled the control; a disabled one, as
    // left by the last answer, would not take it. value(0) gives null when there are no choices.
    QWidget* first = q.kind == orv::QuestionKind::Read    ? static_cast<QWidget*>(numberBox_)
                     : q.kind == orv::QuestionKind::Speed ? static_cast<QWidget*>(speedBox_)
                                                          : choiceButtons_.value(0);
    if (first)
        first->setFocus(Qt::OtherFocusReason);
    Announce(question_);
}

// Takes a choice from a click or a key as the pending answer. It can be changed freely until Check
// records it; an index without a button is ignored.
void PracticeWindow::Choose(int choice)
{
    if (Done() || answered_ || choice < 0 || choice >= choiceButtons_.size())
        return;
    choice_ = choice;
    choiceButtons_[choice]->setChecked(true);
    choiceButtons_[choice]->setFocus(Qt::OtherFocusReason);
    Render();
}

// A speed question before its answer: the diagram at the speed set, so that
// the student sees the events come to one time or one place.
void PracticeWindow::SetSpeed(int percent)
{
    if (Done() || answered_ || Question().kind != orv::QuestionKind::Speed)
        return;
    percent = std::clamp(percent, -99, 99);
    // Set even when the speed stays the same, as when a key pushes against the limit of 99:
    // holding the present speed on purpose counts as an answer. Only a real change is worth a new
    // drawing.
    speedSet_ = true;
    if (percent != speed_) {
        speed_ = percent;
        Redraw();
    }
    // Box and slider follow each other here; the blockers keep each setValue from calling this
    // method again.
    const QSignalBlocker box(speedBox_), slider(speedSlider_);
    speedBox_->setValue(speed_);
    speedSlider_->setValue(speed_);
}

// Judges the pending answer, records it in given_, and only then shows the feedback. Each early
// return leaves the question open and the score as it was, so a missing or unreadable answer costs
// nothing.
void PracticeWindow::Check()
{
    if (Done() || answered_)
        return;
    const orv::PracticeQuestion& q = Question();
    Given given;
    switch (q.kind) {
    case orv::QuestionKind::Read: {
        const orv::Judgement j = orv::Judge(q, orv::qt::ToU16(numberBox_->text()));
        // Text that cannot be read as an answer is not counted as wrong: it is selected, so that
        // typing replaces it.
        if (j == orv::Judgement::Unreadable) {
            numberBox_->selectAll();
            numberBox_->setFocus(Qt::OtherFocusReason);
            return;
        }
        given.right = j == orv::Judgement::Right;
        given.typed = numberBox_->text().trimmed();
        break;
    }
    case orv::QuestionKind::Speed:
        // The speed the diagram started at is no answer: one must be set.
        if (!speedSet_)
            return;
        given.right = orv::IsRight(q, orv::Real(speed_));
        given.speed = speed_;
        break;
    default:
        if (choice_ < 0)
            return;
        // The buttons were made from this same list in the same order, so choice_ is an index into
        // it.
        given.right = orv::IsRight(q, orv::Choices(q)[static_cast<std::size_t>(choice_)]);
        given.choice = choice_;
        break;
    }
    given.answered = true;
    // Stored before Render, because the verdict takes the student's answer from given_ and would
    // find none.
    given_[static_cast<std::size_t>(index_)] = given;
    const bool right = given.right;
    answered_ = true;
    lastRight_ = right;
    // The score is counted here and nowhere else on the way, so opening a question again does not
    // change it.
    ++answeredCount_;
    right_ += right ? 1 : 0;
    Render();
    Redraw();
    // Render has just disabled the controls that answer, so the focus needs a new place; from here
    // Enter goes on.
    feedback_->setFocus(Qt::OtherFocusReason);
    Announce(feedback_);
}

void PracticeWindow::Next()
{
    if (Done() || !answered_)
        return;
    // From a question opened again, back to the results.
    index_ = reviewing_ ? static_cast<int>(questions_.size()) : index_ + 1;
    ShowCurrent();
}

// Opens an answered question again from the results, with its feedback and the full diagram.
// Nothing happens while a set is still running, for a row outside the list, or for a question
// without an answer.
void PracticeWindow::Review(int i)
{
    if (!Done() || i < 0 || i >= static_cast<int>(questions_.size()) || !given_[static_cast<std::size_t>(i)].answered)
        return;
    index_ = i;
    // Has to come first: it makes the choice buttons and clears the state that the lines below
    // take back from given_.
    ShowCurrent();
    const Given& given = given_[static_cast<std::size_t>(i)];
    answered_ = true;
    reviewing_ = true;
    lastRight_ = given.right;
    choice_ = given.choice;
    if (choice_ >= 0 && choice_ < choiceButtons_.size())
        choiceButtons_[choice_]->setChecked(true);
    numberBox_->setText(given.typed);
    speed_ = given.speed;
    // ShowCurrent has drawn the question as if unanswered; with the state restored, texts and
    // diagram are made again.
    Render();
    Redraw();
    feedback_->setFocus(Qt::OtherFocusReason);
    Announce(feedback_);
}

// Puts a recorded answer into words; empty for an index out of range or a question not answered. A
// choice is kept as an index and worded here, so it follows a change of language, while a typed
// number stays as it was typed.
QString PracticeWindow::GivenAnswer(int i) const
{
    if (i < 0 || i >= static_cast<int>(given_.size()) || !given_[static_cast<std::size_t>(i)].answered)
        return {};
    const orv::PracticeQuestion& q = questions_[static_cast<std::size_t>(i)];
    const Given& given = given_[static_cast<std::size_t>(i)];
    switch (q.kind) {
    case orv::QuestionKind::Read: return given.typed;
    case orv::QuestionKind::Speed: return orv::W(orv::Word::PercentOfC).arg(given.speed);
    // given.choice is a valid index here, since Check does not mark a question as answered before
    // a choice is made.
    default: return Q(orv::ChoiceText(q, orv::Choices(q)[static_cast<std::size_t>(given.choice)], Language()));
    }
}

bool PracticeWindow::GivenRight(int i) const
{
    return i >= 0 && i < static_cast<int>(given_.size()) && given_[static_cast<std::size_t>(i)].right;
}

// One line of the results: the question, the answer given and the right one.
QString PracticeWindow::ReviewLine(int i) const
{
    const orv::PracticeQuestion& q = questions_[static_cast<std::size_t>(i)];
    const orv::WordLanguage lang = Language();
    const bool answered = given_[static_cast<std::size_t>(i)].answered;
    const QString mark = !answered ? QStringLiteral("\u2013") : GivenRight(i) ? QStringLiteral("\u2714") : QStringLiteral("\u2718");
    // The question's text goes in last: a % with a digit in it is then not taken for a place to
    // fill.
    QString line = QStringLiteral("%1 %2. %3\n    ").arg(mark).arg(i + 1).arg(Q(orv::QuestionText(q, lang)));
    if (answered)
        line += orv::W(orv::Word::YourAnswer).arg(GivenAnswer(i)) + QStringLiteral("  ");
    return line + orv::W(orv::Word::TheAnswer).arg(Q(orv::AnswerText(q, lang)));
}

// Tells whether Check has something to judge, or Next may go on. It reads the current question, so
// it must not be called at the results while answered_ is false.
bool PracticeWindow::AnswerReady() const
{
    if (answered_)
        return true;
    switch (Question().kind) {
    case orv::QuestionKind::Read: return !numberBox_->text().trimmed().isEmpty();
    case orv::QuestionKind::Speed: return speedSet_;
    default: return choice_ >= 0;
    }
}

// One action serves the button and Enter: the first press checks the answer, the second goes on.
void PracticeWindow::Advance()
{
    if (answered_)
        Next();
    else
        Check();
}

void PracticeWindow::Again() { Start(set_); }

// Cancelling the dialog leaves the present set and its answers as they are. Without dialogs or
// texts from the host there is nothing to ask with.
void PracticeWindow::NewSet()
{
    if (!host_.dialogs || !host_.texts)
        return;
    orv::PracticeSet set;
    if (AskForPracticeSet(this, host_.dialogs(), host_.texts(), set))
        Start(set);
}

// What the window says: every text from the state, in the current language.
void PracticeWindow::Render()
{
    const orv::WordLanguage lang = Language();
    setWindowTitle(orv::WorksheetTitle(set_, lang));
    again_->setText(orv::W(orv::Word::SetAgain));
    newSet_->setText(orv::W(orv::Word::NewSet));
    save_->setText(orv::W(orv::Word::SaveWorksheet));
    print_->setText(orv::W(orv::Word::PrintWorksheet));
    for (QPushButton* b : {save_, print_})
        b->setToolTip(QStringLiteral("%1 (%2)").arg(b->text(), b->property("keys").toString()));
    speedLabel_->setText(orv::W(orv::Word::SpeedName));
    speedBox_->setAccessibleName(orv::W(orv::Word::SpeedName));
    speedSlider_->setAccessibleName(orv::W(orv::Word::SpeedName));
    numberBox_->setAccessibleName(orv::W(orv::Word::YourNumber));
    view_->setAccessibleName(orv::W(orv::Word::DiagramName));
    score_->setText(orv::W(orv::Word::ScoreRight).arg(right_).arg(answeredCount_));
    const int count = static_cast<int>(questions_.size());
    // The results are handled apart and return early, because the rest of the method reads
    // Question(), and there is no current question here.
    if (Done()) {
        progress_->clear();
        question_->setText(count == 0 ? orv::W(orv::Word::NoPracticeQuestions)
                                      : orv::W(orv::Word::SetDone).arg(right_).arg(count));
        feedback_->clear();
        feedback_->setAccessibleName(QString());
        feedback_->setAccessibleDescription(QString());
        answerRow_->hide();
        area_->setVisible(count == 0);
        review_->setVisible(count > 0);
        // clear() forgets the current row, so it is kept and put back: a change of language at the
        // results leaves the user on the same line. No row at all (-1) becomes the first.
        const int row = std::max(0, review_->currentRow());
        review_->clear();
        for (int i = 0; i < count; ++i)
            review_->addItem(ReviewLine(i));
        review_->setAccessibleName(question_->text());
        if (count > 0)
            review_->setCurrentRow(std::min(row, count - 1));
        view_->setAccessibleDescription(QString());
        // The button that has the focus then says how the set went.
        again_->setAccessibleDescription(question_->text());
        return;
    }
    again_->setAccessibleDescription(QString());
    review_->hide();
    area_->show();
    const orv::PracticeQuestion& q = Question();
    const QString text = Q(orv::QuestionText(q, lang));
    progress_->setText(orv::W(orv::Word::QuestionOf).arg(index_ + 1).arg(count));
    question_->setText(text);
    answerRow_->show();
    const bool speed = q.kind == orv::QuestionKind::Speed;
    numberBox_->setVisible(q.kind == orv::QuestionKind::Read);
    // An answer is final: each control that could change it is disabled once it is checked.
    numberBox_->setEnabled(!answered_);
    speedLabel_->setVisible(speed);
    speedBox_->setVisible(speed);
    speedSlider_->setVisible(speed);
    speedBox_->setEnabled(!answered_);
    speedSlider_->setEnabled(!answered_);
    // The choices: after the answer, the right one and a wrong one chosen
    // are marked, not by colour alone.
    const std::vector<std::string> choices = orv::Choices(q);
    // choices and choiceButtons_ have the same length and order, as ShowCurrent made one button
    // for each entry. If 2 was chosen and 3 is right, button 3 gets the tick, button 2 the cross,
    // and button 1 no mark; a right choice gets the tick alone.
    for (int i = 0; i < choiceButtons_.size(); ++i) {
        const std::string& c = choices[static_cast<std::size_t>(i)];
        QString mark;
        if (answered_ && orv::IsRight(q, c))
            mark = QStringLiteral("\u2714 ");
        else if (answered_ && i == choice_)
            mark = QStringLiteral("\u2718 ");
        choiceButtons_[i]->setText(QStringLiteral("%1%2: %3").arg(mark).arg(i + 1).arg(Q(orv::ChoiceText(q, c, lang))));
        choiceButtons_[i]->setEnabled(!answered_);
    }
    // The order of the tests matters: a question opened again leads back to the results wherever
    // it stands. Otherwise, in a set of 10, index_ 8 offers the next question and index_ 9 the
    // result.
    check_->setText(!answered_            ? orv::W(orv::Word::Check)
                    : reviewing_           ? orv::W(orv::Word::BackToResults)
                    : index_ + 1 < count   ? orv::W(orv::Word::NextQuestion)
                                           : orv::W(orv::Word::ShowResult));
    check_->setEnabled(AnswerReady());
    QPalette palette = feedback_->palette();
    // Before an answer the application's own colour is put back; otherwise the green or red of the
    // last verdict would colour the hint.
    palette.setColor(QPalette::WindowText, answered_ ? (lastRight_ ? kRightColour : kWrongColour)
                                                     : QApplication::palette(feedback_).color(QPalette::WindowText));
    feedback_->setPalette(palette);
    feedback_->setText(answered_ ? FeedbackText() : Hint());
    // A screen reader hears the feedback in words, without the marks: the
    // verdict as its name, the answer and why as its description.
    feedback_->setAccessibleName(answered_ ? Verdict() : QString());
    feedback_->setAccessibleDescription(answered_ ? AnswerAndWhy() : QString());
    // Whatever answers the question tells a screen reader what it asks,
    // and which question of the set it is.
    const QString asked = progress_->text() + QStringLiteral(". ") + text + QLatin1Char(' ') + Hint();
    for (QPushButton* b : choiceButtons_)
        b->setAccessibleDescription(asked);
    numberBox_->setAccessibleDescription(asked);
    speedBox_->setAccessibleDescription(asked);
    speedSlider_->setAccessibleDescription(asked);
    // The explanation would give the answer away, so a screen reader gets it only after the
    // answer.
    view_->setAccessibleDescription(answered_ ? text + QLatin1Char(' ') + Q(orv::Explanation(q, lang)) : text);
}

// Tells how to answer the current question. It counts the choice buttons, so they must exist
// before Render runs.
QString PracticeWindow::Hint() const
{
    switch (Question().kind) {
    case orv::QuestionKind::Read: return orv::W(orv::Word::TypeANumber);
    case orv::QuestionKind::Speed: return orv::W(orv::Word::SetTheSpeed);
    default: return orv::W(orv::Word::ChooseAnAnswer).arg(choiceButtons_.size());
    }
}

QString PracticeWindow::GivenText() const { return GivenAnswer(index_); }

// Right or not, in words; what was given when it was not.
QString PracticeWindow::Verdict() const
{
    // The answer is read back from given_ at index_, so this holds only for a question that has
    // been recorded there.
    return lastRight_ ? orv::W(orv::Word::AnswerRight)
                      : orv::W(orv::Word::AnswerWrong) + QLatin1Char(' ') + orv::W(orv::Word::YourAnswer).arg(GivenText());
}

// The answer, and why.
QString PracticeWindow::AnswerAndWhy() const
{
    // Used both for the visible feedback and for its spoken description, which keeps the two
    // alike.
    const orv::PracticeQuestion& q = Question();
    const orv::WordLanguage lang = Language();
    const QString answer = Q(orv::AnswerText(q, lang));
    return orv::W(orv::Word::TheAnswer).arg(answer) + QLatin1Char('\n') + Q(orv::Explanation(q, lang));
}

// The verdict marked, not by colour alone; the answer; why.
QString PracticeWindow::FeedbackText() const
{
    const QString text = (lastRight_ ? QStringLiteral("\u2714 ") : QStringLiteral("\u2718 ")) + Verdict();
    return text + QLatin1Char(' ') + AnswerAndWhy();
}

// The question's diagram: before the answer without what gives it away (a
// speed question at the speed set), after it with the construction.
void PracticeWindow::Redraw()
{
    // The results have no diagram of their own, and without the host's texts none can be drawn.
    if (Done() || !host_.texts)
        return;
    const orv::PracticeQuestion& q = Question();
    const orv::Texts texts = host_.texts();
    if (answered_) {
        orv::ShowQuestion(diagram_, q, true, texts);
        shownSpeed_ = orv::QuestionSpeed(q, true);
    } else {
        // Before the answer a speed question follows the student's setting, and any other kind
        // uses the speed the question itself gives. After the answer the question decides for each
        // kind.
        shownSpeed_ = q.kind == orv::QuestionKind::Speed ? speed_ : orv::QuestionSpeed(q, false);
        orv::ShowQuestion(diagram_, q, false, texts, shownSpeed_);
    }
    // ShowQuestion changes diagram_ only; the view has to be told to show it.
    view_->Present();
}

// For a change of language in the middle of a set: the state is left alone, so the pending answer,
// the score and the place in the set all stay.
void PracticeWindow::Retranslate()
{
    Render();
    Redraw();
}

// Letters at the presentation scale; the diagram at that scale, or smaller
// where the window is too small for it: exact pixels at 100 % when it fits.
void PracticeWindow::ApplyScale()
{
    // The host's scale is held to 0.5..4; a host without one gets 100 %.
    const double scale = host_.scale ? std::clamp(host_.scale(), 0.5, 4.0) : 1.0;
    // Fonts are set again only when the scale has changed. At 1.5 the texts take 14 * 1.5 = 21
    // pixels and the question, which has its own bold font, 16 * 1.5 = 24.
    if (scale != scale_) {
        scale_ = scale;
        QFont font = QApplication::font(this);
        font.setPixelSize(std::max(1, qRound(kTextPixels * scale)));
        setFont(font);
        QFont bold = font;
        bold.setBold(true);
        bold.setPixelSize(std::max(1, qRound((kTextPixels + 2) * scale)));
        question_->setFont(bold);
    }
    PlaceView();
}

// Centres the view in area_ at the presentation scale, or at the largest scale that fits if that
// is smaller. With scale_ at 1.5 and room for only half of kClient each way, the diagram is shown
// at 0.5.
void PracticeWindow::PlaceView()
{
    const QSize room = area_->size();
    const double fit = std::min(double(room.width()) / kClient.width(), double(room.height()) / kClient.height());
    // The lower bound keeps the scale above zero when the area has shrunk to almost nothing.
    const double scale = std::max(0.05, std::min(scale_, fit));
    const QSize shown = scale == 1.0 ? kClient : (QSizeF(kClient) * scale).toSize();
    view_->SetScale(scale);
    view_->setGeometry(QRect(QPoint((room.width() - shown.width()) / 2, (room.height() - shown.height()) / 2), shown));
    view_->Present();
}

// Writes the set on show as a PDF. The folder chosen is proposed again the next time, and the home
// folder the first time; the seed in the file name tells the sheets of different sets apart.
void PracticeWindow::SaveWorksheet()
{
    if (questions_.empty() || !host_.dialogs || !host_.texts)
        return;
    PracticeDialogs& dialogs = host_.dialogs();
    const QString proposed = QDir(lastDir_.isEmpty() ? QDir::homePath() : lastDir_)
                                 .filePath(QStringLiteral("orvanta-practice-%1.pdf").arg(set_.seed));
    const QString path = dialogs.AskWorksheetFile(this, proposed);
    if (path.isEmpty())
        return;
    // Remembered before the file is written, so the folder is proposed again even after a failed
    // save.
    lastDir_ = QFileInfo(path).absolutePath();
    QString failure;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QByteArray pdf = orv::WorksheetPdf(set_, questions_, host_.texts(), Language(), &failure);
    // The file is written only if the PDF was made; either step can leave its reason in failure,
    // and one message then covers both.
    if (failure.isEmpty())
        failure = orv::WriteFileWhole(path, pdf);
    // Restored before any message, so the waiting cursor does not stay over a dialog that needs a
    // click.
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty())
        dialogs.TellFailure(this, orv::W(orv::Word::WorksheetSaveFailed).arg(path, failure));
}

// Prints the set on show. A cancelled dialog ends it silently, while a failure in painting is told
// to the user.
void PracticeWindow::PrintWorksheet()
{
    if (questions_.empty() || !host_.dialogs || !host_.texts)
        return;
    PracticeDialogs& dialogs = host_.dialogs();
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(orv::WorksheetTitle(set_, Language()));
    // Set before the dialog, so A4 is only the proposal and the user's paper is what counts.
    printer.setPageSize(QPageSize(QPageSize::A4));
    if (!dialogs.AskHowToPrintWorksheet(this, printer))
        return;
    QString failure;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    orv::PaintWorksheet(printer, set_, questions_, host_.texts(), Language(), &failure);
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty())
        dialogs.TellFailure(this, orv::W(orv::Word::WorksheetPrintFailed).arg(failure));
}

// The keys, from whichever control has the focus: Enter checks and goes
// on (on a choice, it answers with that choice; on another button, presses
// it), 1..n and the arrows choose, Up and Down set the speed (Shift: by 10),
// Escape closes the window. The number box keeps its digits and arrows.
bool PracticeWindow::HandleKey(QObject* watched, QKeyEvent* key)
{
    const int k = key->key();
    // Tested first, so that Escape closes the window at any stage, also at the results.
    if (k == Qt::Key_Escape && Plain(key)) {
        close();
        return true;
    }
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && Plain(key)) {
        // Enter checks the answer given, and does nothing before one is
        // given: the choice that has the focus is not an answer until it is
        // chosen (1..n, the arrows, Space or a click).
        if (watched == review_ && Done()) {
            Review(review_->currentRow());
            return true;
        }
        if (auto* b = qobject_cast<QPushButton*>(watched)) {
            // Other buttons, such as the one for a new set, do their own work on Enter. The check
            // button and the choices go on to Advance instead, so Enter on a choice checks the
            // answer already given.
            if (b != check_ && !choiceButtons_.contains(b)) {
                b->click();
                return true;
            }
        }
        // The key is used up even when Check finds nothing to judge.
        Advance();
        return true;
    }
    // At the results and after an answer the remaining keys belong to the focused control, so the
    // list and the feedback text keep their own arrows.
    if (Done() || answered_)
        return false;
    const orv::PracticeQuestion& q = Question();
    if (q.kind == orv::QuestionKind::Speed && Plain(key, Qt::ShiftModifier) && (k == Qt::Key_Up || k == Qt::Key_Down)) {
        // From 95, Shift and Up ask for 105, which SetSpeed holds to 99.
        const int step = key->modifiers() & Qt::ShiftModifier ? 10 : 1;
        SetSpeed(speed_ + (k == Qt::Key_Up ? step : -step));
        return true;
    }
    // Without choices, digits and arrows belong to the control that has the focus, as when a
    // number is typed.
    if (choiceButtons_.isEmpty() || watched == numberBox_ || !Plain(key))
        return false;
    // The key codes of the digits follow each other, so 3 gives index 2, the third choice. A digit
    // beyond the last choice is swallowed without effect.
    if (k >= Qt::Key_1 && k <= Qt::Key_9) {
        if (k - Qt::Key_1 < choiceButtons_.size())
            Choose(k - Qt::Key_1);
        return true;
    }
    const int last = static_cast<int>(choiceButtons_.size()) - 1;
    if (k == Qt::Key_Left || k == Qt::Key_Up) {
        // The first arrow pressed picks the first choice, whichever way it points; later ones move
        // by one and stop at the ends.
        Choose(choice_ < 0 ? 0 : std::max(0, choice_ - 1));
        return true;
    }
    if (k == Qt::Key_Right || k == Qt::Key_Down) {
        Choose(choice_ < 0 ? 0 : std::min(last, choice_ + 1));
        return true;
    }
    return false;
}

// Sees the keys of the watched controls before they do: a key that HandleKey takes never reaches
// the control. A resize of area_ places the view anew and is then passed on as usual.
bool PracticeWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == area_ && event->type() == QEvent::Resize)
        PlaceView();
    if (event->type() == QEvent::KeyPress && HandleKey(watched, static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}

void PracticeWindow::keyPressEvent(QKeyEvent* event)
{
    // Catches keys that come to the window itself, when no watched control has dealt with them.
    if (HandleKey(this, event))
        return event->accept();
    QWidget::keyPressEvent(event);
}

// Back in the window: the main window may have changed the scale.
void PracticeWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // ApplyScale can set the font, which sends a change event of its own; testing the type keeps
    // that from leading back here.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        ApplyScale();
}

void PracticeWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The scale may have changed while the window was hidden, so it is read again each time the
    // window shows.
    ApplyScale();
}
