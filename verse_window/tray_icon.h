#pragma once
// The program's one icon in the notification area. It adds the icon on the
// first SetTrayIcon, changes it on later ones and removes it with a null icon
// or with the object. Its events arrive as two signals: the owner (the verse
// window) connects them to its context menu and to showing both windows.

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QSystemTrayIcon>

#include "app/ui_strings.h"

// How the desktop hosts the icon, which decides what a left click means.
enum class TrayHost {
    XEmbed,            // Qt reports a click, then a double click
    StatusNotifierItem // no double click ever arrives; the activation stands in for it
};

// The host Qt picks for its tray icons in this session: on X11 XEmbed unless a
// StatusNotifierItem host is registered on the session bus; elsewhere the latter.
TrayHost DetectTrayHost();

// Icon resource `id` in the sizes a desktop draws it at; a null icon when
// there is none. Decodes the files: load it once and share the QIcon.
QIcon LoadIconResource(int id);

class CTrayIcon2 : public QObject {
    Q_OBJECT
public:
    // What the last SetTrayIcon asked of the notification area.
    enum class Operation { None, Add, Modify, Delete };

    // The tip starts as the UI string `id` (when there is one); no icon is shown yet.
    explicit CTrayIcon2(int id, UiLanguage language, QObject* parent = nullptr);
    ~CTrayIcon2() override;

    CTrayIcon2(const CTrayIcon2&) = delete;
    CTrayIcon2& operator=(const CTrayIcon2&) = delete;

    // The longest tip the icon carries; longer ones are cut.
    static constexpr qsizetype kMaxTipLength = 63;
    static QString CutTip(const QString& tip);

    // Adds the icon when none is shown, changes it when one is; a null icon
    // removes it. Answers whether the notification area took it: false when
    // the desktop has no tray, and the program goes on without the icon.
    bool SetTrayIcon(const QIcon& icon);
    bool SetTrayIcon(const QIcon& icon, const QString& tip);
    // Tip and icon of resource `id`; 0 removes the icon.
    bool SetTrayIconFromResource(int id);

    int Id() const { return m_nId; }
    QString Tip() const { return m_strTip; }
    // Whether the icon is in the notification area, as far as the last call told.
    bool IsVisible() const { return m_bShown; }
    Operation LastOperation() const { return m_lastOperation; }
    // Where the icon sits on the screen; empty when unknown (no icon, or a
    // StatusNotifierItem host, which does not tell).
    QRect Geometry() const;

    TrayHost Host() const { return m_host; }
    // For desktops where the detection guesses wrong, and for tests.
    void SetHost(TrayHost host) { m_host = host; }

    // True for the events the owner acts on: the context-menu request, the
    // double click, and on a StatusNotifierItem host the activation.
    virtual bool AcceptsEvent(QSystemTrayIcon::ActivationReason reason) const;

public slots:
    // Connected to QSystemTrayIcon::activated.
    void OnActivated(QSystemTrayIcon::ActivationReason reason);

signals:
    void contextMenuRequested(QPoint globalPos);
    void showWindowsRequested();

protected:
    // Asked on every add or change; tests replace it.
    virtual bool IsTrayAvailable() const;

private:
    const int m_nId;
    const UiLanguage m_language;
    QString m_strTip;
    bool m_bShown = false;
    Operation m_lastOperation = Operation::None;
    TrayHost m_host;
    QSystemTrayIcon* m_pIcon; // child of this object
};
