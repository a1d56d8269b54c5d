/*
 * Keeps a search history inside an editable combo box and reports Enter as a signal. LoadHistory
 * fills the list from numbered settings entries, AddToHistory puts the typed word in front, and
 * SaveHistory writes the leading words back under the same names. The list itself is the only copy
 * of the history.
 */
#include "tool_window/search_combo.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <string>

#include "app/settings_store.h"

namespace {

std::string EntryName(int index) { return "String" + std::to_string(index); }

bool IsEnter(const QKeyEvent& event) { return event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter; }

} // namespace

CSearchCombo::CSearchCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert); // the history decides what the list holds
    setDuplicatesEnabled(true);
    setFixedWidth(BoxWidth);
    // Both objects are watched, so Enter is caught whichever of the two receives it.
    lineEdit()->installEventFilter(this);
    installEventFilter(this);
}

bool CSearchCombo::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (IsEnter(*key)) {
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat()) {
                emit searchRequested();
            }
            // Releases and automatic repeats are swallowed too, though they emit nothing.
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void CSearchCombo::LoadHistory(const SettingsStore& store, std::string_view section, int count)
{
    for (int i = 0; i < count; ++i) {
        const QString word = store.GetProfileString(section, EntryName(i));
        if (word.isEmpty()) {
            break;
        }
        insertItem(i, word);
    }
    // Qt selects the first item added to an empty combo box; this undoes that and leaves the edit
    // field blank.
    setCurrentIndex(-1);
}

void CSearchCombo::SaveHistory(SettingsStore& store, std::string_view section, int count) const
{
    SettingsWriteGroup group(store);
    for (int i = 0; i < count && i < this->count(); ++i) {
        store.WriteProfileString(section, EntryName(i), itemText(i));
    }
}

void CSearchCombo::AddToHistory()
{
    const QString word = currentText();
    const QString top = count() > 0 ? itemText(0) : QString();
    // Only the top word is compared: with "b", "a" in the list, adding "a" gives "a", "b", "a".
    if (word == top) {
        return;
    }
    insertItem(0, word);
    setCurrentIndex(0);
    // One word is added per call, so removing one brings 16 back to 15.
    if (count() > HistoryLimit) {
        removeItem(count() - 1);
    }
}
