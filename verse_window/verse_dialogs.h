#pragma once
// The modal dialogs the verse window opens, behind an interface so that its
// commands can be tested with scripted answers.

#include <cstdint>

class QWidget;
class ROrizUro;

class VerseDialogs {
public:
    virtual ~VerseDialogs() = default;

    // The appearance dialog, which hands the new look to the window itself.
    virtual void RunAppearance(ROrizUro& verseWindow) = 0;
    // The autostart dialog started from the two flags; true after OK, with the
    // flags holding the choice, false after Cancel with the flags untouched.
    virtual bool RunAutostart(QWidget* pParent, std::int32_t& bAutostart, std::int32_t& bStartMinimized) = 0;
};
