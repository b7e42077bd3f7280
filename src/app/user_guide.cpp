/*
 * Picks the guide's path, taking a translation only if its file exists.
 */
#include "app/user_guide.h"

#include <QCoreApplication>
#include <QFileInfo>

QString user_guide_path(const QString& language_code) {
    const QString manual = QCoreApplication::applicationDirPath() + QStringLiteral("/manual/");
    // "es_ES" gives "es"; a code without "_" stays whole.
    const QString language = language_code.section(QLatin1Char('_'), 0, 0);
    if (!language.isEmpty() && language != QLatin1String("en")) {
        const QString translated = manual + QStringLiteral("user-guide.%1.html").arg(language);
        if (QFileInfo::exists(translated))
            return translated;
    }
    // The English path is returned without checking the disk.
    return manual + QStringLiteral("user-guide.html");
}
