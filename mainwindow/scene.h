#pragma once
// SceneState: the values every diagram is drawn from. The origin O, the two
// bitmaps and their sizes are fixed at start-up from the client size of the
// maximised window; later resizes change none of them.
//
// It holds no widget: the window, the render tool and the tests all build it
// the same way with SceneStartup().

#include "mainwindow/canvas.h"

#include <QImage>
#include <array>
#include <memory>
#include <vector>

namespace orv {

struct SceneState {
    SceneState() = default;
    SceneState(const SceneState&) = delete;
    SceneState& operator=(const SceneState&) = delete;

    int topic = 0;
    float beta = 0.0f;
    float sinPhi = 0.0f;
    float cosPhi = 0.0f;
    float perpSin = 0.0f;
    float perpCos = 0.0f;
    int originX = 0;
    int originY = 0;
    QImage axesBitmap;
    QImage frameBitmap;
    std::unique_ptr<Canvas> axesCanvas;
    std::unique_ptr<Canvas> frameCanvas;
    int frameCount = 0;
    // What the last animation frame drew into frameBitmap over the bare axes
    // (the whole bitmap while it is new).
    std::vector<Span> frameChanges;
    // Indexed by the event's label digit 1..3; entry 0 is unused.
    std::array<int, 4> eventX{};
    std::array<int, 4> eventY{};
    std::array<int, 4> eventTiltHeight{};
};

// The scene start-up: topic 0, beta 0.3 as a single, the origin, the window
// canvas colours, both bitmaps and the K axes with "O" drawn into axesBitmap.
// cw and ch are the client width and height of the maximised window.
void SceneStartup(SceneState& scene, Canvas& window, int cw, int ch);

} // namespace orv
