/*
 * Builds the about dialog: a framed picture beside a scrolling preface, with the links, credits
 * and buttons in a grid below. The helper functions each make one widget and give it the dialog as
 * parent, which then owns and deletes it. The constructor creates the widgets first, because the
 * preface takes its height from the picture, then arranges them in layouts and last sets the tab
 * order and focus. The preface text comes from the verse collection and is converted from
 * Windows-1251 on the way to the screen.
 */
#include "dialogs/about_dialog.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QUrl>
#include <QVBoxLayout>

#include <array>
#include <utility>

#include "app/command_ids.h"
#include "core/cp1251.h"
#include "core/verse_store.h"
#include "verse_window/tray_icon.h"

#ifndef STROFIKI_CONTACT_MAIL
#error "STROFIKI_CONTACT_MAIL comes from the STROFIKI_CONTACT_MAIL CMake setting"
#endif

namespace {

constexpr int kPrefaceCapacity = 800;
constexpr int kPrefaceLeftMargin = 5;
constexpr int kProgramIconSize = 32;

QString PrefaceText()
{
    std::array<char, kPrefaceCapacity> buffer{};
    // The capacity counts the terminating zero, so at most 799 bytes of the preface are shown.
    LoadVerseText(PrefaceStringId, buffer.data(), kPrefaceCapacity);
    QString text = QString::fromStdString(cp1251::ToUtf8(buffer.data()));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QTextEdit* MakePreface(QWidget* pParent)
{
    auto* preface = new QTextEdit(pParent);
    preface->setObjectName(QStringLiteral("preface"));
    preface->setAcceptRichText(false);
    preface->setPlainText(PrefaceText());
    preface->setReadOnly(true);
    // Read-only, yet with a caret that moves and scrolls the text from the keyboard.
    preface->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Tab moves on to the next control in the order set at the end of the constructor.
    preface->setTabChangesFocus(true);
    preface->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only the left margin widens; the others keep the document's own.
    QTextFrame* root = preface->document()->rootFrame();
    QTextFrameFormat format = root->frameFormat();
    format.setLeftMargin(kPrefaceLeftMargin);
    // frameFormat() returns a copy, so the changed margin has no effect until it is set back on
    // the frame.
    root->setFrameFormat(format);
    return preface;
}

QLabel* MakePicture(QWidget* pParent)
{
    auto* picture = new QLabel(pParent);
    picture->setPixmap(QPixmap(QStringLiteral(":/pictures/about_picture.png")));
    picture->setFrameShape(QFrame::Box);
    picture->setLineWidth(1);
    // Comes after the pixmap and the frame are set, since the size hint includes both.
    picture->setFixedSize(picture->sizeHint());
    return picture;
}

QLabel* MakeProgramIcon(QWidget* pParent)
{
    auto* label = new QLabel(pParent);
    label->setPixmap(LoadIconResource(IDI_PROGRAM).pixmap(QSize(kProgramIconSize, kProgramIconSize)));
    return label;
}

QLabel* MakeText(const QString& strText, QWidget* pParent)
{
    auto* label = new QLabel(strText, pParent);
    // By default a label guesses whether its text is rich text; this shows the string literally.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* pParent, HelpOpener* help, CStaticLink::UrlOpener openUrl, CStaticLink::Beeper beep)
    : CHelpDialog(pParent, help, ContentsPage)
{
    setWindowTitle(QStringLiteral("Кто есть кто ?"));

    QLabel* picture = MakePicture(this);
    QTextEdit* preface = MakePreface(this);
    // About the width of the picture and preface of the classic layout, in this font.
    preface->setMinimumWidth(fontMetrics().averageCharWidth() * 55);
    // The picture already has its final height before any layout runs, because MakePicture fixed
    // its size.
    preface->setFixedHeight(picture->height());

    auto* btnHelp = new QPushButton(QStringLiteral("А поподробнее ?"), this);
    btnHelp->setObjectName(QStringLiteral("helpButton"));
    connect(btnHelp, &QPushButton::clicked, this, &CAboutDlg::OpenHelp);

    // The only way out, with the cancel role: Enter, Esc and the close box all end in reject().
    auto* btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnOk->setObjectName(QStringLiteral("okButton"));
    // Makes Enter press this button when no other push button has the focus.
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::reject);

    // Both callbacks are passed without a move here, because the mail link still needs them; the
    // links must keep this order, as the second one moves from both.
    m_webLink = new CStaticLink(QStringLiteral("https://strofiki.example.org/"), this, openUrl, beep);
    m_webLink->setObjectName(QStringLiteral("webLink"));

    const QString strMail = QStringLiteral(STROFIKI_CONTACT_MAIL);
    m_mailLink = new CStaticLink(strMail, this, std::move(openUrl), std::move(beep));
    m_mailLink->setObjectName(QStringLiteral("mailLink"));
    // The label shows the bare address while the target adds the scheme and a subject.
    // Percent-encoding works on the UTF-8 bytes, so the first letter becomes %D0%A1, and its
    // result is plain ASCII that fromLatin1 takes without loss.
    m_mailLink->SetTarget(QStringLiteral("mailto:") + strMail + QStringLiteral("?subject=")
        + QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Строфики"))));

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addWidget(preface, 1);

    // The web link and the mail link share a column, the help and OK buttons the last one.
    auto* lower = new QGridLayout;
    lower->setVerticalSpacing(2);
    lower->addWidget(MakeProgramIcon(this), 0, 0, 2, 1, Qt::AlignTop);
    lower->addWidget(MakeText(QStringLiteral("Сделано на C++20 и Qt 6 Widgets"), this), 0, 1, 1, 3);
    lower->addWidget(btnHelp, 0, 4);
    lower->addWidget(MakeText(QStringLiteral("Новые версии и исходники:"), this), 1, 1);
    lower->addWidget(m_webLink, 1, 2);
    // Spans columns 0 to 3 only, leaving column 4 to the OK button, which covers rows 2 and 3.
    lower->addWidget(separator, 2, 0, 1, 4);
    lower->addWidget(btnOk, 2, 4, 2, 1, Qt::AlignRight | Qt::AlignBottom);
    lower->addWidget(MakeText(QStringLiteral(" Напрограммировал Orvel Soft "), this), 3, 0, 1, 2);
    lower->addWidget(m_mailLink, 3, 2);
    lower->addWidget(MakeText(QStringLiteral("ICQ: —"), this), 3, 3);
    // Column 3 takes the spare width, so the links stay next to their texts and the buttons keep
    // to the right edge.
    lower->setColumnStretch(3, 1);

    auto* layout = new QVBoxLayout(this);
    // Holds the dialog at the size hint of its contents, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(top);
    layout->addLayout(lower);

    // Tab goes from OK to the preface to the help button; without these calls it would follow the
    // order of creation, with the preface first.
    setTabOrder(btnOk, preface);
    setTabOrder(preface, btnHelp);
    btnOk->setFocus();
    CentreOnScreen();
}
