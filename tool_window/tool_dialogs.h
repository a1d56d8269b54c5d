#pragma once
// The modal dialogs the tool window opens, behind an interface so that the
// window's rules around them can be tested with scripted answers.

#include <cstdint>
#include <optional>

class CSkinToolBar;
class QWidget;

// What the show setup dialog hands back after OK.
struct ShowSetupChoice {
    std::int32_t bAutoShow = 0;
    std::uint32_t nMinutes = 1; // 1 to 1440
    std::int32_t bRandom = 0;
    int nTopic = 0;
};

class ToolDialogs {
public:
    virtual ~ToolDialogs() = default;

    // The show setup dialog over the current selection; empty after Cancel.
    virtual std::optional<ShowSetupChoice> RunShowSetup(QWidget* pParent) = 0;
    virtual void RunAbout(QWidget* pParent) = 0;
    // The skin dialog, which gives the toolbar its new skin itself.
    virtual void RunSkins(QWidget* pParent, CSkinToolBar& toolBar) = 0;
};
