#pragma once

#include "platform/help_opener.h"

#include <QList>

// Records help requests instead of opening a browser.
class FakeHelpOpener : public HelpOpener {
public:
    // The context number recorded for a request for the contents page.
    static constexpr int kContents = -1;

    void OpenContext(int nContext) override { m_requests.append(nContext); }
    void OpenContents() override { m_requests.append(kContents); }

    // Context numbers in the order asked, kContents for the contents page.
    const QList<int>& Requests() const { return m_requests; }
    void Clear() { m_requests.clear(); }

private:
    QList<int> m_requests;
};
