#pragma once

#include <QString>

// Puts text on the desktop's clipboard.
class ClipboardWriter {
public:
    virtual ~ClipboardWriter() = default;

    // Plain text, line breaks as LF; false when the clipboard could not be taken.
    virtual bool SetText(const QString& strText) = 0;
};

// QGuiApplication's clipboard; the desktop receives the text as UTF-8.
class QtClipboardWriter : public ClipboardWriter {
public:
    bool SetText(const QString& strText) override;
};
