// The main window's commands beside its controls: the diagram's context menu
// and keys (copy, save, print, full screen, the presentation scale, the
// exact angle, replay), the keys that move through topics and speeds, the
// numbers in the bottom strip, and what a screen reader is told.
#include "qtseam/strings.h"
#include "ui/mainwindow/principale.h"

#include "core/arith.h"
#include "ui/common/translation.h"
#include "ui/mainwindow/diagramview.h"
#include "ui/mainwindow/updown.h"

#include <QAction>
#include <QApplication>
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
    add(replayAction_, {QKeySequence(Qt::CTRL | Qt::Key_R)}, &Tprincipale::ReplayAnimation);
    add(helpAction_, {QKeySequence(Qt::Key_F1)}, &Tprincipale::aiutoClick);
    add(loadAction_, {QKeySequence(Qt::CTRL | Qt::Key_L)}, &Tprincipale::limbaClick);
    exactAction_ = new QAction(this);
    exactAction_->setCheckable(true);
    exactAction_->setChecked(diagram_.Scene().exactAngle);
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
    copyAction_->setText(tr("Copy picture"));
    saveAction_->setText(tr("Save picture as..."));
    printAction_->setText(tr("Print..."));
    printColoursAction_->setText(tr("Copy with print colours"));
    exactAction_->setText(tr("Exact angle (sin \u03b1 = \u03b2)"));
    fullScreenAction_->setText(tr("Full screen"));
    zoomInAction_->setText(tr("Zoom in"));
    zoomOutAction_->setText(tr("Zoom out"));
    actualSizeAction_->setText(tr("Actual size"));
    replayAction_->setText(tr("Replay animation"));

    tipo->setAccessibleName(tr("Topic"));
    topicLabel_->setText(tr("Topic"));
    languageLabel_->setText(tr("Language"));
    tipo->setAccessibleDescription(
        tr("The topic of the diagram. Page Up and Page Down choose the previous or the next topic."));
    tipo->setToolTip(WithKeys(tr("Topic"), tr("Page Up, Page Down")));
    velo->setAccessibleName(tr("Speed of K' in percent of c"));
    velo->setAccessibleDescription(
        tr("From 0 to 99. Up and Down change it by 1, with Shift by 10; Home and End set 0 and 99."));
    pvelo->setAccessibleName(tr("Speed arrows"));
    pvelo->setAccessibleDescription(tr("Raise or lower the speed by 1 %."));
    pvelo->UpButton()->setAccessibleName(tr("Faster"));
    pvelo->DownButton()->setAccessibleName(tr("Slower"));
    tipolingua->setAccessibleName(tr("Language"));
    tipolingua->setAccessibleDescription(tr("The language of every text of the program."));
    bandera->setAccessibleName(tr("Flag of the language"));
    pausa->setAccessibleName(tr("Pause"));
    pausa->setAccessibleDescription(tr("Pauses or resumes the animation of the postulates (Space)."));
    limba->setAccessibleName(tr("Load a language file"));
    limba->setAccessibleDescription(tr("Loads a further language from a language file (Ctrl+L)."));
    aiuto->setAccessibleName(tr("Help"));
    aiuto->setAccessibleDescription(tr("Opens the help in the current language (F1)."));
    info->setAccessibleName(tr("About Orvanta"));
    info->setAccessibleDescription(tr("Credits, links and how to send a translation."));
    Panel1->setAccessibleName(tr("Relations between the coordinates"));
    Image1->setAccessibleName(tr("Formulas of the Lorentz transformation for time"));
    Image2->setAccessibleName(tr("Formulas of the Lorentz transformation for positions"));
    numbers_->setAccessibleName(tr("Speed as beta and gamma"));
    view_->setAccessibleName(tr("Space-time diagram"));
    if (created_ && diagram_.Started())
        ShowNumbers();
}

void Tprincipale::contextMenuEvent(QContextMenuEvent* event)
{
    if (!orv::WindowLayout::DiagramArea(orv::FromQSize(size())).contains(orv::FromQPoint(event->pos())))
        return QWidget::contextMenuEvent(event);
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
    menu.addAction(fullScreenAction_);
    menu.addAction(zoomInAction_);
    menu.addAction(zoomOutAction_);
    menu.addAction(actualSizeAction_);
    zoomInAction_->setEnabled(scalePercent_ < kScales.back());
    zoomOutAction_->setEnabled(scalePercent_ > kScales.front());
    replayAction_->setEnabled(diagram_.Scene().topic == orv::Topic::Postulates);
    menu.exec(event->globalPos());
    zoomInAction_->setEnabled(true);
    zoomOutAction_->setEnabled(true);
    replayAction_->setEnabled(true);
}

// The keys that move through the topics and the speeds work wherever the
// control that has the focus does not use them: a list keeps its arrows and
// page keys, a text box its Home and End, a button its Space. A button would
// take the arrows to move the focus, so the window takes them from the
// buttons first (eventFilter).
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
    case Qt::Key_Home:
        StepSpeed(-99);
        return true;
    case Qt::Key_End:
        StepSpeed(99);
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

void Tprincipale::keyPressEvent(QKeyEvent* event)
{
    if (NavigationKey(event))
        return event->accept();
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier && pausa->isEnabled()) {
        pausa->click();
        return event->accept();
    }
    QWidget::keyPressEvent(event);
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
    const int index = std::clamp(tipo->currentIndex() + delta, 0, orv::kTopicCount - 1);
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

void Tprincipale::ZoomIn()
{
    const auto next = std::upper_bound(kScales.begin(), kScales.end(), scalePercent_);
    if (next != kScales.end())
        SetScalePercent(*next);
}

void Tprincipale::ZoomOut()
{
    const auto at = std::lower_bound(kScales.begin(), kScales.end(), scalePercent_);
    if (at != kScales.begin())
        SetScalePercent(*(at - 1));
}

void Tprincipale::ActualSize() { SetScalePercent(100); }

// The diagram is laid out for the client size divided by the scale and drawn
// at the scale; the side panel's relations and formulas grow with it.
void Tprincipale::SetScalePercent(int percent)
{
    if (std::find(kScales.begin(), kScales.end(), percent) == kScales.end() || percent == scalePercent_)
        return;
    scalePercent_ = percent;
    QSettings().setValue(QStringLiteral("view/scale"), percent);
    view_->SetScale(percent / 100.0);
    if (!created_)
        return;
    LayOutForSize();
    Timer1Timer();
}

void Tprincipale::SetExactAngle(bool exact)
{
    if (exactAction_->isChecked() != exact)
        exactAction_->setChecked(exact); // comes back here through the action
    if (diagram_.Scene().exactAngle == exact)
        return;
    diagram_.SetExactAngle(exact);
    QSettings().setValue(QStringLiteral("diagram/exactAngle"), exact);
    if (created_)
        Timer1->start();
}

// The light front from its first frame: a redraw of the postulates restarts it.
void Tprincipale::ReplayAnimation()
{
    if (created_ && diagram_.Scene().topic == orv::Topic::Postulates)
        Timer1->start();
}

// The bottom strip: the speed as beta and gamma in the language's number
// format, and which tilt the diagram is drawn with. The diagram's description
// for a screen reader says the same in words, with the relations.
void Tprincipale::ShowNumbers()
{
    const QLocale locale = orv::LanguageLocale(lang_);
    const long double beta = diagram_.Scene().beta;
    const double gamma = static_cast<double>(1.0L / std::sqrt(1.0L - beta * beta));
    const QString betaText = locale.toString(static_cast<double>(beta), 'f', 2);
    const QString gammaText = locale.toString(gamma, 'f', 3);
    const QString tilt = diagram_.Scene().exactAngle ? tr("exact angle: sin \u03b1 = \u03b2") : tr("tilt: tan \u03b1 = \u03b2");
    numbers_->setText(QStringLiteral("\u03b2 = %1   \u03b3 = %2   %3").arg(betaText, gammaText, tilt));

    QStringList relations;
    for (const auto& caption : diagram_.Panel().label)
        if (!caption.text.empty())
            relations << orv::qt::ToQString(orv::LabelCaption(caption.text));
    QString description = tr("%1 at %2 % of c: \u03b2 = %3, \u03b3 = %4, %5.")
                              .arg(TopicTitle())
                              .arg(pvelo->Position())
                              .arg(betaText, gammaText, tilt);
    if (!relations.isEmpty())
        description += QLatin1Char(' ') + tr("Relations: %1.").arg(relations.join(QStringLiteral("; ")));
    view_->setAccessibleDescription(description);
}

QString Tprincipale::TopicTitle() const
{
    const orv::Topic topic = diagram_.Scene().topic;
    return orv::IsListed(topic) ? Ui(orv::kTopicRows[orv::IndexOf(topic)]) : QStringLiteral("Orvanta");
}

orv::Figure Tprincipale::CurrentFigure() const
{
    orv::FigureSource source;
    source.client = orv::ToQSize(diagram_.Client());
    source.topic = diagram_.Scene().topic;
    source.speed = pvelo->Position();
    source.texts = CurrentTexts();
    source.exactAngle = diagram_.Scene().exactAngle;
    // The postulates show the frame last drawn, or the bare axes before the first.
    if (source.topic == orv::Topic::Postulates && diagram_.Scene().frameCount > 0)
        source.frame = diagram_.Scene().frameCount - 1;
    return orv::MakeFigure(source);
}

void Tprincipale::CopyPicture()
{
    if (!diagram_.Started())
        return;
    orv::FigureOptions options;
    options.palette = printColoursAction_->isChecked() ? orv::Palette::Print : orv::Palette::Screen;
    orv::CopyFigure(CurrentFigure(), options, TopicTitle());
}

void Tprincipale::SavePicture()
{
    if (!diagram_.Started() || !SaveDialog)
        return;
    orv::SaveChoice choice;
    choice.path = QDir(lastSaveDir_.isEmpty() ? QDir::homePath() : lastSaveDir_)
                      .filePath(QStringLiteral("orvanta-%1-%2.png")
                                    .arg(orv::IndexOf(diagram_.Scene().topic))
                                    .arg(pvelo->Position()));
    if (!SaveDialog(this, choice))
        return;
    lastSaveDir_ = QFileInfo(choice.path).absolutePath();
    // A picture too large or that cannot be made is a failure like any
    // other; the file that may be there stays as it is.
    QString failure;
    const QByteArray bytes =
        orv::FigureFile(CurrentFigure(), choice.options, choice.format, choice.scale, TopicTitle(), &failure);
    if (failure.isEmpty())
        failure = orv::WriteFileWhole(choice.path, bytes);
    if (failure.isEmpty())
        return;
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                    tr("The picture could not be saved to %1:\n%2").arg(choice.path, failure), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("saveFailedBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void Tprincipale::PrintPicture()
{
    if (!diagram_.Started() || !PrintDialog)
        return;
    QPrinter printer(QPrinter::HighResolution);
    orv::FigureOptions options;
    options.palette = orv::Palette::Print;
    if (!PrintDialog(this, printer, options))
        return;
    orv::PrintFigure(printer, CurrentFigure(), options);
}
