#pragma once
// The tool window's toolbar: one row of flat buttons whose pictures come from a
// skin bitmap (nine pictures in each of two rows: normal above, hover below),
// with the search box in a widened gap. Buttons run their commands through the
// command table, whose update rules enable them and show them pressed.

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QToolBar>
#include <array>

#include "app/ui_strings.h"

class CommandTable;
class MessagePrompter;
class QHBoxLayout;
class QImage;

class CSkinToolBar : public QToolBar {
    Q_OBJECT

public:
    static constexpr int SlotCount = 12;
    static constexpr int SearchBoxSlot = 5;
    static constexpr int NextVerseSlot = 1;
    static constexpr int PicturesPerRow = 9;
    static constexpr int SearchBoxSlotWidth = 120;
    static constexpr int SeparatorWidth = 6;
    // A button is this much wider and higher than its picture.
    static constexpr int ButtonMargin = 7;

    // Tooltips are taken in `language`. Register the bar's commands in
    // `commands` before CreateBar: the buttons take their states when bound.
    CSkinToolBar(CommandTable& commands, MessagePrompter& prompter, UiLanguage language);

    // Makes the bar a child of `pParent` (may be null) with its twelve slots and
    // the built-in skin. False if the bar was created already.
    bool CreateBar(QWidget* pParent);

    // Takes the pictures from the bitmap file, `nCount` per row. A file that
    // cannot be read, is no bitmap or breaks the size rule is reported to the
    // user; the pictures and the skin path then stay as they were.
    bool LoadSkinFile(const QString& strPath, int nCount);
    // Takes the pictures from a built-in bitmap (IDB_TOOLBAR_SKIN) and forgets
    // the skin path, even if that bitmap is unknown.
    bool LoadDefaultSkin(int nResource, int nCount);
    // The file of the pictures in use; empty for the built-in skin.
    QString GetSkinPath() const { return m_strSkinPath; }

    // Cuts the image into normal and hover pictures (magenta transparent) and
    // gives them to the buttons; false, changing nothing, if the pictures would
    // break the size rule.
    bool BuildButtonImages(const QImage& image, int nCount);

    // Puts the search box into its slot (after CreateBar), centred in the
    // slot's height. The bar becomes its parent.
    void PlaceSearchBox(QWidget* pSearchBox);

    // Whether a visible button of the bar carries the command and is enabled.
    bool IsCommandEnabled(int nCommand) const;

    // While a search runs, the next-verse slot carries ID_SEARCH_NEXT with
    // picture 8 instead of ID_NEXT_VERSE with picture 1.
    void SetSearchRunning(bool bRunning);

    // The action now in a slot (separators included); null when out of range
    // or before CreateBar. The command is in its data().
    QAction* SlotAction(int nSlot) const;

signals:
    // The size the bar asks for changed, after a skin change or with the search
    // box placed; the tool window fits itself to it.
    void sizeChanged(QSize size);

private:
    QAction* AddCommand(int nCommand, int nPicture);
    void ApplyPictures();
    void FinishSkinChange(QSize oldSize);

    CommandTable& m_commands;
    MessagePrompter& m_prompter;
    UiLanguage m_language;
    QString m_strSkinPath;

    std::array<QAction*, SlotCount> m_slots{};
    // Slot 1 while a search runs; it takes the place of m_slots[NextVerseSlot].
    QAction* m_pSearchNextAction = nullptr;
    QWidget* m_pSearchBoxHolder = nullptr;
    QHBoxLayout* m_pSearchBoxLayout = nullptr;
    QPointer<QWidget> m_pSearchBox;
    QList<QIcon> m_icons;
    QSize m_pictureSize;
};
