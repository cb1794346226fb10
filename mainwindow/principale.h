#pragma once
// Tprincipale: the main window. It owns the controls, the window surface
// (one retained image of the client size at creation, which the diagrams draw
// into and paintEvent copies out), the scene state and the language state.
//
// Handlers keep their names and forward: the diagrams, the language tables and
// the file parsing live in the core library; this class only wires controls to
// them and copies their results into widgets.

#include "diagrams/diagrams.h"
#include "lang/langfile.h"
#include "mainwindow/canvas.h"
#include "mainwindow/helpviewer.h"
#include "mainwindow/scene.h"

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QTimer;
class QToolButton;
class UpDown;

class Tprincipale : public QWidget {
    Q_OBJECT
public:
    explicit Tprincipale(QWidget* parent = nullptr);
    ~Tprincipale() override;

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

    // Chooses a language file; returns an empty path when the user cancels.
    // Tests replace it so that no real file dialog opens.
    std::function<QString(QWidget*)> OpenDialog1;
    // The system's locale number, read once by the creation handler. Tests
    // replace it to start in another language.
    std::function<int()> ThreadLocale;
    // Where shipped language files and help files are looked for, besides the
    // current directory.
    QStringList dataDirs;

    bool Created() const { return created_; }
    const QImage& Surface() const { return surface_; }
    orv::SceneState& Scene() { return scene_; }
    orv::LanguageState& Language() { return lang_; }
    QString HelpFile() const { return helpFile_; }
    HelpViewer* Help() const { return help_; }

    // The creation handler: lays out the side panel, chooses the start-up
    // language, sets up the scene from the current client size and applies the
    // language. It runs once, when the maximised size is known.
    void FormCreate();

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
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyLanguage();
    void BuildControls();
    void LayoutChildren();
    void ShowPanel();
    void ApplyTypedSpeed();
    QString Ui(int row) const;

    orv::SceneState scene_;
    orv::LanguageState lang_;
    orv::SidePanel panel_;
    QImage surface_;
    std::unique_ptr<orv::Canvas> windowCanvas_;
    QString helpFile_ = QStringLiteral("Grafici.hlp");
    QPointer<HelpViewer> help_;
    QSize sizeBeforeShow_;
    bool created_ = false;
    bool shownOnce_ = false;
};

// The single main window of the program.
extern Tprincipale* principale;

