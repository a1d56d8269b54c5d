#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Opens the program's help in the desktop's browser.
//
// The help is a folder of HTML pages: beside the program file in a build tree
// (<program dir>/help/), else <program dir>/../share/strofiki/help/ when
// installed; a folder counts only when it holds index.html, the Russian
// contents page. Each language has one page with the same sections, and each
// help context number N (2 to 7 and 999) is the anchor "help-N" on it: context
// 3 opens index.html#help-3, or en.html#help-3 for the English page. A page
// missing from the folder found gives way to index.html; a missing folder or
// browser is not reported.
class HelpOpener {
public:
    virtual ~HelpOpener() = default;

    virtual void OpenContext(int nContext) = 0;
    virtual void OpenContents() = 0;
};

class QtHelpOpener : public HelpOpener {
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    // The help of this program on `strPage` (a file name such as "en.html"),
    // opened with QDesktopServices::openUrl.
    explicit QtHelpOpener(QString strPage = QStringLiteral("index.html"));
    // For tests: another program folder and another way to open a URL.
    QtHelpOpener(QString strProgramDir, UrlOpener openUrl, QString strPage = QStringLiteral("index.html"));

    void OpenContext(int nContext) override;
    void OpenContents() override;

    // Where a request goes; empty while the help pages cannot be found.
    QUrl ContextUrl(int nContext) const;
    QUrl ContentsUrl() const;

private:
    void Open(const QUrl& url) const;

    QString m_strProgramDir;
    UrlOpener m_openUrl;
    QString m_strPage;
};
