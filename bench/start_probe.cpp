// start_probe [--settle-ms N] [--idle-s N] [--threads] TITLE X Y RRGGBB PROGRAM [ARG...]
//
// Starts PROGRAM on the X display of $DISPLAY and watches the screen from the
// outside, so the program needs no help of its own: the first paint is the
// moment the pixel at (X, Y) of the viewable window named TITLE shows the
// colour RRGGBB. The screen is read straight from the X server (no compositor
// runs under Xvfb), every millisecond; the CPU time the program's threads had
// used by then is read too. It then waits N ms for the start to
// settle and reads the program's memory; with --idle-s it measures the CPU
// time and the wake-ups of all its threads over that many idle seconds.
// Prints one line of key=value figures (--threads adds one line per thread),
// ends the program with SIGTERM and exits 0, or 1 with a message on failure.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto kPollPeriod = 1ms;
constexpr auto kPaintTimeout = 20s;
constexpr auto kExitTimeout = 5s;

struct Options {
    int settleMs = 1000;
    int idleSeconds = 0;
    bool threads = false;
    std::string title;
    int x = 0;
    int y = 0;
    unsigned long rgb = 0;
    std::vector<std::string> command;
};

struct Failure {
    std::string message;
};

template <typename T> T ParseNumber(std::string_view text, int base = 10)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc{} || end != text.data() + text.size()) {
        throw Failure{"not a number: " + std::string(text)};
    }
    return value;
}

Options ParseOptions(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    Options options;
    std::size_t i = 0;
    for (; i < args.size() && args[i].starts_with("--"); ++i) {
        if (args[i] == "--threads") {
            options.threads = true;
        } else if (i + 1 < args.size() && args[i] == "--settle-ms") {
            options.settleMs = ParseNumber<int>(args[++i]);
        } else if (i + 1 < args.size() && args[i] == "--idle-s") {
            options.idleSeconds = ParseNumber<int>(args[++i]);
        } else {
            throw Failure{"unknown option " + args[i]};
        }
    }
    if (args.size() < i + 5) {
        throw Failure{"usage: start_probe [--settle-ms N] [--idle-s N] [--threads] TITLE X Y RRGGBB PROGRAM [ARG...]"};
    }
    options.title = args[i];
    options.x = ParseNumber<int>(args[i + 1]);
    options.y = ParseNumber<int>(args[i + 2]);
    options.rgb = ParseNumber<unsigned long>(args[i + 3], 16);
    options.command.assign(args.begin() + static_cast<std::ptrdiff_t>(i + 4), args.end());
    return options;
}

// A window can vanish between finding and reading it; such errors only mean "not yet".
bool g_xError = false;
int RecordXError(Display* /*display*/, XErrorEvent* /*event*/)
{
    g_xError = true;
    return 0;
}

Window FindWindowNamed(Display* display, Window parent, const std::string& title)
{
    Window root = 0;
    Window parentOfParent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, parent, &root, &parentOfParent, &children, &count) == 0) {
        return 0;
    }
    const std::unique_ptr<Window, int (*)(void*)> owned(children, XFree);
    for (unsigned i = 0; i < count; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) != 0 && name != nullptr) {
            const bool same = title == name;
            XFree(name);
            if (same) {
                return children[i];
            }
        }
        if (const Window found = FindWindowNamed(display, children[i], title)) {
            return found;
        }
    }
    return 0;
}

// The screen pixel at (x, y) of the window, when the window is viewable.
std::optional<unsigned long> ScreenPixel(Display* display, Window window, int x, int y)
{
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable) {
        return std::nullopt;
    }
    const Window root = DefaultRootWindow(display);
    int rootX = 0;
    int rootY = 0;
    Window child = 0;
    XTranslateCoordinates(display, window, root, x, y, &rootX, &rootY, &child);
    XImage* image = XGetImage(display, root, rootX, rootY, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr) {
        return std::nullopt;
    }
    const unsigned long pixel = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return pixel & 0xFFFFFFu;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The number after "key:" in a /proc status-like file, or 0.
long FieldOf(const std::string& text, std::string_view key)
{
    const std::size_t at = text.find("\n" + std::string(key) + ":");
    if (at == std::string::npos) {
        return 0;
    }
    std::istringstream rest(text.substr(at + key.size() + 2));
    long value = 0;
    rest >> value;
    return value;
}

struct ThreadSample {
    std::string name;
    long voluntary = 0;
    long involuntary = 0;
    long long runNs = 0;
};

// Every thread of the process by id; a thread that ends while it is read is left out.
std::map<long, ThreadSample> SampleThreads(pid_t pid)
{
    std::map<long, ThreadSample> threads;
    std::error_code error;
    const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& entry : std::filesystem::directory_iterator(tasks, error)) {
        const std::string status = "\n" + ReadFile(entry.path() / "status");
        ThreadSample sample;
        sample.name = ReadFile(entry.path() / "comm");
        if (!sample.name.empty() && sample.name.back() == '\n') {
            sample.name.pop_back();
        }
        sample.voluntary = FieldOf(status, "voluntary_ctxt_switches");
        sample.involuntary = FieldOf(status, "nonvoluntary_ctxt_switches");
        std::istringstream(ReadFile(entry.path() / "schedstat")) >> sample.runNs;
        threads[ParseNumber<long>(entry.path().filename().string())] = sample;
    }
    return threads;
}

// utime + stime of the whole process in clock ticks (fields 14 and 15 of stat).
long long CpuTicks(pid_t pid)
{
    const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    for (int index = 3; index <= 15 && fields >> field; ++index) {
        if (index == 14) {
            utime = ParseNumber<long long>(field);
        } else if (index == 15) {
            stime = ParseNumber<long long>(field);
        }
    }
    return utime + stime;
}

pid_t Spawn(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& arg : command) {
        argv.push_back(const_cast<char*>(arg.c_str())); // NOLINT: posix_spawn's signature
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
        throw Failure{"cannot start " + command.front()};
    }
    return pid;
}

bool HasExited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

void Stop(pid_t pid)
{
    kill(pid, SIGTERM);
    const auto deadline = Clock::now() + kExitTimeout;
    while (!HasExited(pid)) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            return;
        }
        std::this_thread::sleep_for(kPollPeriod);
    }
}

// Milliseconds from the start of PROGRAM to its first paint.
double WaitForFirstPaint(Display* display, const Options& options, pid_t pid, Clock::time_point started)
{
    const Window root = DefaultRootWindow(display);
    Window window = 0;
    while (Clock::now() - started < kPaintTimeout) {
        if (HasExited(pid)) {
            throw Failure{options.command.front() + " ended before it painted"};
        }
        g_xError = false;
        if (window == 0) {
            window = FindWindowNamed(display, root, options.title);
        }
        if (window != 0) {
            const std::optional<unsigned long> pixel = ScreenPixel(display, window, options.x, options.y);
            if (pixel == options.rgb && !g_xError) {
                return std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            }
        }
        if (g_xError) {
            window = 0;
        }
        std::this_thread::sleep_for(kPollPeriod);
    }
    throw Failure{"no window \"" + options.title + "\" painted within 20 s"};
}

void Measure(Display* display, const Options& options)
{
    const Clock::time_point started = Clock::now();
    const pid_t pid = Spawn(options.command);
    try {
        const double paintMs = WaitForFirstPaint(display, options, pid, started);
        long long startRunNs = 0;
        for (const auto& [tid, thread] : SampleThreads(pid)) {
            startRunNs += thread.runNs;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(options.settleMs));
        const std::string proc = "/proc/" + std::to_string(pid);
        const std::string status = "\n" + ReadFile(proc + "/status");
        const std::string rollup = "\n" + ReadFile(proc + "/smaps_rollup");
        std::cout << "paint_ms=" << paintMs << " paint_cpu_ms=" << static_cast<double>(startRunNs) / 1e6
                  << " rss_kb=" << FieldOf(status, "VmRSS") << " pss_kb=" << FieldOf(rollup, "Pss")
                  << " threads=" << FieldOf(status, "Threads");
        if (options.idleSeconds > 0) {
            const std::map<long, ThreadSample> before = SampleThreads(pid);
            const long long ticksBefore = CpuTicks(pid);
            std::this_thread::sleep_for(std::chrono::seconds(options.idleSeconds));
            const std::map<long, ThreadSample> after = SampleThreads(pid);
            const long long ticks = CpuTicks(pid) - ticksBefore;
            long wakeups = 0;
            long long runNs = 0;
            std::ostringstream perThread;
            for (const auto& [tid, now] : after) {
                const auto then = before.find(tid);
                const ThreadSample start = then == before.end() ? ThreadSample{} : then->second;
                wakeups += now.voluntary - start.voluntary;
                runNs += now.runNs - start.runNs;
                perThread << "thread " << tid << " " << now.name << " wakeups=" << now.voluntary - start.voluntary
                          << " preempted=" << now.involuntary - start.involuntary
                          << " cpu_us=" << (now.runNs - start.runNs) / 1000 << '\n';
            }
            std::cout << " idle_s=" << options.idleSeconds << " cpu_ticks=" << ticks
                      << " cpu_ms=" << ticks * 1000 / sysconf(_SC_CLK_TCK) << " run_us=" << runNs / 1000
                      << " wakeups=" << wakeups;
            if (options.threads) {
                std::cout << '\n' << perThread.str();
            }
        }
        std::cout << std::endl;
    } catch (...) {
        Stop(pid);
        throw;
    }
    Stop(pid);
}

} // namespace

int main(int argc, char** argv)
{
    try {
        const Options options = ParseOptions(argc, argv);
        const std::unique_ptr<Display, int (*)(Display*)> display(XOpenDisplay(nullptr), XCloseDisplay);
        if (!display) {
            throw Failure{"cannot open the X display"};
        }
        XSetErrorHandler(RecordXError);
        Measure(display.get(), options);
    } catch (const Failure& failure) {
        std::cerr << "start_probe: " << failure.message << '\n';
        return 1;
    }
    return 0;
}
