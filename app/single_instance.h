#pragma once
// One copy per user: the first copy holds a lock file and listens on a local
// socket in the user's runtime folder; a later copy asks it to show its
// windows and ends.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class SingleInstance : public QObject {
    Q_OBJECT

public:
    // `runtimeFolder` holds the lock and the socket; it must be the user's own.
    explicit SingleInstance(QString runtimeFolder, QObject* parent = nullptr);
    ~SingleInstance() override;

    // $XDG_RUNTIME_DIR when it is a folder, else a private folder in the temp
    // folder named after the user id; empty when neither is safe to use.
    static QString DefaultRuntimeFolder();

    // 1 when another copy runs and was asked to show its windows; 0 when this
    // copy is now the one (it then listens for later copies).
    int ActivateRunningInstance();

signals:
    // A later copy asked this one to show its windows.
    void activationRequested();

private:
    void BecomeFirstCopy();
    bool AskRunningCopy() const;

    QString m_strFolder;
    std::unique_ptr<QLockFile> m_pLock;
    QLocalServer m_server;
};
