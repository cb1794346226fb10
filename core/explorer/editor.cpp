/*
 * Turns mouse, keyboard and typed input into edits of one exploration, with undo and redo. An edit
 * is made on a copy of now_ and handed to Change, which gives the old state to the history before
 * swapping the copy in, so a refused edit leaves now_ untouched. Selection, light cone and
 * readings go straight into now_ and take no undo step. A drag runs from PressAt through MoveTo to
 * Release, and its index and moved flag make it a single step.
 */
#include "core/explorer/editor.h"

#include <algorithm>

namespace orv {

namespace {

// To a hundredth of a unit, as the panel shows it.
Real Hundredth(Real v) { return Real(Round(v * 100)) / 100; }

// The event in K at a pixel, to a hundredth, within the limit.
std::optional<Event> SnappedK(const ExplorerView& view, Point pixel)
{
    const Event k = view.FromPicture(view.PictureAt(pixel));
    // Rounding comes before the limit check, so the value tested is the value stored; an empty
    // result reaches the caller as a refusal.
    return Entered({Hundredth(k.x), Hundredth(k.ct)});
}

// What an undo step brings back, with the light cone and the readings shown
// as they are now: how the events are looked at is no step.
Exploration Restored(Exploration step, const Exploration& now)
{
    // The selection is not carried over: it comes back as the step held it.
    step.lightCone = now.lightCone;
    step.readings = now.readings;
    return step;
}

} // namespace

void ExplorerEditor::Replace(const Exploration& e, bool undoable)
{
    Release();
    if (undoable)
        Change(e);
    else {
        now_ = e;
        history_.Clear();
    }
}

void ExplorerEditor::Change(const Exploration& next)
{
    // Cleared even when nothing differs below, so any call here ends a run of worldline entries.
    worldlineEdit_ = -1;
    if (next == now_)
        return;
    history_.Changed(now_);
    now_ = next;
}

ExplorerEditor::Press ExplorerEditor::PressAt(const ExplorerView& view, Point pixel)
{
    Release();
    worldlineEdit_ = -1;
    if (!view.Area().contains(pixel))
        return Press::OffPicture;
    const int hit = view.EventAt(now_, pixel);
    if (hit >= 0) {
        now_.Select(hit);
        dragging_ = hit;
        // Picking alone is no undo step; the first real move makes it.
        dragMoved_ = false;
        return Press::Picked;
    }
    const std::optional<Event> k = SnappedK(view, pixel);
    if (!k)
        return Press::BeyondLimit;
    Exploration next = now_;
    if (next.Add(*k) < 0)
        return Press::Full;
    Change(next);
    dragging_ = now_.selected;
    dragMoved_ = true; // the placing was the undo step
    return Press::Placed;
}

bool ExplorerEditor::MoveTo(const ExplorerView& view, Point pixel)
{
    if (!Valid(dragging_))
        return false;
    const Rect area = view.Area();
    const Point p{std::clamp(pixel.x(), area.left(), area.right()), std::clamp(pixel.y(), area.top(), area.bottom())};
    const std::optional<Event> k = SnappedK(view, p);
    Event& at = now_.events[static_cast<std::size_t>(dragging_)].k;
    // Pixels that round to the same hundredth count as no move, so they take no step.
    if (!k || (at.x == k->x && at.ct == k->ct))
        return false;
    if (dragMoved_) {
        at = *k; // the same undo step as the drag's start
    } else {
        // Dragging from x = 1.00 over 1.20 to 1.50 records 1.00 here once; the later move
        // overwrites in place, and one undo returns to 1.00.
        Exploration next = now_;
        next.events[static_cast<std::size_t>(dragging_)].k = *k;
        Change(next);
        dragMoved_ = true;
    }
    return true;
}

void ExplorerEditor::Release()
{
    dragging_ = -1;
    dragMoved_ = false;
}

bool ExplorerEditor::KeyPressed(const ExplorerView& view, Key key, bool wholeUnit)
{
    const int i = now_.selected;
    if (!Valid(i))
        return false;
    Release();
    Exploration next = now_;
    Event& k = next.events[static_cast<std::size_t>(i)].k;
    const Real step = wholeUnit ? Real(1) : Real(1) / 10;
    switch (key) {
    // Rounding after each step keeps repeated tenths from drifting: 1.23 goes to 1.33, then 1.43.
    case Key::Left: k.x = Hundredth(k.x - step); break;
    case Key::Right: k.x = Hundredth(k.x + step); break;
    case Key::Up: k.ct = Hundredth(k.ct + step); break;
    case Key::Down: k.ct = Hundredth(k.ct - step); break;
    case Key::Delete:
        next.Remove(i);
        Change(next);
        return true;
    case Key::LetGo:
        now_.selected = now_.other = -1;
        return true;
    }
    // An arrow never takes the event out of the picture, nor beyond the limit.
    const std::optional<Event> kept = Entered(k);
    // True although nothing moved: the key was still meant for the selected event.
    if (!kept || !view.Area().contains(view.PixelOf(*kept)))
        return true;
    k = *kept;
    Change(next);
    return true;
}

ExplorerEditor::Typed ExplorerEditor::Type(int index, Event typed, bool primed, const Motion& motion)
{
    Typed out;
    // Filled before any check, so the caller gets the coordinates in K even when the entry is
    // refused.
    out.inK = primed ? motion.FromPrimed(typed) : typed;
    if (!Valid(index))
        return out;
    const std::optional<Event> k = Entered(typed, primed, motion);
    if (!k)
        return out;
    Exploration next = now_;
    next.events[static_cast<std::size_t>(index)].k = *k;
    next.Select(index);
    Change(next);
    out.taken = true;
    out.inK = *k;
    return out;
}

bool ExplorerEditor::SetWorldline(int index, std::optional<Real> percent)
{
    if (!Valid(index))
        return false;
    Exploration next = now_;
    auto& worldline = next.events[static_cast<std::size_t>(index)].worldline;
    if (percent) {
        const std::optional<Real> kept = EnteredWorldline(*percent);
        if (!kept)
            return false;
        worldline = kept;
    } else {
        worldline.reset();
    }
    if (next == now_)
        return false;
    // Entering 5 and then 50 for one event undoes in one go. CanUndo matters after Replace has
    // emptied the history, when no earlier step exists to join.
    if (worldlineEdit_ == index && history_.CanUndo()) {
        now_ = next; // the same edit: its step is taken
        return true;
    }
    Change(next);
    // Must follow Change, which resets it to -1.
    worldlineEdit_ = index;
    return true;
}

bool ExplorerEditor::Delete(int index)
{
    if (!Valid(index))
        return false;
    // Removal can shift or invalidate the index a drag holds, so the drag ends first.
    Release();
    Exploration next = now_;
    next.Remove(index);
    Change(next);
    return true;
}

void ExplorerEditor::Select(int index)
{
    worldlineEdit_ = -1;
    if (Valid(index))
        now_.Select(index);
}

void ExplorerEditor::SetType(DiagramType type)
{
    Exploration next = now_;
    next.type = type;
    Change(next);
}

void ExplorerEditor::SetLightCone(bool on) { now_.lightCone = on; }

void ExplorerEditor::SetReadings(Readings readings) { now_.readings = readings; }

bool ExplorerEditor::Undo()
{
    Release();
    // Otherwise the next worldline entry would overwrite the restored state without a step of its
    // own.
    worldlineEdit_ = -1;
    const auto back = history_.Undo(now_);
    if (!back)
        return false;
    now_ = Restored(*back, now_);
    return true;
}

bool ExplorerEditor::Redo()
{
    Release();
    worldlineEdit_ = -1;
    const auto forward = history_.Redo(now_);
    if (!forward)
        return false;
    now_ = Restored(*forward, now_);
    return true;
}

} // namespace orv
