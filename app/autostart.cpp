/*
 * Stores the autostart choice as a desktop-entry file and turns it back into flags. Writing by
 * name goes through GetStartupFolder and LinkPath to CreateShortcut, which formats the text and
 * replaces the file; reading builds the same path and ends in ReadShortcut. Nothing read is
 * cached, so a later call sees the file as it is then. With an empty config home, calls by name
 * read as off, fail to write and delete nothing.
 */
#include "app/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "formats/desktop_entry.h"

namespace {

const QString kExtension = QStringLiteral(".desktop");
const QString kIconName = QStringLiteral("strofiki");
constexpr auto kMaxEntrySize = static_cast<qint64>(DesktopEntryMaxSize);

// Tests UTF-16 units: tab, line breaks and DEL count as control characters, a blank (0x20) does
// not.
bool HasControlCharacter(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
}

} // namespace

Autostart::Autostart(QString configHome, QString programPath, MessageSink showMessage)
    : m_strConfigHome(std::move(configHome)), m_strProgramPath(std::move(programPath)),
      m_showMessage(std::move(showMessage))
{
}

bool Autostart::GetStartupFolder(QString& path) const
{
    if (m_strConfigHome.isEmpty()) {
        return false;
    }
    path = m_strConfigHome + QStringLiteral("/autostart");
    return true;
}

QString Autostart::LinkPath(const QString& folder, const QString& name) const
{
    return folder + u'/' + name + kExtension;
}

std::int32_t Autostart::ReadAutostartState(
    const QString& name, std::int32_t& autostart, std::int32_t& startMinimized) const
{
    QString folder;
    if (!GetStartupFolder(folder)) {
        return 0;
    }
    const QString path = LinkPath(folder, name);
    // A missing entry leaves both flags untouched, whereas one that exists but is refused by
    // ReadShortcut sets `autostart` to 0.
    if (!QFileInfo::exists(path)) {
        return 0;
    }
    QString target;
    QString arguments;
    const std::int32_t result = ReadShortcut(path, target, arguments) ? 1 : 0;
    // `startMinimized` is raised here but never cleared, so the caller must initialise it. The
    // match is a substring, so "/MIN" and "/minimal" both count.
    if (result == 1 && arguments.toLower().contains(QStringLiteral("/min"))) {
        startMinimized = 1;
    }
    autostart = result;
    return result;
}

bool Autostart::ReadShortcut(const QString& linkPath, QString& target, QString& arguments) const
{
    QString path = linkPath;
    if (!path.toLower().contains(kExtension)) {
        path += kExtension;
    }
    // Only a regular file: a FIFO or device of that name would block the start.
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly) || file.size() > kMaxEntrySize) {
        return false;
    }
    const QByteArray text = file.read(kMaxEntrySize);
    const std::optional<AutostartEntry> entry
        = ParseDesktopEntry(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    if (!entry || entry->hidden || entry->exec.empty()) {
        return false;
    }
    target = QString::fromStdString(entry->exec.front());
    QStringList rest;
    for (std::size_t i = 1; i < entry->exec.size(); ++i) {
        rest << QString::fromStdString(entry->exec[i]);
    }
    // Argument boundaries are lost: "a b" and "c" come back as "a b c".
    arguments = rest.join(u' ');
    return true;
}

bool Autostart::WriteStartupShortcut(const QString& name, const QString& arguments)
{
    QString folder;
    if (!GetStartupFolder(folder)) {
        return false;
    }
    return CreateShortcut(m_strProgramPath, LinkPath(folder, name), arguments) >= 0;
}

int Autostart::CreateShortcut(const QString& target, const QString& linkPath, const QString& arguments)
{
    // An entry that starts nothing would read back as autostart on: write none.
    if (target.isEmpty() || HasControlCharacter(target)) {
        m_showMessage(QStringLiteral("SetPath failed!"));
        return CreateFailed;
    }
    QString accepted = arguments;
    // Unlike a bad target, bad arguments do not stop the write: the entry then starts the program
    // without arguments.
    if (HasControlCharacter(arguments)) {
        m_showMessage(QStringLiteral("SetArguments failed!"));
        accepted.clear();
    }
    // Strips only the last suffix: "my.app.desktop" gives the name "my.app".
    const QString name = QFileInfo(linkPath).completeBaseName();
    const std::string text = FormatAutostartEntry(
        target.toStdString(), accepted.toStdString(), name.toStdString(), kIconName.toStdString());
    QSaveFile file(linkPath);
    // The folder must exist before open, because QSaveFile creates its temporary file there. Only
    // commit replaces the entry, so a failure at an earlier step leaves the previous one in place.
    const bool saved = QDir().mkpath(QFileInfo(linkPath).absolutePath()) && file.open(QIODevice::WriteOnly)
        && file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size())
        && file.commit();
    if (!saved) {
        m_showMessage(QStringLiteral("Save failed!"));
        return CreateFailed;
    }
    return 0;
}

void Autostart::DeleteStartupShortcut(const QString& name)
{
    QString folder;
    if (GetStartupFolder(folder)) {
        QFile::remove(LinkPath(folder, name));
    }
}
