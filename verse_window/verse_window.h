#pragma once
// The verse window: a frameless rounded window exactly as large as its text plus
// a 10-pixel margin, showing one text (normally the current verse) in the user's
// font and colours, with the topic title as its tooltip. The text is drawn once
// into a cached image per change; every paint copies that image. It restores
// its place and look from "Stih Wnd Settings" when constructed and stores them
// when closed.

#include <QPixmap>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "formats/log_font.h"

class ClipboardWriter;
class CommandTable;
class CTrayIcon2;
class HelpOpener;
class MessagePrompter;
class QFontMetrics;
class QMenu;
class SettingsStore;
class VerseDialogs;

class ROrizUro : public QWidget {
    Q_OBJECT

public:
    static constexpr int Margin = 10;
    static constexpr int CornerEllipse = 10;
    static constexpr int FlashMs = 50;
    static constexpr QPoint FirstRunPosition{0, 80};
    static constexpr int HelpContext = 2;

    // What the window's own commands and its context menu work with.
    struct CommandServices {
        QWidget* toolWindow;
        CTrayIcon2* tray; // may be null
        // The application's autostart choice, edited by the autostart dialog.
        std::int32_t* pAutostart;
        std::int32_t* pStartMinimized;
        VerseDialogs* dialogs;
        HelpOpener* help; // may be null
        // The tool window's skin dialog.
        std::function<void()> runSkinDialog;
    };

    // Restores the place (or takes the first-run place), the colours and the
    // font, shapes the window for the placeholder text and installs the
    // accelerators. Left and Right run their commands through `commands`.
    ROrizUro(SettingsStore& settings, CommandTable& commands, QWidget* parent = nullptr);
    ~ROrizUro() override;

    // No place was stored: the caller opens the first-run dialogs.
    bool IsFirstRun() const { return m_bFirstRun; }

    // Zero-terminated Windows-1251 text, lines separated by CR LF. With bFlash
    // the new text shows in swapped colours for FlashMs; the stored colours
    // never change.
    void SetVerseText(const char* cp1251Text, bool bFlash);
    // Zero-terminated Windows-1251 topic title, shown as the tooltip.
    void SetTopicTip(const char* cp1251Title);

    void GetAppearance(LogFont& lf, std::uint32_t& crBack, std::uint32_t& crText) const;
    // Takes effect at once; the character set is always stored as 204.
    void SetAppearance(const LogFont& lf, std::uint32_t crBack, std::uint32_t crText);

    // Keeps the window above others or not, without moving or re-showing it.
    void SetTopmost(bool bTopmost);

    // Puts the shown text (LF line breaks), a line break and the attribution
    // line with the topic title on the clipboard; a refusal is reported
    // through `messages`. Returns whether the text was placed.
    bool CopyToClipboard(ClipboardWriter& clipboard, MessagePrompter& messages);
    // Makes ID_COPY_VERSE of the command table run CopyToClipboard.
    void RegisterCopyCommand(ClipboardWriter& clipboard, MessagePrompter& messages);

    // Runs the command through the command table, which drops it when disabled.
    void SendIfEnabled(int nCommand);

    // Registers the window's commands (appearance, autostart, skins, showing
    // the windows, closing) and connects the tray icon's events. Until then a
    // right click opens no menu.
    void AttachCommands(CommandServices services);
    // The context menu as it would open now; see context_menu.h.
    std::unique_ptr<QMenu> BuildContextMenu(bool bFromTray) const;
    // Opens the menu at the position and runs the chosen command once the
    // menu is gone.
    void ShowContextMenu(bool bFromTray, QPoint globalPos);

    // Writes "WindowPos", the colours and the font as one group; closing does
    // this too, the session's end calls it directly.
    void StoreSettings();

    // Lines cut only at CR LF (the break belongs to neither line).
    static QStringList SplitLines(const QString& strText);
    // Widest line's advance by the lines' total height.
    static QSize MeasureText(const QFontMetrics& metrics, const QStringList& lines);

    // The off-screen image that paints copy; null before the first render.
    const QPixmap& Image() const { return m_bmpImage; }

signals:
    // A double click: the tool window should come back (restored if hidden).
    void showToolWindowRequested();
    // The window closed after storing its settings: the program ends.
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void RestorePlacement();
    void LoadAppearance();
    void SaveAppearance();
    // Re-splits and re-measures the text in the current font.
    void LayoutText();
    void RecalcShape();
    void RenderImage();
    void OnFlashTimer();
    void OnAppearance();
    void OnAutostart();
    void OnSkins();
    void OnShowWindows();
    void OnCloseAll();

    SettingsStore& m_settings;
    CommandTable& m_commands;
    bool m_bFirstRun = false;
    std::string m_strText; // Windows-1251, CR LF line breaks
    QStringList m_shownLines;
    QSize m_sizeText;
    QString m_strTopicTitle;
    std::uint32_t m_crText;
    std::uint32_t m_crBack;
    LogFont m_lf;
    QFont m_font;
    QPixmap m_bmpImage;
    QTimer m_flashTimer;
    QPoint m_ptDragLast;
    bool m_bDragging = false;
    std::unique_ptr<CommandServices> m_pServices; // null until AttachCommands
};
