#pragma once
// The interface languages offered: one per catalogue "trans_<code>.qm" found in a folder.

#include <QList>
#include <QString>

class QTranslator;

struct LanguageOption {
    QString code;      // "es", "pt_BR"
    QString name;      // the language's name in its own tongue: "Español"
    QString file_name; // "trans_es.qm"
    bool checked = false;
};

// The language part of a locale name: the name cut before its last "_" ("es_ES" gives "es");
// empty for a name without "_" (such as "C").
QString language_code_of_locale(const QString& locale_name);
// The name a speaker of the language gives it, as a menu item: "Español" for "es", "English" for
// "en", "Português" for "pt_BR".
QString native_language_name(const QString& code);
// The code of a catalogue file name: "trans_pt_BR.qm" gives "pt_BR".
QString catalogue_language_code(const QString& file_name);
// One option per "trans_*.qm" of folder, by file name with letter case ignored; the option whose code is
// the language of locale_name is checked.
QList<LanguageOption> language_options(const QString& folder, const QString& locale_name);

// Loads into translator the catalogue the program starts in: the one of the system's locale
// (":/myresources/trans_es_ES" falls back to "trans_es" by the translator's own search), else the
// English one, whose plural forms read "1 sheet" and "300 sheets" where the texts say "sheet(s)". False
// when neither could be loaded.
bool load_start_catalogue(QTranslator& translator, const QString& locale_name);
