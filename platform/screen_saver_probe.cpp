/*
 * Finds out whether a screen saver is active by asking D-Bus services first and the X display only
 * if none gave a usable answer. AskGetActive() sorts each reply into an Answer,
 * ScreenSaverStateOnBus() folds these into true, false or nothing, and
 * IsScreenSaverActiveOnDesktop() turns that into 1 or 0.
 */
#include "platform/screen_saver_probe.h"

#include "platform/x11_screen_saver.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QGuiApplication>

namespace {

// The probe runs on the user-interface thread at an auto-show tick.
constexpr int kBusTimeoutMs = 200;

// Silent means the wait ran out; Refused covers other errors and replies that are not a single
// bool.
enum class Answer { Active, Inactive, Silent, Refused };

Answer AskGetActive(const QDBusConnection& bus, const QString& strService, const QString& strPath)
{
    // The service name serves as the interface name too.
    QDBusMessage call = QDBusMessage::createMethodCall(strService, strPath, strService, QStringLiteral("GetActive"));
    call.setAutoStartService(false);
    const QDBusMessage reply = bus.call(call, QDBus::Block, kBusTimeoutMs);
    if (reply.type() == QDBusMessage::ReplyMessage) {
        const QList<QVariant> arguments = reply.arguments();
        if (arguments.size() == 1 && arguments.first().typeId() == QMetaType::Bool) {
            return arguments.first().toBool() ? Answer::Active : Answer::Inactive;
        }
        return Answer::Refused;
    }
    const QDBusError::ErrorType error = QDBusError(reply).type();
    return error == QDBusError::NoReply || error == QDBusError::Timeout ? Answer::Silent : Answer::Refused;
}

struct BusScreenSaver {
    QString strService;
    QStringList paths;
};

// Null without a GUI application or off X11; IsX11ScreenSaverActive() then opens a display of its
// own. A non-null display belongs to Qt and must not be closed.
void* QtX11Display()
{
    if (const auto* pApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const auto* pX11 = pApp->nativeInterface<QNativeInterface::QX11Application>()) {
            return pX11->display();
        }
    }
    return nullptr;
}

} // namespace

std::optional<bool> ScreenSaverStateOnBus(const QDBusConnection& bus)
{
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    const BusScreenSaver savers[] = {
        {QStringLiteral("org.freedesktop.ScreenSaver"),
            {QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver")}},
        {QStringLiteral("org.gnome.ScreenSaver"), {QStringLiteral("/org/gnome/ScreenSaver")}},
    };
    // One Inactive is enough for false, unless a later saver is active; Silent and Refused leave
    // the value as it is.
    std::optional<bool> state;
    for (const BusScreenSaver& saver : savers) {
        for (const QString& strPath : saver.paths) {
            const Answer answer = AskGetActive(bus, saver.strService, strPath);
            if (answer == Answer::Active) {
                return true;
            }
            if (answer == Answer::Inactive) {
                state = false;
            }
            // The other path would only wait as long again; a refusal may mean the wrong path.
            if (answer != Answer::Refused) {
                // Two silent services thus cost about 400 ms in all, not 600.
                break;
            }
        }
    }
    return state;
}

std::int32_t IsScreenSaverActiveOnDesktop()
{
    // The condition tests whether there is an answer, not whether it is true: a false from the bus
    // returns 0 here without asking X.
    if (const std::optional<bool> state = ScreenSaverStateOnBus(QDBusConnection::sessionBus())) {
        return *state ? 1 : 0;
    }
    return IsX11ScreenSaverActive(QtX11Display());
}
