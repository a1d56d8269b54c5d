#pragma once

#include <QString>
#include <QUrl>

#include <functional>

// Opens the program's help in the desktop's browser.
//
// The help is a folder of HTML pages: beside the program file in a build tree
// (<program dir>/help/), else <program dir>/../share/strofiki/help/ when
// installed. Its contents page is index.html, and each help context number N
// (2 to 7 and 999) is the anchor "help-N" on that page: context 3 opens
// index.html#help-3. A missing page or browser is not reported.
class HelpOpener {
public:
    virtual ~HelpOpener() = default;

    virtual void OpenContext(int nContext) = 0;
    virtual void OpenContents() = 0;
};

class QtHelpOpener : public HelpOpener {
public:
    using UrlOpener = std::function<bool(const QUrl&)>;

    // The help of this program, opened with QDesktopServices::openUrl.
    QtHelpOpener();
    // For tests: another program folder and another way to open a URL.
    QtHelpOpener(QString strProgramDir, UrlOpener openUrl);

    void OpenContext(int nContext) override;
    void OpenContents() override;

    // Where a request goes; empty while the help pages cannot be found.
    QUrl ContextUrl(int nContext) const;
    QUrl ContentsUrl() const;

private:
    void Open(const QUrl& url) const;

    QString m_strProgramDir;
    UrlOpener m_openUrl;
};
