/*
 * Filters the view's events while the controller is exploring and hands them to the core's editor.
 * A left press may begin a drag, moves feed it and the release ends it; the drag state lives in
 * the editor, not here. When the editor takes something, changed_() is called so that the display
 * can follow. What is not taken goes on to the view.
 */
#include "ui/explorer/explorerinput.h"

#include "ui/mainwindow/diagramcontroller.h"
#include "ui/mainwindow/diagramview.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include <cmath>

ExplorerInput::ExplorerInput(DiagramView* view, DiagramController& controller, std::function<void()> changed)
    : QObject(view), view_(view), controller_(controller), changed_(std::move(changed))
{
    view_->installEventFilter(this);
}

orv::Point ExplorerInput::Logical(QPointF widget) const
{
    // Floor, not a plain cast, keeps points left of or above the picture negative: at scale 2, x =
    // -1 gives -1, where a cast would give 0.
    const double scale = view_->Scale();
    return {static_cast<int>(std::floor(widget.x() / scale)), static_cast<int>(std::floor(widget.y() / scale))};
}

// The keys the explorer takes for the selected event.
std::optional<orv::ExplorerEditor::Key> ExplorerInput::KeyOf(int key, Qt::KeyboardModifiers modifiers)
{
    using Key = orv::ExplorerEditor::Key;
    // With Ctrl, Alt or Meta held the key is left for others, such as shortcuts.
    if ((modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != 0)
        return std::nullopt;
    switch (key) {
    case Qt::Key_Left: return Key::Left;
    case Qt::Key_Right: return Key::Right;
    case Qt::Key_Up: return Key::Up;
    case Qt::Key_Down: return Key::Down;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return modifiers & Qt::ShiftModifier ? std::nullopt : std::optional<Key>(Key::Delete);
    case Qt::Key_Escape: return Key::LetGo;
    default: return std::nullopt;
    }
}

bool ExplorerInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view_ || !controller_.Exploring())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // Qt sends this in place of the second press of a quick pair, so it must count as a press too.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // Key events reach the filter only while the view has the focus.
        view_->setFocus(Qt::MouseFocusReason);
        const orv::ExplorerEditor::Press press =
            controller_.Edit()->PressAt(controller_.ExplorerPicture(), Logical(mouse->position()));
        if (press == orv::ExplorerEditor::Press::OffPicture)
            return false;
        changed_();
        return true;
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // A negative Dragging() means that no event is being dragged.
        if (!(mouse->buttons() & Qt::LeftButton) || controller_.Editor().Dragging() < 0)
            return false;
        if (controller_.Edit()->MoveTo(controller_.ExplorerPicture(), Logical(mouse->position())))
            changed_();
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (controller_.Editor().Dragging() >= 0) {
            // Let go: drawn again with every event in its order.
            controller_.Edit()->Release();
            changed_();
        }
        // Passed on even after a drag, so the view sees the release as well.
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const std::optional<orv::ExplorerEditor::Key> k = KeyOf(key->key(), key->modifiers());
        if (!k || !controller_.Edit()->KeyPressed(controller_.ExplorerPicture(), *k, key->modifiers() & Qt::ShiftModifier))
            return false;
        changed_();
        return true;
    }
    default: return false;
    }
}
