#include "dialogs/static_link.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMouseEvent>

#include <utility>

CStaticLink::CStaticLink(const QString& strText, QWidget* pParent, UrlOpener openUrl, Beeper beep)
    : QLabel(pParent), m_openUrl(openUrl ? std::move(openUrl) : UrlOpener(&QDesktopServices::openUrl)),
      m_beep(beep ? std::move(beep) : Beeper(&QApplication::beep))
{
    // Addresses are shown as they are, never read as markup.
    setTextFormat(Qt::PlainText);
    setText(strText);
    setCursor(Qt::PointingHandCursor);
    // In a layout the link keeps to its text, so the pointer turns it red only over the words.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    UpdateTextColour();
}

void CStaticLink::enterEvent(QEnterEvent* event)
{
    m_bHover = true;
    UpdateTextColour();
    QLabel::enterEvent(event);
}

void CStaticLink::leaveEvent(QEvent* event)
{
    m_bHover = false;
    UpdateTextColour();
    QLabel::leaveEvent(event);
}

void CStaticLink::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    event->accept();
    Open();
}

void CStaticLink::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A double click arrives as press, release, double click, release: its
    // first press has opened the target, and the default handling would take
    // the double click for a second press.
    event->accept();
}

void CStaticLink::UpdateTextColour()
{
    const QColor& colour = m_bHover ? m_crHover : (m_bOpened ? m_crVisited : m_crNormal);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, colour);
    setPalette(pal);
}

void CStaticLink::Open()
{
    if (m_target.isEmpty()) {
        m_target = text();
    }
    if (!m_openUrl(QUrl(m_target))) {
        m_beep();
        return;
    }
    m_bOpened = true;
    UpdateTextColour();
    update();
}
