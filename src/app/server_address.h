#pragma once
// Where the login finds the test server: two settings, which the environment may override.

#include <QString>
#include <QtGlobal>

// Settings: the test server's host name and port.
extern QString server_host; // "127.0.0.1"
extern quint16 server_port; // 7777

// The host in force: SCORVO_SERVER_HOST when it is set and not empty, else server_host.
QString server_host_in_force();
// The port in force: SCORVO_SERVER_PORT when it holds a port number (1 to 65535), else server_port.
quint16 server_port_in_force();
