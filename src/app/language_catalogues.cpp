#include "app/language_catalogues.h"

#include <QDir>
#include <QLocale>

QString language_code_of_locale(const QString& locale_name) {
    const qsizetype cut = locale_name.lastIndexOf(QLatin1Char('_'));
    return cut < 0 ? QString() : locale_name.left(cut);
}

QString catalogue_language_code(const QString& file_name) {
    QString code = file_name;
    const qsizetype dot = code.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        code.truncate(dot);
    const qsizetype underscore = code.indexOf(QLatin1Char('_'));
    return underscore < 0 ? code : code.mid(underscore + 1);
}

QList<LanguageOption> language_options(const QString& folder, const QString& locale_name) {
    const QString system_language = language_code_of_locale(locale_name);
    const QStringList files =
        QDir(folder).entryList({QStringLiteral("trans_*.qm")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QList<LanguageOption> options;
    for (const QString& file : files) {
        LanguageOption option;
        option.file_name = file;
        option.code = catalogue_language_code(file);
        option.name = QLocale::languageToString(QLocale(option.code).language());
        option.checked = !system_language.isEmpty() && option.code == system_language;
        options.append(option);
    }
    return options;
}
