// One folder holding the same paper scanned twice is two rows of one pupil: the run's summary (its
// window and its file) and the results window's alerts name the sheets that share a complete ID,
// and never sheets whose ID is read only in part.

#include "omr/ui/correct_folder.h"
#include "omr/ui/correction_log.h"
#include "results/result_file.h"
#include "review/ui/correction_results.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"
#include "top_level_window.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace runs_test;
using scorvo_test::open_window;
using scorvo_test::ScriptedPrompter;

namespace {

// The exam's sheets and the survey's sheets both carry this number, and the survey test builds its
// result file's name from it, so the scans and the file looked up must keep the same value.
constexpr int kCode = 4321;

} // namespace

// Each test corrects a folder of generated scans and then compares the sentence about shared IDs
// wherever it is shown. The temporary directory belongs to the whole class, so every test takes
// folder names of its own: a stray scan in another test's folder would change the sheet counts it
// expects.
class TestSamePaperTwice : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    exam_parameters exam = exam_record(kCode, 4, 4);

    // The sheet's version is fixed at code "2" and group "01", which the key of code 2 and group 1
    // below is meant to meet. The result goes to QVERIFY in initTestCase(), which makes the scans
    // folder before the first call.
    bool scan(const QString& name, const QString& id, const QStringList& answers, unsigned seed) {
        const ExamMarks marks{kCode, id, "2", "01", answers};
        return write_scan(filled_exam_page(exam, marks), dir.filePath("scans/" + name), ordinary_scan(seed));
    }

private slots:
    void initTestCase() {
        QDir().mkpath(dir.filePath("scans"));
        // One pupil's paper fed twice, another pupil's once, and two papers whose ID lacks its last digit.
        QVERIFY(scan("scan_0001.jpg", "20260001", {"A", "B", "", ""}, 1));
        QVERIFY(scan("scan_0001_again.jpg", "20260001", {"A", "B", "", ""}, 2));
        QVERIFY(scan("scan_0002.jpg", "20260002", {"A", "", "", ""}, 3));
        // Both papers carry the same seven characters. If IDs read in part were compared like
        // complete ones, these two sheets would form a second shared ID and the expected "1
        // complete ID(s)" would become 2.
        QVERIFY(scan("scan_0003.jpg", "2026000", {"C", "", "", ""}, 4));
        QVERIFY(scan("scan_0004.jpg", "2026000", {"D", "", "", ""}, 5));
    }

    void the_summary_and_the_alerts_name_them() {
        ScriptedPrompter prompter;
        // The slash at the end matters: file names are appended to this string directly, as with
        // "correction_info.txt" below.
        const QString output = dir.filePath("results") + "/";
        QDir().mkpath(output);
        permutations_answers key;
        key.code = 2;
        key.group = 1;
        key.answers = "ABCD";
        QVector<permutations_answers> keys{key};
        QVector<evaluated_person> people;
        // Installed before the run, so that the results window is there to be found afterwards,
        // and replaced with an empty opener once the run is over, so that the setting does not
        // carry over into other tests.
        install_results_window();
        QCOMPARE(correct_exam_folder(dir.filePath("scans") + "/", exam, output, keys, str_punctuation{},
                                     people, false, nullptr),
                 0);
        set_results_window_opener({});
        // Five scans, but only 20260001 stands complete on more than one: its two sheets give "1
        // complete ID(s)" and "2 sheets in all". Two names are few enough to be listed in full, so
        // no "and ... more" follows.
        const QString named =
            QStringLiteral("1 complete ID(s) on more than one sheet, 2 sheets in all (the same paper "
                           "scanned twice, or an ID misread): 20260001: scan_0001.jpg, "
                           "scan_0001_again.jpg.");
        QCOMPARE(prompter.last_text(), QStringLiteral("Tests corrected!!!"));

        // The summary window says it beside its lists, and writes it into its file on "Close".
        QPointer<correction_log> summary = open_window<correction_log>();
        QVERIFY(summary);
        // Sheets are counted here, not pupils: the paper fed twice counts twice, giving 2 + 1 + 2
        // = 5.
        QCOMPARE(summary->form().label_corrected->text(), QStringLiteral("5"));
        QCOMPARE(summary->form().label_folder_5->text(), named);
        QTest::mouseClick(summary->form().pushButton_do, Qt::LeftButton);
        QFile info(output + "correction_info.txt");
        QVERIFY(info.open(QIODevice::ReadOnly));
        // The line breaks on both sides demand that the sentence fills a line of its own in the
        // file, with nothing before or after it.
        QVERIFY2(QString::fromUtf8(info.readAll()).contains("\n" + named + "\n"), qPrintable(named));

        // The results window's alerts say it under their count.
        QPointer<correction_results> results = open_window<correction_results>();
        QVERIFY(results);
        QCOMPARE(results->treeWidget->topLevelItemCount(), 5);
        results->button_alerts->click();
        // The two alerts are the two incomplete IDs, one on each sheet. The shared ID adds a line
        // below but does not raise the count, and comparing the whole text also rules out any
        // further line.
        QCOMPARE(results->textEdit_alert->toPlainText(),
                 QStringLiteral("There are 2 alerts, distributed in 2 tests.\n") + named);
        // The windows outlive the run that opened them, so they are deleted here. Otherwise a
        // later test asking open_window() for the same type could be handed this test's window.
        delete results.data();
        delete summary.data();
    }

    // One paper fed five times: the summary window names its first sheets and counts the rest, and the
    // summary file, the run's record, names every one.
    void the_summary_file_names_every_sheet_the_window_counts() {
        ScriptedPrompter prompter;
        const QString scans = dir.filePath("fed_five_times") + "/";
        QDir().mkpath(scans);
        QStringList names;
        // The names are collected in feeding order, because the sentence expected in the summary
        // file is built from this same list. The seeds run from 31 to 35, one for each sheet.
        for (int feed = 1; feed <= 5; ++feed) {
            names << QStringLiteral("feed_%1.jpg").arg(feed);
            const ExamMarks marks{kCode, "20260009", "2", "01", {"A", "B", "", ""}};
            QVERIFY(
                write_scan(filled_exam_page(exam, marks), scans + names.last(), ordinary_scan(30 + feed)));
        }
        const QString output = dir.filePath("fed_results") + "/";
        QDir().mkpath(output);
        permutations_answers key;
        key.code = 2;
        key.group = 1;
        key.answers = "ABCD";
        QVector<permutations_answers> keys{key};
        QVector<evaluated_person> people;
        install_results_window();
        QCOMPARE(correct_exam_folder(scans, exam, output, keys, str_punctuation{}, people, false, nullptr),
                 0);
        set_results_window_opener({});
        // The window's form is cut after three names: 3 named and "2 more" make up the 5 sheets in
        // all.
        const QString shown =
            QStringLiteral("1 complete ID(s) on more than one sheet, 5 sheets in all (the same paper "
                           "scanned twice, or an ID misread): 20260009: feed_1.jpg, "
                           "feed_2.jpg, feed_3.jpg and 2 more.");
        // The file's form has the same beginning, but joins all five names and ends with a full
        // stop instead of a remainder.
        const QString kept =
            QStringLiteral("1 complete ID(s) on more than one sheet, 5 sheets in all (the same paper "
                           "scanned twice, or an ID misread): 20260009: ") +
            names.join(QStringLiteral(", ")) + QLatin1Char('.');
        // Nothing is checked on this window; it is fetched only to be deleted at the end. Deleting
        // through a null pointer does nothing, so it needs no check of its own.
        QPointer<correction_results> results = open_window<correction_results>();
        QPointer<correction_log> summary = open_window<correction_log>();
        QVERIFY(summary);
        QCOMPARE(summary->form().label_folder_5->text(), shown);
        QTest::mouseClick(summary->form().pushButton_do, Qt::LeftButton);
        QFile info(output + "correction_info.txt");
        QVERIFY(info.open(QIODevice::ReadOnly));
        // Read into a variable first, since a second readAll() would find the file at its end and
        // the failure message could not show the contents.
        const QString written = QString::fromUtf8(info.readAll());
        QVERIFY2(written.contains("\n" + kept + "\n"), qPrintable(written));
        delete results.data();
        delete summary.data();
    }

    // A survey's pages of one person share its ID: pages are never the same paper twice, in the run's
    // summary or in the survey results window's alerts, also after the window rewrote the file; a page
    // scanned twice is.
    void a_persons_pages_are_not_the_same_paper() {
        ScriptedPrompter prompter;
        encuesta_parameters survey = survey_record(kCode, 2, 3, 4);
        survey_texts texts = survey_captions(2, 3);
        for (const QByteArray& question : texts.questions)
            survey.vec_questions << QString::fromUtf8(question);
        for (const QByteArray& subject : texts.subjects)
            survey.vec_subjects << QString::fromUtf8(subject);
        const QString scans = dir.filePath("survey_scans") + "/";
        QDir().mkpath(scans);
        // One letter for each question and subject: 2 x 3 = 6.
        const QStringList answers{"A", "B", "C", "D", "A", "B"};
        const auto page = [&](const QString& name, const QString& id, int number, unsigned seed) {
            return write_scan(filled_survey_page(survey, texts, kCode, answers, nullptr, number, id),
                              scans + name, ordinary_scan(seed));
        };
        // 20260001 is on three sheets, but only two of them are page 1. Page 2 and both pages of
        // 20260002 are there to show that an ID alone does not make two sheets the same paper.
        QVERIFY(page("ana_1.png", "20260001", 1, 21));
        QVERIFY(page("ana_1_again.png", "20260001", 1, 22));
        QVERIFY(page("ana_2.png", "20260001", 2, 23));
        QVERIFY(page("bea_1.png", "20260002", 1, 24));
        QVERIFY(page("bea_2.png", "20260002", 2, 25));
        const QString output = dir.filePath("survey_results") + "/";
        QDir().mkpath(output);
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        install_results_window();
        QCOMPARE(correct_encuesta_folder(scans, survey, output, texts, false, keys, str_punctuation{}, people,
                                         false, nullptr),
                 0);
        set_results_window_opener({});
        // "2 sheets in all" is the point of this text: matching by ID alone would give 2 IDs and 5
        // sheets, with ana_2.png and both of the other person's pages among the names.
        const QString named =
            QStringLiteral("1 complete ID(s) on more than one sheet, 2 sheets in all (the same paper "
                           "scanned twice, or an ID misread): 20260001: ana_1.png, "
                           "ana_1_again.png.");

        QPointer<correction_log> summary = open_window<correction_log>();
        QVERIFY(summary);
        QCOMPARE(summary->form().label_corrected->text(), QStringLiteral("5"));
        QCOMPARE(summary->form().label_folder_5->text(), named);

        QPointer<correction_results> results = open_window<correction_results>();
        QVERIFY(results);
        QCOMPARE(results->treeWidget->topLevelItemCount(), 5);
        const QString result_file = output + result_file_name(QString::number(kCode));
        // Reads the result file anew at each call and returns "file:page" for every row, so a row
        // starting "1," with ana_1.png in its third column becomes "ana_1.png:1". A file that
        // cannot be opened gives an empty list, which then fails the comparison with the five
        // expected pages.
        const auto pages = [&result_file] {
            QStringList found;
            QFile file(result_file);
            if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
                return found;
            bool rows = false;
            for (const QString& line : QString::fromUtf8(file.readAll()).split('\n')) {
                if (rows && !line.isEmpty())
                    found << line.section(',', 2, 2) + ":" + line.section(',', 0, 0);
                // Set only after the line itself was looked at, so the column header is not taken
                // for a row; all lines before it are passed over.
                rows = rows || line.startsWith("PAGE ID,");
            }
            return found;
        };
        const QStringList read_pages{"ana_1.png:1", "ana_1_again.png:1", "ana_2.png:2", "bea_1.png:1",
                                     "bea_2.png:2"};
        QCOMPARE(pages(), read_pages);
        // Only the end of the text is compared, so the alert count above it is left open, while
        // anything written after the sentence would fail.
        const auto alerts_name_the_page_scanned_twice = [&](correction_results* window) {
            window->button_alerts->click();
            const QString alerts = window->textEdit_alert->toPlainText();
            QVERIFY2(alerts.endsWith("\n" + named), qPrintable(alerts));
            window->button_alerts->click();
        };
        alerts_name_the_page_scanned_twice(results);
        // Rewritten by the window, each row keeps its page id, and the window opened on it again says
        // the same.
        QVERIFY2(results->save_text_results(), qPrintable(prompter.last_text()));
        QCOMPARE(pages(), read_pages);
        delete results.data();
        QString path = result_file;
        // Built directly on the saved file, without a run or an opener, so what it shows about
        // pages has to come from that file and the survey passed in. The first window is deleted
        // beforehand.
        QPointer<correction_results> again(new correction_results(keys, path, survey, people, 0, nullptr));
        QCOMPARE(again->treeWidget->topLevelItemCount(), 5);
        alerts_name_the_page_scanned_twice(again);
        delete again.data();
        delete results.data();
        delete summary.data();
    }
};

SCORVO_TEST_CLASS(TestSamePaperTwice)
#include "test_same_paper_twice.moc"
