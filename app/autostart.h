#pragma once
// Starting with the user's logon: an XDG autostart entry
// "<config home>/autostart/<name>.desktop". The entry itself is the only record
// of the choice; it is read at start-up and written or deleted at the end of a run.

#include <QString>
#include <cstdint>
#include <functional>

class Autostart {
public:
    using MessageSink = std::function<void(const QString&)>;

    // `programPath` is what the entry starts; `showMessage` shows the three
    // failure messages of writing an entry.
    Autostart(QString configHome, QString programPath, MessageSink showMessage);

    // The autostart folder; false when no config home is known.
    bool GetStartupFolder(QString& path) const;

    // Sets the two flags from the entry `name` if one exists and reads as a
    // desktop entry; returns 1 when autostart is on. The flags stay otherwise.
    std::int32_t ReadAutostartState(const QString& name, std::int32_t& autostart, std::int32_t& startMinimized) const;

    // The program and its arguments (joined by blanks) of the entry at `linkPath`;
    // false when it does not exist, does not parse, is hidden or starts nothing.
    bool ReadShortcut(const QString& linkPath, QString& target, QString& arguments) const;

    // Writes the entry `name` starting this program with `arguments` ("/min" or "").
    bool WriteStartupShortcut(const QString& name, const QString& arguments);

    // Writes an entry starting `target`; 0 when written, negative on failure.
    int CreateShortcut(const QString& target, const QString& linkPath, const QString& arguments);

    // Deletes the entry `name`; a missing entry is not an error.
    void DeleteStartupShortcut(const QString& name);

    static constexpr int CreateFailed = -1;

private:
    QString LinkPath(const QString& folder, const QString& name) const;

    QString m_strConfigHome;
    QString m_strProgramPath;
    MessageSink m_showMessage;
};
