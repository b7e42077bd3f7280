#include "app/qt_catalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool use_qt_catalogue(const QString& language) {
    // One for the whole program: a language chosen later replaces the one of the start, so that no
    // text of the earlier language stays underneath.
    static QTranslator catalogue;
    QCoreApplication::removeTranslator(&catalogue);
    if (language.isEmpty() || !catalogue.load(QStringLiteral("qtbase_") + language,
                                              QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    QCoreApplication::installTranslator(&catalogue);
    return true;
}
