/*
 * Hands out the watcher that announces network changes, made by the installed factory or else
 * built here and tied to Qt's reachability signal. Each change that Qt signals goes through
 * report_reachability, which turns it into report(true), report(false) or nothing, and the
 * watcher's own online signal carries it on.
 */
#include "app/network_watcher.h"

#include <QNetworkInformation>

namespace {

// A function-local static is built on first use, so a factory can be installed even while other
// globals are still being initialised.
std::function<NetworkWatcher*(QObject*)>& factory() {
    static std::function<NetworkWatcher*(QObject*)> installed;
    return installed;
}

// Local or site reachability still reaches a server on this machine or network: only a disconnected
// system counts as offline. An unknown state says nothing.
void report_reachability(NetworkWatcher* watcher, QNetworkInformation::Reachability reachability) {
    switch (reachability) {
    case QNetworkInformation::Reachability::Unknown:
        break;
    case QNetworkInformation::Reachability::Disconnected:
        watcher->report(false);
        break;
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site:
    case QNetworkInformation::Reachability::Online:
        watcher->report(true);
        break;
    }
}

} // namespace

NetworkWatcher* make_network_watcher(QObject* parent) {
    if (factory())
        return factory()(parent);
    auto* watcher = new NetworkWatcher(parent);
    if (QNetworkInformation::loadBackendByFeatures(QNetworkInformation::Feature::Reachability)) {
        // The watcher is the context object of the connection, so Qt drops the lambda, and the raw
        // pointer it holds, when the watcher is destroyed. Only later changes are passed on, not
        // the state at this moment.
        QObject::connect(QNetworkInformation::instance(), &QNetworkInformation::reachabilityChanged, watcher,
                         [watcher](QNetworkInformation::Reachability reachability) {
                             report_reachability(watcher, reachability);
                         });
    }
    return watcher;
}

void set_network_watcher_factory(std::function<NetworkWatcher*(QObject*)> factory_function) {
    factory() = std::move(factory_function);
}
