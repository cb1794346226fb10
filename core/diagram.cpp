#include "core/diagram.h"

#include "core/arith.h"

namespace orv {

void Diagram::Start(QSize client)
{
    surface_ = QImage(client.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    surface_.fill(cl::Black);
    canvas_ = std::make_unique<Canvas>(&surface_);
    SceneStartup(scene_, *canvas_, client.width(), client.height());
}

void Diagram::SetSpeed(int percent)
{
    scene_.beta = BetaFromPercent(static_cast<std::int16_t>(percent));
}

bool Diagram::Redraw(const Texts& texts, QSize client)
{
    return RedrawTopic(scene_, Context(texts, client), panel_);
}

bool Diagram::Show(Topic topic, int percent, const Texts& texts)
{
    SetTopic(topic);
    SetSpeed(percent);
    return Redraw(texts);
}

bool Diagram::Step(QSize client)
{
    return AnimationStep(scene_, *canvas_, client);
}

} // namespace orv
