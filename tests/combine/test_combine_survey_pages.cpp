// A survey graded, rewritten by its results window and combined with another class through the real
// windows: each person's pages stay rows of their own, none taken for one pupil scanned twice.

#include "combine_fixtures.h"
#include "omr/ui/correct_folder.h"
#include "omr/ui/correction_log.h"
#include "results/ui/combine_results.h"
#include "review/ui/correction_results.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"
#include "top_level_window.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace combine_fixtures;
using namespace runs_test;
using scorvo_test::open_window;
using scorvo_test::ScriptedPrompter;

namespace {

constexpr int kCode = 4321;

} // namespace

// Holds one survey of 2 questions x 3 subjects with 4 boxes each, sizes that the grading and the
// combine window must agree on. initTestCase completes the shared record before the test grades
// anything.
class TestCombineSurveyPages : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    encuesta_parameters survey = survey_record(kCode, 2, 3, 4);
    survey_texts texts = survey_captions(2, 3);

    // Grades the pages (name, ID, page number) into a folder of their own; the result file, with its
    // results window left open when asked.
    QString grade(const QString& pile, const QVector<std::tuple<QString, QString, int>>& pages, bool open) {
        // Returns an empty path when a scan cannot be written or the grader does not end with 0.
        // Scans and results lie in sibling folders, for example class_a and class_a_results.
        const QString scans = dir.filePath(pile) + "/";
        QDir().mkpath(scans);
        unsigned seed = 0;
        for (const auto& [name, id, number] : pages) {
            // Six answers fill the 2 x 3 grid and are the same on every page, so the two pages of
            // one person differ in page number and file name but not in ID or answers. The seed
            // changes from page to page, which varies the scan.
            if (!write_scan(filled_survey_page(survey, texts, kCode, {"A", "B", "C", "D", "A", "B"}, nullptr,
                                               number, id),
                            scans + name, ordinary_scan(++seed + qHash(pile))))
                return QString();
        }
        const QString output = dir.filePath(pile + "_results") + "/";
        QDir().mkpath(output);
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        // The real opener leaves correction_results open for the caller to use and delete; the
        // empty one swallows the request.
        if (open)
            install_results_window();
        else
            set_results_window_opener([](const CorrectionResultsRequest&) {});
        const int end = correct_encuesta_folder(scans, survey, output, texts, false, keys, str_punctuation{},
                                                people, false, nullptr);
        // The opener outlasts this call, so it is reset before the next run.
        set_results_window_opener({});
        delete open_window<correction_log>();
        return end == 0 ? output + result_file_name(QString::number(kCode)) : QString();
    }

private slots:
    // Qt Test runs this before the tests. The record's captions are filled from the UTF-8 texts
    // drawn on the pages, so that both name the same questions and subjects.
    void initTestCase() {
        for (const QByteArray& question : texts.questions)
            survey.vec_questions << QString::fromUtf8(question);
        for (const QByteArray& subject : texts.subjects)
            survey.vec_subjects << QString::fromUtf8(subject);
    }

    void every_page_of_a_rewritten_survey_is_kept() {
        ScriptedPrompter prompter;
        const QString class_a = grade("class_a",
                                      {{"ana_1.png", "20260001", 1},
                                       {"ana_2.png", "20260001", 2},
                                       {"bea_1.png", "20260002", 1},
                                       {"bea_2.png", "20260002", 2}},
                                      true);
        QVERIFY(!class_a.isEmpty());
        // The teacher's edit in the results window rewrites the whole file.
        QPointer<correction_results> results = open_window<correction_results>();
        QVERIFY(results);
        QVERIFY(results->save_text_results());
        delete results.data();
        QStringList pages;
        // Column 0 is the page number; losing it in the rewrite would make a person's two rows
        // look like one pupil scanned twice.
        for (const QString& row : rows_after_header(class_a))
            pages << row.section(',', 0, 0);
        QCOMPARE(pages, (QStringList{"1", "2", "1", "2"}));

        const QString class_b =
            grade("class_b", {{"cris_1.png", "20260003", 1}, {"dani_1.png", "20260004", 1}}, false);
        QVERIFY(!class_b.isEmpty());
        // Drops what the grading and the rewrite reported, so that messages hold the combining
        // alone.
        prompter.messages.clear();
        QDir().mkpath(dir.filePath("all"));
        combine_results window(QString::number(kCode), 2, 2, 3, nullptr);
        // Set before choose, since a survey file is checked against it when it is picked.
        window.boxes_per_subject = 4;
        choose(window, prompter, {class_a, class_b}, dir.filePath("all/all.qz"));
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QVERIFY2(prompter.buttons_shown.isEmpty(), qPrintable(prompter.messages.value(0).text));
        QCOMPARE(prompter.last_text(), QStringLiteral("Files correctly combined!!!"));
        QStringList kept;
        for (const QString& row : rows_after_header(dir.filePath("all/all.qz")))
            kept << row.section(',', 2, 2) + ":" + row.section(',', 0, 0);
        // Rows keep the order of the input files, 4 of class_a and then 2 of class_b, with file
        // name and page number still paired.
        QCOMPARE(kept, (QStringList{"ana_1.png:1", "ana_2.png:2", "bea_1.png:1", "bea_2.png:2",
                                    "cris_1.png:1", "dani_1.png:1"}));
    }
};

SCORVO_TEST_CLASS(TestCombineSurveyPages)
#include "test_combine_survey_pages.moc"
