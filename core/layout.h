#pragma once
#include "core/arith.h"
#include "core/geometry.h"

namespace orv {

// What the main window lays over its client area around the diagram: the tool
// bar strip and the bottom strip, and the side panel at the right. The
// diagram area is what is left of the client area between them.
struct WindowLayout {
    static constexpr int kBarHeight = 28;
    static int PanelWidth(int clientWidth) { return Div(clientWidth, 3) + 20; }
    static Rect DiagramArea(Size client)
    {
        return {0, kBarHeight, client.width() - PanelWidth(client.width()), client.height() - 2 * kBarHeight};
    }
};

} // namespace orv
