/*
 * Builds a small survey, opens a results window on it and compares the pages, page sizes, widget
 * states and CSV lines with expected values. The namespace helpers supply the data: the bytes of a
 * result file, the answer keys and a shown window, while two constants hold the same survey and
 * keys as text for the command line tool. Each test writes a fresh result file first, and those
 * that open a window put a scripted prompter in place before it. Expected numbers follow from the
 * four sheets and two keys, so a change to that data moves page counts, titles and row counts in
 * many tests.
 */
#include "results/result_file.h"
#include "results/settings_block.h"
#include "review/ui/correction_results.h"
#include "scripted_prompter.h"
#include "statistics_page_boxes.h"
#include "statistics_tab_support.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <sstream>

using namespace statistics_tab;
using scorvo_test::ScriptedPrompter;

namespace {

// Two questions asked of two subjects, three boxes a cell.
const QStringList kQuestions{"How good?", "How often?"};
// The accented name matters: the CSV export test uses its two-byte letter to tell correct UTF-8
// from text encoded twice.
const QStringList kSubjects{QString::fromUtf8("Matemáticas"), "Art"};
// Text form of the survey that open_survey fills in field by field: 77, 2 questions, 2 subjects,
// three flags of 1, a 0, the name, test type 2, then 3 boxes. The two must agree, because the
// window's exports are compared with what stats-dump makes from this record.
const QString kRecord = QString::fromUtf8("77;;;2;;;2;;;1;;;1;;;1;;;0;;;Poll;;;2;;;3;;;DNI;;;Code;;;Group;;;"
                                          "Opinions;;;Mark one box;;;;;;How good?;;;How often?;;;"
                                          "Matemáticas;;;Art");
// Same content as survey_keys: code, group and answers split by +++, the answers by semicolons,
// and the keys by a bar. Change both together.
const QString kKeys = QStringLiteral("1+++1+++A;B;C;A|2+++1+++C;C;C;C");

// Two sheets of key 1/01, one of key 2/01 and one of no key (3/05).
QByteArray survey_file() {
    std::ostringstream out;
    write_results_header(out, "77", QString::number(kQuestions.size()), QString::number(kSubjects.size()));
    QByteArray bytes = QByteArray::fromStdString(out.str());
    bytes += survey_column_header("DNI", 1, int(kQuestions.size()), kSubjects, true).toUtf8() + '\n';
    // Answers are box numbers and an empty string is a blank cell. Against key ABCA, sheet 11 (1,
    // 2, 3, 1) is right in all four cells, while sheet 12 has the first right, the second and
    // fourth wrong and the third blank. Sheet 13 matches CCCC throughout.
    for (const QString& row :
         {engine_row("11", "1", "01", {"1", "2", "3", "1"}), engine_row("12", "1", "01", {"1", "1", "", "2"}),
          engine_row("13", "2", "01", {"3", "3", "3", "3"}), engine_row("14", "3", "05", {"1", "2", "", ""})})
        bytes += row.toUtf8() + '\n';
    return bytes;
}

// One letter per cell, so each key needs questions times subjects letters, here 2 x 2 = 4. The
// second key starts as a copy and keeps group 1. Nothing is given for 3/05, which leaves sheet 14
// without a key.
QVector<permutations_answers> survey_keys() {
    permutations_answers one;
    one.code = 1;
    one.group = 1;
    one.answers = "ABCA";
    permutations_answers two = one;
    two.code = 2;
    two.answers = "CCCC";
    return {one, two};
}

// The counts come from kQuestions and kSubjects, not from the arguments, so a replacement question
// list must also hold two entries. The window deletes itself when closed, so callers must close it
// rather than delete it.
correction_results* open_survey(QVector<permutations_answers> keys, QString path,
                                const QStringList& questions = kQuestions, const QString& boxes = "3") {
    encuesta_parameters survey;
    survey.QS_code_in = "77";
    survey.QS_num_quest = QString::number(kQuestions.size());
    survey.QS_num_ans = QString::number(kSubjects.size());
    survey.QS_use_id = "1";
    survey.QS_use_code = "1";
    survey.QS_use_group = "1";
    survey.QS_correct_file = "0";
    survey.QS_name = "Poll";
    survey.QS_test_type = "2";
    survey.QS_num_casillas_answers = boxes;
    survey.vec_questions = questions;
    survey.vec_subjects = kSubjects;
    QVector<evaluated_person> people;
    auto* window = new correction_results(keys, path, survey, people, 0, nullptr);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    window->tabWidget->setCurrentIndex(1);
    return window;
}

} // namespace

// The statistics tab of a survey's results window on result files the test writes: the first page
// with and without keys, stepping, the order check box, and the CSV and page exports against
// stats-dump.
class TestSurveyStatisticsTab : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Raised by each new_file call and kept between tests, since they share one object and one
    // temporary folder. The stats-dump test also uses it to number its output folders, which is
    // valid only after new_file has run.
    int files = 0;

    QString new_file() {
        const QString folder = dir.filePath(QString("survey%1").arg(++files));
        QDir().mkpath(folder);
        const QString path = folder + "/77_scorvo_result_global.qz";
        // The local QFile closes when the function returns, so the bytes are on disk before the
        // caller opens a window or runs the tool on the path.
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(survey_file());
        return path;
    }

    QString new_folder(const QString& name) {
        const QString folder = dir.filePath(name);
        QDir().mkpath(folder);
        return folder;
    }

private slots:
    void opens_on_the_distributions_without_keys() {
        // Declared before the window here and in the other tests, so it exists while the window
        // opens and is destroyed after it.
        ScriptedPrompter prompter;
        Opened w{open_survey({}, new_file())};
        QVERIFY(w->radioButton_perm_res_stat->isChecked());
        // The two pages that belong to single keys drop out of the twelve seen with keys, which
        // leaves ten. The distributions then start at page 2 instead of 4, and the pairs 1/01,
        // 2/01 and 3/05 take pages 2 to 4.
        QCOMPARE(int(w->_str_graph_res.size()), 10);
        QCOMPARE(w->_current_graph, 2u);
        QCOMPARE(w->_last_graph, 4u);
        QCOMPARE(shown_page_size(w.window), QSize(1200, 1150));
        QCOMPARE(w->_str_graph_res.at(2).at(0).title,
                 QStringLiteral("Permutation code:  1   Permutation group: 01"));
        QCOMPARE(w->_exam_params.counter_3, 3u);
        QCOMPARE(w->_exam_params.counter_4, 4u);
        QVERIFY(prompter.messages.isEmpty());
    }

    void opens_on_the_overall_results_with_keys() {
        ScriptedPrompter prompter;
        Opened w{open_survey(survey_keys(), new_file())};
        QVERIFY(w->radioButton_ov_res->isChecked());
        QCOMPARE(w->_current_graph, 0u);
        // One overall page, one marks page for each of two keys, one for all keys and eight
        // distribution pages: 1 + 2 + 1 + 8 = 12.
        QCOMPARE(int(w->_str_graph_res.size()), 12);
        QCOMPARE(shown_page_size(w.window), QSize(1700, 1800));
        // One sheet of the four has no key: the shares count three.
        QVERIFY(w->_str_graph_res.at(0).at(0).title.startsWith(
            "Overall results:    Number of exams:    4 (3 with an answer key) "));
        // value() gives an empty string when the list is too short, so a missing line fails the
        // comparison instead of reading out of range.
        QCOMPARE(w->_statistics_csv.value(2),
                 QStringLiteral(";Number of tests:    4;(3 with an answer key)"));

        // This section covers pages 1 and 2, one for each key. The buttons must stop at its ends
        // even though pages 0 and 3 exist on either side.
        click(w->radioButton_perm_res);
        QCOMPARE(w->_current_graph, 1u);
        QVERIFY(!w->pushButton_previous->isEnabled());
        QVERIFY(w->pushButton_next->isEnabled());
        QCOMPARE(shown_page_size(w.window), QSize(1200, 1150));
        // Sheets 11 and 12 carry key 1/01, hence the 2.
        QCOMPARE(w->_str_graph_res.at(1).at(1).title, QStringLiteral("Permutation num_exams: 2"));
        click(w->pushButton_next);
        QCOMPARE(w->_current_graph, 2u);
        QVERIFY(!w->pushButton_next->isEnabled());
        click(w->pushButton_previous);
        QCOMPARE(w->_current_graph, 1u);
        click(w->radioButton_ov_perm_res);
        QCOMPARE(w->_current_graph, 3u);
        QCOMPARE(shown_page_size(w.window), QSize(1200, 1100));
        QVERIFY(prompter.messages.isEmpty());
    }

    void the_order_check_box_rebuilds_the_pages() {
        ScriptedPrompter prompter;
        Opened w{open_survey(survey_keys(), new_file())};
        // Distributions by pair run over pages 4 to 6 here, so one step lands on 5, a middle page.
        // Staying on it after the rebuild can't be confused with a return to the section's start.
        click(w->radioButton_perm_res_stat);
        click(w->pushButton_next);
        QCOMPARE(w->_current_graph, 5u);
        QCOMPARE(shown_page_size(w.window), QSize(1200, 1150));
        // Column header of the distribution tables, whose first two names swap with the order. It
        // serves to tell which order the CSV lines were built in.
        const QString by_question = ";;;;;Question ;Subjects ;A %;B %;C %;NC %;";
        const QString by_subject = ";;;;;Subjects ;Question ;A %;B %;C %;NC %;";
        QVERIFY(w->_statistics_csv.contains(by_question));

        click(w->checkBox_results_order_subject);
        QVERIFY(!w->_b_res_order_by_question);
        QCOMPARE(int(w->_str_graph_res.size()), 12);
        QCOMPARE(w->_current_graph, 5u);
        QVERIFY(w->radioButton_perm_res_stat->isChecked());
        QCOMPARE(page_size(w.window, 5), QSize(1200, 1650));
        QCOMPARE(shown_page_size(w.window), QSize(1200, 1650));
        QVERIFY(w->_statistics_csv.contains(by_subject));
        // Catches a rebuild that adds new lines without dropping the old ones.
        QVERIFY(!w->_statistics_csv.contains(by_question));
        QCOMPARE(w->_str_graph_res.at(5).at(2).title, QString::fromUtf8("Subject: Matemáticas"));
        // Stepping keeps to the section as it was.
        click(w->pushButton_next);
        QCOMPARE(w->_current_graph, 6u);
        QVERIFY(!w->pushButton_next->isEnabled());

        // The second click clears the box, and the page kept this time is 6, the last of the
        // section.
        click(w->checkBox_results_order_subject);
        QVERIFY(w->_b_res_order_by_question);
        QCOMPARE(w->_current_graph, 6u);
        QCOMPARE(shown_page_size(w.window), QSize(1200, 1150));
        QVERIFY(w->_statistics_csv.contains(by_question));
        QVERIFY(prompter.messages.isEmpty());
    }

    void a_new_mark_rebuilds_the_pages_in_the_order_chosen() {
        ScriptedPrompter prompter;
        Opened w{open_survey(survey_keys(), new_file())};
        click(w->checkBox_results_order_subject);
        click(w->radioButton_perm_res);
        QCOMPARE(page_size(w.window, 1), QSize(1200, 1650));
        const QString first_row = w->_statistics_csv.value(
            w->_statistics_csv.indexOf(";;;;;Subject;Question;correct % ;wrong % ;blank %") + 1);
        QCOMPARE(first_row, QString::fromUtf8(";;;;;Matemáticas;1;100;0;0"));

        // The height of 1650 checked afterwards is that of subject order, so it shows that marking
        // again did not fall back to question order.
        w->spin_box_threshold->setValue(9);
        click(w->button_apply_threshold);
        // The checked section (the marks of each key) is shown again from its first page.
        QVERIFY(w->radioButton_perm_res->isChecked());
        QCOMPARE(w->_current_graph, 1u);
        QCOMPARE(shown_page_size(w.window), QSize(1200, 1650));
        QCOMPARE(page_size(w.window, 0), QSize(1700, 1800));
        QVERIFY(w->_str_graph_res.at(0).at(0).title.endsWith(">= 9:"));
    }

    void exports_the_statistics_csv() {
        ScriptedPrompter prompter;
        Opened w{open_survey(survey_keys(), new_file())};
        const QString out = new_folder("csv");
        // The answer must be queued before the click, because the export asks for its file name
        // while the click is handled.
        prompter.file_answers << out + "/statistics.csv";
        click(w->pushButton_export_statistics_csv);
        QCOMPARE(prompter.last_text(), QStringLiteral("Results successfully exported to .csv file!!!"));
        const QByteArray bytes = read_file(out + "/statistics.csv");
        QCOMPARE(bytes, (w->_statistics_csv.join('\n') + '\n').toUtf8());
        // The subject's own UTF-8, once in each of its rows, never encoded twice.
        const QByteArray subject = QString::fromUtf8("Matemáticas").toUtf8();
        QVERIFY(bytes.contains(";;;;;1;" + subject + ";"));
        // The letter á is the bytes C3 A1. Read as Latin-1 and encoded again, it would start with
        // this character.
        QVERIFY(!QString::fromUtf8(bytes).contains(QString::fromUtf8("Ã")));
        for (const QByteArray& line : bytes.split('\n'))
            QVERIFY2(line.count(subject) <= 1, line.constData());
        // Two rows on each marks page (two keys, all keys) and on each distribution page (three pairs and all
        // of them, with and without NC).
        QCOMPARE(bytes.count(subject), 22);
    }

    // Eleven boxes (the most two subjects can have) and a question of 400 characters: its title wraps
    // within the page, and no legend row stands beside another chart or title, in either order.
    void long_questions_and_eleven_boxes_stay_readable() {
        ScriptedPrompter prompter;
        QString question;
        while (question.size() < 399)
            question += QStringLiteral("words ");
        // Sixty-seven repeats of six characters give 402. Cutting to 399 ends the text in "wor",
        // and the question mark makes 400, with no space before it to upset the joined comparison
        // below.
        question = question.left(399) + QLatin1Char('?');
        Opened w{open_survey(survey_keys(), new_file(), {question, "How often?"}, "11")};
        for (const bool by_subject : {false, true}) {
            // setChecked does nothing when the state already matches, so the first pass stays in
            // question order. A click would flip it.
            w->checkBox_results_order_subject->setChecked(by_subject);
            click(w->radioButton_perm_res_stat);
            // Read after the order is set, since the rebuild can change page sizes.
            const uint32_t page = w->_current_graph;
            const int width = w->_graph_widths.at(page);
            const int height = w->_graph_heights.at(page);
            QCOMPARE(shown_page_size(w.window), QSize(width, height));
            const QString stray = scorvo_test::stray_legend_row(w->_str_graph_res.at(page), width, height);
            QVERIFY2(stray.isEmpty(), qPrintable(stray));
            if (by_subject)
                continue;
            // The question titles stand at x 100; the first one's lines come before the second one.
            QStringList title;
            // Collects the wrapped lines of the first question's title and checks that each ends
            // within the page width.
            for (const draw_record& item : w->_str_graph_res.at(page)) {
                if (item.is_chart || item.x != 100)
                    continue;
                if (item.title.startsWith("Question 2: "))
                    break;
                QVERIFY2(scorvo_test::painted_box(item, width, height).right() <= width,
                         qPrintable(item.title));
                title << item.title;
            }
            // More than one piece proves that the title was wrapped. Joining with single spaces
            // must give back the full text, so breaks may fall only at spaces and no word may be
            // lost.
            QVERIFY(title.size() > 1);
            QCOMPARE(title.join(' '), "Question 1: " + question);
        }
    }

    void survey_texts_in_both_catalogues_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts"); // page 0's title, a chart's title, a marks header
        QTest::newRow("es")
            << "es"
            << QStringList{
                   QString::fromUtf8(
                       "Resultados globales:    Número de encuestas:    4 (3 con clave de respuestas)"),
                   QString::fromUtf8("Materia: Matemáticas"),
                   ";;;;;Pregunta;Materia;correctas % ;incorrectas % ;en blanco %"};
        QTest::newRow("en") << "en"
                            << QStringList{"Overall results:    Number of exams:    4 (3 with an answer key)",
                                           QString::fromUtf8("Subject: Matemáticas"),
                                           ";;;;;Question;Subject;correct % ;wrong % ;blank %"};
    }

    void survey_texts_in_both_catalogues() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        ScriptedPrompter prompter;
        QTranslator translator;
        QVERIFY(translator.load(":/myresources/trans_" + language));
        // The translator is needed only while the window builds its pages and CSV lines. These
        // keep their text, so the checks still see the chosen language after it is removed.
        QCoreApplication::installTranslator(&translator);
        Opened w{open_survey(survey_keys(), new_file())};
        QCoreApplication::removeTranslator(&translator);
        QVERIFY2(w->_str_graph_res.at(0).at(0).title.startsWith(texts.at(0)),
                 qPrintable(w->_str_graph_res.at(0).at(0).title));
        QCOMPARE(w->_str_graph_res.at(1).at(3).title, texts.at(1));
        QVERIFY2(w->_statistics_csv.contains(texts.at(2)), qPrintable(w->_statistics_csv.join('|')));
    }

    void stats_dump_writes_what_the_window_exports_data() {
        QTest::addColumn<bool>("by_subject");
        QTest::newRow("question order") << false;
        QTest::newRow("subject order") << true;
    }

    void stats_dump_writes_what_the_window_exports() {
        QFETCH(bool, by_subject);
        ScriptedPrompter prompter;
        const QString path = new_file();
        Opened w{open_survey(survey_keys(), path)};
        if (by_subject)
            click(w->checkBox_results_order_subject);
        const QString window_out = new_folder(QString("window%1").arg(files));
        // Answers are used in the order queued, so the CSV click must come before the page export.
        // The second answer is a base name, which the export extends to stats_1_12.png and so on.
        prompter.file_answers << window_out + "/statistics.csv" << window_out + "/stats";
        click(w->pushButton_export_statistics_csv);
        click(w->pushButton_export_all);
        const int pages = int(w->_str_graph_res.size());

        // Only the path is made here. The tool has to create the folder itself.
        const QString tool_out = dir.filePath(QString("tool%1").arg(files));
        QStringList arguments{"--record", kRecord, "--keys", kKeys, "--results", path, "--out", tool_out};
        if (by_subject)
            arguments << "--order"
                      << "subject";
        QCOMPARE(run_stats_dump(arguments), 0);
        QCOMPARE(read_file(tool_out + "/statistics.csv"), read_file(window_out + "/statistics.csv"));
        // entryList sorts by name by default, so equal sets of files compare equal.
        QCOMPARE(QDir(tool_out).entryList(QDir::Files), QDir(window_out).entryList(QDir::Files));
        // File names count pages from 1. Comparing as QImage checks the decoded pictures, not the
        // bytes of the PNG files.
        for (int i = 0; i < pages; ++i) {
            const QString name = QString("/stats_%1_%2.png").arg(i + 1).arg(pages);
            QCOMPARE(QImage(tool_out + name), QImage(window_out + name));
        }
    }

    void stats_dump_refuses_an_order_it_cannot_take_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("order");
        // The first row pairs a valid survey with an order name that does not exist. This one
        // pairs a valid order name with a record whose test type is 1 instead of the survey's 2.
        QTest::newRow("unknown order") << kRecord << "cells";
        QTest::newRow("exam")
            << "77;;;4;;;4;;;1;;;1;;;1;;;0;;;Physics;;;1;;;DNI;;;Code;;;Group;;;Final;;;Read;;;"
            << "subject";
    }

    void stats_dump_refuses_an_order_it_cannot_take() {
        QFETCH(QString, record);
        QFETCH(QString, order);
        // Both rows use this same path, so neither run may create it. Refusal means exit code 2
        // and no output folder.
        const QString out = dir.filePath("refused");
        QCOMPARE(run_stats_dump({"--record", record, "--keys", "", "--results", new_file(), "--out", out,
                                 "--order", order}),
                 2);
        QVERIFY(!QDir(out).exists());
    }
};
// The registration and the moc include stay below the class: Q_OBJECT is used in a source file,
// and the generated code needs the full class definition.
SCORVO_TEST_CLASS(TestSurveyStatisticsTab)

#include "test_survey_statistics_tab.moc"
