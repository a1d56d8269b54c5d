#pragma once
// The appearance dialog: the verse window's font, background colour and text
// colour, chosen through the desktop's choosers and shown as a preview of the
// face name. Apply hands the edited look to the verse window and stays open;
// OK hands it over once more after closing; Cancel hands over nothing more.

#include <QString>
#include <cstdint>

#include "dialogs/help_dialog.h"
#include "formats/log_font.h"

class CAppearancePreview;
class Choosers;
class QLabel;
class QPushButton;
class ROrizUro;

class CAppearanceDlg : public CHelpDialog {
    Q_OBJECT

public:
    static constexpr int HelpContext = 4;

    // Owned by the verse window, whose look it reads at once.
    CAppearanceDlg(ROrizUro& verseWindow, Choosers& choosers, HelpOpener* help);

    // 1 after OK, which first hands the edited look to the verse window, even
    // when nothing changed; 2 after Cancel or the close box.
    int DoModal() override;

    // The look being edited.
    const LogFont& EditedFont() const { return m_logFont; }
    std::uint32_t EditedBackColour() const { return m_crBack; }
    std::uint32_t EditedTextColour() const { return m_crText; }
    // The face name shown above the preview.
    const QString& FontName() const { return m_strFontName; }

private:
    void OnFont();
    void OnBackColour();
    void OnTextColour();
    void OnApply();
    void HandOver();
    // Shows the edited look in the name field and the preview.
    void ShowLook();

    ROrizUro* m_pVerseWnd;
    Choosers& m_choosers;
    LogFont m_logFont;
    std::uint32_t m_crBack = 0;
    std::uint32_t m_crText = 0;
    QString m_strFontName;
    QLabel* m_pFontName = nullptr;
    CAppearancePreview* m_preview = nullptr;
    QPushButton* m_btnApply = nullptr;
};
