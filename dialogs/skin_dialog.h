#pragma once
// The skin dialog: the toolbar's pictures from the built-in strip or from a
// bitmap file, with a preview and the path in an editable field. Apply hands
// the field's path (empty: the built-in strip) to the toolbar and stays open;
// OK does so after closing; Cancel applies nothing more.

#include <QCoreApplication>
#include <QString>

#include "dialogs/help_dialog.h"

class CSkinToolBar;
class Choosers;
class MessagePrompter;
class QLabel;
class QLineEdit;
class QPushButton;

class CSkinDlg : public CHelpDialog {
    Q_OBJECT

public:
    static constexpr int HelpContext = 6;

    // `strSkinPath` is the toolbar's skin path (empty for the built-in strip);
    // a path that no longer loads is reported at once and dropped. Paths inside
    // `strProgramDir` are held relative to it, and relative paths name files in it.
    CSkinDlg(QWidget* pParent, CSkinToolBar& toolBar, QString strSkinPath, Choosers& choosers,
        MessagePrompter& messages, HelpOpener* help, QString strProgramDir = QCoreApplication::applicationDirPath());

    // 1 after OK, which first runs ApplySkin, even when nothing changed; 2
    // after Cancel or the close box.
    int DoModal() override;

    // Shows the bitmap file stretched to the preview's outer size and enables
    // Apply. `strPath` becomes relative when it lies inside the program's folder;
    // a file that does not load is reported, `strPath` is emptied and the
    // preview keeps its picture.
    bool LoadPreview(QString& strPath);
    // Gives the toolbar the field's path, or the built-in strip when it is
    // empty; the toolbar reports a file it cannot load.
    void ApplySkin();

    // The path of the file last shown in the preview; empty for the built-in strip.
    const QString& SkinPath() const { return m_strSkinPath; }
    // The field's text, which Apply and OK hand over.
    const QString& EditPath() const { return m_strEditPath; }

private:
    void OnBuiltIn();
    void OnFromDisk();
    void OnPathChanged(const QString& strText);
    void OnApply();
    void SetEditPath(const QString& strPath);

    CSkinToolBar& m_wndToolBar;
    Choosers& m_choosers;
    MessagePrompter& m_messages;
    QString m_strProgramDir;
    QString m_strSkinPath;
    QString m_strEditPath;
    QLineEdit* m_pPathEdit = nullptr;
    QLabel* m_preview = nullptr;
    QPushButton* m_btnApply = nullptr;
};
