/*
 * Shows the two choices as check boxes and writes them back to the public members when accepted.
 * The constructor connects the boxes before it sets them, and the second box can be changed only
 * while the first is ticked. Cancel goes to reject(), which leaves the members as they were passed
 * in.
 */
#include "dialogs/autostart_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

constexpr int kHelpContext = 5;

} // namespace

// The check boxes are made without a parent; adding them to the frame's layouts gives them one,
// and with it an owner.
CAutostartDlg::CAutostartDlg(QWidget* pParent, std::int32_t bAutostart, std::int32_t bStartMinimized, HelpOpener* help)
    : CHelpDialog(pParent, help, kHelpContext), m_bAutostart(bAutostart), m_bStartMinimized(bStartMinimized),
      m_pAutostartCheck(new QCheckBox(QStringLiteral("Запускать строфики при старте Windows"))),
      m_pBtnMinimized(new QCheckBox(QStringLiteral("в свёрнутом виде")))
{
    setWindowTitle(QStringLiteral("Настройка автозагрузки"));
    m_pAutostartCheck->setObjectName(QStringLiteral("autostartCheck"));
    m_pBtnMinimized->setObjectName(QStringLiteral("minimizedCheck"));

    // The autostart box heads the frame; the hidden-start box sits below it,
    // indented to line up with the heading's text.
    auto* pFrame = new QGroupBox(this);
    auto* pFrameLayout = new QVBoxLayout(pFrame);
    pFrameLayout->addWidget(m_pAutostartCheck);
    auto* pMinimizedRow = new QHBoxLayout;
    // Indicator width plus label gap: 13 and 6 pixels, for example, indent the row by 19.
    pMinimizedRow->addSpacing(style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_pAutostartCheck)
        + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, m_pAutostartCheck));
    pMinimizedRow->addWidget(m_pBtnMinimized);
    pFrameLayout->addLayout(pMinimizedRow);

    auto* pBtnOk = new QPushButton(QStringLiteral("OK"), this);
    pBtnOk->setObjectName(QStringLiteral("okButton"));
    pBtnOk->setDefault(true);
    auto* pBtnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    pBtnCancel->setObjectName(QStringLiteral("cancelButton"));
    auto* pButtonRow = new QHBoxLayout;
    pButtonRow->addWidget(pBtnOk);
    pButtonRow->addStretch();
    pButtonRow->addWidget(pBtnCancel);

    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pFrame);
    pLayout->addLayout(pButtonRow);
    pLayout->setSizeConstraint(QLayout::SetFixedSize);

    // The hidden start only means something with autostart on; while off, the
    // box keeps its tick so that turning autostart back on brings it back.
    connect(m_pAutostartCheck, &QCheckBox::toggled, m_pBtnMinimized, &QWidget::setEnabled);
    connect(pBtnOk, &QPushButton::clicked, this, &CAutostartDlg::accept);
    connect(pBtnCancel, &QPushButton::clicked, this, &CAutostartDlg::reject);

    m_pAutostartCheck->setChecked(m_bAutostart != 0);
    m_pBtnMinimized->setChecked(m_bStartMinimized != 0);
    // Needed besides the connection: toggled fires only on a change, and a new box is already
    // unticked, so with m_bAutostart at 0 no signal would disable the second box.
    m_pBtnMinimized->setEnabled(m_bAutostart != 0);

    setTabOrder(pBtnOk, pBtnCancel);
    setTabOrder(pBtnCancel, m_pAutostartCheck);
    setTabOrder(m_pAutostartCheck, m_pBtnMinimized);
    pBtnOk->setFocus();
    CentreOnScreen();
}

void CAutostartDlg::accept()
{
    // Any nonzero value passed in comes back as exactly 1 if its box is still ticked. The members
    // are set before the base closes the dialog, so they are ready when DoModal() returns.
    m_bAutostart = m_pAutostartCheck->isChecked() ? 1 : 0;
    m_bStartMinimized = m_pBtnMinimized->isChecked() ? 1 : 0;
    CHelpDialog::accept();
}
