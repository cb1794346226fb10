#pragma once
// ExplorerEditor: everything a student does to an exploration, in one place.
// It holds the exploration, its undo history and the drag in progress, and
// takes what the hand does: a press, a move and a release of the pointer at
// a pixel of the picture, a key for the selected event, coordinates typed in
// K or in K', a worldline set, an event deleted or chosen, the diagram type.
// The window and the page only translate their events into these calls and
// show what it holds; neither has rules of its own.
//
// The rules: an event is placed or moved to a hundredth of a unit and never
// beyond the explorer's one limit (exploration.h); twelve at most; a drag is
// one undo step, however long; a key moves the selected event by a tenth of
// a unit (a whole unit with Shift) and never out of the picture; what
// changes nothing is no step. An undo brings back the events, worldlines,
// selection and diagram type of its step; whether the light cone shows and
// which readings are drawn is how the events are looked at, and stays.

#include "core/explorer/exploration.h"
#include "core/explorer/explorerview.h"
#include "core/geometry.h"

#include <optional>

namespace orv {

class ExplorerEditor {
public:
    const Exploration& Current() const { return now_; }
    // The event being dragged, or -1.
    int Dragging() const { return dragging_; }
    bool CanUndo() const { return history_.CanUndo(); }
    bool CanRedo() const { return history_.CanRedo(); }

    // Another exploration: one undo step (opened from a file), or a fresh
    // start with nothing to undo (read from an address, put back at start).
    void Replace(const Exploration& e, bool undoable);

    // The pointer, at a pixel of the client the view was made for.
    enum class Press { OffPicture, Picked, Placed, Full, BeyondLimit };
    // Picks the event under the pixel, or places a new one there; the drag
    // that may follow moves it.
    Press PressAt(const ExplorerView& view, Point pixel);
    // The dragged event follows, kept inside the picture: true when it moved.
    bool MoveTo(const ExplorerView& view, Point pixel);
    // Let go: the next picture draws every event in its order again.
    void Release();

    // A key for the selected event; true when taken.
    enum class Key { Left, Right, Up, Down, Delete, LetGo };
    bool KeyPressed(const ExplorerView& view, Key key, bool wholeUnit);

    // Coordinates typed for an event: x and ct in K, or x' and ct' in K'
    // read with the motion. Refused when they lie beyond the limit in K;
    // `inK` is then where they would lie.
    struct Typed {
        bool taken = false;
        Event inK;
    };
    Typed Type(int index, Event typed, bool primed, const Motion& motion);
    // A worldline's speed in percent of c in K, or none: true when it
    // changed. Speeds set one after the other for one event (a number typed
    // digit by digit, a box stepped) are one edit and one undo step.
    bool SetWorldline(int index, std::optional<Real> percent);
    bool Delete(int index);
    void Select(int index);
    void SetType(DiagramType type);
    void SetLightCone(bool on);
    void SetReadings(Readings readings);
    bool Undo();
    bool Redo();

private:
    // An undo step from now to `next` (none when nothing changes).
    void Change(const Exploration& next);
    bool Valid(int index) const { return index >= 0 && index < static_cast<int>(now_.events.size()); }

    Exploration now_;
    ExplorationHistory history_;
    int dragging_ = -1;
    bool dragMoved_ = false; // the drag's undo step is taken
    int worldlineEdit_ = -1; // the event whose worldline the last step set
};

} // namespace orv
