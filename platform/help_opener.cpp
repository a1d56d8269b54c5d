#include "platform/help_opener.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

#include <utility>

QtHelpOpener::QtHelpOpener() : QtHelpOpener(QCoreApplication::applicationDirPath(), &QDesktopServices::openUrl) { }

QtHelpOpener::QtHelpOpener(QString strProgramDir, UrlOpener openUrl)
    : m_strProgramDir(std::move(strProgramDir)), m_openUrl(std::move(openUrl))
{
}

void QtHelpOpener::OpenContext(int nContext) { Open(ContextUrl(nContext)); }

void QtHelpOpener::OpenContents() { Open(ContentsUrl()); }

QUrl QtHelpOpener::ContextUrl(int nContext) const
{
    QUrl url = ContentsUrl();
    if (!url.isEmpty()) {
        url.setFragment(QStringLiteral("help-%1").arg(nContext));
    }
    return url;
}

QUrl QtHelpOpener::ContentsUrl() const
{
    // Looked up at each request: two file checks cost nothing next to starting a browser.
    const QDir programDir(m_strProgramDir);
    for (const QString& strFolder : {QStringLiteral("help"), QStringLiteral("../share/strofiki/help")}) {
        const QFileInfo page(QDir::cleanPath(programDir.filePath(strFolder + QStringLiteral("/index.html"))));
        if (page.isFile()) {
            return QUrl::fromLocalFile(page.filePath());
        }
    }
    return {};
}

void QtHelpOpener::Open(const QUrl& url) const
{
    if (!url.isEmpty()) {
        m_openUrl(url);
    }
}
