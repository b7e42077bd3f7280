/*
 * Carries SIGTERM and SIGINT from a signal handler into the Qt event loop on Unix. The handler
 * writes the signal number as one byte into a socket pair; the notifier on the other end wakes the
 * loop, and take_signal reads the byte and emits stop_asked. The state is global because a handler
 * gets no object pointer. Elsewhere nothing is installed and asked() stays false.
 */
#include "stop_signals.h"

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {

#ifdef Q_OS_UNIX
int pipe_ends[2] = {-1, -1};
volatile std::sig_atomic_t stop_signal_came = 0;

extern "C" void on_stop_signal(int signal) {
    // write may change errno, which the interrupted code may be about to read.
    const int saved = errno;
    stop_signal_came = 1;
    const char byte = char(signal);
    // Nothing but an async-signal-safe write: the event loop does the rest.
    [[maybe_unused]] const ssize_t written = ::write(pipe_ends[1], &byte, 1);
    errno = saved;
}

void handle(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}
#endif

} // namespace

StopSignals::StopSignals(QObject* parent) : QObject(parent) {
#ifdef Q_OS_UNIX
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pipe_ends) != 0)
        return;
    ::fcntl(pipe_ends[1], F_SETFL, ::fcntl(pipe_ends[1], F_GETFL) | O_NONBLOCK);
    // Left null when the pair could not be made, which tells the destructor that no handler was
    // installed.
    notifier_ = std::make_unique<QSocketNotifier>(pipe_ends[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &StopSignals::take_signal);
    handle(SIGTERM, on_stop_signal);
    handle(SIGINT, on_stop_signal);
#endif
}

StopSignals::~StopSignals() {
#ifdef Q_OS_UNIX
    if (!notifier_)
        return;
    // The handlers go before the descriptors close, so none writes to a closed number.
    handle(SIGTERM, SIG_DFL);
    handle(SIGINT, SIG_DFL);
    notifier_.reset();
    ::close(pipe_ends[0]);
    ::close(pipe_ends[1]);
    pipe_ends[0] = pipe_ends[1] = -1;
    stop_signal_came = 0;
#endif
}

bool StopSignals::asked() const {
#ifdef Q_OS_UNIX
    return stop_signal_came != 0;
#else
    return false;
#endif
}

void StopSignals::take_signal() {
#ifdef Q_OS_UNIX
    char byte = 0;
    if (::read(pipe_ends[0], &byte, 1) != 1)
        return;
    emit stop_asked(byte == SIGINT ? QStringLiteral("SIGINT") : QStringLiteral("SIGTERM"));
#endif
}
