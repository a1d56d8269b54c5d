/*
 * Carries a signal from its handler to the event loop through a non-blocking socket pair: the
 * handler writes the signal number as one byte, the notifier wakes on the other end, and
 * ReadSignal emits it. The pair is global because a handler receives no object pointer, so one
 * object at a time may use it.
 */
#include "app/termination_signals.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The handler may only write to a descriptor; the event loop reads the other end.
std::array<int, 2> g_signalPipe = {-1, -1};

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGHUP, SIGINT};

extern "C" void ForwardSignal(int signalNumber)
{
    const int savedErrno = errno; // the interrupted code may be reading it
    const auto byte = static_cast<unsigned char>(signalNumber);
    // Non-blocking, so a full buffer drops the byte instead of hanging the interrupted thread.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
    errno = savedErrno;
}

} // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_signalPipe.data()) != 0) {
        return; // the signals keep their default action
    }
    m_pNotifier = std::make_unique<QSocketNotifier>(g_signalPipe[1], QSocketNotifier::Read);
    connect(m_pNotifier.get(), &QSocketNotifier::activated, this, &TerminationSignals::ReadSignal);
    struct sigaction action { };
    action.sa_handler = ForwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signalNumber : kSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals()
{
    if (!m_pNotifier) {
        return;
    }
    // Default actions come back before the descriptors close, so a later signal does not reach a
    // handler that has nowhere to write.
    struct sigaction action { };
    action.sa_handler = SIG_DFL;
    for (const int signalNumber : kSignals) {
        ::sigaction(signalNumber, &action, nullptr);
    }
    m_pNotifier.reset();
    ::close(g_signalPipe[0]);
    ::close(g_signalPipe[1]);
    g_signalPipe = {-1, -1};
}

void TerminationSignals::ReadSignal()
{
    unsigned char byte = 0;
    // Reads until the pair is empty, when read fails instead of blocking; SIGTERM then SIGINT
    // pending gives two emissions, 15 and 2.
    while (::read(g_signalPipe[1], &byte, 1) == 1) {
        emit terminationRequested(byte);
    }
}
