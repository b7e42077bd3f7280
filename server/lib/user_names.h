#pragma once
// Which account names the server accepts: a name travels in every request in front of "---" and
// names the user's folder on the client, so it must not break either.

#include <QByteArray>
#include <QString>

// The empty text when the name (its Latin-1 bytes as the client sends them) is acceptable,
// otherwise why it is not.
QString user_name_problem(const QByteArray& name);
