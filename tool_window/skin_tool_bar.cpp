#include "tool_window/skin_tool_bar.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QPixmap>
#include <QProxyStyle>
#include <QRect>

#include "app/command_ids.h"
#include "platform/command_table.h"
#include "platform/message_boxes.h"
#include "tool_window/skin_image.h"

namespace {

struct Slot {
    int nCommand; // 0 for a separator
    int nPicture;
};

// Command buttons take pictures 0, 1, 2, ... in slot order.
constexpr std::array<Slot, CSkinToolBar::SlotCount> kSlots = {{
    {ID_PREV_VERSE, 0},
    {ID_NEXT_VERSE, 1},
    {ID_COPY_VERSE, 2},
    {0, -1},
    {ID_SEARCH, 3},
    {0, -1}, // the search box
    {0, -1},
    {ID_TOPMOST, 4},
    {ID_SETUP_SHOW, 5},
    {ID_HIDE_TO_TRAY, 6},
    {0, -1},
    {ID_ABOUT, 7},
}};
constexpr int kSearchNextPicture = 8;

constexpr QRgb kTransparentKey = 0xFF00FF;

const char* const kPictureProperty = "strofikiPicture";

// Magenta becomes fully transparent; every other colour fully opaque, whatever
// alpha the file may carry.
QPixmap Picture(const QImage& image, const QRect& rect)
{
    QImage picture = image.copy(rect).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        auto* pLine = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb rgb = pLine[x] & 0xFFFFFFu;
            pLine[x] = rgb == kTransparentKey ? 0u : rgb | 0xFF000000u;
        }
    }
    return QPixmap::fromImage(picture);
}

// The bar's own metrics: no frame, margins or gaps between the items, so that
// the bar is exactly its buttons and separators, and separators of a fixed width.
class CToolBarStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* pOption, const QWidget* pWidget) const override
    {
        switch (metric) {
        case PM_ToolBarSeparatorExtent:
            return CSkinToolBar::SeparatorWidth;
        case PM_ToolBarFrameWidth:
        case PM_ToolBarItemMargin:
        case PM_ToolBarItemSpacing:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, pOption, pWidget);
        }
    }
};

} // namespace

CSkinToolBar::CSkinToolBar(CommandTable& commands, MessagePrompter& prompter, UiLanguage language)
    : m_commands(commands), m_prompter(prompter), m_language(language)
{
}

bool CSkinToolBar::CreateBar(QWidget* pParent)
{
    if (m_slots[0] != nullptr) {
        return false;
    }
    setParent(pParent);
    setMovable(false);
    setFloatable(false);
    setOrientation(Qt::Horizontal);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    // Held by the bar; the separators are given it too, as a widget's style is
    // not inherited by its children.
    auto* pStyle = new CToolBarStyle(QApplication::style()->name());
    pStyle->setParent(this);
    setStyle(pStyle);

    for (int nSlot = 0; nSlot < SlotCount; ++nSlot) {
        const Slot& slot = kSlots[static_cast<size_t>(nSlot)];
        if (nSlot == SearchBoxSlot) {
            m_pSearchBoxHolder = new QWidget(this);
            m_pSearchBoxHolder->setFixedWidth(SearchBoxSlotWidth);
            m_pSearchBoxLayout = new QHBoxLayout(m_pSearchBoxHolder);
            m_pSearchBoxLayout->setContentsMargins(0, 0, 0, 0);
            m_slots[static_cast<size_t>(nSlot)] = addWidget(m_pSearchBoxHolder);
        } else if (slot.nCommand == 0) {
            QAction* pSeparator = addSeparator();
            widgetForAction(pSeparator)->setStyle(pStyle);
            m_slots[static_cast<size_t>(nSlot)] = pSeparator;
        } else {
            m_slots[static_cast<size_t>(nSlot)] = AddCommand(slot.nCommand, slot.nPicture);
        }
        if (nSlot == NextVerseSlot) {
            m_pSearchNextAction = AddCommand(ID_SEARCH_NEXT, kSearchNextPicture);
            m_pSearchNextAction->setVisible(false);
        }
    }
    BuildButtonImages(ReadSkinBitmap(BuiltInSkinPath(IDB_TOOLBAR_SKIN), PicturesPerRow), PicturesPerRow);
    // The tool window takes this for its caption.
    setWindowTitle(QStringLiteral("Zuvoravu du vuzoze zora V3.1"));
    if (pParent != nullptr) {
        show();
    }
    return true;
}

QAction* CSkinToolBar::AddCommand(int nCommand, int nPicture)
{
    QAction* pAction = addAction(QString());
    pAction->setData(nCommand);
    pAction->setProperty(kPictureProperty, nPicture);
    // Empty when the command has none; the action's text is empty too, so Qt
    // shows no tooltip rather than falling back to the text.
    pAction->setToolTip(LoadTooltip(nCommand, m_language));
    // Pressed states come from the update rules, which need checkable buttons.
    pAction->setCheckable(nCommand == ID_TOPMOST || nCommand == ID_SEARCH);
    m_commands.Bind(nCommand, pAction);
    return pAction;
}

bool CSkinToolBar::LoadSkinFile(const QString& strPath, int nCount)
{
    const QSize oldSize = sizeHint();
    const QString strFile = ResolveSkinPath(strPath, QCoreApplication::applicationDirPath());
    if (!BuildButtonImages(ReadSkinBitmap(strFile, nCount), nCount)) {
        m_prompter.ShowProgramMessage(this, QStringLiteral("Не могу загрузить файл %1 в качестве скина").arg(strPath));
        return false;
    }
    m_strSkinPath = strPath;
    FinishSkinChange(oldSize);
    return true;
}

bool CSkinToolBar::LoadDefaultSkin(int nResource, int nCount)
{
    const QSize oldSize = sizeHint();
    m_strSkinPath.clear();
    const bool bBuilt = BuildButtonImages(ReadSkinBitmap(BuiltInSkinPath(nResource), nCount), nCount);
    FinishSkinChange(oldSize);
    return bBuilt;
}

bool CSkinToolBar::BuildButtonImages(const QImage& image, int nCount)
{
    const std::optional<QSize> picture = SkinPictureSize(image.size(), nCount);
    if (image.isNull() || !picture) {
        return false;
    }
    const int nWidth = picture->width();
    const int nHeight = picture->height();
    QList<QIcon> icons;
    for (int i = 0; i < nCount; ++i) {
        QIcon icon;
        icon.addPixmap(Picture(image, QRect(i * nWidth, 0, nWidth, nHeight)), QIcon::Normal);
        // Qt shows the Active pixmap while the pointer is over an enabled flat
        // button, and derives the disabled look from the normal one.
        icon.addPixmap(Picture(image, QRect(i * nWidth, nHeight, nWidth, nHeight)), QIcon::Active);
        icons.append(icon);
    }
    m_icons = icons;
    m_pictureSize = *picture;
    ApplyPictures();
    return true;
}

void CSkinToolBar::ApplyPictures()
{
    setIconSize(m_pictureSize);
    const QSize buttonSize = m_pictureSize + QSize(ButtonMargin, ButtonMargin);
    for (QAction* pAction : actions()) {
        const int nPicture = pAction->property(kPictureProperty).toInt();
        if (pAction->property(kPictureProperty).isValid()) {
            pAction->setIcon(nPicture < m_icons.size() ? m_icons.at(nPicture) : QIcon());
            widgetForAction(pAction)->setFixedSize(buttonSize);
        }
    }
    // The slot is at least as high as the buttons; a taller search box makes
    // the whole bar taller instead of being cut.
    if (m_pSearchBoxHolder != nullptr) {
        m_pSearchBoxHolder->setMinimumHeight(buttonSize.height());
    }
}

void CSkinToolBar::FinishSkinChange(QSize oldSize)
{
    // Qt tells the bar's layout of its items' new sizes only once they are
    // shown; the size is wanted now, to be reported.
    layout()->invalidate();
    updateGeometry();
    const QSize newSize = sizeHint();
    if (newSize != oldSize) {
        emit sizeChanged(newSize);
    }
}

void CSkinToolBar::PlaceSearchBox(QWidget* pSearchBox)
{
    if (m_pSearchBoxLayout == nullptr || pSearchBox == m_pSearchBox) {
        return;
    }
    const QSize oldSize = sizeHint();
    if (m_pSearchBox != nullptr) {
        m_pSearchBoxLayout->removeWidget(m_pSearchBox);
    }
    m_pSearchBox = pSearchBox;
    if (pSearchBox != nullptr) {
        m_pSearchBoxLayout->addWidget(pSearchBox, 0, Qt::AlignLeft | Qt::AlignVCenter);
        pSearchBox->show();
    }
    FinishSkinChange(oldSize);
}

bool CSkinToolBar::IsCommandEnabled(int nCommand) const
{
    for (QAction* pAction : actions()) {
        if (pAction->isVisible() && pAction->isEnabled() && pAction->property(kPictureProperty).isValid()
            && pAction->data().toInt() == nCommand) {
            return true;
        }
    }
    return false;
}

void CSkinToolBar::SetSearchRunning(bool bRunning)
{
    QAction* pNextVerse = m_slots[NextVerseSlot];
    if (pNextVerse == nullptr) {
        return;
    }
    pNextVerse->setVisible(!bRunning);
    m_pSearchNextAction->setVisible(bRunning);
}

QAction* CSkinToolBar::SlotAction(int nSlot) const
{
    if (nSlot < 0 || nSlot >= SlotCount) {
        return nullptr;
    }
    if (nSlot == NextVerseSlot && m_pSearchNextAction != nullptr && m_pSearchNextAction->isVisible()) {
        return m_pSearchNextAction;
    }
    return m_slots[static_cast<size_t>(nSlot)];
}
