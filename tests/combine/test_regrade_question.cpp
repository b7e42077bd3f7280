// A re-grade replaces a day's results with the sheets as read: before it, the question counts the
// corrections made by hand in the day's result file, names the pupils whose sheets hold them, and says
// how to keep them, in the teacher's language. Through the real run and the real results window.

#include "combine_fixtures.h"
#include "grading_days.h"
#include "results/hand_corrections.h"
#include "review/ui/correction_results.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

using namespace grading_days;
using scorvo_test::ScriptedPrompter;

class TestRegradeQuestion : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString result;    // the day's result file, three corrections made by hand in it
    QString untouched; // a day graded from the same scans, nothing corrected

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        const QString scans = dir.filePath("scans") + "/";
        QVERIFY(QDir().mkpath(scans));
        for (int pupil = 1; pupil <= 3; ++pupil)
            QVERIFY(write_pupil_scan(scans + scan_name(pupil), pupil, unsigned(pupil)));
        ScriptedPrompter prompter;
        untouched = grade(scans, dir.filePath("untouched") + "/");
        QVERIFY(!untouched.isEmpty());
        result = grade(scans, dir.filePath("day") + "/", true);
        QPointer<correction_results> window = open_results_window_of_run();
        QVERIFY(!result.isEmpty() && window);
        // Pupil 1: one answer; pupil 3: two answers; pupil 2 as read.
        correct_answer(window, 1, 4, 0);
        correct_answer(window, 3, 1, 1);
        correct_answer(window, 3, 2, 0);
        window->close();
        delete window.data();
    }

    void the_corrections_are_counted_by_sheet() {
        const QVector<HandCorrectedSheet> sheets = hand_corrected_sheets(result);
        QCOMPARE(sheets.size(), 2);
        QCOMPARE(sheets[0].sheet, scan_name(1));
        QCOMPARE(sheets[0].id, pupil_id(1));
        QCOMPARE(sheets[0].fields, 1);
        QCOMPARE(sheets[1].sheet, scan_name(3));
        QCOMPARE(sheets[1].fields, 2);
        QVERIFY(hand_corrected_sheets(untouched).isEmpty());
        QCOMPARE(hand_corrections_warning({}, {}), QString());
    }

    // A day graded before identity files were kept (here the same day without them) tells nothing of
    // what was corrected by hand: its rows are never counted as corrections.
    void rows_without_an_identity_file_are_not_counted() {
        const QString older = dir.filePath("older") + "/";
        QVERIFY(QDir().mkpath(older));
        const QDir day = QFileInfo(result).dir();
        for (const QString& name : day.entryList(QDir::Files))
            if (!name.endsWith("_corrected.scan"))
                QVERIFY(QFile::copy(day.filePath(name), older + name));
        const QString older_result = older + QFileInfo(result).fileName();
        QVERIFY(QFile::exists(older_result));
        QCOMPARE(hand_corrected_sheets(older_result).size(), 0);
    }

    void the_warning_says_how_many_whose_and_how_to_keep_them_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("English")
            << "en"
            << "They hold 3 corrections made by hand, on the sheets of: 20260001, Ana Ruiz. "
               "Correcting again replaces them with what is read from the sheets.\n\n"
               "To keep them, grade the new sheets into a folder of their own, and put the "
               "two result files together with Combine.";
        QTest::newRow("Spanish")
            << "es"
            << "Contienen 3 correcciones hechas a mano, en las hojas de: 20260001, Ana Ruiz. "
               "Corregir de nuevo las sustituye por lo que se lea de las hojas.\n\n"
               "Para conservarlas, corrija las hojas nuevas en una carpeta aparte y junte los "
               "dos archivos de resultados con Combinar.";
    }
    void the_warning_says_how_many_whose_and_how_to_keep_them() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QTranslator translator;
        QVERIFY(translator.load(":/myresources/trans_" + language));
        QCoreApplication::installTranslator(&translator);
        evaluated_person ana;
        ana.name = "Ana";
        ana.surname = "Ruiz";
        ana.id = pupil_id(3);
        const QString warning = hand_corrections_warning(hand_corrected_sheets(result), {ana});
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(warning, text);
    }

    // One correction by hand is spoken of as one, to the end of the advice.
    void one_correction_is_spoken_of_as_one_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::newRow("English")
            << "en"
            << "They hold 1 correction made by hand, on the sheets of: s1.png. Correcting "
               "again replaces it with what is read from the sheets.\n\n"
               "To keep it, grade the new sheets into a folder of their own, and put the "
               "two result files together with Combine.";
        QTest::newRow("Spanish")
            << "es"
            << "Contienen 1 corrección hecha a mano, en las hojas de: s1.png. Corregir de "
               "nuevo la sustituye por lo que se lea de las hojas.\n\n"
               "Para conservarla, corrija las hojas nuevas en una carpeta aparte y junte "
               "los dos archivos de resultados con Combinar.";
    }
    void one_correction_is_spoken_of_as_one() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QTranslator translator;
        QVERIFY(translator.load(":/myresources/trans_" + language));
        QCoreApplication::installTranslator(&translator);
        const QString warning = hand_corrections_warning({HandCorrectedSheet{"s1.png", "", 1}}, {});
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(warning, text);
    }

    // The question counts as many corrections made by hand as the results window's history tells as
    // saved: the answers and the ID and group corrected alike.
    void the_count_agrees_with_the_history() {
        const QString scans = dir.filePath("scans") + "/";
        ScriptedPrompter prompter;
        const QString day = grade(scans, dir.filePath("history_day") + "/", true);
        QPointer<correction_results> window = open_results_window_of_run();
        QVERIFY(!day.isEmpty() && window);
        prompter.messages.clear();
        correct_answer(window, 1, 4, 0);
        const auto correct_field = [&](int pupil, QCheckBox* armed, QLineEdit* edit, const QString& text) {
            window->treeWidget->setCurrentItem(window->treeWidget->topLevelItem(row_of_pupil(window, pupil)));
            window->button_edit_res->click();
            armed->click();
            edit->setText(text);
            window->button_edit_res_apply->click();
            window->button_edit_res->click();
        };
        correct_field(2, window->checkBox_mod_group, window->lineEdit_mod_group, "02");
        correct_field(3, window->checkBox_mod_id, window->lineEdit_mod_id, "20269999");
        const QStringList history = window->textEdit->toPlainText().split('\n');
        window->close();
        delete window.data();
        QCOMPARE(history.filter(QRegularExpression(" modified$")).size(), 3);
        int counted = 0;
        for (const HandCorrectedSheet& sheet : hand_corrected_sheets(day))
            counted += sheet.fields;
        QCOMPARE(counted, 3);
        QVERIFY2(prompter.messages.isEmpty(), qPrintable(prompter.last_text()));
    }
};

SCORVO_TEST_CLASS(TestRegradeQuestion)
#include "test_regrade_question.moc"
