// The program icon: a warm speech bubble, the rounded shape of the verse
// window, with a short stanza and the quill that writes it. Edges and lines lie
// on whole pixels of the size at hand; 16 pixels leave the quill out, 32 draw
// it without an outline, so that the small sizes stay sharp.

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <algorithm>
#include <cmath>
#include <vector>

#include "pictures.h"

namespace {

const QColor kOutline(160, 68, 24);
const QColor kTop(255, 200, 96);
const QColor kBottom(236, 112, 38);
const QColor kText(255, 251, 242);

struct Line {
    int top;
    int left;
    int right;
};

struct Layout {
    QRectF bubble;
    qreal radius;
    int outline;
    QPolygonF tail;
    int lineThickness;
    std::vector<Line> lines;
};

// Designed on a 256 grid; everything is rounded to whole pixels of `size`.
Layout LayoutFor(int size)
{
    const auto px = [size](qreal onGrid) { return static_cast<int>(std::lround(onGrid * size / 256.0)); };
    Layout layout;
    if (size <= 16) {
        // Three full-width lines are all 16 pixels can hold with gaps between them.
        layout.bubble = QRectF(0, 1, 16, 12);
        layout.radius = 3.0;
        layout.outline = 1;
        layout.tail = QPolygonF({QPointF(3, 11), QPointF(2, 16), QPointF(8, 11)});
        layout.lineThickness = 2;
        layout.lines = {{3, 3, 12}, {6, 3, 10}, {9, 3, 13}};
        return layout;
    }
    const int margin = std::max(1, px(8));
    layout.bubble = QRectF(margin, px(22), size - 2 * margin, px(176));
    layout.radius = size * 0.19;
    layout.outline = std::max(2, px(9));
    const qreal bottom = layout.bubble.bottom() - layout.outline;
    layout.tail = QPolygonF({QPointF(px(50), bottom), QPointF(px(34), size - margin), QPointF(px(112), bottom)});
    layout.lineThickness = std::max(2, px(18));
    // Ragged right ends, as a stanza's lines have; the last one is being written.
    const int rights[] = {px(150), px(128), px(100)};
    for (int i = 0; i < 3; ++i) {
        layout.lines.push_back({px(54 + 38 * i), px(50), rights[i]});
    }
    return layout;
}

// The feather lies on an axis from the nib, at the end of the last line, to
// the tip near the bubble's upper right corner.
void DrawQuill(QPainter& painter, int size)
{
    const qreal k = size / 256.0;
    const QLineF axis(QPointF(106 * k, 146 * k), QPointF(214 * k, 40 * k));
    const qreal length = axis.length();
    const qreal half = 28 * k;
    QTransform toAxis;
    toAxis.translate(axis.p1().x(), axis.p1().y());
    toAxis.rotate(-axis.angle());
    // u runs along the axis from 0 to 1, v across it in half widths of the vane.
    const auto at = [&](qreal u, qreal v) { return toAxis.map(QPointF(u * length, v * half)); };

    QPainterPath vane;
    vane.moveTo(at(0.2, 0));
    vane.cubicTo(at(0.36, 0.95), at(0.72, 1.15), at(1.0, 0));
    vane.cubicTo(at(0.74, -0.95), at(0.42, -0.8), at(0.2, 0));
    const bool detailed = size >= 64;
    if (detailed) {
        // Two splits in the barbs make it read as a feather, not a leaf.
        for (const auto& [u, side] : {std::pair{0.46, 1.0}, std::pair{0.66, -1.0}}) {
            QPainterPath split
                = Polygon({{at(u - 0.02, side * 1.3)}, {at(u + 0.1, side * 0.3)}, {at(u + 0.06, side * 1.3)}});
            vane = vane.subtracted(split);
        }
    }
    const bool outlined = size >= 48;
    painter.setPen(outlined ? QPen(kOutline, 6 * k, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin) : QPen(Qt::NoPen));
    painter.setBrush(kText);
    painter.drawPath(vane);
    painter.setPen(QPen(kOutline, std::max(1.0, 5 * k), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(at(0.0, 0), at(0.92, 0));
}

} // namespace

QImage DrawProgramIcon(int size)
{
    const Layout layout = LayoutFor(size);
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    QPainterPath shape;
    shape.addRoundedRect(layout.bubble, layout.radius, layout.radius);
    QPainterPath tail;
    tail.addPolygon(layout.tail);
    tail.closeSubpath();
    shape = shape.united(tail).simplified();
    painter.setBrush(kOutline);
    painter.drawPath(shape);

    // The inside is the shape less a band of the outline's width along its edge.
    QPainterPathStroker edge;
    edge.setWidth(2.0 * layout.outline);
    edge.setJoinStyle(Qt::MiterJoin);
    QLinearGradient warmth(0, layout.bubble.top(), 0, layout.bubble.bottom());
    warmth.setColorAt(0.0, kTop);
    warmth.setColorAt(1.0, kBottom);
    painter.setBrush(warmth);
    painter.drawPath(shape.subtracted(edge.createStroke(shape)));

    painter.setBrush(kText);
    const qreal cap = size <= 32 ? 0.0 : layout.lineThickness / 2.0; // round ends only where they show
    for (const Line& line : layout.lines) {
        painter.drawRoundedRect(QRectF(line.left, line.top, line.right - line.left, layout.lineThickness), cap, cap);
    }
    if (size > 16) {
        DrawQuill(painter, size);
    }
    painter.end();
    return image;
}
