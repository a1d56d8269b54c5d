/*
 * Shows a hollow rectangle gliding between a window and its tray icon. AnimateTray creates the
 * frame and an animation that feeds it new geometries; a change of size makes the frame cut its
 * mask again. The frame deletes itself at the end, so callers get a QPointer that turns null by
 * then.
 */
#include "verse_window/tray_animation.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QVariantAnimation>

namespace {

constexpr int kLineWidth = 2;

// The moving outline. Its shape is masked to the outline itself, so the inside
// stays see-through without a compositor.
class CZoomFrame : public QWidget {
public:
    CZoomFrame()
        : QWidget(nullptr,
            Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus)
    {
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Keeps the frame from counting as an open window when Qt decides whether the last one has
        // closed.
        setAttribute(Qt::WA_QuitOnClose, false);
        setObjectName(QStringLiteral("TrayZoomFrame"));
    }

protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Highlight));
    }

    void resizeEvent(QResizeEvent* event) override
    {
        const QRect outer(QPoint(0, 0), event->size());
        // A frame of 100 x 40 loses its inner 96 x 36. At 4 pixels or less in either direction
        // there is no inside left to remove, and the frame is solid.
        setMask(QRegion(outer).subtracted(QRegion(outer.adjusted(kLineWidth, kLineWidth, -kLineWidth, -kLineWidth))));
        QWidget::resizeEvent(event);
    }
};

} // namespace

QPointer<QWidget> AnimateTray(const QWidget* window, const QRect& trayGeometry, TrayZoom direction)
{
    // A null result means that no animation was started, so there is nothing to wait for.
    if (window == nullptr || trayGeometry.isEmpty()) {
        return nullptr;
    }
    const QRect windowGeometry = window->frameGeometry();
    if (windowGeometry.isEmpty()) {
        return nullptr;
    }
    const bool toTray = direction == TrayZoom::ToTray;
    const QRect start = toTray ? windowGeometry : trayGeometry;
    const QRect end = toTray ? trayGeometry : windowGeometry;

    auto* frame = new CZoomFrame;
    // Set before show(), so that the frame first appears at its starting place.
    frame->setGeometry(start);
    // A child of the frame, so it goes with it; Qt's animation timer stops by
    // itself once no animation runs.
    auto* animation = new QVariantAnimation(frame);
    animation->setDuration(kTrayZoomMilliseconds);
    animation->setEasingCurve(QEasingCurve::InOutQuad);
    animation->setStartValue(start);
    animation->setEndValue(end);
    QObject::connect(animation, &QVariantAnimation::valueChanged, frame,
        [frame](const QVariant& value) { frame->setGeometry(value.toRect()); });
    // Deletion is deferred because the signal comes from the animation, which the frame owns and
    // takes with it.
    QObject::connect(animation, &QVariantAnimation::finished, frame, &QObject::deleteLater);
    frame->show();
    animation->start();
    return frame;
}
