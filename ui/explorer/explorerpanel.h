#pragma once
// ExplorerPanel: the side panel of the explorer. It shows the diagram type,
// the light cone, a table of the events with their coordinates in K and in
// K' (each cell can be typed into), the worldline of the selected event and
// the relations of the selected pair in words, with buttons for what the
// keys do too (delete, undo, redo).
//
// It holds no exploration: the window shows one with Show() and turns the
// panel's signals into the controller's commands.

#include "core/explorer/exploration.h"
#include "core/lang/words.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

class ExplorerPanel : public QWidget {
    Q_OBJECT
public:
    explicit ExplorerPanel(QWidget* parent);

    void Show(const orv::Exploration& e, const orv::Motion& motion, orv::WordLanguage language, bool canUndo,
              bool canRedo);
    void Retranslate();
    // A note under the table: why what was typed was not taken (empty: none).
    void Tell(const QString& note);

signals:
    void typeChosen(orv::DiagramType type);
    void lightConeToggled(bool on);
    // A coordinate typed into the table: the event's x and ct in K, or x' and
    // ct' in K' (the one not typed as the table showed it).
    void coordinatesTyped(int index, bool primed, double x, double ct);
    void eventChosen(int index);
    // The worldline of an event switched on or off, or its speed changed.
    void worldlineChanged(int index, bool on, int percent);
    void rideRequested(int index);
    void deleteRequested(int index);
    void undoRequested();
    void redoRequested();

private:
    void CellTyped(int row, int column);
    void WorldlineTouched();

    QLabel* typeLabel_;
    QRadioButton* brehme_;
    QRadioButton* minkowski_;
    QCheckBox* cone_;
    QLabel* tableLabel_;
    QTableWidget* table_;
    QLabel* worldlineLabel_;
    QCheckBox* worldline_;
    QSpinBox* worldlineSpeed_;
    QPushButton* ride_;
    QPushButton* delete_;
    QPushButton* undo_;
    QPushButton* redo_;
    QLabel* note_;
    QLabel* relations_;
    QLabel* hint_;
    orv::Exploration shown_;
    orv::Motion motion_;
    orv::WordLanguage language_ = orv::WordLanguage::English;
    bool filling_ = false; // while Show() fills the widgets, their signals are not the user's
};
