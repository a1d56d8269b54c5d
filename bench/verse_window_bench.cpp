// One verse change of the verse window on the offscreen platform, as the tool
// window makes it: SetVerseText without a flash splits and measures the text,
// reshapes the window, renders the cached image, and the paint that follows
// copies it. The floor beside it only draws the same lines into an image.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QTemporaryDir>
#include <array>
#include <cstdio>
#include <string>
#include <vector>

#include "app/settings_store.h"
#include "core/cp1251.h"
#include "core/verse_store.h"
#include "platform/command_table.h"
#include "verse_window/verse_window.h"
#include "verse_window/verse_window_look.h"

namespace {

constexpr int kTextCapacity = 500;
constexpr int kFirstVerse = 1;
constexpr int kVerses = 64; // consecutive verses of different sizes, shown in turn

class CountingVerseWindow : public ROrizUro {
public:
    using ROrizUro::ROrizUro;
    int m_nPaints = 0;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        ++m_nPaints;
        ROrizUro::paintEvent(event);
    }
};

std::vector<std::string> LoadVerses()
{
    std::vector<std::string> verses;
    std::array<char, kTextCapacity> text{};
    for (int verse = kFirstVerse; verse < kFirstVerse + kVerses; ++verse) {
        verses.emplace_back(LoadVerseText(verse, text.data(), kTextCapacity));
    }
    return verses;
}

void BM_SetVerseText(benchmark::State& state)
{
    const QTemporaryDir configHome;
    SettingsStore settings(configHome.path());
    CommandTable commands;
    CountingVerseWindow window(settings, commands);
    window.show();
    // The offscreen platform exposes the window through its event queue.
    QCoreApplication::processEvents();
    const std::vector<std::string> verses = LoadVerses();
    std::size_t next = 0;
    window.m_nPaints = 0;
    for (auto _ : state) {
        window.SetVerseText(verses[next].c_str(), false);
        // The paint that update() asked for.
        QCoreApplication::sendPostedEvents();
        next = (next + 1) % verses.size();
    }
    state.counters["paints_per_change"]
        = static_cast<double>(window.m_nPaints) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SetVerseText)->Unit(benchmark::kMicrosecond);

// The floor: the lines drawn into an image of the window's size, in the same
// font, with nothing measured, shaped or painted on screen.
void BM_DrawLinesOnly(benchmark::State& state)
{
    const QFont font = FontFromLogFont(LogFont{}); // the verse window's font when none is stored
    const QFontMetrics metrics(font);
    std::vector<QStringList> texts;
    std::vector<QSize> sizes;
    for (const std::string& verse : LoadVerses()) {
        texts.push_back(ROrizUro::SplitLines(QString::fromStdString(cp1251::ToUtf8(verse))));
        sizes.push_back(ROrizUro::MeasureText(metrics, texts.back()));
    }
    std::size_t next = 0;
    for (auto _ : state) {
        QPixmap image(sizes[next]);
        QPainter painter(&image);
        painter.setFont(font);
        int nBaseline = metrics.ascent();
        for (const QString& line : std::as_const(texts[next])) {
            painter.drawText(QPoint(0, nBaseline), line);
            nBaseline += metrics.height();
        }
        next = (next + 1) % texts.size();
    }
}
BENCHMARK(BM_DrawLinesOnly)->Unit(benchmark::kMicrosecond);

} // namespace

// The offscreen platform warns at every window mask, which the X11 platform
// applies; printing that would be most of what is measured.
void DropPlatformWarnings(QtMsgType type, const QMessageLogContext& /*context*/, const QString& message)
{
    if (type != QtWarningMsg && type != QtDebugMsg && type != QtInfoMsg) {
        std::fputs(qPrintable(message + u'\n'), stderr);
    }
}

int main(int argc, char** argv)
{
    qInstallMessageHandler(DropPlatformWarnings);
    // No display is needed: the window lives on the offscreen platform.
    std::array<char*, 4> qtArgs{argv[0], const_cast<char*>("-platform"), const_cast<char*>("offscreen"), nullptr};
    int qtArgc = 3;
    const QApplication application(qtArgc, qtArgs.data());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
