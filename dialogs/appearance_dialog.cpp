/*
 * Edits a copy of the verse window's look held in m_logFont, m_crBack and m_crText. The
 * constructor fills that copy through GetAppearance(); each chooser handler then changes its part
 * of it, refreshes the display through ShowLook() and enables Apply. HandOver() is the one place
 * that writes the copy back, reached from Apply and from DoModal() after OK. The look is kept as a
 * LogFont and 32-bit colour values, and turned into Qt fonts and colours for the choosers and the
 * preview.
 */
#include "dialogs/appearance_dialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <optional>

#include "dialogs/appearance_preview.h"
#include "dialogs/dialog_units.h"
#include "platform/choosers.h"
#include "verse_window/verse_window.h"
#include "verse_window/verse_window_look.h"

namespace {

// Leaves the caption to the caller. The size is fixed, so a longer caption does not widen the
// button.
QPushButton* MakeButton(QWidget* pParent, const QString& strObjectName, QSize size)
{
    auto* pButton = new QPushButton(pParent);
    pButton->setObjectName(strObjectName);
    pButton->setFixedSize(size);
    return pButton;
}

} // namespace

CAppearanceDlg::CAppearanceDlg(ROrizUro& verseWindow, Choosers& choosers, HelpOpener* help)
    : CHelpDialog(&verseWindow, help, HelpContext), m_pVerseWnd(&verseWindow), m_choosers(choosers)
{
    const QFontMetrics metrics = fontMetrics();
    const auto units = [&metrics](int nWidth, int nHeight) { return DialogUnitsToPixels(metrics, nWidth, nHeight); };

    m_pFontName = new QLabel(this);
    m_pFontName->setObjectName(QStringLiteral("fontName"));
    // A label otherwise guesses the format from its text; a face name must appear exactly as
    // written.
    m_pFontName->setTextFormat(Qt::PlainText);
    m_pFontName->setAlignment(Qt::AlignCenter);
    m_pFontName->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_pFontName->setFixedSize(units(111, 12));
    m_preview = new CAppearancePreview(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setFixedSize(units(111, 34));

    QPushButton* pFontButton = MakeButton(this, QStringLiteral("font"), units(52, 14));
    QPushButton* pBackButton = MakeButton(this, QStringLiteral("backColour"), units(52, 14));
    QPushButton* pTextButton = MakeButton(this, QStringLiteral("textColour"), units(52, 14));
    QPushButton* pOkButton = MakeButton(this, QStringLiteral("ok"), units(50, 14));
    QPushButton* pCancelButton = MakeButton(this, QStringLiteral("cancel"), units(50, 14));
    m_btnApply = MakeButton(this, QStringLiteral("apply"), units(50, 14));
    pOkButton->setText(QStringLiteral("OK"));
    pOkButton->setDefault(true);

    auto* pChoices = new QGridLayout;
    pChoices->setSpacing(units(6, 6).height());
    pChoices->addWidget(m_pFontName, 0, 0, Qt::AlignVCenter);
    pChoices->addWidget(pFontButton, 0, 1);
    // Spans rows 1 and 2, so that the preview stands beside both colour buttons.
    pChoices->addWidget(m_preview, 1, 0, 2, 1, Qt::AlignTop);
    pChoices->addWidget(pBackButton, 1, 1);
    pChoices->addWidget(pTextButton, 2, 1);
    auto* pButtons = new QHBoxLayout;
    pButtons->addWidget(pOkButton);
    pButtons->addStretch();
    pButtons->addWidget(pCancelButton);
    pButtons->addStretch();
    pButtons->addWidget(m_btnApply);
    auto* pLayout = new QVBoxLayout(this);
    // Ties the dialog's size to what its controls need, so the user cannot resize it.
    pLayout->setSizeConstraint(QLayout::SetFixedSize);
    pLayout->setContentsMargins(units(7, 7).width(), units(7, 7).height(), units(7, 7).width(), units(7, 7).height());
    pLayout->addLayout(pChoices);
    pLayout->addSpacing(units(0, 14).height());
    pLayout->addLayout(pButtons);

    setTabOrder(pOkButton, pCancelButton);
    setTabOrder(pCancelButton, pFontButton);
    setTabOrder(pFontButton, pBackButton);
    setTabOrder(pBackButton, pTextButton);
    setTabOrder(pTextButton, m_btnApply);

    connect(pFontButton, &QPushButton::clicked, this, &CAppearanceDlg::OnFont);
    connect(pBackButton, &QPushButton::clicked, this, &CAppearanceDlg::OnBackColour);
    connect(pTextButton, &QPushButton::clicked, this, &CAppearanceDlg::OnTextColour);
    connect(pOkButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(pCancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_btnApply, &QPushButton::clicked, this, &CAppearanceDlg::OnApply);

    // Has to come before ShowLook(), which draws from these three members.
    m_pVerseWnd->GetAppearance(m_logFont, m_crBack, m_crText);
    ShowLook();
    // The copy still equals the verse window's look; Apply wakes with the first choice made.
    m_btnApply->setEnabled(false);
    setWindowTitle(QStringLiteral("Делайте ваши настройки"));
    pFontButton->setText(QStringLiteral("Шрифт"));
    pBackButton->setText(QStringLiteral("Цвет фона"));
    pTextButton->setText(QStringLiteral("Цвет тектса"));
    m_btnApply->setText(QStringLiteral("Применить"));
    pCancelButton->setText(QStringLiteral("Отмена"));
    pOkButton->setFocus();
    // Comes last, because centring needs the finished layout.
    CentreOnScreen();
}

int CAppearanceDlg::DoModal()
{
    const int nResult = CHelpDialog::DoModal();
    // Cancel skips the hand-over, but nothing here takes back a look that Apply has already handed
    // over.
    if (nResult == 1) {
        HandOver();
    }
    return nResult;
}

void CAppearanceDlg::OnFont()
{
    const std::optional<QFont> font = m_choosers.ChooseFont(this, FontFromLogFont(m_logFont));
    // A dismissed chooser changes nothing, the state of Apply included.
    if (!font) {
        return;
    }
    // Replaces the whole struct, so the character set has to be put in afterwards.
    m_logFont = LogFontFromFont(*font, m_logFont);
    // Whatever script was picked: the verses are Cyrillic.
    m_logFont.lfCharSet = CyrillicCharSet;
    ShowLook();
    m_btnApply->setEnabled(true);
}

void CAppearanceDlg::OnBackColour()
{
    // Without a chosen colour the old one stays. Choosing the same colour again still enables
    // Apply, as the two are not compared.
    if (const std::optional<QColor> colour = m_choosers.ChooseColor(this, ColorFromColorRef(m_crBack))) {
        m_crBack = ColorRefFromColor(*colour);
        ShowLook();
        m_btnApply->setEnabled(true);
    }
}

void CAppearanceDlg::OnTextColour()
{
    if (const std::optional<QColor> colour = m_choosers.ChooseColor(this, ColorFromColorRef(m_crText))) {
        m_crText = ColorRefFromColor(*colour);
        ShowLook();
        m_btnApply->setEnabled(true);
    }
}

void CAppearanceDlg::OnApply()
{
    HandOver();
    // Stays disabled until a chooser returns another choice.
    m_btnApply->setEnabled(false);
}

void CAppearanceDlg::HandOver() { m_pVerseWnd->SetAppearance(m_logFont, m_crBack, m_crText); }

// Builds the preview from the LogFont and not from the font the chooser returned, so it shows the
// values that HandOver() passes on. Call it after every change to the edited look, or the name
// field and FontName() fall behind.
void CAppearanceDlg::ShowLook()
{
    m_strFontName = QString::fromStdString(m_logFont.lfFaceName);
    m_pFontName->setText(m_strFontName);
    m_preview->SetLook(
        FontFromLogFont(m_logFont), ColorFromColorRef(m_crBack), ColorFromColorRef(m_crText), m_strFontName);
}
