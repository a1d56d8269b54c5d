/*
 * Draws three book and page pictures side by side into one transparent strip, then flattens it
 * onto the mask colour. The drawing functions share one painter and work in the coordinates of a
 * single 17-unit cell; DrawTreePictures moves the origin between them. They set their own pens and
 * brushes and leave them changed, so none may rely on what it finds. Nothing clips a picture to
 * its cell, so its coordinates, pen width included, must stay within 0 to 17.
 */
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "pictures.h"

namespace {

constexpr int kCell = 17;
// Tree rows are mostly light; a light grey on the rim reads as smoothing there.
constexpr QRgb kEdge = 0xFFD4D4D4;

const QColor kOutline(84, 52, 40);
const QColor kPaper(253, 248, 232);
const QColor kPaperShade(232, 222, 196);
const QColor kInk(150, 140, 128);
const QColor kCoverLight(196, 58, 48);
const QColor kCoverDark(132, 30, 28);
const QColor kLabel(232, 190, 92);

// A pen of width 1 fills whole pixels when its line lies on a half coordinate: at 3.5 it covers 3
// to 4. Whole coordinates would smear it over two pixels.
QPen OutlinePen() { return {kOutline, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin}; }

void DrawOpenBook(QPainter& painter)
{
    // The cover shows below the pages.
    QPainterPath cover
        = Polygon({{0.5, 5.0}, {16.5, 5.0}, {16.5, 14.5}, {9.5, 14.5}, {8.5, 15.5}, {7.5, 14.5}, {0.5, 14.5}});
    painter.setPen(OutlinePen());
    painter.setBrush(kCoverDark);
    painter.drawPath(cover);

    for (const int side : {-1, 1}) {
        // Mirrors one set of distances about the spine at 8.5: a distance of 2 gives 6.5 on the
        // left and 10.5 on the right. The gradient runs through it too, so both pages darken
        // towards the spine.
        const auto x = [side](qreal fromSpine) { return 8.5 + side * fromSpine; };
        QPainterPath page;
        page.moveTo(x(0), 4.5);
        page.cubicTo(x(2.0), 3.0, x(5.0), 2.6, x(7.5), 3.0);
        page.lineTo(x(7.5), 13.0);
        page.cubicTo(x(5.0), 12.2, x(2.5), 12.2, x(0), 14.0);
        page.closeSubpath();
        QLinearGradient light(x(7.5), 0, x(0), 0);
        light.setColorAt(0.0, kPaper);
        light.setColorAt(1.0, kPaperShade);
        painter.setPen(OutlinePen());
        painter.setBrush(light);
        painter.drawPath(page);
        painter.setPen(QPen(kInk, 1.0));
        for (const qreal y : {6.5, 8.5, 10.5}) {
            painter.drawLine(QPointF(x(2.0), y), QPointF(x(5.8), y));
        }
    }
}

void DrawClosedBook(QPainter& painter)
{
    // Page block behind the cover, seen at its lower right.
    painter.setPen(OutlinePen());
    painter.setBrush(kPaper);
    // Has to be drawn before the cover, which then hides all but a strip at the right and bottom:
    // the block reaches to 14.5 and 15.5, the cover only to 13 and 14.
    painter.drawRect(QRectF(4.5, 3.5, 10.0, 12.0));
    painter.setPen(QPen(kPaperShade, 1.0));
    painter.drawLine(QPointF(6.0, 14.0), QPointF(13.5, 14.0));
    painter.drawLine(QPointF(13.0, 5.0), QPointF(13.0, 13.5));

    QLinearGradient shade(2.5, 0, 13.5, 0);
    shade.setColorAt(0.0, kCoverDark);
    // The lightest point lies at 2.5 + 0.3 * 11 = 5.8, just right of the crease drawn at 4.5.
    shade.setColorAt(0.3, kCoverLight);
    shade.setColorAt(1.0, kCoverDark);
    painter.setPen(OutlinePen());
    painter.setBrush(shade);
    painter.drawRoundedRect(QRectF(2.5, 1.5, 10.5, 12.5), 1.0, 1.0);
    painter.setPen(QPen(kCoverDark.darker(130), 1.0));
    painter.drawLine(QPointF(4.5, 2.0), QPointF(4.5, 13.5));
    painter.setPen(Qt::NoPen);
    painter.setBrush(kLabel);
    painter.drawRect(QRectF(6.5, 4.5, 4.5, 2.0));
    painter.drawRect(QRectF(6.5, 11.0, 4.5, 1.0));
}

void DrawPage(QPainter& painter)
{
    QPainterPath page = Polygon({{3.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 15.5}, {3.5, 15.5}});
    painter.setPen(OutlinePen());
    painter.setBrush(Qt::white);
    painter.drawPath(page);
    // Left open on purpose of the pen: filling closes the triangle by itself, while the pen
    // follows only the two given sides. The slanted side is already part of the page's outline.
    QPainterPath fold = Polyline({{10.5, 1.5}, {10.5, 4.5}, {13.5, 4.5}});
    painter.setBrush(kPaperShade);
    painter.drawPath(fold);
    painter.setPen(QPen(kInk, 1.0));
    for (const qreal y : {6.5, 8.5, 10.5, 12.5}) {
        painter.drawLine(QPointF(5.5, y), QPointF(y < 7 ? 8.5 : 11.5, y));
    }
}

} // namespace

QImage DrawTreePictures()
{
    QImage image(kCell * 3, kCell, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawOpenBook(painter);
    painter.translate(kCell, 0);
    DrawClosedBook(painter);
    // Translations add up, so the origin is now at x = 34, the third cell.
    painter.translate(kCell, 0);
    DrawPage(painter);
    painter.end();
    return OnKeyColour(image, kTreeMask, kEdge);
}
