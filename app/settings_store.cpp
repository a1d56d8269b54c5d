#include "app/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include "app/settings_table.h"

namespace {

const QString kCompanyFolder = QStringLiteral("Orvel Soft");
const QString kProductFile = QStringLiteral("Strofiki.conf");

bool HasType(std::string_view section, std::string_view entry, SettingType type)
{
    const SettingRow* row = settings::FindSetting(section, entry);
    return row != nullptr && row->type == type;
}

} // namespace

SettingsStore::SettingsStore(QString configHome) : m_strConfigHome(std::move(configHome)) { }

QString SettingsStore::DefaultConfigHome()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString SettingsStore::CompanyFolder() const { return m_strConfigHome + u'/' + kCompanyFolder; }

QString SettingsStore::FilePath() const { return CompanyFolder() + u'/' + kProductFile; }

const SettingsDocument& SettingsStore::Document() const
{
    if (m_bLoaded) {
        return m_document;
    }
    m_bLoaded = true;
    RemoveAbandonedWrites();
    const QFileInfo info(FilePath());
    if (!info.exists()) {
        return m_document;
    }
    // A FIFO would block the start until someone writes to it, a device could
    // be endless: only a regular file is read, and anything else is left alone.
    QFile file(FilePath());
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
        m_bKeepFile = true;
        return m_document;
    }
    if (file.size() > MaxFileSize) {
        m_bKeepFile = true; // not ours to read, and not ours to replace either
        return m_document;
    }
    // Exactly the size found: asking for MaxFileSize would reserve that much
    // memory whatever the file holds.
    const QByteArray text = file.read(file.size());
    if (file.error() != QFileDevice::NoError) {
        m_bKeepFile = true;
        return m_document;
    }
    m_document = SettingsDocument::Parse(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
    return m_document;
}

void SettingsStore::RemoveAbandonedWrites() const
{
    // Where the file system has no unnamed temporary files, a write cut short
    // by a kill leaves "Strofiki.conf.XXXXXX" beside the file. Only one copy
    // runs, so none of them is still being written.
    const QDir folder(CompanyFolder());
    const QStringList abandoned
        = folder.entryList({kProductFile + QStringLiteral(".??????")}, QDir::Files | QDir::Hidden);
    for (const QString& name : abandoned) {
        QFile::remove(folder.filePath(name));
    }
}

void SettingsStore::OpenWriteGroup() { ++m_nOpenGroups; }

bool SettingsStore::CloseWriteGroup()
{
    if (m_nOpenGroups > 0 && --m_nOpenGroups == 0 && m_bUnsaved) {
        return Save();
    }
    return true;
}

bool SettingsStore::Save()
{
    if (m_nOpenGroups > 0) {
        m_bUnsaved = true;
        return true;
    }
    m_bUnsaved = false;
    if (m_bKeepFile || !QDir().mkpath(CompanyFolder())) {
        return false;
    }
    QSaveFile file(FilePath());
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const std::string text = m_document.Serialize();
    file.write(text.data(), static_cast<qint64>(text.size()));
    return file.commit();
}

std::int32_t SettingsStore::GetProfileInt(
    std::string_view section, std::string_view entry, std::int32_t defaultValue) const
{
    return Document().GetInt(section, entry).value_or(defaultValue);
}

bool SettingsStore::WriteProfileInt(std::string_view section, std::string_view entry, std::int32_t value)
{
    if (!HasType(section, entry, SettingType::Integer)) {
        return false;
    }
    if (Document().GetInt(section, entry) == value) {
        return true;
    }
    return m_document.SetInt(section, entry, value) && Save();
}

QString SettingsStore::GetProfileString(
    std::string_view section, std::string_view entry, const QString& defaultValue) const
{
    const std::optional<std::string> text = Document().GetString(section, entry);
    return text ? QString::fromStdString(*text) : defaultValue;
}

bool SettingsStore::WriteProfileString(std::string_view section, std::string_view entry, const QString& value)
{
    if (!HasType(section, entry, SettingType::Text)) {
        return false;
    }
    const std::string text = value.toStdString();
    if (Document().GetString(section, entry) == text) {
        return true;
    }
    return m_document.SetString(section, entry, text) && Save();
}

void SettingsStore::RemoveRegistryInfo()
{
    QFile::remove(FilePath());
    QDir().rmdir(CompanyFolder()); // only succeeds when the folder is empty
    m_document = SettingsDocument();
    m_bLoaded = true;
    m_bKeepFile = false;
}
