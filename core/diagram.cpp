#include "core/diagram.h"

#include "core/arith.h"

namespace orv {

void Diagram::Start(Size client)
{
    surface_ = CanvasImage(client, cl::Black);
    canvas_ = std::make_unique<Canvas>(&surface_);
    // Tracked, so that a redraw or a frame restores only what the last one drew.
    canvas_->TrackChanges(true);
    drawing_.clear();
    canvas_->SetDisplayList(recording_ ? &drawing_ : nullptr);
    SceneStartup(scene_, *canvas_, client.width(), client.height(), recording_);
}

void Diagram::SetTopic(Topic topic)
{
    scene_.topic = topic;
    UpdateMotion();
}

void Diagram::SetSpeed(int percent)
{
    scene_.percent = percent;
    UpdateMotion();
}

void Diagram::UpdateMotion()
{
    scene_.motion =
        scene_.topic == Topic::Explorer ? Motion::ExactPercent(scene_.percent) : Motion::AtPercent(scene_.percent);
}

bool Diagram::Redraw(const Texts& texts, Size client)
{
    // Every redraw covers the whole diagram area: what was listed before is
    // gone from it.
    drawing_.clear();
    return RedrawTopic(scene_, Context(texts, client), panel_);
}

bool Diagram::Show(Topic topic, int percent, const Texts& texts)
{
    SetTopic(topic);
    SetSpeed(percent);
    return Redraw(texts);
}

bool Diagram::Step(Size client)
{
    if (!recording_)
        return AnimationStep(scene_, *canvas_, client);
    // So does every animation frame; past the limit nothing is drawn and the
    // last frame stays.
    DisplayList frame;
    canvas_->SetDisplayList(&frame);
    const bool drawn = AnimationStep(scene_, *canvas_, client);
    canvas_->SetDisplayList(&drawing_);
    if (drawn)
        drawing_.swap(frame);
    return drawn;
}

} // namespace orv
