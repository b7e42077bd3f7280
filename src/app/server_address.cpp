/*
 * Holds the two settings and reads the environment again on each call, so a changed variable or
 * setting counts from the next call on.
 */
#include "app/server_address.h"

#include "app/server_protocol.h"

QString server_host = QStringLiteral("127.0.0.1");
quint16 server_port = kServerPort;

QString server_host_in_force() {
    const QString host = qEnvironmentVariable("SCORVO_SERVER_HOST").trimmed();
    return host.isEmpty() ? server_host : host;
}

quint16 server_port_in_force() {
    bool ok = false;
    const uint port = qEnvironmentVariable("SCORVO_SERVER_PORT").trimmed().toUInt(&ok, 10);
    // The range is checked before the cast: 70000 converts without error, but as a quint16 it
    // would wrap to 4464.
    return ok && port >= 1 && port <= 65535 ? quint16(port) : server_port;
}
