#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstring> // memmem: glibc
#include <string>

#include "core/cp1251.h"
#include "core/search.h"
#include "core/selection.h"
#include "core/verse_store.h"

namespace {

constexpr int kTextCapacity = 500;

// Starts with a common letter, so a scan cannot skip ahead on a rare first byte.
const std::string& AbsentPattern()
{
    static const std::string pattern = [] {
        std::string text;
        cp1251::FromUtf8("отмолчались", cp1251::kDefaultChar, text);
        FoldCyrillicCase(text.data());
        return text;
    }();
    return pattern;
}

// Verses 1 to 2537 as the search sees them, folded, one zero byte between them.
const std::string& FoldedCollection()
{
    static const std::string collection = [] {
        std::string all;
        std::array<char, kTextCapacity> text{};
        for (VerseId verse = SearchFirstVerse; verse < VerseCount; ++verse) {
            LoadVerseText(verse, text.data(), kTextCapacity);
            FoldCyrillicCase(text.data());
            all += text.data();
            all += '\0';
        }
        return all;
    }();
    return collection;
}

void BM_LoadVerseText(benchmark::State& state)
{
    const auto id = static_cast<int>(state.range(0));
    std::array<char, kTextCapacity> buffer{};
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadVerseText(id, buffer.data(), kTextCapacity));
        benchmark::ClobberMemory();
    }
}
// 15 sits last in its block: the longest walk to the entry.
BENCHMARK(BM_LoadVerseText)->Arg(0)->Arg(15)->Arg(129)->Arg(2537);

void BM_SearchStepNoHit(benchmark::State& state)
{
    const std::string& pattern = AbsentPattern();
    if (FoldedCollection().find(pattern) != std::string::npos) {
        state.SkipWithError("the pattern occurs in the collection");
        return;
    }
    SetSearchMessageSink(nullptr);
    std::memcpy(g_searchPattern, pattern.c_str(), pattern.size() + 1);
    for (auto _ : state) {
        g_searchState = SearchStarted;
        SearchNextVerse();
        g_searchState = SearchNone;
        g_currentVerse = 0;
        g_currentTopic = 0;
    }
    g_searchPattern[0] = '\0';
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(FoldedCollection().size()));
}
BENCHMARK(BM_SearchStepNoHit)->Unit(benchmark::kMicrosecond);

// The floor: one glibc memmem over the collection already loaded and folded.
void BM_MemmemFolded(benchmark::State& state)
{
    const std::string& pattern = AbsentPattern();
    const std::string& collection = FoldedCollection();
    if (collection.find(pattern) != std::string::npos) {
        state.SkipWithError("the pattern occurs in the collection");
        return;
    }
    for (auto _ : state) {
        const void* hit = memmem(collection.data(), collection.size(), pattern.data(), pattern.size());
        benchmark::DoNotOptimize(hit);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(collection.size()));
}
BENCHMARK(BM_MemmemFolded)->Unit(benchmark::kMicrosecond);

} // namespace
