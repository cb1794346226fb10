#pragma once
// The questions the practice asks in dialogs: which set (seed, count,
// topics, kinds), where to save a worksheet, how to print it, and what to
// say when it cannot be saved or printed. The program uses the real
// dialogs; tests give their own answers, so that nothing modal opens. The
// main window's dialogs (WindowDialogs) are these too.
//
// PracticeSetDialog is the set dialog itself; AskForPracticeSet proposes a
// set (a random number, the count, topics and kinds chosen last time), asks
// for it and remembers the choice.

#include "core/lang/texts.h"
#include "core/practice/practice.h"

#include <QDialog>
#include <QList>
#include <QString>

class QCheckBox;
class QDialogButtonBox;
class QLabel;
class QPrinter;
class QSpinBox;
class QWidget;

class PracticeDialogs {
public:
    virtual ~PracticeDialogs() = default;
    // The set dialog: `set` holds the proposal and comes back as chosen;
    // false when the user cancels. Topic names come from `texts`.
    virtual bool AskPracticeSet(QWidget* parent, const orv::Texts& texts, orv::PracticeSet& set);
    // Where to save the worksheet, starting from a proposed path; empty when
    // the user cancels.
    virtual QString AskWorksheetFile(QWidget* parent, const QString& proposed);
    // The printer for the worksheet; false when the user cancels.
    virtual bool AskHowToPrintWorksheet(QWidget* parent, QPrinter& printer);
    // Tells the user that a worksheet could not be saved or printed.
    virtual void TellFailure(QWidget* parent, const QString& text);
};

// The dialog that chooses a set. Every topic and kind checked means all of
// them (as an empty list does on the command line); OK is refused while the
// choice gives no question.
class PracticeSetDialog : public QDialog {
    Q_OBJECT
public:
    PracticeSetDialog(QWidget* parent, const orv::Texts& texts);

    void SetSet(const orv::PracticeSet& set);
    orv::PracticeSet Set() const;
    // The choice gives at least one question.
    bool Acceptable() const;

private:
    void Update();

    QSpinBox* seed_;
    QSpinBox* count_;
    QList<QCheckBox*> topics_;
    QList<int> topicIndexes_; // the topic of each box
    QList<QCheckBox*> kinds_;
    QLabel* refusal_;
    QDialogButtonBox* buttons_;
};

// Proposes a set, asks for it through `dialogs` and remembers the count, the
// topics and the kinds for the next time; false when the user cancels.
bool AskForPracticeSet(QWidget* parent, PracticeDialogs& dialogs, const orv::Texts& texts, orv::PracticeSet& set);
