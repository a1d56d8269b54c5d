#pragma once
// The search box of the toolbar: an editable drop-down with the words of
// earlier successful searches, newest first. Enter asks for a search once per
// press and never reaches the box itself.

#include <QComboBox>
#include <string_view>

class SettingsStore;

class CSearchCombo : public QComboBox {
    Q_OBJECT

public:
    static constexpr int HistoryLimit = 15;
    static constexpr int StoredHistory = 4;
    static constexpr int BoxWidth = 120;

    explicit CSearchCombo(QWidget* parent = nullptr);

    // Fills the list from "String0" .. "String<count - 1>", stopping at the first missing or empty one.
    void LoadHistory(const SettingsStore& store, std::string_view section, int count);
    // Stores the first `count` words; entries past the list's length are left as they are.
    void SaveHistory(SettingsStore& store, std::string_view section, int count) const;
    // Puts the typed word at the top unless it already is the top word.
    void AddToHistory();

signals:
    // Enter was pressed (not an automatic repeat).
    void searchRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
