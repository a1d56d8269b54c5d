/*
 * Shows the topics as a tree beside the order and automatic-show settings, and turns the controls
 * into members the caller reads. The constructor loads the pictures, connects the controls, sets
 * them from the g_ settings and then builds the tree. From there m_nTopic follows the tree's
 * current row, while the automatic-show flag and the minutes pass through ExchangeFromControls()
 * on a click of the check box and on OK. The order is read in done(), after OK and Cancel alike.
 * The g_ settings are only read here; applying the choice is left to the caller.
 */
#include "dialogs/show_setup_dialog.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>

#include "core/cp1251.h"
#include "core/selection.h"
#include "dialogs/up_down_control.h"
#include "platform/message_boxes.h"

namespace {

constexpr int kHelpContext = 3;
// The up-down control, the test in ExchangeFromControls() and its message share these limits, both
// of which are allowed values.
constexpr std::uint32_t kMinMinutes = 1;
constexpr std::uint32_t kMaxMinutes = 1440;
constexpr int kTitleCapacity = 255;

// The item data role that holds a row's topic index, the link from a tree row back to the topic
// tables.
constexpr int kTopicRole = Qt::UserRole;

// The strip of bitmap IDB_TREE_PICTURES: three pictures side by side, drawn on
// a mask colour that shows as transparent.
constexpr int kPictureSide = 17;
constexpr QRgb kMaskColour = 0x000080; // RGB(0, 0, 128)
// The values are positions in the strip and indexes into m_images, so they must keep the strip's
// order.
enum TreePicture { OpenBook = 0, ClosedBook = 1, Page = 2 };

std::array<QIcon, 3> LoadTreePictures()
{
    // The conversion gives four bytes a pixel, which the QRgb access below relies on.
    const QImage strip = QImage(QStringLiteral(":/pictures/tree_pictures.bmp")).convertToFormat(QImage::Format_ARGB32);
    std::array<QIcon, 3> pictures;
    for (int i = 0; i < static_cast<int>(pictures.size()); ++i) {
        // Picture 1, for instance, covers columns 17 to 33 of the strip.
        QImage picture = strip.copy(i * kPictureSide, 0, kPictureSide, kPictureSide);
        for (int y = 0; y < picture.height(); ++y) {
            auto* pLine = reinterpret_cast<QRgb*>(picture.scanLine(y));
            for (int x = 0; x < picture.width(); ++x) {
                // Drops the alpha byte, which would otherwise keep an opaque mask pixel,
                // 0xFF000080, from matching the mask colour. The other pixels get full alpha back
                // below.
                const QRgb rgb = pLine[x] & 0xFFFFFFu;
                pLine[x] = rgb == kMaskColour ? 0u : rgb | 0xFF000000u;
            }
        }
        pictures[static_cast<std::size_t>(i)] = QIcon(QPixmap::fromImage(picture));
    }
    return pictures;
}

// The top-level topics are books, open while expanded; every other topic is a
// page, whether it holds topics or not.
TreePicture PictureOf(TopicIndex nTopic, bool bExpanded)
{
    // The range is tested first, so the level table is never read outside its bounds.
    if (nTopic < 0 || nTopic >= TopicCount || TopicLevel[nTopic] != 1) {
        return Page;
    }
    return bExpanded ? OpenBook : ClosedBook;
}

// An unsigned whole number read the way a "%u" conversion of the whole text
// reads it: blanks around the digits are allowed, a sign or anything else is
// not. A number too large for 32 bits gives the largest one, which no range
// test passes.
std::optional<std::uint32_t> ParseUnsigned(const QString& strText)
{
    auto isBlank = [](QChar ch) { return ch == u' ' || ch == u'\t'; };
    qsizetype nFirst = 0;
    qsizetype nEnd = strText.size();
    while (nFirst < nEnd && isBlank(strText[nFirst])) {
        ++nFirst;
    }
    while (nEnd > nFirst && isBlank(strText[nEnd - 1])) {
        --nEnd;
    }
    // Without this test an empty field would read as 0 and get the message about the range instead
    // of the one about a missing number.
    if (nFirst == nEnd) {
        return std::nullopt;
    }
    constexpr std::uint64_t kLargest = 0xFFFFFFFFu;
    std::uint64_t nValue = 0;
    for (qsizetype i = nFirst; i < nEnd; ++i) {
        const char16_t ch = strText[i].unicode();
        if (ch < u'0' || ch > u'9') {
            return std::nullopt;
        }
        // Capped at every digit, so even a very long text cannot overflow the 64 bits: 4294967296
        // becomes 4294967295, and further digits leave it there.
        nValue = std::min(nValue * 10 + (ch - u'0'), kLargest);
    }
    return static_cast<std::uint32_t>(nValue);
}

// A size given in the dialog units the control arrangement was drawn in: a
// quarter of the average letter width across, an eighth of the line height down.
QSize DialogUnits(const QWidget* pWidget, int nWidth, int nHeight)
{
    const QFontMetrics metrics = pWidget->fontMetrics();
    const QString strLetters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int nLetters = static_cast<int>(strLetters.size());
    const int nLettersWidth = metrics.horizontalAdvance(strLetters);
    // Adding half the divisor rounds to the nearest pixel. If the 52 letters are 364 pixels wide
    // together, a width of 253 gives (253 * 364 + 104) / 208 = 443; with a line height of 16, a
    // height of 104 gives (104 * 16 + 4) / 8 = 208.
    return {(nWidth * nLettersWidth + 2 * nLetters) / (4 * nLetters), (nHeight * metrics.height() + 4) / 8};
}

} // namespace

CShowSetupDlg::CShowSetupDlg(QWidget* pParent, MessagePrompter& messages, HelpOpener* help)
    : CHelpDialog(pParent, help, kHelpContext), m_messages(messages), m_images(LoadTreePictures()),
      m_pTree(new QTreeWidget(this)), m_pSequentialRadio(new QRadioButton(QStringLiteral("Последовательно"))),
      m_pRandomRadio(new QRadioButton(QStringLiteral("Случайно"))),
      m_pAutoShowCheck(new QCheckBox(QStringLiteral("Показывать новые строфики"), this)),
      m_pMinutesEdit(new QLineEdit(this)), m_pUpDown(new CUpDownControl(this)),
      m_pBtnOk(new QPushButton(QStringLiteral("OK"), this)),
      m_pBtnCancel(new QPushButton(QStringLiteral("Cancel"), this))
{
    setWindowTitle(QStringLiteral("Делайте Ваш выбор"));

    m_pTree->setObjectName(QStringLiteral("topicTree"));
    m_pTree->setColumnCount(1);
    m_pTree->header()->hide();
    m_pTree->setIconSize(QSize(kPictureSide, kPictureSide));
    m_pTree->setFixedHeight(DialogUnits(this, 0, 104).height());
    m_pTree->setMinimumWidth(DialogUnits(this, 253, 0).width());

    auto* pOrderBox = new QGroupBox(QStringLiteral(" Выбор строфиков "), this);
    auto* pOrderLayout = new QVBoxLayout(pOrderBox);
    for (QRadioButton* pRadio : {m_pSequentialRadio, m_pRandomRadio}) {
        // Reached by a click, never by Tab.
        pRadio->setFocusPolicy(Qt::ClickFocus);
        pOrderLayout->addWidget(pRadio);
    }
    m_pSequentialRadio->setObjectName(QStringLiteral("sequentialRadio"));
    m_pRandomRadio->setObjectName(QStringLiteral("randomRadio"));

    m_pAutoShowCheck->setObjectName(QStringLiteral("autoShowCheck"));
    m_pMinutesEdit->setObjectName(QStringLiteral("minutesEdit"));
    // Typing is held to digits; text set by the program is taken as it is and
    // checked by the exchange.
    m_pMinutesEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_pMinutesEdit));
    m_pMinutesEdit->setFixedWidth(DialogUnits(this, 40, 0).width());
    m_pUpDown->setObjectName(QStringLiteral("minutesUpDown"));
    m_pUpDown->SetBuddy(m_pMinutesEdit);
    m_pUpDown->SetRange(static_cast<int>(kMinMinutes), static_cast<int>(kMaxMinutes));

    auto* pMinutesRow = new QHBoxLayout;
    pMinutesRow->addWidget(new QLabel(QStringLiteral("каждые"), this));
    auto* pSpinRow = new QHBoxLayout;
    pSpinRow->setSpacing(0);
    pSpinRow->addWidget(m_pMinutesEdit);
    pSpinRow->addWidget(m_pUpDown);
    pMinutesRow->addLayout(pSpinRow);
    pMinutesRow->addWidget(new QLabel(QStringLiteral("мин"), this));
    pMinutesRow->addStretch();
    auto* pAutoShowColumn = new QVBoxLayout;
    pAutoShowColumn->addWidget(m_pAutoShowCheck);
    pAutoShowColumn->addLayout(pMinutesRow);
    pAutoShowColumn->addStretch();

    m_pBtnOk->setObjectName(QStringLiteral("okButton"));
    m_pBtnOk->setDefault(true);
    m_pBtnCancel->setObjectName(QStringLiteral("cancelButton"));
    auto* pButtonColumn = new QVBoxLayout;
    pButtonColumn->addWidget(m_pBtnOk);
    pButtonColumn->addWidget(m_pBtnCancel);
    pButtonColumn->addStretch();

    auto* pBottomRow = new QHBoxLayout;
    pBottomRow->addWidget(pOrderBox);
    pBottomRow->addLayout(pAutoShowColumn, 1);
    pBottomRow->addLayout(pButtonColumn);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pTree);
    pLayout->addLayout(pBottomRow);
    pLayout->setSizeConstraint(QLayout::SetFixedSize);

    // Connected before BuildTopicTree() runs, so that selecting the current topic there also sets
    // m_nTopic. The check for null keeps the last topic when no row is current.
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* pCurrent) {
        if (pCurrent != nullptr) {
            m_nTopic = pCurrent->data(0, kTopicRole).toInt();
        }
    });
    connect(m_pTree, &QTreeWidget::itemExpanded, this, &CShowSetupDlg::ShowPicture);
    connect(m_pTree, &QTreeWidget::itemCollapsed, this, &CShowSetupDlg::OnCollapsed);
    // Uses clicked and not toggled: the setChecked() call below then starts no exchange, which
    // could otherwise show a message while the dialog is being built.
    connect(m_pAutoShowCheck, &QCheckBox::clicked, this, &CShowSetupDlg::OnAutoShowClicked);
    connect(m_pBtnOk, &QPushButton::clicked, this, &CShowSetupDlg::accept);
    connect(m_pBtnCancel, &QPushButton::clicked, this, &CShowSetupDlg::reject);

    // The dialog is made for one DoModal, so this is where it opens.
    m_pMinutesEdit->setEnabled(g_autoShow != 0);
    m_pMinutesEdit->setText(QString::number(static_cast<std::uint32_t>(g_autoShowMinutes)));
    m_pAutoShowCheck->setChecked(g_autoShow != 0);
    (g_randomOrder != 0 ? m_pRandomRadio : m_pSequentialRadio)->setChecked(true);
    BuildTopicTree();

    setTabOrder(m_pBtnOk, m_pBtnCancel);
    setTabOrder(m_pBtnCancel, m_pTree);
    setTabOrder(m_pTree, m_pAutoShowCheck);
    setTabOrder(m_pAutoShowCheck, m_pMinutesEdit);
    m_pBtnOk->setFocus();
    CentreOnScreen();
}

void CShowSetupDlg::accept()
{
    // A failed exchange leaves the dialog open with the minutes field selected. The minutes are
    // tested even while the automatic show is switched off.
    if (ExchangeFromControls()) {
        CHelpDialog::accept();
    }
}

// QDialog's accept() and reject() both end here, so the order is taken up on either answer; the
// caller has to check the result before using it.
void CShowSetupDlg::done(int nResult)
{
    m_bRandom = m_pRandomRadio->isChecked() ? 1 : 0;
    CHelpDialog::done(nResult);
}

// Builds the tree in one pass over the topics, hanging each row under the latest row of the level
// above. Levels 1, 2, 3, 3, 2 give one book with two pages, the first holding two more. This
// relies on the table listing a parent before its children.
void CShowSetupDlg::BuildTopicTree()
{
    QTreeWidgetItem* pLastTop = nullptr;
    QTreeWidgetItem* pLastMiddle = nullptr;
    QTreeWidgetItem* pCurrent = nullptr;
    for (TopicIndex nTopic = 0; nTopic < TopicCount; ++nTopic) {
        // Starts zeroed, so a load that writes nothing leaves an empty title.
        std::array<char, kTitleCapacity> title{};
        LoadVerseText(TopicTitleBase + nTopic, title.data(), kTitleCapacity);

        const std::int32_t nLevel = TopicLevel[nTopic];
        // Levels deeper than 3 are placed like level 3. A row whose parent has not appeared yet
        // gets a null parent and goes to the top of the tree.
        QTreeWidgetItem* pParent = nLevel >= 3 ? pLastMiddle : nLevel == 2 ? pLastTop : nullptr;
        auto* pItem = pParent != nullptr ? new QTreeWidgetItem(pParent) : new QTreeWidgetItem(m_pTree);
        pItem->setText(0, QString::fromStdString(cp1251::ToUtf8(title.data())));
        // Must precede ShowPicture(), which reads the topic index back from the item.
        pItem->setData(0, kTopicRole, nTopic);
        ShowPicture(pItem);
        if (pParent == nullptr) {
            pLastTop = pItem;
        } else if (nLevel == 2) {
            pLastMiddle = pItem;
        }
        // The row is only remembered here; it is selected after the loop, once the whole tree
        // stands.
        if (nTopic == g_currentTopic) {
            pCurrent = pItem;
        }
    }
    if (pCurrent != nullptr) {
        for (QTreeWidgetItem* pAncestor = pCurrent->parent(); pAncestor != nullptr; pAncestor = pAncestor->parent()) {
            // Opening the branches also fires itemExpanded, which changes their closed books to
            // open ones.
            pAncestor->setExpanded(true);
        }
        m_pTree->setCurrentItem(pCurrent);
        m_pTree->scrollToItem(pCurrent);
    }
}

void CShowSetupDlg::ShowPicture(QTreeWidgetItem* pItem)
{
    const TreePicture picture = PictureOf(pItem->data(0, kTopicRole).toInt(), pItem->isExpanded());
    pItem->setIcon(0, m_images[static_cast<std::size_t>(picture)]);
}

// The tree keeps a hidden row current when its branch closes; the closed row
// takes the selection instead, so that the choice is always a row in view.
void CShowSetupDlg::OnCollapsed(QTreeWidgetItem* pItem)
{
    ShowPicture(pItem);
    QTreeWidgetItem* pCurrent = m_pTree->currentItem();
    // Walks up from the current row to see whether it lies inside the closed branch. If the
    // current row is the closed one itself, or lies elsewhere, the selection stays.
    for (QTreeWidgetItem* pAncestor = pCurrent != nullptr ? pCurrent->parent() : nullptr; pAncestor != nullptr;
         pAncestor = pAncestor->parent()) {
        if (pAncestor == pItem) {
            // Also moves m_nTopic to the closed row, through currentItemChanged.
            m_pTree->setCurrentItem(pItem);
            return;
        }
    }
}

// The click keeps the box's new state even when the minutes fail the test.
void CShowSetupDlg::OnAutoShowClicked()
{
    ExchangeFromControls();
    m_pMinutesEdit->setEnabled(m_bAutoShow != 0);
}

// Takes the check box first and then the minutes, so m_bAutoShow is up to date even when false is
// returned. m_nMinutes is written only once the number has passed both tests, and otherwise keeps
// its earlier value.
bool CShowSetupDlg::ExchangeFromControls()
{
    m_bAutoShow = m_pAutoShowCheck->isChecked() ? 1 : 0;
    const std::optional<std::uint32_t> minutes = ParseUnsigned(m_pMinutesEdit->text());
    if (!minutes.has_value()) {
        RejectMinutes(QStringLiteral("Please enter a positive integer."));
        return false;
    }
    // Refuses 0 and 1441, and also the capped value that ParseUnsigned() gives for numbers too
    // large.
    if (*minutes < kMinMinutes || *minutes > kMaxMinutes) {
        RejectMinutes(QStringLiteral("Please enter an integer between %1 and %2.").arg(kMinMinutes).arg(kMaxMinutes));
        return false;
    }
    m_nMinutes = *minutes;
    return true;
}

void CShowSetupDlg::RejectMinutes(const QString& strMessage)
{
    m_messages.ShowProgramMessage(this, strMessage);
    m_pMinutesEdit->setFocus();
    // With the whole text selected, the next digit typed replaces the refused entry.
    m_pMinutesEdit->selectAll();
}
