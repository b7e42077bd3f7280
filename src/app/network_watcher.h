#pragma once
// Tells the main window when the system's network goes offline or comes back online.

#include <QObject>
#include <functional>

class NetworkWatcher : public QObject {
    Q_OBJECT
public:
    explicit NetworkWatcher(QObject* parent = nullptr) : QObject(parent) {}
    // Reports a state as if the system had announced it.
    void report(bool is_online) { emit online(is_online); }

signals:
    void online(bool is_online);
};

// A watcher of the system's reachability (the platform's network-information backend), or, when no
// backend loads, one that never reports. A factory installed by set_network_watcher_factory (tests)
// makes it instead.
NetworkWatcher* make_network_watcher(QObject* parent);
// An empty function restores the system watcher.
void set_network_watcher_factory(std::function<NetworkWatcher*(QObject*)> factory);
