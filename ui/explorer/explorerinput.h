#pragma once
// ExplorerInput: the mouse, a touch and the keys on the diagram while it
// shows the explorer. A click or a tap places an event where there is none,
// or picks the one under it; dragging moves it; the arrows move the selected
// event by a tenth of a unit (with Shift by a whole unit); Delete removes
// it and Escape lets it go. Events are placed to a hundredth of a unit.
//
// It only translates: the pixel (in the diagram's own pixels, whatever the
// presentation scale) and the key go to the core's editor through the
// controller, which holds the rules; then the window shows the change.

#include "core/explorer/editor.h"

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
    orv::Point Logical(QPointF widget) const;
    static std::optional<orv::ExplorerEditor::Key> KeyOf(int key, Qt::KeyboardModifiers modifiers);

    DiagramView* view_;
    DiagramController& controller_;
    std::function<void()> changed_;
};
