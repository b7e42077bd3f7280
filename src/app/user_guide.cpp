#include "app/user_guide.h"

#include <QCoreApplication>

QString user_guide_path() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/manual/user-guide.html");
}
