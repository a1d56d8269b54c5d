/*
 * Checks the colour, the opening and the failure beep of CStaticLink by moving and clicking a
 * simulated mouse over shown widgets. A Desktop object supplies the opener and beeper callbacks,
 * so no browser or mail program is started, and each attempt is recorded for the test to compare.
 * TwoLinks puts a pair of links in one window, and tests that use it wait for the window to be
 * exposed before sending mouse events.
 */
#include "dialogs/static_link.h"

#include <QHBoxLayout>
#include <QList>
#include <QTest>
#include <QWidget>

namespace {

// Expected text colours: blue for a link not yet opened, red under the pointer, purple once
// opened.
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kPurple(128, 0, 128);

// Stands in for the desktop: records what would be opened and answers as told.
struct Desktop {
    QList<QUrl> opened;
    bool bSucceeds = true;
    int nBeeps = 0;

    CStaticLink::UrlOpener Opener()
    {
        // The callbacks capture this, so a Desktop must outlive its links and stay at one address;
        // the tests declare it first. The URL is recorded even when the answer is failure.
        return [this](const QUrl& url) {
            opened.append(url);
            return bSucceeds;
        };
    }
    CStaticLink::Beeper Beeper()
    {
        return [this] { ++nBeeps; };
    }
};

// Two links side by side with a margin around them, shown.
struct TwoLinks {
    explicit TwoLinks(Desktop& desktop)
    {
        auto* layout = new QHBoxLayout(&host);
        // The margin leaves room, such as point (5, 5), where the pointer is over neither link.
        // With no spacing the links touch, so the pointer can pass straight from one to the other.
        layout->setContentsMargins(20, 20, 20, 20);
        layout->setSpacing(0);
        layout->addWidget(first = new CStaticLink(QStringLiteral("first"), &host, desktop.Opener(), desktop.Beeper()));
        layout->addWidget(
            second = new CStaticLink(QStringLiteral("second"), &host, desktop.Opener(), desktop.Beeper()));
        host.show();
    }
    QWidget host;
    CStaticLink* first;
    CStaticLink* second;
};

void MoveOnto(QWidget* widget) { QTest::mouseMove(widget, widget->rect().center()); }

} // namespace

class StaticLinkTest : public QObject {
    Q_OBJECT

private slots:
    void looksLikeALinkBeforeAnyPointer();
    void pointerOverALinkTurnsItRed();
    void clickOpensTheTarget_data();
    void clickOpensTheTarget();
    void failedOpenBeepsAndTheLinkStaysUsable();
    void leftPressesOpenAndADoubleClickOpensOnce();
};

void StaticLinkTest::looksLikeALinkBeforeAnyPointer()
{
    Desktop desktop;
    const CStaticLink link(QStringLiteral("<b>x</b>"), nullptr, desktop.Opener(), desktop.Beeper());
    QCOMPARE(link.TextColour(), kBlue);
    QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link.textFormat(), Qt::PlainText);
    QVERIFY(!link.autoFillBackground());
    // The text is not reported as the target of a fresh link, although a click falls back on it.
    QVERIFY(link.Target().isEmpty());
    QVERIFY(!link.Opened());
}

void StaticLinkTest::pointerOverALinkTurnsItRed()
{
    Desktop desktop;
    TwoLinks links(desktop);
    QVERIFY(QTest::qWaitForWindowExposed(&links.host));

    // Starts from the margin so that the next move is a real entry into the first link.
    QTest::mouseMove(&links.host, QPoint(5, 5));
    MoveOnto(links.first);
    QCOMPARE(links.first->TextColour(), kRed);
    QCOMPARE(links.second->TextColour(), kBlue);

    MoveOnto(links.second);
    QCOMPARE(links.first->TextColour(), kBlue);
    QCOMPARE(links.second->TextColour(), kRed);

    QTest::mouseMove(&links.host, QPoint(5, 5));
    QCOMPARE(links.first->TextColour(), kBlue);
    QCOMPARE(links.second->TextColour(), kBlue);
    QVERIFY(desktop.opened.isEmpty());
}

void StaticLinkTest::clickOpensTheTarget_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("no target: its own text")
        << QStringLiteral("https://strofiki.example.org/") << QString() << QByteArray("https://strofiki.example.org/");
    QTest::newRow("target set") << QStringLiteral("a@example.org")
                                << QStringLiteral("mailto:a@example.org?subject=%D0%96")
                                << QByteArray("mailto:a@example.org?subject=%D0%96");
}

void StaticLinkTest::clickOpensTheTarget()
{
    QFETCH(QString, text);
    QFETCH(QString, target);
    QFETCH(QByteArray, expected);
    Desktop desktop;
    TwoLinks links(desktop);
    QVERIFY(QTest::qWaitForWindowExposed(&links.host));
    links.first->setText(text);
    links.first->SetTarget(target);

    MoveOnto(links.first);
    QTest::mouseClick(links.first, Qt::LeftButton);
    QCOMPARE(desktop.opened.size(), 1);
    // Compares the encoded bytes, so "%D0%96" must reach the opener still escaped.
    QCOMPARE(desktop.opened.first().toEncoded(), expected);
    // After the click, a link with an empty target reports its own text as the target.
    QCOMPARE(links.first->Target(), target.isEmpty() ? text : target);
    QVERIFY(links.first->Opened());
    QCOMPARE(desktop.nBeeps, 0);
    // Still under the pointer; an opened link turns purple once the pointer leaves.
    QCOMPARE(links.first->TextColour(), kRed);
    MoveOnto(links.second);
    QCOMPARE(links.first->TextColour(), kPurple);
}

void StaticLinkTest::failedOpenBeepsAndTheLinkStaysUsable()
{
    Desktop desktop;
    TwoLinks links(desktop);
    QVERIFY(QTest::qWaitForWindowExposed(&links.host));
    desktop.bSucceeds = false;

    MoveOnto(links.first);
    QTest::mouseClick(links.first, Qt::LeftButton);
    QCOMPARE(desktop.nBeeps, 1);
    QVERIFY(!links.first->Opened());
    MoveOnto(links.second);
    // Blue rather than purple: a failed attempt does not count as opened.
    QCOMPARE(links.first->TextColour(), kBlue);

    desktop.bSucceeds = true;
    MoveOnto(links.first);
    QCOMPARE(links.first->TextColour(), kRed);
    QTest::mouseClick(links.first, Qt::LeftButton);
    // Both attempts are listed, the failed and the successful one, while the beep count stays at
    // 1.
    QCOMPARE(desktop.opened, (QList<QUrl>{QUrl(QStringLiteral("first")), QUrl(QStringLiteral("first"))}));
    QCOMPARE(desktop.nBeeps, 1);
    QVERIFY(links.first->Opened());
}

void StaticLinkTest::leftPressesOpenAndADoubleClickOpensOnce()
{
    Desktop desktop;
    TwoLinks links(desktop);
    QVERIFY(QTest::qWaitForWindowExposed(&links.host));
    QTest::mouseClick(links.first, Qt::RightButton);
    QTest::mouseClick(links.first, Qt::MiddleButton);
    QVERIFY(desktop.opened.isEmpty());

    // Through the window, as the desktop delivers it: a double click opens once.
    QTest::mouseDClick(links.host.windowHandle(), Qt::LeftButton, Qt::NoModifier,
        links.first->mapTo(&links.host, links.first->rect().center()));
    QCOMPARE(desktop.opened.size(), 1);
    QCOMPARE(desktop.nBeeps, 0);
}

QTEST_MAIN(StaticLinkTest)
#include "static_link_test.moc"
