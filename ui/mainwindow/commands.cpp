// The main window's commands beside its controls: the diagram's context menu
// and keys (copy, save, print, full screen, the presentation scale, the
// exact angle, replay), the keys that move through topics and speeds, the
// numbers in the bottom strip, and what a screen reader is told.
#include "ui/mainwindow/principale.h"

#include "core/arith.h"
#include "qtseam/images.h"
#include "qtseam/strings.h"
#include "ui/common/translation.h"
#include "ui/explorer/explorerpanel.h"
#include "ui/mainwindow/diagramview.h"
#include "ui/mainwindow/updown.h"
#include "ui/practice/practicedialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPrinter>
#include <QSettings>
#include <QTimer>
#include <QToolButton>

#include <array>
#include <cmath>

namespace {

constexpr std::array kScales = {100, 150, 200, 300};

QString WithKeys(const QString& text, const QString& keys) { return QStringLiteral("%1 (%2)").arg(text, keys); }

} // namespace

// The diagram's commands: in its context menu, and by their keys anywhere in
// the window.
void Tprincipale::BuildActions()
{
    const auto add = [this](QAction*& action, const QList<QKeySequence>& keys, void (Tprincipale::*slot)()) {
        action = new QAction(this);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, slot);
        addAction(action);
    };
    add(copyAction_, {QKeySequence::Copy}, &Tprincipale::CopyPicture);
    add(saveAction_, {QKeySequence::Save}, &Tprincipale::SavePicture);
    add(printAction_, {QKeySequence::Print}, &Tprincipale::PrintPicture);
    add(fullScreenAction_, {QKeySequence(Qt::Key_F11)}, &Tprincipale::ToggleFullScreen);
    add(zoomInAction_, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
        &Tprincipale::ZoomIn);
    add(zoomOutAction_, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, &Tprincipale::ZoomOut);
    add(actualSizeAction_, {QKeySequence(Qt::CTRL | Qt::Key_0)}, &Tprincipale::ActualSize);
    add(fitAction_, {QKeySequence(Qt::CTRL | Qt::Key_9)}, &Tprincipale::FitToWindow);
    fitAction_->setCheckable(true);
    fitAction_->setChecked(fitScale_);
    add(replayAction_, {QKeySequence(Qt::CTRL | Qt::Key_R)}, &Tprincipale::ReplayAnimation);
    add(helpAction_, {QKeySequence(Qt::Key_F1)}, &Tprincipale::aiutoClick);
    add(loadAction_, {QKeySequence(Qt::CTRL | Qt::Key_L)}, &Tprincipale::limbaClick);
    add(practiceAction_, {QKeySequence(Qt::CTRL | Qt::Key_T)}, &Tprincipale::PracticeClick);
    // The explorer's: undo and redo of its events, its files.
    add(undoAction_, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, &Tprincipale::UndoExploration);
    add(redoAction_, {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
        &Tprincipale::RedoExploration);
    add(openExplorationAction_, {QKeySequence(Qt::CTRL | Qt::Key_O)}, &Tprincipale::OpenExploration);
    add(saveExplorationAction_, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}, &Tprincipale::SaveExploration);
    exactAction_ = new QAction(this);
    exactAction_->setCheckable(true);
    exactAction_->setChecked(controller_.ExactAngle());
    exactAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_E));
    exactAction_->setShortcutContext(Qt::WindowShortcut);
    connect(exactAction_, &QAction::toggled, this, &Tprincipale::SetExactAngle);
    addAction(exactAction_);
    fullScreenAction_->setCheckable(true);
    printColoursAction_ = new QAction(this);
    printColoursAction_->setCheckable(true);
    Retranslate();
}

// The texts of the program's own that are not in the language tables: menus,
// tool tips' keys and the names a screen reader reads.
void Tprincipale::Retranslate()
{
    copyAction_->setText(orv::W(orv::Word::CopyPicture));
    undoAction_->setText(orv::W(orv::Word::Undo));
    redoAction_->setText(orv::W(orv::Word::Redo));
    openExplorationAction_->setText(orv::W(orv::Word::OpenExploration));
    saveExplorationAction_->setText(orv::W(orv::Word::SaveExploration));
    explorerPanel_->Retranslate();
    saveAction_->setText(orv::W(orv::Word::SavePicture));
    printAction_->setText(orv::W(orv::Word::Print));
    printColoursAction_->setText(orv::W(orv::Word::CopyPrintColours));
    exactAction_->setText(orv::W(orv::Word::ExactAngle));
    fullScreenAction_->setText(orv::W(orv::Word::FullScreen));
    zoomInAction_->setText(orv::W(orv::Word::ZoomIn));
    zoomOutAction_->setText(orv::W(orv::Word::ZoomOut));
    actualSizeAction_->setText(orv::W(orv::Word::ActualSize));
    fitAction_->setText(orv::W(orv::Word::FitToWindow));
    replayAction_->setText(orv::W(orv::Word::ReplayAnimation));
    practiceAction_->setText(orv::W(orv::Word::PracticeMenu));
    if (practice_)
        practice_->Retranslate();

    tipo->setAccessibleName(orv::W(orv::Word::Topic));
    tipo->setAccessibleDescription(
        orv::W(orv::Word::TopicDescription));
    tipo->setToolTip(WithKeys(orv::W(orv::Word::Topic), orv::W(orv::Word::TopicKeys)));
    velo->setAccessibleName(orv::W(orv::Word::SpeedName));
    velo->setAccessibleDescription(
        orv::W(orv::Word::SpeedDescription));
    pvelo->setAccessibleName(orv::W(orv::Word::SpeedArrows));
    pvelo->setAccessibleDescription(orv::W(orv::Word::SpeedArrowsDescription));
    pvelo->UpButton()->setAccessibleName(orv::W(orv::Word::Faster));
    pvelo->DownButton()->setAccessibleName(orv::W(orv::Word::Slower));
    tipolingua->setAccessibleName(orv::W(orv::Word::Language));
    tipolingua->setAccessibleDescription(orv::W(orv::Word::LanguageDescription));
    bandera->setAccessibleName(orv::W(orv::Word::FlagName));
    pausa->setAccessibleName(orv::W(orv::Word::Pause));
    pausa->setAccessibleDescription(orv::W(orv::Word::PauseDescription));
    limba->setAccessibleName(orv::W(orv::Word::LoadLanguage));
    limba->setAccessibleDescription(orv::W(orv::Word::LoadLanguageDescription));
    aiuto->setAccessibleName(orv::W(orv::Word::Help));
    aiuto->setAccessibleDescription(orv::W(orv::Word::HelpDescription));
    info->setAccessibleName(orv::W(orv::Word::About));
    info->setAccessibleDescription(orv::W(orv::Word::AboutDescription));
    Panel1->setAccessibleName(orv::W(orv::Word::PanelName));
    Image1->setAccessibleName(orv::W(orv::Word::LorentzTimeFormulas));
    Image2->setAccessibleName(orv::W(orv::Word::LorentzPositionsFormulas));
    numbers_->setAccessibleName(orv::W(orv::Word::NumbersName));
    view_->setAccessibleName(orv::W(orv::Word::DiagramName));
    if (created_ && controller_.Diagram().Started())
        ShowNumbers();
}

// The diagram's menu: by the right mouse button over the diagram area, and
// by the menu key or Shift+F10 wherever the focus is, then over the middle of
// the diagram area.
void Tprincipale::contextMenuEvent(QContextMenuEvent* event)
{
    const QRect area(0, BarHeight(), width() - Panel1->width(), height() - 2 * BarHeight());
    if (event->reason() == QContextMenuEvent::Keyboard)
        return ShowDiagramMenu(mapToGlobal(area.center()));
    if (!area.contains(event->pos()))
        return QWidget::contextMenuEvent(event);
    ShowDiagramMenu(event->globalPos());
}

void Tprincipale::ShowDiagramMenu(QPoint globalPos)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("diagramMenu"));
    menu.addAction(copyAction_);
    menu.addAction(saveAction_);
    menu.addAction(printAction_);
    menu.addAction(printColoursAction_);
    menu.addSeparator();
    menu.addAction(exactAction_);
    menu.addAction(replayAction_);
    menu.addSeparator();
    menu.addAction(undoAction_);
    menu.addAction(redoAction_);
    menu.addAction(openExplorationAction_);
    menu.addAction(saveExplorationAction_);
    menu.addSeparator();
    menu.addAction(fullScreenAction_);
    menu.addAction(zoomInAction_);
    menu.addAction(zoomOutAction_);
    menu.addAction(actualSizeAction_);
    menu.addAction(fitAction_);
    menu.addSeparator();
    menu.addAction(practiceAction_);
    zoomInAction_->setEnabled(Scale() * 100 < kScales.back() - 0.5);
    zoomOutAction_->setEnabled(Scale() * 100 > kScales.front() + 0.5);
    replayAction_->setEnabled(controller_.Scene().topic == orv::Topic::Postulates);
    undoAction_->setEnabled(controller_.Exploring() && controller_.CanUndo());
    redoAction_->setEnabled(controller_.Exploring() && controller_.CanRedo());
    saveExplorationAction_->setEnabled(controller_.Exploring());
    menu.exec(globalPos);
    undoAction_->setEnabled(true);
    redoAction_->setEnabled(true);
    saveExplorationAction_->setEnabled(true);
    zoomInAction_->setEnabled(true);
    zoomOutAction_->setEnabled(true);
    replayAction_->setEnabled(true);
}

// The keys that move through the topics and the speeds work wherever the
// control that has the focus does not use them: a list keeps its arrows and
// page keys, the speed box its Home and End. A button would take the arrows
// to move the focus, so the window takes them from the buttons first
// (WindowKey).
bool Tprincipale::NavigationKey(QKeyEvent* event)
{
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    if (!plain || !created_)
        return false;
    switch (event->key()) {
    case Qt::Key_Up:
        StepSpeed(shift ? 10 : 1);
        return true;
    case Qt::Key_Down:
        StepSpeed(shift ? -10 : -1);
        return true;
    case Qt::Key_Home: // the lowest speed: 0, or -99 in the explorer
        StepSpeed(pvelo->Minimum() - pvelo->Position());
        return true;
    case Qt::Key_End:
        StepSpeed(99 - pvelo->Position());
        return true;
    case Qt::Key_PageUp:
        StepTopic(-1);
        return true;
    case Qt::Key_PageDown:
        StepTopic(+1);
        return true;
    default:
        return false;
    }
}

namespace {

bool MenuKey(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier) ||
           (key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier);
}

bool Plain(const QKeyEvent* key, Qt::Key which)
{
    return key->key() == which && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

void Tprincipale::keyPressEvent(QKeyEvent* event)
{
    if (NavigationKey(event))
        return event->accept();
    if (Plain(event, Qt::Key_Space)) {
        if (pausa->isEnabled())
            pausa->click();
        return event->accept();
    }
    if (MenuKey(event)) {
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QPoint());
        contextMenuEvent(&menu);
        return event->accept();
    }
    QWidget::keyPressEvent(event);
}

// The window's keys from its controls, where a control has no use of its own
// for them. The speed box keeps its digits, Left, Right, Home and End, but
// gives up the shortcuts it would keep (Ctrl+C, Ctrl+E...), Space (pause),
// Up and Down with or without Shift (the speed) and Page Up and Page Down
// (the topic). A button is pressed with Enter; Space pauses wherever the
// focus is, and the arrows change the speed. The lists keep their keys (the
// arrows, the page keys, Home, End and Space, which opens them). Everywhere
// the menu key and Shift+F10 open the diagram's menu.
bool Tprincipale::WindowKey(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard) {
        contextMenuEvent(static_cast<QContextMenuEvent*>(event));
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // Not taken by the control: the window's shortcut runs.
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence typed(key->keyCombination());
        for (const QAction* action : actions())
            for (const QKeySequence& shortcut : action->shortcuts())
                if (shortcut.matches(typed) == QKeySequence::ExactMatch) {
                    event->ignore();
                    return true;
                }
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (MenuKey(key)) {
        keyPressEvent(key);
        return true;
    }
    if (auto* button = qobject_cast<QToolButton*>(watched)) {
        if (Plain(key, Qt::Key_Return) || Plain(key, Qt::Key_Enter)) {
            button->click();
            return true;
        }
        if (Plain(key, Qt::Key_Space)) {
            keyPressEvent(key);
            return true;
        }
        return NavigationKey(key);
    }
    if (watched == velo) {
        const bool shift = key->modifiers() & Qt::ShiftModifier;
        const bool plain = (key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
        if (plain && (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)) {
            StepSpeed((key->key() == Qt::Key_Up ? 1 : -1) * (shift ? 10 : 1));
            return true;
        }
        if (Plain(key, Qt::Key_Space) || Plain(key, Qt::Key_PageUp) || Plain(key, Qt::Key_PageDown)) {
            keyPressEvent(key);
            return true;
        }
    }
    return false;
}

// As arrow clicks: the speed within 0..99, a redraw only when it changed.
void Tprincipale::StepSpeed(int delta)
{
    const int before = pvelo->Position();
    pvelo->SetPosition(before + delta);
    if (pvelo->Position() != before)
        pveloClick();
}

void Tprincipale::StepTopic(int delta)
{
    const int index = std::clamp(tipo->currentIndex() + delta, 0, orv::kListedTopicCount - 1);
    if (index != tipo->currentIndex())
        ChooseTopic(index);
}

// As a choice in the topic list.
void Tprincipale::ChooseTopic(int index)
{
    tipo->setCurrentIndex(index);
    tipoChange();
}

void Tprincipale::ToggleFullScreen()
{
    if (isFullScreen())
        showMaximized();
    else
        showFullScreen();
    fullScreenAction_->setChecked(isFullScreen());
    QSettings().setValue(QStringLiteral("view/fullScreen"), isFullScreen());
}

void Tprincipale::ShowAsRemembered()
{
    const bool fullScreen = QSettings().value(QStringLiteral("view/fullScreen"), false).toBool();
    fullScreenAction_->setChecked(fullScreen);
    if (fullScreen)
        showFullScreen();
    else
        showMaximized();
}

// From the scale shown (with Fit, whatever it is) to the next of the fixed
// ones.
void Tprincipale::ZoomIn()
{
    const double shown = Scale() * 100;
    for (int percent : kScales)
        if (percent > shown + 0.5)
            return SetScalePercent(percent);
}

void Tprincipale::ZoomOut()
{
    const double shown = Scale() * 100;
    for (auto at = kScales.rbegin(); at != kScales.rend(); ++at)
        if (*at < shown - 0.5)
            return SetScalePercent(*at);
}

void Tprincipale::ActualSize() { SetScalePercent(100); }

// The diagram is laid out for the client size divided by the scale and drawn
// at the scale; the side panel's relations and formulas, the tool bar and
// the bottom strip grow with it.
void Tprincipale::SetScalePercent(int percent)
{
    if (std::find(kScales.begin(), kScales.end(), percent) == kScales.end() ||
        (percent == scalePercent_ && !fitScale_))
        return;
    scalePercent_ = percent;
    fitScale_ = false;
    fitAction_->setChecked(false);
    QSettings().setValue(QStringLiteral("view/scale"), percent);
    if (!created_)
        return view_->SetScale(WantedScale());
    ApplyScale(WantedScale());
    Timer1Timer();
}

// The scale follows the window from now on.
void Tprincipale::FitToWindow()
{
    fitAction_->setChecked(true);
    if (fitScale_)
        return;
    fitScale_ = true;
    QSettings().setValue(QStringLiteral("view/scale"), QStringLiteral("fit"));
    if (!created_)
        return;
    ApplyScale(WantedScale());
    Timer1Timer();
}

void Tprincipale::SetExactAngle(bool exact)
{
    if (exactAction_->isChecked() != exact)
        exactAction_->setChecked(exact); // comes back here through the action
    if (controller_.ExactAngle() == exact)
        return;
    controller_.SetExactAngle(exact);
    if (created_)
        Timer1->start();
}

// The light front from its first frame: a redraw of the postulates restarts it.
void Tprincipale::ReplayAnimation()
{
    if (created_ && controller_.Scene().topic == orv::Topic::Postulates)
        Timer1->start();
}

// The bottom strip: the speed as beta and gamma in the language's number
// format, and which tilt the diagram is drawn with. The diagram's description
// for a screen reader says the same in words, with the relations.
void Tprincipale::ShowNumbers()
{
    numbers_->setText(controller_.NumbersText());
    view_->setAccessibleDescription(controller_.Description());
}

// At a presentation scale the copy is at least as many pixels as the
// figure at 100 % times the scale.
void Tprincipale::CopyPicture() { exports_.Copy(printColoursAction_->isChecked(), Scale(), size()); }

void Tprincipale::SavePicture() { exports_.Save(*dialogs_); }

void Tprincipale::PrintPicture() { exports_.Print(*dialogs_, kMinimumClient); }

void Tprincipale::PracticeClick()
{
    orv::PracticeSet set;
    if (created_ && AskForPracticeSet(this, *dialogs_, controller_.Texts(), set))
        OpenPractice(set);
}

// The practice window belongs to this one and speaks its language, at its
// presentation scale, asking with its dialogs.
void Tprincipale::OpenPractice(const orv::PracticeSet& set)
{
    if (!created_) {
        connect(this, &Tprincipale::formCreated, this, [this, set] { OpenPractice(set); }, Qt::SingleShotConnection);
        return;
    }
    if (!practice_)
        practice_ = new PracticeWindow(this, PracticeHost{[this] { return controller_.Texts(); }, [this] { return Scale(); },
                                                          [this]() -> PracticeDialogs& { return *dialogs_; }});
    practice_->Start(set);
    practice_->show();
    practice_->raise();
    practice_->activateWindow();
}

// An exploration from a file: the explorer shows it, at its speed.
void Tprincipale::OpenExploration()
{
    const QString path = dialogs_->AskExplorationToOpen(this, lastExplorationDir_.isEmpty() ? QDir::homePath()
                                                                                           : lastExplorationDir_);
    if (path.isEmpty())
        return;
    lastExplorationDir_ = QFileInfo(path).absolutePath();
    const QString refused = controller_.OpenExploration(path);
    if (!refused.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), refused, QMessageBox::Ok, this);
        box.setObjectName(QStringLiteral("explorationRefusedBox"));
        box.setTextFormat(Qt::PlainText);
        box.exec();
        return;
    }
    ShowOpenedExploration();
}

void Tprincipale::ShowOpenedExploration()
{
    ChooseTopic(orv::IndexOf(orv::Topic::Explorer));
    pvelo->SetPosition(controller_.Speed());
    pveloClick();
}

void Tprincipale::SaveExploration()
{
    if (controller_.Exploring())
        SaveExplorationAs();
}

bool Tprincipale::SaveExplorationAs()
{
    const QString suggested = QDir(lastExplorationDir_.isEmpty() ? QDir::homePath() : lastExplorationDir_)
                                  .filePath(QStringLiteral("exploration.orvanta"));
    const QString path = dialogs_->AskExplorationToSave(this, suggested);
    if (path.isEmpty())
        return false;
    lastExplorationDir_ = QFileInfo(path).absolutePath();
    const QString failure = controller_.SaveExploration(path);
    if (failure.isEmpty())
        return true;
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                    orv::W(orv::Word::ExplorationNotSaved).arg(path, failure), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("explorationNotSavedBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
    return false;
}

// As any document program: work not saved in a file is offered to be saved
// before the window closes, and closing can be called off. What the explorer
// holds then is kept in the settings folder and offered at the next start,
// unless the student let it go.
void Tprincipale::closeEvent(QCloseEvent* event)
{
    bool keep = true;
    if (controller_.Unsaved()) {
        const int events = static_cast<int>(controller_.Exploration().events.size());
        switch (dialogs_->AskToSaveExploration(this, events)) {
        case WindowDialogs::Unsaved::Save:
            if (!SaveExplorationAs())
                return event->ignore();
            break;
        case WindowDialogs::Unsaved::Discard: keep = false; break;
        case WindowDialogs::Unsaved::Cancel: return event->ignore();
        }
    }
    controller_.KeepExploration(keep); // a copy for safety: a failure is no reason to stay open
    QWidget::closeEvent(event);
}

void Tprincipale::OfferKeptExploration()
{
    const int events = controller_.KeptEvents();
    if (events == 0)
        return;
    if (!dialogs_->AskToReopenExploration(this, events)) {
        controller_.KeepExploration(false);
        return;
    }
    if (controller_.OpenKeptExploration().isEmpty())
        ShowOpenedExploration();
}
