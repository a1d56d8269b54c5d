/*
 * Searches the verses for a piece of text, step by step, and compares the hits with those of a
 * slow scan. Start puts a folded pattern in g_searchPattern, sets SearchStarted and makes the
 * first step, and each NextVerse goes on from the current verse while the state is SearchFound.
 * The message raised at the end of a search reaches g_messages through a sink. Pattern, state,
 * current verse and topic and last hit are process-wide, so a second search in the same test
 * begins with what the first one left.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "core/cp1251.h"
#include "state_fixture.h"

namespace {

struct RaisedMessage {
    SearchEndMessage kind;
    std::string utf8;
};
// The sink is a plain function, so its records live outside the fixture. SetUp empties them, but
// several searches in one test add up here.
std::vector<RaisedMessage> g_messages;

void RecordMessage(SearchEndMessage kind, const char* text) { g_messages.push_back({kind, cp1251::ToUtf8(text)}); }

class SearchTest : public StateTest {
protected:
    void SetUp() override
    {
        StateTest::SetUp();
        g_messages.clear();
        SetSearchMessageSink(RecordMessage);
    }

    // Gives the text in the same folded form as the pattern, so that the two can be compared byte
    // by byte. The buffer holds 499 bytes and the terminator; a longer text would be cut.
    static std::string Folded(VerseId verse)
    {
        std::array<char, 500> text{};
        LoadVerseText(verse, text.data(), static_cast<int>(text.size()));
        FoldCyrillicCase(text.data());
        return text.data();
    }

    // A run of the verse's folded text that no other searched verse holds.
    static std::string UniqueRunOf(VerseId verse)
    {
        // Built on the first call and kept, because each candidate run is compared with the texts
        // of nearly the whole collection.
        static const std::vector<std::string> folded = [] {
            std::vector<std::string> all;
            all.reserve(VerseCount);
            for (VerseId v = 0; v < VerseCount; ++v) {
                all.push_back(Folded(v));
            }
            return all;
        }();
        const std::string& text = folded[static_cast<std::size_t>(verse)];
        // Shorter runs are tried first, from 6 bytes up. The whole text is never tried, so a verse
        // of 6 bytes or fewer ends in the failure below.
        for (std::size_t length = 6; length < text.size(); ++length) {
            for (std::size_t start = 0; start + length <= text.size(); ++start) {
                std::string run = text.substr(start, length);
                bool elsewhere = false;
                // Verses before SearchFirstVerse are not compared, since a new search does not
                // look at them. A run taken from verse 0 is therefore one that no examined verse
                // holds.
                for (VerseId other = SearchFirstVerse; other < VerseCount && !elsewhere; ++other) {
                    elsewhere
                        = other != verse && folded[static_cast<std::size_t>(other)].find(run) != std::string::npos;
                }
                if (!elsewhere) {
                    return run;
                }
            }
        }
        // This marks the test as failed but does not stop it, so a usable string still has to be
        // returned.
        ADD_FAILURE() << "verse " << verse << " has no run of its own";
        return text;
    }

    // Starts a search the way the tool window does: copy, fold, step.
    static void Start(const std::string& cp1251Pattern)
    {
        // Strictly less, because the terminator is copied too. A failed assertion leaves only
        // Start, and the calling test goes on.
        ASSERT_LT(cp1251Pattern.size(), sizeof g_searchPattern);
        std::memcpy(g_searchPattern, cp1251Pattern.c_str(), cp1251Pattern.size() + 1);
        FoldCyrillicCase(g_searchPattern);
        // This state makes the step begin at the first searched verse. With SearchFound it would
        // go on from the verse after the current one.
        g_searchState = SearchStarted;
        SearchNextVerse();
    }

    static std::vector<VerseId> AllHits(const std::string& utf8Pattern)
    {
        std::string pattern;
        // A character without a Windows-1251 byte becomes kUndefinedByte, which no verse contains,
        // so a pattern with such a character finds nothing.
        cp1251::FromUtf8(utf8Pattern, cp1251::kUndefinedByte, pattern);
        return AllHitsOf(pattern);
    }

    static std::vector<VerseId> AllHitsOf(const std::string& cp1251Pattern)
    {
        std::vector<VerseId> hits;
        // A step that does not move on would report hits without end.
        const auto bound = static_cast<std::size_t>(VerseCount);
        // Up to one hit more than there are verses is let in, so a step that stands still ends the
        // loop with a list that cannot equal the expected one.
        for (Start(cp1251Pattern); g_searchState == SearchFound && hits.size() <= bound; NextVerse()) {
            hits.push_back(g_currentVerse);
        }
        return hits;
    }

    // The first verse from `from` on that holds the folded pattern, found the
    // slow way: load, fold and scan verse after verse; VerseCount for none.
    static VerseId NaiveFirstHit(VerseId from, const std::string& foldedPattern)
    {
        for (VerseId verse = from; verse < VerseCount; ++verse) {
            // An empty pattern matches at the start of any text, so the scan then reports each
            // verse it visits.
            if (std::strstr(Folded(verse).c_str(), foldedPattern.c_str()) != nullptr) {
                return verse;
            }
        }
        return VerseCount;
    }

    static std::vector<VerseId> NaiveHits(const std::string& foldedPattern)
    {
        std::vector<VerseId> hits;
        // Going on from verse + 1 gives one hit per verse, however often the pattern occurs in it.
        for (VerseId verse = NaiveFirstHit(SearchFirstVerse, foldedPattern); verse < VerseCount;
             verse = NaiveFirstHit(verse + 1, foldedPattern)) {
            hits.push_back(verse);
        }
        return hits;
    }

    // Patterns that probe the edges of the verses: the first and the last
    // bytes of a verse, and runs that join the end of one verse to the start
    // of the next, which no single verse should be credited with.
    static std::vector<std::string> EdgePatterns()
    {
        std::vector<std::string> patterns;
        // These lie at the start and end of the collection and around the topic ends 576 and 1398.
        // Verse 2537 has no next verse to join with.
        for (const VerseId verse : {0, 1, 2, 576, 577, 1398, 2536, 2537}) {
            const std::string text = Folded(verse);
            // With fewer than 4 bytes, size() - 4 would wrap round to a huge position and substr
            // would throw.
            if (text.size() < 4) {
                continue;
            }
            patterns.push_back(text.substr(0, 4));
            patterns.push_back(text.substr(text.size() - 4));
            patterns.push_back(text.substr(0, 1));
            patterns.push_back(text.substr(text.size() - 1));
            if (verse + 1 < VerseCount) {
                const std::string next = Folded(verse + 1);
                // Such a joined run may still occur inside some verse, so the expected hits are
                // taken from the slow scan and not assumed to be none.
                patterns.push_back(text.substr(text.size() - 2) + next.substr(0, 2));
                patterns.push_back(text.substr(text.size() - 1) + next.substr(0, 1));
            }
        }
        return patterns;
    }
};

TEST_F(SearchTest, FoldingChangesOnlyTheCyrillicCapitals)
{
    std::array<char, 256> all{};
    for (int i = 1; i < 256; ++i) {
        // Value i is stored at index i - 1 because a zero at the front would end the string at
        // once. The last element stays 0 as the terminator.
        all[static_cast<std::size_t>(i - 1)] = static_cast<char>(i);
    }
    FoldCyrillicCase(all.data());
    for (int i = 1; i < 256; ++i) {
        const bool capital = (i >= 0xC0 && i <= 0xDF) || i == 0xA8;
        // The capitals from 0xC0 to 0xDF move up by 0x20, so 0xC0 becomes 0xE0. 0xA8 lies outside
        // that run and moves by only 0x10, to 0xB8.
        const int expected = i == 0xA8 ? 0xB8 : capital ? i + 0x20 : i;
        EXPECT_EQ(static_cast<unsigned char>(all[static_cast<std::size_t>(i - 1)]), expected) << i;
    }
}

TEST_F(SearchTest, CapitalsFindWhatLowerCaseFinds)
{
    for (const auto& [capitals, lower] : {std::pair{"ЛЮБ", "люб"}, std::pair{"ЁТ", "ёт"}, std::pair{"ЫЙ", "ый"}}) {
        const auto upperHits = AllHits(capitals);
        // Without this, two empty lists would compare equal and the case would prove nothing.
        EXPECT_FALSE(upperHits.empty()) << lower;
        EXPECT_EQ(upperHits, AllHits(lower)) << lower;
    }
}

TEST_F(SearchTest, NothingFoundReportsTheFoldedPattern)
{
    AllHits("ЩЪЩ");
    EXPECT_EQ(g_searchState, SearchFinished);
    EXPECT_EQ(g_currentVerse, VerseCount) << "stays past the end until the search is ended";
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].kind, SearchEndMessage::NothingFound);
    EXPECT_EQ(g_messages[0].utf8, "Увы. Буквосочетание \"щъщ\" ни в одном стишке не найдено.");

    NextVerse();
    EXPECT_EQ(g_currentVerse, VerseCount) << "a further step changes nothing";
    EXPECT_EQ(g_messages.size(), 1u);
}

TEST_F(SearchTest, VerseZeroIsNeverExamined)
{
    Start(UniqueRunOf(0));
    EXPECT_EQ(g_searchState, SearchFinished);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].kind, SearchEndMessage::NothingFound);
}

TEST_F(SearchTest, LastVerseIsFoundAndTheNextStepReturnsToIt)
{
    const std::string run = UniqueRunOf(2537);
    Start(run);
    EXPECT_EQ(g_searchState, SearchFound);
    EXPECT_EQ(g_currentVerse, 2537);
    EXPECT_EQ(g_currentTopic, 40);
    EXPECT_TRUE(g_messages.empty());

    // This step finds no verse after 2537, so the search ends on the last hit and its topic.
    // Having had a hit, it reports NoMoreVerses rather than NothingFound.
    NextVerse();
    EXPECT_EQ(g_searchState, SearchFinished);
    EXPECT_EQ(g_currentVerse, 2537);
    EXPECT_EQ(g_currentTopic, 40);
    ASSERT_EQ(g_messages.size(), 1u);
    EXPECT_EQ(g_messages[0].kind, SearchEndMessage::NoMoreVerses);
    EXPECT_EQ(g_messages[0].utf8,
        "Поиск по строфикам завершён. Больше нет стишков с буквосочетанием \"" + cp1251::ToUtf8(run) + "\".");
}

TEST_F(SearchTest, HitsMakeTheLeafTopicCurrentWhateverTheTopicWas)
{
    const struct {
        VerseId verse;
        TopicIndex topic;
    } cases[] = {{577, 0}, {578, 0}, {955, 20}, {5, 2}, {1399, 24}};
    for (const auto& c : cases) {
        g_currentTopic = 40;
        // The current verse lies after all the expected hits, so a search that began from it would
        // miss them.
        g_currentVerse = 2535;
        Start(UniqueRunOf(c.verse));
        EXPECT_EQ(g_currentVerse, c.verse);
        EXPECT_EQ(g_currentTopic, c.topic) << c.verse;
        EXPECT_EQ(g_lastFound, c.verse);
    }
}

TEST_F(SearchTest, LinesAreJoinedByCrLfNotByABlank)
{
    const std::string text = Folded(1);
    const std::size_t lineBreak = text.find("\r\n");
    ASSERT_NE(lineBreak, std::string::npos);
    const std::string before = text.substr(lineBreak - 4, 4);
    const std::string after = text.substr(lineBreak + 2, 4);
    Start(before + " " + after);
    // The pattern with the blank may turn up in another verse, so only a hit in verse 1 is ruled
    // out.
    EXPECT_FALSE(g_searchState == SearchFound && g_currentVerse == 1);
    g_searchState = SearchNone;
    Start(before + "\r\n" + after);
    EXPECT_EQ(g_searchState, SearchFound);
    EXPECT_EQ(g_currentVerse, 1);
}

TEST_F(SearchTest, AnUnrepresentableCharacterMatchesNothing)
{
    // "?" is what an unmappable character would read as, and it occurs in the verses.
    ASSERT_FALSE(AllHits("?").empty());
    g_searchState = SearchNone;
    EXPECT_TRUE(AllHits("☃").empty());
    g_searchState = SearchNone;
    EXPECT_TRUE(AllHits("люб☃").empty());
}

TEST_F(SearchTest, StepsFindWhatAVerseByVerseScanFinds)
{
    std::vector<std::string> patterns = EdgePatterns();
    for (const char* utf8 : {"люб", "ЛЮБОВЬ", "а", "ё", "\r\n", "!\r\n", "?", "  ", "", "отмолчались"}) {
        std::string pattern;
        cp1251::FromUtf8(utf8, cp1251::kUndefinedByte, pattern);
        patterns.push_back(pattern);
    }
    for (std::string& pattern : patterns) {
        SCOPED_TRACE(cp1251::ToUtf8(pattern));
        // The slow scan does not fold its pattern, so it is done here. Start folds it again, which
        // leaves lower case as it is.
        FoldCyrillicCase(pattern.data());
        const std::vector<VerseId> expected = NaiveHits(pattern);
        EXPECT_EQ(AllHitsOf(pattern), expected);
        ASSERT_FALSE(g_messages.empty());
        // Messages of earlier patterns are still in the list, so the newest one is checked.
        EXPECT_EQ(
            g_messages.back().kind, expected.empty() ? SearchEndMessage::NothingFound : SearchEndMessage::NoMoreVerses);
        EXPECT_EQ(g_currentVerse, expected.empty() ? VerseCount : expected.back());
        if (!expected.empty()) {
            EXPECT_EQ(g_lastFound, expected.back());
            // FindLeafTopic writes its answer to g_currentTopic, so the topic set by the search is
            // copied before the call.
            const TopicIndex topic = g_currentTopic;
            FindLeafTopic(expected.back());
            EXPECT_EQ(topic, g_currentTopic);
        }
        g_searchState = SearchNone;
    }
}

TEST_F(SearchTest, AStepGoesOnFromTheVerseAfterTheCurrentOne)
{
    // Verse 0 is examined when a step starts from it; an id before it reads as empty.
    const std::string pattern = Folded(0).substr(0, 5);
    for (const VerseId current : {-3, -1, 0, 576, 2536, 2537, 3000}) {
        SCOPED_TRACE(current);
        std::memcpy(g_searchPattern, pattern.c_str(), pattern.size() + 1);
        // The state is set by hand, without Start, so that the step goes on from the chosen verse.
        g_searchState = SearchFound;
        g_currentVerse = current;
        g_lastFound = 7;
        // From -3 the step passes -2 and -1, which read as empty, and can first match at verse 0.
        // From 2537 or 3000 nothing is left to examine.
        const VerseId expected = NaiveFirstHit(std::max(current + 1, 0), pattern);
        SearchNextVerse();
        if (expected < VerseCount) {
            EXPECT_EQ(g_searchState, SearchFound);
            EXPECT_EQ(g_currentVerse, expected);
            EXPECT_EQ(g_lastFound, expected);
        } else {
            EXPECT_EQ(g_searchState, SearchFinished);
            EXPECT_EQ(g_currentVerse, 7) << "back to the last hit";
        }
    }
}

} // namespace
