// The settings file reader on any text: what it keeps survives being written and read
// again, and any text or name the setters take reads back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "formats/settings_document.h"
#include "fuzz_check.h"

namespace {

// CheckSetters relies on this name and kEntry being valid: only then does the result of SetString
// depend on the text alone.
constexpr std::string_view kSection = "Main";
constexpr std::string_view kEntry = "Fuzz";
constexpr std::int32_t kNumber = -7;

// Walks the written text, which has one header or entry per line, and looks every
// entry up in both documents.
void CheckEntriesSurvive(const std::string& written, const SettingsDocument& before, const SettingsDocument& after)
{
    // A view into the written text, empty until the first header, so an entry ahead of any header
    // fails the check below.
    std::string_view section;
    std::size_t pos = 0;
    while (pos < written.size()) {
        const std::size_t end = written.find('\n', pos);
        FuzzCheck(end != std::string::npos, "the written text ends with a line break");
        const std::string_view line = std::string_view(written).substr(pos, end - pos);
        // Steps over the line break. In "[Main]\nFuzz = -7\n" the breaks are at 6 and 16, so pos
        // goes 0, 7, 17, and 17 is the size, which ends the loop.
        pos = end + 1;
        if (line.empty()) {
            continue;
        }
        if (line.front() == '[') {
            FuzzCheck(line.back() == ']', "a written section header is closed");
            // Drops both brackets: "[Main]" has six characters, and four from index 1 give "Main".
            // A lone "[" has already failed the check above, so the length cannot wrap below zero.
            section = line.substr(1, line.size() - 2);
            continue;
        }
        // The first separator ends the name, so a value may contain " = " itself.
        const std::size_t equals = line.find(" = ");
        FuzzCheck(equals != std::string_view::npos && !section.empty(), "a written entry has a name and a section");
        const std::string_view name = line.substr(0, equals);
        const auto number = before.GetInt(section, name);
        const auto text = before.GetString(section, name);
        // The two lookups must disagree about having a value: an entry found as neither kind, or
        // as both, fails here.
        FuzzCheck(number.has_value() != text.has_value(), "a written entry holds an integer or a text");
        FuzzCheck(after.GetInt(section, name) == number, "an integer entry survives");
        FuzzCheck(after.GetString(section, name) == text, "a text entry survives");
    }
}

// Takes its document by value, so the entries set here stay out of the caller's copy.
void CheckSetters(SettingsDocument document, std::string_view input)
{
    const bool bText = document.SetString(kSection, kEntry, input);
    FuzzCheck(bText == SettingsDocument::IsValidText(input), "a text is taken exactly when it is valid");
    // One input serves as section and entry name. As kSection and kEntry differ, no input can
    // equal both, so this cannot overwrite the text set above.
    const bool bName = document.SetInt(input, input, kNumber);
    FuzzCheck(bName == SettingsDocument::IsValidName(input), "a name is taken exactly when it is valid");

    const SettingsDocument reread = SettingsDocument::Parse(document.Serialize());
    if (bText) {
        FuzzCheck(reread.GetString(kSection, kEntry) == input, "a text that was set reads back");
    }
    if (bName) {
        FuzzCheck(reread.GetInt(input, input) == kNumber, "a name that was set reads back");
    }
}

// Nothing before a good header, however broken, reaches past the line break.
void CheckGoodLinesAfterAnything(std::string_view input)
{
    std::string text(input);
    text += "\n[";
    text += kSection;
    text += "]\n";
    text += kEntry;
    text += " = " + std::to_string(kNumber) + '\n';
    // The input may already hold its own "Fuzz" under "[Main]", say with 5; the check still
    // expects -7, so the later entry has to win.
    FuzzCheck(SettingsDocument::Parse(text).GetInt(kSection, kEntry) == kNumber, "a good entry after any text reads");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const SettingsDocument document = SettingsDocument::Parse(input);
    const std::string written = document.Serialize();
    FuzzCheck(written.empty() == document.empty(), "only a document without entries writes nothing");

    const SettingsDocument reread = SettingsDocument::Parse(written);
    // Compares texts, so a change in the order or the spelling of entries shows up here, which the
    // lookups by name that follow would miss.
    FuzzCheck(reread.Serialize() == written, "a written document writes back the same text");
    CheckEntriesSurvive(written, document, reread);
    CheckSetters(reread, input);
    CheckGoodLinesAfterAnything(input);
    return 0;
}
