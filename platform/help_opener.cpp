/*
 * Turns a help request into a file URL and hands it to the stored opener. Both kinds of request go
 * through ContentsUrl(), which searches folders relative to the program's directory. When it finds
 * none, the URL stays empty and Open() does nothing.
 */
#include "platform/help_opener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include <utility>

namespace {

const QString kContentsPage = QStringLiteral("index.html");

} // namespace

QtHelpOpener::QtHelpOpener(QString strPage)
    : QtHelpOpener(QCoreApplication::applicationDirPath(), &QDesktopServices::openUrl, std::move(strPage))
{
}

QtHelpOpener::QtHelpOpener(QString strProgramDir, UrlOpener openUrl, QString strPage)
    : m_strProgramDir(std::move(strProgramDir)), m_openUrl(std::move(openUrl)), m_strPage(std::move(strPage))
{
}

void QtHelpOpener::OpenContext(int nContext) { Open(ContextUrl(nContext)); }

void QtHelpOpener::OpenContents() { Open(ContentsUrl()); }

QUrl QtHelpOpener::ContextUrl(int nContext) const
{
    QUrl url = ContentsUrl();
    // A fragment would make an empty URL non-empty, and Open() would then pass a bare "#help-3" to
    // the opener.
    if (!url.isEmpty()) {
        url.setFragment(QStringLiteral("help-%1").arg(nContext));
    }
    return url;
}

QUrl QtHelpOpener::ContentsUrl() const
{
    // Looked up at each request: a few file checks cost nothing next to starting a browser.
    const QDir programDir(m_strProgramDir);
    // The order sets the preference. For a program in /usr/bin the second folder becomes
    // /usr/share/strofiki/help.
    for (const QString& strFolder : {QStringLiteral("help"), QStringLiteral("../share/strofiki/help")}) {
        const QDir helpDir(QDir::cleanPath(programDir.filePath(strFolder)));
        const QFileInfo contents(helpDir.filePath(kContentsPage));
        if (!contents.isFile()) {
            continue;
        }
        const QFileInfo page(helpDir.filePath(m_strPage));
        return QUrl::fromLocalFile(page.isFile() ? page.filePath() : contents.filePath());
    }
    return {};
}

void QtHelpOpener::Open(const QUrl& url) const
{
    if (!url.isEmpty()) {
        m_openUrl(url);
    }
}
