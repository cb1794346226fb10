#pragma once
// Tprincipale: the main window. It owns the controls and wires them to a
// DiagramController, which holds the diagram, the language state and the
// commands: handlers keep their names, call the controller, ask for a redraw
// and copy what the controller says into widgets. Copying, saving and
// printing go through ExportCommands. The diagram is shown by a DiagramView
// under the tool bar, the side panel and the bottom strip.
//
// It draws nothing itself and holds no diagram geometry; tests reach its
// controls by object name, as a user reaches them by sight, and its state
// through the controller.

#include "ui/help/helpviewer.h"
#include "ui/mainwindow/diagramcontroller.h"
#include "ui/mainwindow/exportcommands.h"
#include "ui/mainwindow/windowdialogs.h"
#include "ui/practice/practicewindow.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <memory>

class DiagramView;
class ExplorerPanel;
class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPrinter;
class QTimer;
class QToolButton;
class UpDown;

class Tprincipale : public QWidget {
    Q_OBJECT
public:
    // The environment says where the language and help files are and which
    // language the system asks for.
    explicit Tprincipale(QWidget* parent = nullptr, WindowEnvironment environment = WindowEnvironment::System());
    ~Tprincipale() override;

    // The dialogs the window asks with; tests give their own answers.
    void SetDialogs(std::unique_ptr<WindowDialogs> dialogs) { dialogs_ = std::move(dialogs); }
    WindowDialogs& Dialogs() const { return *dialogs_; }

    const DiagramController& Controller() const { return controller_; }
    bool Created() const { return created_; }
    // The glyphs of the tool buttons and the flags, a loaded flag last.
    const QList<QPixmap>& ImageList() const { return ImageList1; }
    HelpViewer* Help() const { return help_; }

    // The presentation scale in percent: 100, 150, 200, 300, or with Fit
    // the scale that fits the window, rounded.
    int ScalePercent() const;
    // The presentation scale shown: window pixels per pixel of the diagram.
    double Scale() const;
    // The scale follows the window (Fit).
    bool FitsWindow() const { return fitScale_; }
    // The smallest client size at which every control is whole.
    static constexpr QSize kMinimumClient{611, 250};

    // A picture is being saved in the background.
    bool Saving() const { return exports_.Saving(); }

    // Shows the window as it was left: in full screen, or maximised.
    void ShowAsRemembered();

    // The practice window, once it has been opened.
    PracticeWindow* Practice() const { return practice_; }
    // Asks for a set of questions and opens the practice window with it.
    void PracticeClick();
    // Opens the practice window with a set (once the window is made).
    void OpenPractice(const orv::PracticeSet& set);

    // The creation handler: lays out the side panel, chooses the start-up
    // language, starts the diagram for the current client size and applies
    // the language. It runs once, when the maximised size is known.
    void FormCreate();

    // Commands of the diagram's menu and keys.
    void CopyPicture();
    void SavePicture();
    void PrintPicture();
    void ToggleFullScreen();
    void ZoomIn();
    void ZoomOut();
    void ActualSize();
    void FitToWindow();
    void SetScalePercent(int percent);
    void SetExactAngle(bool exact);
    void ReplayAnimation();

    // Handlers.
    void FormActivate();
    void Timer1Timer();
    void pveloClick();
    void tipoChange();
    void aiutoClick();
    void Timer2Timer();
    void pausaClick();
    void infoClick();
    void limbaClick();
    void tipolinguaChange();

signals:
    void formCreated();

protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Unsaved explorer events are offered to be saved first; what the
    // explorer holds is kept for the next start.
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplyLanguage();
    void BuildControls();
    void BuildActions();
    void Retranslate();
    void LayoutChildren();
    void LayOutForSize();
    double WantedScale() const;
    QSize LogicalClient(double scale) const;
    double BarScaleFor(double scale) const;
    void ApplyScale(double scale);
    void ScaleBars();
    int BarHeight() const;
    void ShowPanel();
    void FitPanelTexts();
    void ShowFormulaPictures();
    void ShowPauseState();
    void ShowDiagramMenu(QPoint globalPos);
    bool WindowKey(QObject* watched, QEvent* event);
    void ShowNumbers();
    void ApplyTypedSpeed();
    void SetLoadedFlag(const QImage& flag);
    void ShowFlag();
    void FitRestoredFrame();
    bool NavigationKey(QKeyEvent* event);
    void StepSpeed(int delta);
    void StepTopic(int delta);
    void ChooseTopic(int index);
    void FitSpeedRange();
    void ExplorationChanged();
    void ConnectExplorerPanel();
    void RideWorldline(int index);
    void UndoExploration();
    void RedoExploration();
    void OpenExploration();
    void SaveExploration();
    // Asks where and saves; false when cancelled or refused (the user told).
    bool SaveExplorationAs();
    // At the start: the exploration kept at the last close, offered back.
    void OfferKeptExploration();
    void ShowOpenedExploration();
    QString Ui(int row) const { return controller_.Ui(row); }

    // Components, named as the rest of the program knows them.
    QFrame* ControlBar1;
    QFrame* ToolBar2;
    QToolButton* pausa;
    QFrame* ToolBar1;
    QComboBox* tipo;
    QFrame* ToolButton1;
    QLineEdit* velo;
    UpDown* pvelo;
    QFrame* ToolButton3;
    QComboBox* tipolingua;
    QToolButton* bandera;
    QFrame* ToolButton2;
    QToolButton* limba;
    QFrame* ToolButton5;
    QToolButton* aiuto;
    QFrame* ToolButton4;
    QToolButton* info;
    QFrame* Panel1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Image1;
    QLabel* Image2;
    QFrame* sotto;
    QTimer* Timer1;
    QTimer* Timer2;
    QList<QPixmap> ImageList1;

    DiagramView* view_;
    ExplorerPanel* explorerPanel_;
    QLabel* numbers_; // the speed as beta and gamma, in the bottom strip
    // The controls of the tool bar strip with their designed places, which
    // grow with the bars' scale.
    struct Designed {
        QWidget* widget;
        QRect place;
    };
    QList<Designed> designed_;
    double barScale_ = 1.0;
    QAction* copyAction_;
    QAction* saveAction_;
    QAction* printAction_;
    QAction* printColoursAction_;
    QAction* exactAction_;
    QAction* fullScreenAction_;
    QAction* zoomInAction_;
    QAction* zoomOutAction_;
    QAction* actualSizeAction_;
    QAction* fitAction_;
    QAction* replayAction_;
    QAction* helpAction_;
    QAction* loadAction_;
    QAction* practiceAction_;
    QAction* undoAction_;
    QAction* redoAction_;
    QAction* openExplorationAction_;
    QAction* saveExplorationAction_;
    QString lastExplorationDir_;

    DiagramController controller_;
    ExportCommands exports_;
    std::unique_ptr<WindowDialogs> dialogs_;
    QPointer<HelpViewer> help_;
    QPointer<PracticeWindow> practice_;
    QSize sizeBeforeShow_;
    int scalePercent_ = 100; // the chosen scale, unless fitScale_
    bool fitScale_ = false;
    bool created_ = false;
    bool shownOnce_ = false;
    bool restoredFrameFitted_ = false;
};
