#include "app/language_catalogues.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QTranslator>

QString language_code_of_locale(const QString& locale_name) {
    const qsizetype cut = locale_name.lastIndexOf(QLatin1Char('_'));
    return cut < 0 ? QString() : locale_name.left(cut);
}

QString native_language_name(const QString& code) {
    // Qt names a bare code after the territory it picks for it ("español de España", "American
    // English"); the languages the program ships a catalogue for are named plainly.
    static const QHash<QString, QString> shipped{{QStringLiteral("es"), QStringLiteral("Español")},
                                                 {QStringLiteral("en"), QStringLiteral("English")}};
    if (const auto it = shipped.constFind(code); it != shipped.constEnd())
        return it.value();
    const QLocale locale(code);
    QString name = locale.nativeLanguageName();
    if (name.isEmpty())
        return QLocale::languageToString(locale.language());
    name[0] = name.at(0).toUpper();
    return name;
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
        option.name = native_language_name(option.code);
        option.checked = !system_language.isEmpty() && option.code == system_language;
        options.append(option);
    }
    return options;
}

bool load_start_catalogue(QTranslator& translator, const QString& locale_name) {
    const QString prefix = QStringLiteral(":/myresources/trans_");
    // "C", "POSIX" or a language without a catalogue would leave every "%n sheet(s)" as it stands.
    return translator.load(prefix + locale_name) || translator.load(prefix + QStringLiteral("en"));
}
