#pragma once
// Turns SIGTERM and SIGINT (a service manager's stop, Ctrl-C) into a signal of the event loop, so that
// the server stops as it would when asked: what it keeps is written, the database closed, its lock
// given back. The handler only notes the signal and writes a byte to a pipe that the event loop
// watches. Installed before the server opens anything, so that a stop during its start is one too.

#include <QObject>
#include <QSocketNotifier>
#include <memory>

class StopSignals : public QObject {
    Q_OBJECT
public:
    // One at a time; the handlers are installed for its life.
    explicit StopSignals(QObject* parent = nullptr);
    ~StopSignals() override;

    // Whether a stop signal has come since the handlers were installed, even before the event loop ran
    // (stop_asked() follows once it runs).
    bool asked() const;

signals:
    // The name of the signal that came, e.g. "SIGTERM".
    void stop_asked(const QString& signal);

private:
    void take_signal();

    std::unique_ptr<QSocketNotifier> notifier_;
};
