// The languages offered: one per catalogue beside the program, the system's language checked.

#include "app/language_catalogues.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

// Checks how the program chooses and names its languages: the code taken from a system locale, the
// catalogue loaded at start, and the options built from the catalogue files of a folder. Slots
// with a "_data" partner run once per row and fetch that row's columns by name. The option tests
// pass a temporary folder, so their result depends just on the files put there, while the start
// test reads texts from the real catalogues.
class TestLanguageOptions : public QObject {
    Q_OBJECT
private slots:
    void locale_language_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("code");
        QTest::newRow("es_ES") << "es_ES"
                               << "es";
        QTest::newRow("pt_BR") << "pt_BR"
                               << "pt";
        // Without an underscore there is no language part to take, so the code comes back empty
        // rather than "C".
        QTest::newRow("C") << "C"
                           << "";
        QTest::newRow("empty") << ""
                               << "";
    }
    void locale_language() {
        QFETCH(QString, locale);
        QFETCH(QString, code);
        QCOMPARE(language_code_of_locale(locale), code);
    }

    // Where no catalogue matches the system's language (LANG=C, say) the program starts in English, so
    // plural texts read "300 sheets", not "300 sheet(s)".
    void start_catalogue_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("one");
        QTest::addColumn<QString>("many");
        // Just the beginnings are expected, as the full sentence goes on with the reason; the
        // number and the plural form both fall within the beginning.
        const QString en_one = QStringLiteral("1 sheet is kept under a file name of its own");
        const QString en_many = QStringLiteral("300 sheets are kept under a file name of their own");
        QTest::newRow("C") << "C" << en_one << en_many;
        QTest::newRow("POSIX") << "POSIX" << en_one << en_many;
        QTest::newRow("no catalogue: de_DE") << "de_DE" << en_one << en_many;
        // The region need not match: "en_GB" is served by the general English texts.
        QTest::newRow("en_GB") << "en_GB" << en_one << en_many;
        QTest::newRow("es_ES") << "es_ES"
                               << QStringLiteral("1 hoja se conserva con un nombre de archivo propio")
                               << QStringLiteral("300 hojas se conservan con un nombre de archivo propio");
    }
    void start_catalogue() {
        QFETCH(QString, locale);
        QFETCH(QString, one);
        QFETCH(QString, many);
        QTranslator translator;
        QVERIFY(load_start_catalogue(translator, locale));
        QCoreApplication::installTranslator(&translator);
        // This must equal the text in the catalogues character for character, trailing space
        // included. Otherwise translate() finds no entry and returns the source with just %n
        // replaced, "300 sheet(s) are kept...", and the checks below fail.
        const char* source = "%n sheet(s) are kept under a file name of their own, since other files already "
                             "had their name: ";
        const QString read_one = QCoreApplication::translate("combine_results", source, nullptr, 1);
        const QString read_many = QCoreApplication::translate("combine_results", source, nullptr, 300);
        // Both texts are already held as strings, so the translator can go before the checks,
        // which leave the slot as soon as one fails.
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(read_one.startsWith(one), qPrintable(read_one));
        QVERIFY2(read_many.startsWith(many), qPrintable(read_many));
    }

    void one_option_per_catalogue_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("checked");
        QTest::newRow("es_ES checks es") << "es_ES"
                                         << "es";
        QTest::newRow("en_US checks en") << "en_US"
                                         << "en";
        QTest::newRow("no underscore checks none") << "C"
                                                   << "";
        QTest::newRow("fr_FR checks none") << "fr_FR"
                                           << "";
    }
    void one_option_per_catalogue() {
        QFETCH(QString, locale);
        QFETCH(QString, checked);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The files stay empty, so the options have to come from the names alone. Of the five,
        // "trans_es.ts" has the wrong extension and "other.qm" the wrong prefix, which leaves
        // three; they are expected in the order en, es, pt_BR although pt_BR is created first.
        for (const char* name : {"trans_pt_BR.qm", "trans_es.qm", "trans_en.qm", "trans_es.ts", "other.qm"}) {
            QFile file(dir.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        const QList<LanguageOption> options = language_options(dir.path(), locale);
        QCOMPARE(options.size(), 3);
        QCOMPARE(options[0].code, QStringLiteral("en"));
        QCOMPARE(options[0].name, QStringLiteral("English"));
        QCOMPARE(options[1].code, QStringLiteral("es"));
        QCOMPARE(options[1].name, QStringLiteral("Español"));
        QCOMPARE(options[2].code, QStringLiteral("pt_BR"));
        QCOMPARE(options[2].name, QStringLiteral("Português"));
        QCOMPARE(options[2].file_name, QStringLiteral("trans_pt_BR.qm"));
        QStringList checked_codes;
        for (const LanguageOption& option : options)
            if (option.checked)
                checked_codes << option.code;
        // Comparing the whole list catches a second checked option as well as a wrong one. The
        // empty case needs its own branch, since QStringList{""} holds one element and would not
        // equal an empty list.
        QCOMPARE(checked_codes, checked.isEmpty() ? QStringList() : QStringList{checked});
    }

    // Each language is named as its speakers name it, whatever the language in force.
    void a_language_is_named_in_its_own_tongue_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("es") << "es"
                            << "Español";
        QTest::newRow("en") << "en"
                            << "English";
        QTest::newRow("pt_BR") << "pt_BR"
                               << "Português";
        // No catalogue is involved here: the name follows from the code alone, also for languages
        // the option tests have no file for.
        QTest::newRow("fr") << "fr"
                            << "Français";
        QTest::newRow("de") << "de"
                            << "Deutsch";
    }
    void a_language_is_named_in_its_own_tongue() {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QCOMPARE(native_language_name(code), name);
    }

    // The options follow the folder passed in: with no files there, even a Spanish locale gets
    // none.
    void no_catalogue_gives_no_option() {
        QTemporaryDir dir;
        QVERIFY(language_options(dir.path(), QStringLiteral("es_ES")).isEmpty());
    }
};

SCORVO_TEST_CLASS(TestLanguageOptions)
#include "test_language_options.moc"
