// Every text a window shows is in both catalogues, finished, with its place markers.

#include "catalogue.h"
#include "source_texts.h"
#include "test_registry.h"

#include <QDebug>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <algorithm>

using namespace scorvo_test;

namespace {

// Relative to SCORVO_SOURCE_DIR. Both extraction passes get this same list, so a new source folder
// has to be added here before its texts are checked.
const QStringList kSourceFolders{QStringLiteral("src"), QStringLiteral("forms")};

// For "es" this gives myresources/trans_es.ts under the source directory.
QString catalogue_path(const QString& language) {
    return QDir(QStringLiteral(SCORVO_SOURCE_DIR))
        .filePath(QStringLiteral("myresources/trans_%1.ts").arg(language));
}

// The place markers of a text (%1 … %99, %n, %L1), sorted; a translation must keep every one.
QStringList place_markers(const QString& text) {
    // Up to two digits are taken greedily, so %12 is one marker and not %1 followed by a 2.
    static const QRegularExpression marker(QStringLiteral("%(?:L?\\d{1,2}|n)"));
    QStringList markers;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        markers << it.next().captured(0);
    // Sorting makes the order of markers irrelevant, while repeats stay in the list: "%2 of %1,
    // %1" gives %1, %1, %2.
    markers.sort();
    return markers;
}

// Qt Test cuts long failure messages: every problem is written out first, one a line.
QString listed(const QStringList& problems) {
    for (const QString& problem : problems)
        qWarning().noquote() << problem;
    // The failure message itself holds just the count, short enough not to be cut.
    return QString::number(problems.size()) + QStringLiteral(" found, listed above");
}

// Duplicates collapse in the set, so a caller that cares about repeated entries has to look at the
// messages themselves.
QSet<QString> keys_of(const QVector<CatalogueMessage>& messages) {
    QSet<QString> keys;
    for (const CatalogueMessage& message : messages)
        keys.insert(message.key());
    return keys;
}

// Whether text holds word as a whole word, letter case ignored.
bool holds_word(const QString& text, const QString& word) {
    // Lookarounds are used instead of \b so that a phrase beginning or ending in punctuation can
    // match as well. The Unicode option makes accented letters count as word characters: "n" is
    // not found in "né". The word is escaped because it is plain text, not a pattern.
    const QRegularExpression whole(
        QStringLiteral("(?<!\\w)") + QRegularExpression::escape(word) + QStringLiteral("(?!\\w)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return text.contains(whole);
}

// Joins both extraction passes into one list. The second pass runs even if lupdate failed, but
// lupdate's error is the one kept when both have one.
SourceTexts all_source_texts() {
    const QString root = QStringLiteral(SCORVO_SOURCE_DIR);
    SourceTexts texts = lupdate_texts(QStringLiteral(SCORVO_LUPDATE), root, kSourceFolders);
    const SourceTexts helpers = helper_texts(root, kSourceFolders);
    texts.messages += helpers.messages;
    if (texts.error.isEmpty())
        texts.error = helpers.error;
    return texts;
}

} // namespace

// Compares three data sets with one another: the Spanish catalogue, the English catalogue and the
// texts extracted from the sources. They are loaded once in initTestCase and only read afterwards,
// so the test functions do not depend on each other's order. Most of them gather their problems in
// a list and fail at the end, so that one run shows all of them.
class TestCatalogues : public QObject {
    Q_OBJECT
    Catalogue spanish, english;
    // Filled from lupdate and from the helper scan together; a text may occur here more than once.
    SourceTexts sources;

private slots:
    // Qt Test runs this slot before the others and skips them if it fails, so the tests below can
    // rely on loaded catalogues and a complete extraction.
    void initTestCase() {
        spanish = read_catalogue(catalogue_path(QStringLiteral("es")));
        english = read_catalogue(catalogue_path(QStringLiteral("en")));
        QVERIFY2(spanish.error.isEmpty(), qPrintable(spanish.error));
        QVERIFY2(english.error.isEmpty(), qPrintable(english.error));
        // Catches a file saved under the other language's name. The prefix test accepts a bare
        // "es" as well as a form with a region, such as "es_ES".
        QVERIFY(spanish.language.startsWith(QStringLiteral("es")));
        QVERIFY(english.language.startsWith(QStringLiteral("en")));
        sources = all_source_texts();
        QVERIFY2(sources.error.isEmpty(), qPrintable(sources.error));
    }

    // Each context has one block, in alphabetical order of names (ignoring case), so that texts added
    // by several hands at once land in one place.
    void contexts_appear_once_in_order_data() {
        // Other data slots call this function to get the same two rows. The column name has to
        // stay equal to the name given to QFETCH in the tests that use it.
        QTest::addColumn<QString>("language");
        QTest::newRow("es") << "es";
        QTest::newRow("en") << "en";
    }
    void contexts_appear_once_in_order() {
        QFETCH(QString, language);
        // Whatever is not "es" selects the English catalogue, so a third language would need a
        // change here and in the other tests that choose this way.
        const Catalogue& catalogue = language == QStringLiteral("es") ? spanish : english;
        QStringList problems;
        // Starts at 1 because each name is compared with the one before it; a catalogue with no
        // context or a single one passes.
        for (int i = 1; i < catalogue.contexts.size(); ++i) {
            const QString& before = catalogue.contexts.at(i - 1);
            const QString& name = catalogue.contexts.at(i);
            // Equality counts as a problem too, which is how repeats are caught: in a strictly
            // rising list no name can occur twice. "Alpha", "beta", "Beta" is reported at the
            // third name, since the comparison gives 0.
            if (QString::compare(before, name, Qt::CaseInsensitive) >= 0)
                problems << QStringLiteral("\"%1\" after \"%2\"").arg(name, before);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

    // Looks for repeats inside each catalogue first, then compares the two as sets. The set
    // comparison alone would miss an entry that stands twice in one of them.
    void both_catalogues_hold_the_same_texts_once() {
        QStringList problems;
        // Pointers let the loop visit both members without copying the catalogues.
        for (const Catalogue* catalogue : {&spanish, &english}) {
            QSet<QString> seen;
            for (const CatalogueMessage& message : catalogue->messages)
                if (seen.contains(message.key()))
                    problems << catalogue->language + QStringLiteral(" twice: ") + message.where();
                else
                    seen.insert(message.key());
        }
        const QSet<QString> in_english = keys_of(english.messages);
        const QSet<QString> in_spanish = keys_of(spanish.messages);
        // The difference is taken in both directions, because a catalogue that lacks some texts
        // would pass if only its own entries were looked up in the other.
        for (const CatalogueMessage& message : spanish.messages)
            if (!in_english.contains(message.key()))
                problems << QStringLiteral("only in Spanish: ") + message.where();
        for (const CatalogueMessage& message : english.messages)
            if (!in_spanish.contains(message.key()))
                problems << QStringLiteral("only in English: ") + message.where();
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

    // No entry is unfinished, empty, vanished or obsolete; plural texts have every form.
    void every_translation_is_finished_data() { contexts_appear_once_in_order_data(); }
    void every_translation_is_finished() {
        QFETCH(QString, language);
        const Catalogue& catalogue = language == QStringLiteral("es") ? spanish : english;
        QStringList problems;
        for (const CatalogueMessage& message : catalogue.messages) {
            // A plural text needs at least two forms, singular and plural; with fewer it counts as
            // empty, even if the one form present has text.
            bool empty = message.numerus ? message.numerus_forms.size() < 2 : message.translation.isEmpty();
            for (const QString& form : message.numerus_forms)
                empty = empty || form.isEmpty();
            // The type is looked at first, so an entry that is both unfinished and empty gives one
            // line, under its type.
            if (!message.type.isEmpty())
                problems << message.type + QStringLiteral(": ") + message.where();
            else if (empty)
                problems << QStringLiteral("empty: ") + message.where();
        }
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

    // "%1" left out of a translation drops the value the program fills in.
    void translations_keep_the_place_markers_data() { contexts_appear_once_in_order_data(); }
    void translations_keep_the_place_markers() {
        QFETCH(QString, language);
        const Catalogue& catalogue = language == QStringLiteral("es") ? spanish : english;
        QStringList problems;
        for (const CatalogueMessage& message : catalogue.messages) {
            QStringList expected = place_markers(message.source);
            // A plural text keeps its translations in numerus_forms, any other text in
            // translation; putting both into a list lets one loop check them.
            const QStringList translations =
                message.numerus ? message.numerus_forms : QStringList{message.translation};
            for (const QString& translation : translations) {
                QStringList markers = place_markers(translation);
                // A singular form may say "one" instead of "%n".
                if (message.numerus && !markers.contains(QStringLiteral("%n")))
                    expected.removeAll(QStringLiteral("%n"));
                // A translation may put markers in another order, but not leave out, add or repeat
                // one: for a source with %1 and %2, "%2 (%1)" passes and "%1 (%1)" is reported.
                if (markers != expected)
                    problems << QStringLiteral("%1 → \"%2\"").arg(message.where(), translation);
            }
        }
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

    // An English reader meets no Spanish: no English translation holds a word of this list.
    void english_holds_no_spanish_words() {
        // Words match whole and with their accents, so plurals and unaccented spellings need
        // entries of their own. This also lets "materia" stand in the list without reporting the
        // English "material". A word that is correct in English too must not be added.
        static const QStringList kSpanishWords{
            "vacio",     "vacío",   "vacios",   "vacíos",      "datos",       "estado",     "conexión",
            "casillas",  "núm",     "usuario",  "qualitatico", "cualitativo", "corrección", "fichero",
            "plantilla", "guardar", "cancelar", "borrar",      "abrir",       "nuevo",      "aceptar",
            "materia",   "nombre",  "fecha",    "resultados",  "pregunta",    "preguntas",  "respuestas"};
        QStringList problems;
        for (const CatalogueMessage& message : english.messages) {
            const QStringList translations =
                message.numerus ? message.numerus_forms : QStringList{message.translation};
            // A translation that holds two listed words is reported twice, once for each.
            for (const QString& translation : translations)
                for (const QString& word : kSpanishWords)
                    if (holds_word(translation, word))
                        problems << QStringLiteral("%1 → \"%2\"").arg(message.where(), translation);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

    // The Spanish texts call a file "archivo" throughout, never "fichero".
    void spanish_says_archivo_for_a_file() {
        QStringList problems;
        for (const CatalogueMessage& message : spanish.messages) {
            const QStringList translations =
                message.numerus ? message.numerus_forms : QStringList{message.translation};
            // The plural is listed separately because holds_word does not find "fichero" inside
            // "ficheros".
            for (const QString& translation : translations)
                for (const QString& word : {QStringLiteral("fichero"), QStringLiteral("ficheros")})
                    if (holds_word(translation, word))
                        problems << QStringLiteral("%1 → \"%2\"").arg(message.where(), translation);
        }
        QVERIFY2(problems.isEmpty(), qPrintable(listed(problems)));
    }

    // Texts that once said something else than what happens: their translation no longer holds the
    // wrong word.
    void translations_say_what_happens_data() {
        // Each row names an entry by context and source text, and a word or phrase its translation
        // must not hold. The source has to be copied exactly, with its misspellings and trailing
        // spaces, because it is the lookup key; the better wording lives in the translation.
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("wrong_word");
        QTest::newRow("template export writes a PDF") << "en"
                                                      << "VentanaPrincipal"
                                                      << "Save template as image"
                                                      << "image";
        QTest::newRow("template export writes a PDF (es)") << "es"
                                                           << "VentanaPrincipal"
                                                           << "Save template as image"
                                                           << "imagen";
        QTest::newRow("Delete removes a test") << "en"
                                               << "VentanaPrincipal"
                                               << "The file is going to be deleted."
                                               << "file";
        QTest::newRow("Delete removes a test (es)") << "es"
                                                    << "VentanaPrincipal"
                                                    << "The file is going to be deleted."
                                                    << "fichero";
        QTest::newRow("people PDF export") << "en"
                                           << "set_names"
                                           << "Cancel correction"
                                           << "correction";
        QTest::newRow("people PDF export (es)") << "es"
                                                << "set_names"
                                                << "Cancel correction"
                                                << "corrección";
        QTest::newRow("answer-key PDF export") << "en"
                                               << "set_permutations"
                                               << "Cancel correction"
                                               << "correction";
        QTest::newRow("answer-key PDF export (es)") << "es"
                                                    << "set_permutations"
                                                    << "Cancel correction"
                                                    << "corrección";
        // The misspelling is part of the source text, so the English catalogue has to supply the
        // corrected spelling.
        QTest::newRow("subject") << "en"
                                 << "corr_res_DLG"
                                 << "Results ordered by suject"
                                 << "suject";
        QTest::newRow("qualitative (es)") << "es"
                                          << "corr_res_DLG"
                                          << "num. qualitative:"
                                          << "qualitatico";
        QTest::newRow("empty user name") << "en"
                                         << "VentanaPrincipal"
                                         << "User vacio"
                                         << "vacio";
        // The whole-word match makes a single letter usable here: an "i" standing alone is found,
        // while those inside "identificación" are not.
        QTest::newRow("person and permutation (es)") << "es"
                                                     << "temp_enc_kvdDLG"
                                                     << "Person and permutation identification"
                                                     << "i";
        // Combine's Spanish texts, once ungrammatical or awkward.
        QTest::newRow("combine: whose values the one row keeps (es)")
            << "es"
            << "combine_results"
            << "Which file's values does its one row keep? Or keep all its rows, each as its file holds it?"
            << QString::fromUtf8("Los valores de qué archivo");
        // Only the unaccented word is rejected; "dónde" is a different word to the match and
        // passes.
        QTest::newRow("combine: asked when two differ (es)")
            << "es"
            << "combine_results"
            << "It adds every hand correction made on the pupil's other scans to that row, rings the "
               "corrected answers on its image, and asks where two of them differ."
            << "donde";
        // The wrong word may be a phrase. It is matched as one run of characters, so the same
        // words with other text between them would pass.
        QTest::newRow("combine: sheets asked whose values they keep (es)")
            << "es"
            << "combine_results"
            << "%n sheet(s) hold different values in different files: corrected differently by hand, a hand "
               "correction or another version's reading in a file graded before sheets kept their scan's "
               "fingerprint, or IDs that differ in a digit (as when an identity file was copied from another "
               "sheet). Keeping one row of them asks for each which file's values it keeps, or keeps all its "
               "rows: "
            << QString::fromUtf8("los valores de qué archivo conserva");
        QTest::newRow("combine: a corrected row rather than one as read (es)")
            << "es"
            << "combine_results"
            << "%n pupil(s) have the same complete ID, code and group on different scans. For each of them, "
               "\"Keep one row per pupil\" keeps a row that was corrected by hand rather than one as it was "
               "read (or the row from the last file, if none was corrected): "
            << "antes que una";
        // The match covers this one verb form; a translation using "llevaron" passes.
        QTest::newRow("combine: corrections moved over (es)")
            << "es"
            << "combine_results"
            << "%n hand correction(s) made in other files were carried over to the rows kept."
            << QString::fromUtf8("llevó");
    }
    void translations_say_what_happens() {
        QFETCH(QString, language);
        QFETCH(QString, context);
        QFETCH(QString, source);
        QFETCH(QString, wrong_word);
        const Catalogue& catalogue = language == QStringLiteral("es") ? spanish : english;
        // Takes the first entry with this context and source; the comment field plays no part in
        // the search.
        const auto found = std::find_if(catalogue.messages.cbegin(), catalogue.messages.cend(),
                                        [&](const CatalogueMessage& message) {
                                            return message.context == context && message.source == source;
                                        });
        // A missing entry fails the row instead of passing quietly, so changing a source text
        // means changing its row as well. The check also returns before found is dereferenced at
        // the end of the list.
        QVERIFY2(found != catalogue.messages.cend(), qPrintable(context + QStringLiteral(": ") + source));
        // All plural forms are searched at once. The line break between them keeps the last word
        // of one form from running into the first of the next.
        const QString translation =
            found->numerus ? found->numerus_forms.join(QLatin1Char('\n')) : found->translation;
        // An empty translation would hold no wrong word and pass for that reason alone, so it is
        // refused explicitly.
        QVERIFY2(!translation.isEmpty() && !holds_word(translation, wrong_word),
                 qPrintable(found->where() + QStringLiteral(" → ") + translation));
    }

    // The extraction finds each kind of translated text: a form's text, a window's tr(), a text marked
    // for later translation, a file's translating helper and a class alias with its context.
    void sources_are_read_for_every_kind_of_text_data() {
        // Each row is a sample text that the extraction must find. The rows depend on the
        // program's real sources: when a sample text is reworded or removed there, its row needs a
        // new one of the same kind.
        QTest::addColumn<QString>("context");
        QTest::addColumn<QString>("source");
        QTest::newRow("form") << "corr_log_DLG"
                              << "Scorvo Correction Summary";
        QTest::newRow("window tr") << "combine_results"
                                   << "Files correctly combined!!!";
        // The \n here is a real line break, as it is in the extracted text once the escapes are
        // undone, and the space at the end belongs to the source.
        QTest::newRow("noop")
            << "correction_results"
            << "Could not open the input file. Please, select a correct one!!\n Error in file: ";
        QTest::newRow("helper tr") << "set_permutations"
                                   << "Code";
        QTest::newRow("helper tr_text") << "definition_forms"
                                        << "Please, fill all the fields!!";
        QTest::newRow("helper on two lines")
            << "QObject"
            << "The test images inside the folder don't correspond to the selected test template!!!";
        // The expected context is the one the class declares, not the name of the alias or of the
        // class.
        QTest::newRow("class alias") << "correction_results"
                                     << "Approved";
    }
    void sources_are_read_for_every_kind_of_text() {
        QFETCH(QString, context);
        QFETCH(QString, source);
        // Only context and source are set; the other fields keep their defaults when the key is
        // made, as they do in messages built by helper_texts.
        CatalogueMessage wanted;
        wanted.context = context;
        wanted.source = source;
        QVERIFY2(keys_of(sources.messages).contains(wanted.key()), qPrintable(wanted.where()));
    }

    // What the sources translate is in the catalogues (and, by the test above, in both).
    void every_source_text_is_in_the_catalogues() {
        // Checking one catalogue is enough, since both_catalogues_hold_the_same_texts_once reports
        // any text that the other lacks.
        const QSet<QString> catalogued = keys_of(spanish.messages);
        QStringList missing;
        for (const CatalogueMessage& message : sources.messages)
            if (!catalogued.contains(message.key()) && !missing.contains(message.where()))
                missing << message.where();
        QVERIFY2(missing.isEmpty(), qPrintable(listed(missing)));
    }

    // A catalogue context that no source uses is a misspelt or abandoned one: its texts never show.
    void every_catalogue_context_is_used() {
        // Contexts are gathered from both extraction passes, so one reached only through a helper
        // or a class alias counts as used.
        QSet<QString> used;
        for (const CatalogueMessage& message : sources.messages)
            used.insert(message.context);
        QStringList unused;
        for (const QString& context : spanish.contexts)
            if (!used.contains(context))
                unused << context;
        QVERIFY2(unused.isEmpty(), qPrintable(listed(unused)));
    }

    // The inputs are C++ source as it stands in a file, quotes included, so they are escaped once
    // more here; the expected texts are what such source means.
    void cpp_literals_are_read_as_the_compiler_does_data() {
        QTest::addColumn<QString>("literals");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << "\"Back\""
                               << "Back";
        // The input holds backslash pairs, which become in turn a line break, two quotes, one
        // backslash and a tab. The escaped quotes around b must not end the literal.
        QTest::newRow("escapes") << "\"a\\n\\\"b\\\"\\\\c\\t\""
                                 << "a\n\"b\"\\c\t";
        // The line break and indentation between the two literals lie outside the quotes and are
        // dropped, while the space after "not" lies inside and stays.
        QTest::newRow("joined") << "\"Could not \"\n      \"save it\""
                                << "Could not save it";
    }
    void cpp_literals_are_read_as_the_compiler_does() {
        QFETCH(QString, literals);
        QFETCH(QString, text);
        QCOMPARE(cpp_literal_text(literals), text);
    }
};

// The class has Q_OBJECT and is defined in a .cpp file, so the .moc file included after this line
// is needed to supply its meta-object code.
SCORVO_TEST_CLASS(TestCatalogues)
#include "test_catalogues.moc"
