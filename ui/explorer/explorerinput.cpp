#include "ui/explorer/explorerinput.h"

#include "ui/mainwindow/diagramcontroller.h"
#include "ui/mainwindow/diagramview.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace {

// To a hundredth of a unit, as the panel shows it.
orv::Real Hundredth(orv::Real v) { return orv::Real(orv::Round(v * 100)) / 100; }

} // namespace

ExplorerInput::ExplorerInput(DiagramView* view, DiagramController& controller, std::function<void()> changed)
    : QObject(view), view_(view), controller_(controller), changed_(std::move(changed))
{
    view_->installEventFilter(this);
}

orv::ExplorerView ExplorerInput::View() const
{
    return orv::ExplorerView(controller_.Diagram().Client(), controller_.Exploration().type,
                             controller_.Scene().motion);
}

orv::Point ExplorerInput::Logical(QPointF widget) const
{
    const double scale = view_->Scale();
    return {static_cast<int>(std::floor(widget.x() / scale)), static_cast<int>(std::floor(widget.y() / scale))};
}

std::optional<orv::Event> ExplorerInput::SnappedK(orv::Point logical) const
{
    const orv::ExplorerView view = View();
    const orv::Event k = view.FromPicture(view.PictureAt(logical));
    return orv::Entered({Hundredth(k.x), Hundredth(k.ct)});
}

bool ExplorerInput::Press(QPointF at)
{
    const orv::Point p = Logical(at);
    const orv::ExplorerView view = View();
    if (!view.Area().contains(p))
        return false;
    orv::Exploration e = controller_.Exploration();
    const int hit = view.EventAt(e, p);
    if (hit >= 0) {
        e.Select(hit);
        controller_.SetExplorationView(e);
        dragging_ = hit;
        controller_.SetDragging(hit);
        moved_ = false;
    } else {
        const std::optional<orv::Event> k = SnappedK(p);
        if (!k || e.Add(*k) < 0)
            return true; // twelve events already, or beyond the limit
        controller_.ChangeExploration(e);
        dragging_ = e.selected;
        controller_.SetDragging(dragging_);
        moved_ = true; // the placing was the undo step
    }
    changed_();
    return true;
}

bool ExplorerInput::Move(QPointF at)
{
    if (dragging_ < 0 || dragging_ >= static_cast<int>(controller_.Exploration().events.size()))
        return false;
    const orv::ExplorerView view = View();
    orv::Point p = Logical(at);
    // Kept inside the picture.
    const orv::Rect area = view.Area();
    p = {std::clamp(p.x(), area.left(), area.right()), std::clamp(p.y(), area.top(), area.bottom())};
    orv::Exploration e = controller_.Exploration();
    const std::optional<orv::Event> k = SnappedK(p);
    orv::ExplorerEvent& ev = e.events[static_cast<std::size_t>(dragging_)];
    if (!k || (ev.k.x == k->x && ev.k.ct == k->ct))
        return true;
    ev.k = *k;
    if (moved_)
        controller_.ContinueChange(e);
    else
        controller_.ChangeExploration(e);
    moved_ = true;
    changed_();
    return true;
}

bool ExplorerInput::Key(int key, Qt::KeyboardModifiers modifiers)
{
    orv::Exploration e = controller_.Exploration();
    const int i = e.selected;
    if (i < 0 || i >= static_cast<int>(e.events.size()))
        return false;
    const bool shift = modifiers & Qt::ShiftModifier;
    if ((modifiers & ~(Qt::ShiftModifier | Qt::KeypadModifier)) != 0)
        return false;
    const orv::Real step = shift ? orv::Real(1) : orv::Real(1) / 10;
    orv::Event& k = e.events[static_cast<std::size_t>(i)].k;
    switch (key) {
    case Qt::Key_Left: k.x = Hundredth(k.x - step); break;
    case Qt::Key_Right: k.x = Hundredth(k.x + step); break;
    case Qt::Key_Up: k.ct = Hundredth(k.ct + step); break;
    case Qt::Key_Down: k.ct = Hundredth(k.ct - step); break;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (shift)
            return false;
        e.Remove(i);
        break;
    case Qt::Key_Escape:
        e.selected = e.other = -1;
        controller_.SetExplorationView(e);
        changed_();
        return true;
    default: return false;
    }
    // An arrow never takes the event out of the picture, nor beyond the limit.
    if (key != Qt::Key_Delete && key != Qt::Key_Backspace) {
        const orv::ExplorerView view = View();
        const std::optional<orv::Event> kept = orv::Entered(k);
        if (!kept || !view.Area().contains(view.PixelOf(*kept)))
            return true;
        k = *kept;
    }
    controller_.ChangeExploration(e);
    changed_();
    return true;
}

bool ExplorerInput::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view_ || !controller_.Exploring())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        view_->setFocus(Qt::MouseFocusReason);
        return Press(mouse->position());
    }
    case QEvent::MouseMove: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        return (mouse->buttons() & Qt::LeftButton) && Move(mouse->position());
    }
    case QEvent::MouseButtonRelease:
        if (dragging_ >= 0) {
            // Let go: drawn again with every event in its order.
            dragging_ = -1;
            controller_.SetDragging(-1);
            changed_();
        }
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        return Key(key->key(), key->modifiers());
    }
    default: return false;
    }
}
