#pragma once
// The per-user settings: one file, "<config home>/Orvel Soft/Strofiki.conf",
// read once and kept in memory; every write replaces the file atomically, so
// a crash leaves either the old or the new file. A missing, unreadable or
// garbled file reads as "no entries" and never stops the program.

#include <QString>

#include "core/selection_settings.h"
#include "formats/settings_document.h"

class SettingsStore : public ProfileReader, public ProfileWriter {
public:
    explicit SettingsStore(QString configHome);

    // $XDG_CONFIG_HOME, else ~/.config.
    static QString DefaultConfigHome();
    QString FilePath() const;
    QString CompanyFolder() const;

    std::int32_t GetProfileInt(
        std::string_view section, std::string_view entry, std::int32_t defaultValue) const override;
    bool WriteProfileInt(std::string_view section, std::string_view entry, std::int32_t value) override;
    QString GetProfileString(
        std::string_view section, std::string_view entry, const QString& defaultValue = QString()) const;
    bool WriteProfileString(std::string_view section, std::string_view entry, const QString& value);

    // Deletes the product's file, then the company folder if nothing else is in it.
    void RemoveRegistryInfo();

    // While a group is open, writes are kept and reach the file together when
    // the last group closes, so a window's settings are stored all or none.
    void OpenWriteGroup();
    bool CloseWriteGroup();

    // A file larger than this is not one of ours and reads as empty; smaller
    // ones are parsed whole, so entries around garbage survive.
    static constexpr qint64 MaxFileSize = qint64{64} * 1024 * 1024;

private:
    const SettingsDocument& Document() const;
    void RemoveAbandonedWrites() const;
    bool Save();

    QString m_strConfigHome;
    mutable SettingsDocument m_document;
    mutable bool m_bLoaded = false;
    // Set when a file exists that could not be read: it is then left alone
    // rather than replaced by one holding only this run's entries.
    mutable bool m_bKeepFile = false;
    int m_nOpenGroups = 0;
    bool m_bUnsaved = false;
};

// Opens a write group for its lifetime.
class SettingsWriteGroup {
public:
    explicit SettingsWriteGroup(SettingsStore& store) : m_store(store) { m_store.OpenWriteGroup(); }
    ~SettingsWriteGroup() { m_store.CloseWriteGroup(); }
    SettingsWriteGroup(const SettingsWriteGroup&) = delete;
    SettingsWriteGroup& operator=(const SettingsWriteGroup&) = delete;

private:
    SettingsStore& m_store;
};
