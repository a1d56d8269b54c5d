#include "verse_window/tray_icon.h"

#include <QCursor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <array>

#include "app/command_ids.h"

TrayHost DetectTrayHost()
{
    // XEmbed needs X11; elsewhere Qt has nothing but the D-Bus icon.
    if (QGuiApplication::platformName() != u"xcb") {
        return TrayHost::StatusNotifierItem;
    }
    // The same question Qt asks before it chooses the D-Bus icon over XEmbed.
    const QDBusConnection bus = QDBusConnection::sessionBus();
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    if (!bus.isConnected() || bus.interface() == nullptr || !bus.interface()->isServiceRegistered(watcher)) {
        return TrayHost::XEmbed;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(watcher, QStringLiteral("/StatusNotifierWatcher"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << watcher << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusReply<QDBusVariant> reply = bus.call(get);
    return reply.isValid() && reply.value().variant().toBool() ? TrayHost::StatusNotifierItem : TrayHost::XEmbed;
}

QIcon LoadIconResource(int id)
{
    QIcon icon;
    if (id == IDI_PROGRAM) {
        // What title bars, task lists and trays draw. QIcon decodes each file
        // as it is added, and X11 sends a window every size of its icon, so the
        // large ones stay with the icon theme, which launchers take them from.
        constexpr std::array kSizes{16, 32, 48, 64};
        for (const int size : kSizes) {
            icon.addFile(QStringLiteral(":/icons/strofiki_%1.png").arg(size), QSize(size, size));
        }
    }
    return icon;
}

CTrayIcon2::CTrayIcon2(int id, UiLanguage language, QObject* parent)
    : QObject(parent), m_nId(id), m_language(language), m_strTip(CutTip(LoadUiString(id, language))),
      m_host(DetectTrayHost()), m_pIcon(new QSystemTrayIcon(this))
{
    connect(m_pIcon, &QSystemTrayIcon::activated, this, &CTrayIcon2::OnActivated);
}

CTrayIcon2::~CTrayIcon2() { SetTrayIconFromResource(0); }

QString CTrayIcon2::CutTip(const QString& tip)
{
    if (tip.size() <= kMaxTipLength) {
        return tip;
    }
    // Never keep half of a surrogate pair.
    const qsizetype length = tip.at(kMaxTipLength - 1).isHighSurrogate() ? kMaxTipLength - 1 : kMaxTipLength;
    return tip.left(length);
}

bool CTrayIcon2::SetTrayIcon(const QIcon& icon, const QString& tip)
{
    m_strTip = CutTip(tip);
    return SetTrayIcon(icon);
}

bool CTrayIcon2::SetTrayIcon(const QIcon& icon)
{
    if (icon.isNull()) {
        // Also withdraws an icon that is still waiting for a tray to appear.
        m_pIcon->hide();
        m_lastOperation = m_bShown ? Operation::Delete : Operation::None;
        m_bShown = false;
        return true;
    }
    m_lastOperation = m_bShown ? Operation::Modify : Operation::Add;
    m_pIcon->setIcon(icon);
    m_pIcon->setToolTip(m_strTip);
    // Shown even without a tray: over XEmbed Qt docks the icon once a tray
    // appears, as when the program starts with the session before the panel.
    m_pIcon->show();
    m_bShown = IsTrayAvailable();
    return m_bShown;
}

bool CTrayIcon2::SetTrayIconFromResource(int id)
{
    if (id == 0) {
        return SetTrayIcon(QIcon());
    }
    m_strTip = CutTip(LoadUiString(id, m_language));
    return SetTrayIcon(LoadIconResource(id));
}

QRect CTrayIcon2::Geometry() const { return m_bShown ? m_pIcon->geometry() : QRect(); }

bool CTrayIcon2::AcceptsEvent(QSystemTrayIcon::ActivationReason reason) const
{
    switch (reason) {
    case QSystemTrayIcon::Context:
    case QSystemTrayIcon::DoubleClick:
        return true;
    case QSystemTrayIcon::Trigger:
        return m_host == TrayHost::StatusNotifierItem;
    case QSystemTrayIcon::MiddleClick:
    case QSystemTrayIcon::Unknown:
        break;
    }
    return false;
}

void CTrayIcon2::OnActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (!AcceptsEvent(reason)) {
        return;
    }
    if (reason == QSystemTrayIcon::Context) {
        emit contextMenuRequested(QCursor::pos());
    } else {
        emit showWindowsRequested();
    }
}

bool CTrayIcon2::IsTrayAvailable() const { return QSystemTrayIcon::isSystemTrayAvailable(); }
