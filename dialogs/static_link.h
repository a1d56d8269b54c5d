#pragma once
// A line of plain text that works as a hyperlink: blue, red while the pointer
// is over it, purple once opened, a hand cursor, and a left click that opens
// its target with the desktop. The background is left unpainted, so the
// dialog shows through.

#include <QColor>
#include <QLabel>
#include <QString>
#include <QUrl>

#include <functional>

class CStaticLink : public QLabel {
    Q_OBJECT

public:
    using UrlOpener = std::function<bool(const QUrl&)>;
    using Beeper = std::function<void()>;

    // An empty `openUrl` stands for QDesktopServices::openUrl, an empty `beep`
    // for QApplication::beep.
    explicit CStaticLink(const QString& strText, QWidget* pParent = nullptr, UrlOpener openUrl = {}, Beeper beep = {});

    // What a click opens, as a URL; while empty, the first click takes the
    // link's own text.
    const QString& Target() const { return m_target; }
    void SetTarget(const QString& strTarget) { m_target = strTarget; }

    // Whether a click has opened the target; an opened link is drawn in m_crVisited.
    bool Opened() const { return m_bOpened; }

    // The colour the text is drawn in now.
    QColor TextColour() const { return palette().color(QPalette::WindowText); }

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void UpdateTextColour();
    void Open();

    // Plain RGB colours: blue at rest, purple once opened, red under the pointer.
    const QColor m_crNormal{0, 0, 255};
    const QColor m_crVisited{128, 0, 128};
    const QColor m_crHover{255, 0, 0};
    QString m_target;
    bool m_bOpened = false;
    bool m_bHover = false;
    UrlOpener m_openUrl;
    Beeper m_beep;
};
