#pragma once
// ExplorerInput: the mouse, a touch and the keys on the diagram while it
// shows the explorer. A click or a tap places an event where there is none,
// or picks the one under it; dragging moves it; the arrows move the selected
// event by a tenth of a unit (with Shift by a whole unit); Delete removes
// it and Escape lets it go. Events are placed to a hundredth of a unit.
//
// It changes the exploration through the controller, one undo step a
// change (one for a whole drag), and tells the window to show it.

#include "core/explorer/explorerview.h"

#include <QObject>
#include <QPointF>

#include <functional>
#include <optional>

class DiagramController;
class DiagramView;

class ExplorerInput : public QObject {
public:
    ExplorerInput(DiagramView* view, DiagramController& controller, std::function<void()> changed);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    orv::ExplorerView View() const;
    orv::Point Logical(QPointF widget) const;
    // The event in K at a pixel, to a hundredth, within the explorer's limit.
    std::optional<orv::Event> SnappedK(orv::Point logical) const;
    bool Press(QPointF at);
    bool Move(QPointF at);
    bool Key(int key, Qt::KeyboardModifiers modifiers);

    DiagramView* view_;
    DiagramController& controller_;
    std::function<void()> changed_;
    int dragging_ = -1;
    bool moved_ = false;
};
