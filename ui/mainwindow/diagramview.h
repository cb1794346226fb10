#pragma once
// DiagramView: the diagram area of the main window, under the tool bar, the
// side panel and the bottom strip. At 100 % on a screen of pixel ratio 1 it
// shows the diagram's surface pixel for pixel: the exact picture. At a
// presentation scale, or on a screen with more pixels per unit, it draws the
// diagram's display list through the vector back end at the screen's
// resolution, so that lines and text grow sharp instead of blocky.
//
// It draws nothing of its own making and knows no topic: the window tells
// it when the diagram has changed.

#include "core/diagram.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <memory>
#include <vector>

class DiagramView : public QWidget {
    Q_OBJECT
public:
    DiagramView(QWidget* parent, const orv::Diagram& diagram);
    ~DiagramView() override;

    struct Tiles;

    // The presentation scale: 1, 1.5, 2, 3, or with Fit any from 1 to 4.
    void SetScale(double scale) { scale_ = scale; }
    double Scale() const { return scale_; }
    // Diagram pixels per device pixel: the scale times the screen's ratio.
    double RenderScale() const;
    bool Exact() const { return RenderScale() == 1.0; }

    // The diagram has been redrawn or has stepped: show it. At the exact
    // scale only what changed is shown anew: what the diagram drew now, and
    // what it drew the time before (which it has put back).
    void Present();
    // The window has laid itself out anew (a size, a scale, a screen): all
    // of the view is shown again.
    void Relaid();
    void PresentDrawn();
    // What the view shows, in device pixels.
    QImage Shown() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const orv::Diagram& diagram_;
    double scale_ = 1.0;
    QImage presented_; // the vector picture at device resolution, when not exact
    std::vector<QRgb> rows_; // 32-bit pixels of the piece being shown
    // The tiles of 16 x 8 pixels that changed, marked for each step.
    std::unique_ptr<Tiles> tiles_;
    QSize tilesFor_;
    // The region asked to be repainted since the last paint, and whether it
    // is one step's, whose spans the diagram still holds: when the paint
    // event comes for exactly that region into a 32-bit window surface, only
    // those pixels are written.
    QRegion requested_;
    bool pendingSpans_ = false;
    QRegion open_; // what the widgets above leave open, for a parent of this size
    QSize openFor_;

    QRegion Uncovered() const;

    bool PaintPending(QPainter& painter, const QRegion& region);
};
