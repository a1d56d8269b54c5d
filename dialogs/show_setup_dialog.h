#pragma once
// The dialog in which the user chooses where the verses come from and how they
// arrive: the topic (in a tree of the topics), in order or at random, and
// whether a new verse is shown by itself every so many minutes. It reads the
// selection state when it is made and changes none of it; after OK the caller
// reads the four public members and applies them.

#include <QIcon>

#include <array>
#include <cstdint>

#include "core/verse_store.h"
#include "dialogs/help_dialog.h"

class CUpDownControl;
class MessagePrompter;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

class CShowSetupDlg : public CHelpDialog {
    Q_OBJECT

public:
    // The validation messages go through `messages`; `help` may be null.
    CShowSetupDlg(QWidget* pParent, MessagePrompter& messages, HelpOpener* help);

    // Closes with OK only when the check box and the minutes pass the exchange.
    void accept() override;
    // Reads the order buttons, whichever way the dialog closes.
    void done(int nResult) override;

    std::int32_t m_bAutoShow = 0; // the check box, as of the last exchange
    std::uint32_t m_nMinutes = 0; // the interval, as of the last successful exchange
    std::int32_t m_bRandom = 0;   // 1 when "at random" was set as the dialog closed
    TopicIndex m_nTopic = 0;      // the topic of the row selected last

private:
    void BuildTopicTree();
    void ShowPicture(QTreeWidgetItem* pItem);
    void OnCollapsed(QTreeWidgetItem* pItem);
    void OnAutoShowClicked();
    // Check box into m_bAutoShow, then the minutes into m_nMinutes with their
    // range test; a failure is reported and leaves the focus on the minutes.
    bool ExchangeFromControls();
    void RejectMinutes(const QString& strMessage);

    MessagePrompter& m_messages;
    std::array<QIcon, 3> m_images;
    QTreeWidget* m_pTree;
    QRadioButton* m_pSequentialRadio;
    QRadioButton* m_pRandomRadio;
    QCheckBox* m_pAutoShowCheck;
    QLineEdit* m_pMinutesEdit;
    CUpDownControl* m_pUpDown;
    QPushButton* m_pBtnOk;
    QPushButton* m_pBtnCancel;
};
