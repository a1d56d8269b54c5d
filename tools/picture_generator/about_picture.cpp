// A window at night with the moon over the roofs, and on the sill a stack of
// books and a cup of tea: a quiet evening with verses.

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include "pictures.h"

namespace {

constexpr int kWidth = 115;
constexpr int kHeight = 180;

// Centred, with 14 left free on either side: 14 + 87 = 101 and 115 - 101 = 14. Its bottom, 10 +
// 122 = 132, has to equal kSillTop, or a gap or overlap opens above the sill.
const QRectF kWindow(14, 10, 87, 122); // the glass, inside the frame
constexpr qreal kSillTop = 132;

void DrawWall(QPainter& painter)
{
    QLinearGradient wall(0, 0, 0, kHeight);
    wall.setColorAt(0.0, QColor(74, 54, 62));
    wall.setColorAt(1.0, QColor(104, 72, 64));
    painter.fillRect(QRectF(0, 0, kWidth, kHeight), wall);
    // Lamplight from the lower left.
    QRadialGradient lamp(QPointF(10, 170), 110);
    lamp.setColorAt(0.0, QColor(255, 196, 120, 90));
    // The same colour at zero alpha. Beyond the radius the gradient continues with its last
    // colour, so the fill below can cover the whole picture without tinting the far side.
    lamp.setColorAt(1.0, QColor(255, 196, 120, 0));
    painter.fillRect(QRectF(0, 0, kWidth, kHeight), lamp);
}

void DrawSky(QPainter& painter)
{
    QPainterPath glass;
    glass.addRoundedRect(kWindow, 3, 3);
    // Saves the state because the clip set next would otherwise cut off everything painted later.
    // It keeps sky, glow and roofs within the rounded corners of the glass.
    painter.save();
    painter.setClipPath(glass);
    QLinearGradient sky(0, kWindow.top(), 0, kWindow.bottom());
    sky.setColorAt(0.0, QColor(14, 22, 56));
    sky.setColorAt(0.65, QColor(44, 56, 108));
    sky.setColorAt(1.0, QColor(96, 88, 138));
    painter.fillRect(kWindow, sky);

    const QPointF moon(76, 34);
    QRadialGradient glow(moon, 26);
    glow.setColorAt(0.0, QColor(255, 244, 204, 90));
    glow.setColorAt(1.0, QColor(255, 244, 204, 0));
    painter.fillRect(kWindow, glow);
    QPainterPath crescent;
    crescent.addEllipse(moon, 9, 9);
    QPainterPath bite;
    // A slightly smaller disc moved up and to the left; cutting it out of the moon leaves the
    // crescent at the lower right.
    bite.addEllipse(moon + QPointF(-4.5, -3), 8, 8);
    // Stays in force for the stars, roofs and lit windows below, which have no outlines either.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(252, 240, 196));
    painter.drawPath(crescent.subtracted(bite));

    const QPointF stars[] = {{24, 20}, {40, 30}, {31, 46}, {52, 17}, {90, 58}, {58, 52}, {21, 70}, {94, 18}};
    for (const QPointF& star : stars) {
        // A faint disc of radius 1.6 first, then a bright core of 0.6 on top, so that a star seems
        // to glow.
        painter.setBrush(QColor(255, 255, 240, 70));
        painter.drawEllipse(star, 1.6, 1.6);
        painter.setBrush(QColor(255, 255, 240, 230));
        painter.drawEllipse(star, 0.6, 0.6);
    }

    // Roofs far away, a few windows still lit.
    QPainterPath roofs = Polygon({{kWindow.left(), 108}, {22, 104}, {30, 97}, {38, 104}, {47, 104}, {47, 94}, {51, 94},
        {51, 100}, {60, 92}, {71, 101}, {80, 101}, {88, 95}, {kWindow.right(), 102},
        {kWindow.right(), kWindow.bottom()}, {kWindow.left(), kWindow.bottom()}});
    painter.setBrush(QColor(26, 26, 44));
    painter.drawPath(roofs);
    painter.setBrush(QColor(255, 206, 110));
    // The panes have to lie below the roof line. At x = 24 the slope from (22, 104) to (30, 97)
    // stands at 102.25, and the pane there begins at 103.
    for (const QRectF& lit :
        {QRectF(24, 103, 2, 3), QRectF(63, 99, 2, 3), QRectF(67, 100, 2, 3), QRectF(90, 101, 2, 3)}) {
        painter.drawRect(lit);
    }
    painter.restore();
}

void DrawFrame(QPainter& painter)
{
    const QColor wood(128, 88, 62);
    const QColor woodDark(84, 56, 42);
    QPainterPath frame;
    // Grows by 5 to the left, top and right but not at the bottom, where the sill takes over.
    frame.addRoundedRect(kWindow.adjusted(-5, -5, 5, 0), 5, 5);
    QPainterPath glass;
    glass.addRoundedRect(kWindow, 3, 3);
    frame = frame.subtracted(glass);
    const qreal middle = kWindow.center().x();
    // The bars are added after the glass has been cut out, or the cut would remove them too. The
    // middle is at 57.5, so this one runs from 56 to 59.
    frame.addRect(QRectF(middle - 1.5, kWindow.top(), 3, kWindow.height()));
    frame.addRect(QRectF(kWindow.left(), 62, kWindow.width(), 3));
    painter.setPen(QPen(woodDark, 1.0));
    painter.setBrush(wood);
    // Merges the frame and the crossing bars into one shape instead of outlining each rectangle
    // separately.
    painter.drawPath(frame.simplified());

    // The sill, lit from above.
    QLinearGradient sill(0, kSillTop, 0, kSillTop + 9);
    sill.setColorAt(0.0, QColor(176, 126, 86));
    sill.setColorAt(1.0, QColor(112, 76, 52));
    painter.setPen(QPen(woodDark, 1.0));
    painter.setBrush(sill);
    // Starting at 4.5 centres the one-pixel pen on a pixel column, which keeps the side edges
    // sharp under antialiasing; the right edge falls on 110.5.
    painter.drawRoundedRect(QRectF(4.5, kSillTop, 106, 8), 2, 2);
    painter.setPen(Qt::NoPen);
    // Translucent black, so the wall shows through as the shadow under the sill.
    painter.setBrush(QColor(0, 0, 0, 40));
    painter.drawRect(QRectF(7, kSillTop + 8.5, 101, 3));
}

void DrawBook(QPainter& painter, const QRectF& book, const QColor& cover)
{
    // Outline and band are derived from the cover, so a new book needs only one colour.
    painter.setPen(QPen(cover.darker(160), 1.0));
    painter.setBrush(cover);
    painter.drawRoundedRect(book, 1.5, 1.5);
    // Page edges on the open side, a band on the spine.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(244, 234, 210));
    // Drawn over the cover and half a unit short of its right edge, so that the outline there
    // stays visible.
    painter.drawRect(QRectF(book.right() - 5, book.top() + 1.5, 4.5, book.height() - 3));
    painter.setBrush(cover.lighter(150));
    painter.drawRect(QRectF(book.left() + 4, book.top() + 0.5, 1.5, book.height() - 1));
}

void DrawBooks(QPainter& painter)
{
    // Stacked from the bottom up: with heights of 9, 8 and 7 the tops lie 9, 17 and 24 above the
    // sill. Changing one height means moving the books above it.
    DrawBook(painter, QRectF(12.5, kSillTop - 9, 42, 9), QColor(150, 52, 46));
    DrawBook(painter, QRectF(15.5, kSillTop - 17, 37, 8), QColor(58, 96, 128));
    DrawBook(painter, QRectF(13.5, kSillTop - 24, 34, 7), QColor(196, 150, 66));
}

void DrawTea(QPainter& painter)
{
    const QColor china(240, 234, 222);
    const QColor chinaShade(196, 184, 170);
    const QPen rim(QColor(120, 100, 90), 1.0);

    // Steam, drawn first so that the cup's rim covers where it rises from.
    painter.setPen(QPen(QColor(255, 255, 255, 80), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    // Both wisps begin 22 above the sill, level with the rim, and between the cup's sides at 71
    // and 96.
    for (const qreal x : {79.0, 87.0}) {
        QPainterPath steam(QPointF(x, kSillTop - 22));
        steam.cubicTo(x - 5, kSillTop - 28, x + 5, kSillTop - 33, x, kSillTop - 40);
        steam.cubicTo(x - 4, kSillTop - 45, x + 2, kSillTop - 49, x, kSillTop - 53);
        painter.drawPath(steam);
    }

    painter.setPen(rim);
    painter.setBrush(chinaShade);
    // The saucer comes before the cup, whose base at 3 above the sill stands inside it. It reaches
    // 1.5 below the sill's top edge and so seems to stand on the board.
    painter.drawEllipse(QRectF(65.5, kSillTop - 4.5, 36, 6));

    QPainterPath handle;
    handle.addEllipse(QRectF(92, kSillTop - 17, 8, 8));
    QPainterPath hole;
    hole.addEllipse(QRectF(94.5, kSillTop - 14.5, 3, 3));
    painter.setBrush(china);
    // A ring made of two circles about the same centre, x = 96. The cup is painted afterwards and
    // covers its inner side.
    painter.drawPath(handle.subtracted(hole));

    QPainterPath cup = Polyline({{71, kSillTop - 22}, {96, kSillTop - 22}});
    // Down from the right end of the rim to the base at 83.5, midway between 71 and 96; the next
    // curve climbs back to the left end and closes the outline.
    cup.cubicTo(96, kSillTop - 8, 91, kSillTop - 3, 83.5, kSillTop - 3);
    cup.cubicTo(76, kSillTop - 3, 71, kSillTop - 8, 71, kSillTop - 22);
    QLinearGradient body(71, 0, 96, 0);
    body.setColorAt(0.0, china);
    body.setColorAt(1.0, chinaShade);
    painter.setBrush(body);
    painter.drawPath(cup);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(178, 64, 52));
    painter.drawRect(QRectF(71.5, kSillTop - 17, 24, 2));
    // The tea seen over the rim.
    painter.setPen(rim);
    painter.setBrush(QColor(150, 86, 40));
    // As wide as the cup and centred on its top edge, 22 above the sill, so it hides the straight
    // line there and the feet of the steam.
    painter.drawEllipse(QRectF(71, kSillTop - 24, 25, 4));
}

void DrawCurtains(QPainter& painter)
{
    for (const int side : {-1, 1}) {
        // Takes a distance from the nearer side edge, so one outline serves both curtains: x(17)
        // is 17 on the left and 115 - 17 = 98 on the right.
        const auto x = [side](qreal fromEdge) { return side < 0 ? fromEdge : kWidth - fromEdge; };
        QPainterPath curtain = Polyline({{x(0), 0}, {x(17), 0}});
        curtain.cubicTo(x(16), 40, x(6), 70, x(9), 96);
        curtain.cubicTo(x(11), 112, x(4), 124, x(6), kSillTop);
        curtain.lineTo(x(0), kSillTop);
        curtain.closeSubpath();
        QLinearGradient folds(x(0), 0, x(17), 0);
        for (int i = 0; i <= 4; ++i) {
            // Five stops a quarter apart alternate between light and dark, which reads as folds.
            // The gradient runs inward from the side edge, so the right curtain mirrors the left.
            folds.setColorAt(i / 4.0, i % 2 == 0 ? QColor(150, 62, 58) : QColor(112, 42, 44));
        }
        painter.setPen(QPen(QColor(80, 30, 32), 1.0));
        painter.setBrush(folds);
        painter.drawPath(curtain);
        // The tie-back.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(214, 170, 84));
        // A rectangle is placed by its left edge, so x() cannot mirror it directly. The right one
        // starts at 115 - 14 = 101 and ends at 111, 4 from the edge like the left one.
        painter.drawRoundedRect(QRectF(side < 0 ? 4 : kWidth - 14, 92, 10, 3), 1.5, 1.5);
    }
    // The rail.
    painter.setBrush(QColor(60, 40, 32));
    // Drawn after both curtains to cover their upper ends; the pen is still off from the
    // tie-backs.
    painter.drawRoundedRect(QRectF(1, 1.5, kWidth - 2, 3), 1.5, 1.5);
}

} // namespace

QImage DrawAboutPicture()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // A new QImage holds undefined pixels, and the wall is the step that fills the whole area, so
    // it has to come first. The rest goes from back to front: the curtains hang over the frame,
    // and books and cup stand before them.
    DrawWall(painter);
    DrawSky(painter);
    DrawFrame(painter);
    DrawCurtains(painter);
    DrawBooks(painter);
    DrawTea(painter);
    // Ends painting on the image before it is converted.
    painter.end();
    // The opaque wall lies under everything, so dropping the alpha channel loses nothing.
    return image.convertToFormat(QImage::Format_RGB32);
}
