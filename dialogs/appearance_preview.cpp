/*
 * Keeps the look given to SetLook() and draws it at the next paint event.
 */
#include "dialogs/appearance_preview.h"

#include <QPainter>

CAppearancePreview::CAppearancePreview(QWidget* pParent) : QFrame(pParent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

void CAppearancePreview::SetLook(
    const QFont& font, const QColor& crBack, const QColor& crText, const QString& strSample)
{
    m_font = font;
    m_crBack = crBack;
    m_crText = crText;
    m_strSample = strSample;
    // Only schedules the repaint, so the members must all be set by the time the event loop runs.
    update();
}

void CAppearancePreview::paintEvent(QPaintEvent* event)
{
    // The base draws the frame first; clipping to the contents then keeps the sample off it.
    QFrame::paintEvent(event);
    const QRect area = contentsRect();
    QPainter painter(this);
    painter.setClipRect(area);
    painter.fillRect(area, m_crBack);
    painter.setFont(m_font);
    painter.setPen(m_crText);
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, m_strSample);
}
