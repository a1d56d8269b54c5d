#pragma once
// The user-interface strings: tooltips under their command's number and the
// few other numbered texts (app/command_ids.h), in English and Russian. These
// tables are separate from the verse collection and never give a verse.

#include <QString>

class QLocale;

enum class UiLanguage { English, Russian };

// Russian for any Russian locale, whatever its country; English otherwise.
UiLanguage UiLanguageFor(const QLocale& locale);

// String `id` of the table of `language`; empty when the table has none.
QString LoadUiString(int id, UiLanguage language);

// The tooltip of a command: the text after the line feed of its string (the
// part before it is the unused status-bar prompt). Empty when the command has
// no string, as most context-menu commands have not.
QString LoadTooltip(int commandId, UiLanguage language);
