/*
 * Passes the chosen picture to the toolbar, previewing files on the way. Two paths are kept apart:
 * m_strSkinPath names the last file that loaded into the preview, m_strEditPath follows the field,
 * and only the second reaches the toolbar. Choosing a source updates both, while typing updates
 * the second alone and leaves the preview as it is. LoadPreview reads the stored path and files
 * from disk; ApplySkin does the hand-over for Apply and OK. Apply is enabled by a change and
 * disabled after use.
 */
#include "dialogs/skin_dialog.h"

#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "app/command_ids.h"
#include "dialogs/dialog_units.h"
#include "platform/choosers.h"
#include "platform/message_boxes.h"
#include "tool_window/skin_image.h"
#include "tool_window/skin_tool_bar.h"

namespace {

// The button belongs to pParent and has no text yet; the constructor sets it later.
QPushButton* MakeButton(QWidget* pParent, const QString& strObjectName, QSize size)
{
    auto* pButton = new QPushButton(pParent);
    pButton->setObjectName(strObjectName);
    pButton->setFixedSize(size);
    return pButton;
}

} // namespace

// The toolbar, choosers and messages are held by reference and must outlive the dialog. The stored
// path is loaded late, because LoadPreview uses the preview label, its size and the Apply button.
CSkinDlg::CSkinDlg(QWidget* pParent, CSkinToolBar& toolBar, QString strSkinPath, Choosers& choosers,
    MessagePrompter& messages, HelpOpener* help, QString strProgramDir)
    : CHelpDialog(pParent, help, HelpContext), m_wndToolBar(toolBar), m_choosers(choosers), m_messages(messages),
      m_strProgramDir(std::move(strProgramDir)), m_strSkinPath(std::move(strSkinPath))
{
    const QFontMetrics metrics = fontMetrics();
    // Sizes are given in dialog units and converted with this dialog's font, so the controls grow
    // with the text.
    const auto units = [&metrics](int nWidth, int nHeight) { return DialogUnitsToPixels(metrics, nWidth, nHeight); };

    auto* pGroup = new QGroupBox(this);
    QPushButton* pBuiltInButton = MakeButton(pGroup, QStringLiteral("builtIn"), units(65, 14));
    QPushButton* pFromDiskButton = MakeButton(pGroup, QStringLiteral("fromDisk"), units(58, 14));
    m_pPathEdit = new QLineEdit(pGroup);
    m_pPathEdit->setObjectName(QStringLiteral("path"));
    m_pPathEdit->setFixedWidth(units(133, 13).width());
    m_preview = new QLabel(pGroup);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setFixedSize(units(133, 28));
    // The built-in strip is the starting picture; it stays when no stored path is given or the
    // stored one fails to load.
    m_preview->setPixmap(QPixmap(BuiltInSkinPath(IDB_TOOLBAR_SKIN)));
    QPushButton* pOkButton = MakeButton(this, QStringLiteral("ok"), units(46, 14));
    QPushButton* pCancelButton = MakeButton(this, QStringLiteral("cancel"), units(46, 14));
    m_btnApply = MakeButton(this, QStringLiteral("apply"), units(46, 14));
    pOkButton->setText(QStringLiteral("OK"));
    pOkButton->setDefault(true);
    pCancelButton->setText(QStringLiteral("Cancel"));

    auto* pSources = new QHBoxLayout;
    pSources->addWidget(pBuiltInButton);
    pSources->addStretch();
    pSources->addWidget(pFromDiskButton);
    auto* pGroupLayout = new QVBoxLayout(pGroup);
    pGroupLayout->setSpacing(units(7, 7).height());
    pGroupLayout->addLayout(pSources);
    pGroupLayout->addWidget(m_pPathEdit);
    pGroupLayout->addWidget(m_preview);
    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(pOkButton);
    pButtons->addStretch();
    pButtons->addWidget(pCancelButton);
    pButtons->addStretch();
    pButtons->addWidget(m_btnApply);
    auto* pLayout = new QVBoxLayout(this);
    // The dialog takes its size from the layout and cannot be resized by the user.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
    pLayout->setContentsMargins(units(7, 5).width(), units(7, 5).height(), units(7, 7).width(), units(7, 7).height());
    pLayout->setSpacing(units(9, 9).height());
    pLayout->addWidget(pGroup);
    pLayout->addLayout(pButtons);

    // The Tab key goes from OK and Cancel to the sources, then Apply and the field, which is not
    // the order on screen.
    setTabOrder(pOkButton, pCancelButton);
    setTabOrder(pCancelButton, pBuiltInButton);
    setTabOrder(pBuiltInButton, pFromDiskButton);
    setTabOrder(pFromDiskButton, m_btnApply);
    setTabOrder(m_btnApply, m_pPathEdit);

    connect(pBuiltInButton, &QPushButton::clicked, this, &CSkinDlg::OnBuiltIn);
    connect(pFromDiskButton, &QPushButton::clicked, this, &CSkinDlg::OnFromDisk);
    connect(m_pPathEdit, &QLineEdit::textChanged, this, &CSkinDlg::OnPathChanged);
    connect(pOkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(pCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnApply, &QPushButton::clicked, this, &CSkinDlg::OnApply);

    if (!m_strSkinPath.isEmpty()) {
        // The member itself is passed, so a failed load empties it and the field below is left
        // empty too.
        LoadPreview(m_strSkinPath);
    }
    SetEditPath(m_strSkinPath);
    // Both steps above may have enabled it; nothing has been chosen yet.
    m_btnApply->setEnabled(false);
    setWindowTitle(QStringLiteral("Выбор скина"));
    pBuiltInButton->setText(QStringLiteral("По умолчанию"));
    pFromDiskButton->setText(QStringLiteral("С диска..."));
    pGroup->setTitle(QStringLiteral(" Выберети картинку "));
    m_btnApply->setText(QStringLiteral("Применить"));
    pOkButton->setFocus();
    CentreOnScreen();
}

int CSkinDlg::DoModal()
{
    const int nResult = CHelpDialog::DoModal();
    if (nResult == 1) {
        m_strEditPath = m_pPathEdit->text();
        ApplySkin();
    }
    return nResult;
}

bool CSkinDlg::LoadPreview(QString& strPath)
{
    const QSize size = m_preview->size();
    // Paths are case-sensitive here, so only the folder itself is compared: a
    // sibling folder whose name merely begins with the same letters stays whole.
    if (!m_strProgramDir.isEmpty()) {
        // The slash ends the folder name: with /opt/app, the path /opt/app/skins/a.bmp becomes
        // skins/a.bmp, while /opt/app2/a.bmp is kept.
        const QString strFolder = QDir::cleanPath(m_strProgramDir) + u'/';
        if (strPath.startsWith(strFolder)) {
            strPath.remove(0, strFolder.size());
        }
    }
    const QImage image = ReadPreviewBitmap(ResolveSkinPath(strPath, m_strProgramDir), size);
    if (image.isNull()) {
        m_messages.ShowProgramMessage(this, QStringLiteral("Не могу загрузить файл %1 в качестве скина").arg(strPath));
        strPath.clear();
        return false;
    }
    m_preview->setPixmap(QPixmap::fromImage(image));
    m_btnApply->setEnabled(true);
    return true;
}

void CSkinDlg::ApplySkin()
{
    if (m_strEditPath.isEmpty()) {
        m_wndToolBar.LoadDefaultSkin(IDB_TOOLBAR_SKIN, CSkinToolBar::PicturesPerRow);
    } else {
        m_wndToolBar.LoadSkinFile(m_strEditPath, CSkinToolBar::PicturesPerRow);
    }
}

void CSkinDlg::OnBuiltIn()
{
    m_preview->setPixmap(QPixmap(BuiltInSkinPath(IDB_TOOLBAR_SKIN)));
    // Tested before the path is cleared: Apply comes on here only when a file was in use. A typed
    // text also enables it, through the change of the field below.
    if (!m_strSkinPath.isEmpty()) {
        m_btnApply->setEnabled(true);
    }
    m_strSkinPath.clear();
    SetEditPath(QString());
}

void CSkinDlg::OnFromDisk()
{
    QString strPath = m_choosers.ChooseOpenFile(this, QStringLiteral("Bitmap Files (*.bmp)"));
    if (strPath.isEmpty()) {
        return;
    }
    // A local copy is loaded, so a failure empties the copy and the previous m_strSkinPath
    // survives.
    if (LoadPreview(strPath)) {
        m_strSkinPath = strPath;
    }
    // After a failure the field shows the previous choice again.
    SetEditPath(m_strSkinPath);
}

void CSkinDlg::OnPathChanged(const QString& strText)
{
    m_strEditPath = strText;
    m_btnApply->setEnabled(true);
}

void CSkinDlg::OnApply()
{
    m_strEditPath = m_pPathEdit->text();
    ApplySkin();
    m_btnApply->setEnabled(false);
}

void CSkinDlg::SetEditPath(const QString& strPath)
{
    // Set directly, because setText sends no textChanged when the text is the same.
    m_strEditPath = strPath;
    // A different text also runs OnPathChanged, as typing would.
    m_pPathEdit->setText(strPath);
}
