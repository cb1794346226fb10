#pragma once
// PracticeWindow: the practice's own window beside the main window. It asks
// the questions of a set one by one: the question's diagram, its text and
// the controls that answer it (a button for each choice, a number box, or
// the speed of K' with a box and a slider that redraw the diagram at that
// speed); then it says whether the answer was right, shows the diagram with
// the construction that gives the answer, the answer and its explanation,
// and keeps the score of the set. At the end it sums the set up, lists each
// question with the answer given and the right one (any of them opens again,
// as it was answered), and offers the same set again or a new one. The set goes on paper as a worksheet
// with its answer key, saved as PDF or printed.
//
// The questions, answers, explanations and diagrams are the core's
// (core/practice): the window draws nothing of its own and decides nothing
// about the physics. Nothing leaves the machine but the worksheet the user
// saves or prints.
//
// It learns from its host (the main window) the language tables, the
// presentation scale and the dialogs to ask with; it knows nothing else of
// it. Every answer can be given by keys: 1..n or the arrows choose, Up and
// Down (with Shift by 10) set the speed, Enter checks the answer given (and
// does nothing before one is given) and then goes on, Escape closes the
// window. A screen reader hears each question from the
// control that takes the focus with it (which question of the set, the
// question, the keys that answer it), and the feedback from the feedback
// itself, which takes the focus when it shows and is announced afresh.

#include "core/diagram.h"
#include "core/lang/texts.h"
#include "core/practice/practice.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class DiagramView;
class PracticeDialogs;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;
class QSpinBox;

// What the window takes from the window that owns it.
struct PracticeHost {
    std::function<orv::Texts()> texts;         // the current language's tables
    std::function<double()> scale;             // the presentation scale (1 = 100 %)
    std::function<PracticeDialogs&()> dialogs; // the dialogs to ask with
};

class PracticeWindow : public QWidget {
    Q_OBJECT
public:
    PracticeWindow(QWidget* parent, PracticeHost host);
    ~PracticeWindow() override;

    // Starts a set at its first question, with a score of nothing.
    void Start(const orv::PracticeSet& set);

    const orv::PracticeSet& Set() const { return set_; }
    const std::vector<orv::PracticeQuestion>& Questions() const { return questions_; }
    // The question asked (from 0); Questions().size() once the set is done.
    int Current() const { return index_; }
    bool Done() const { return index_ >= static_cast<int>(questions_.size()); }
    // The current question's answer has been checked: the feedback shows.
    bool Answered() const { return answered_; }
    int RightCount() const { return right_; }
    int AnsweredCount() const { return answeredCount_; }
    // The speed the diagram shows, in percent of c.
    int ShownSpeed() const { return shownSpeed_; }
    const orv::Diagram& Diagram() const { return diagram_; }

    // Commands of the buttons and keys.
    void Choose(int choice); // from 0
    void SetSpeed(int percent);
    void Check();
    void Next();
    void Advance(); // Enter: check the answer, or go on after the feedback
    // At the end of a set: question i (from 0) again, as it was answered;
    // Advance goes back to the results.
    void Review(int i);
    bool Reviewing() const { return reviewing_; }
    // What the student answered to question i, in words, and whether it was
    // right; empty for a question not answered.
    QString GivenAnswer(int i) const;
    bool GivenRight(int i) const;
    void Again();
    void NewSet();
    void SaveWorksheet();
    void PrintWorksheet();

    // The texts in the current language, the diagram drawn in it.
    void Retranslate();
    // The fonts and the diagram at the host's presentation scale.
    void ApplyScale();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const orv::PracticeQuestion& Question() const { return questions_[static_cast<std::size_t>(index_)]; }
    void BuildControls();
    void ShowCurrent();
    void Render();
    void Redraw();
    void PlaceView();
    void WatchKeys(QWidget* widget);
    bool HandleKey(QObject* watched, QKeyEvent* key);
    QString Hint() const;
    QString Verdict() const;
    QString AnswerAndWhy() const;
    QString FeedbackText() const;
    QString GivenText() const;
    QString ReviewLine(int i) const;
    bool AnswerReady() const;
    orv::WordLanguage Language() const;

    PracticeHost host_;
    orv::PracticeSet set_;
    std::vector<orv::PracticeQuestion> questions_;
    int index_ = 0;
    bool answered_ = false;
    bool lastRight_ = false;
    int right_ = 0;
    int answeredCount_ = 0;
    int choice_ = -1;   // the chosen answer of a question with choices
    int speed_ = 0;     // the speed set for a speed question
    bool speedSet_ = false; // the student has set it (the start is no answer)
    bool reviewing_ = false;
    // What was answered to each question: the answer as given (a choice's
    // id, the number typed, the speed set) and whether it was right.
    struct Given {
        bool answered = false;
        bool right = false;
        int choice = -1;
        QString typed;
        int speed = 0;
    };
    std::vector<Given> given_;
    int shownSpeed_ = 0;
    double scale_ = 0;  // the presentation scale the fonts are made for
    QString lastDir_;

    orv::Diagram diagram_;
    QLabel* progress_;
    QLabel* score_;
    QWidget* area_;
    DiagramView* view_;
    QLabel* question_;
    QWidget* answerRow_;
    QWidget* choicesBox_;
    QList<QPushButton*> choiceButtons_;
    QLineEdit* numberBox_;
    QLabel* speedLabel_;
    QSpinBox* speedBox_;
    QSlider* speedSlider_;
    QPushButton* check_;
    QLabel* feedback_;
    QListWidget* review_;
    QPushButton* again_;
    QPushButton* newSet_;
    QPushButton* save_;
    QPushButton* print_;
};
