// A class graded twice with a hand correction in the results window between the two runs, combined
// with one row per sheet: every pupil once, the hand correction kept, all through the real windows on
// real scans.

#include "combine_fixtures.h"
#include "grading_days.h"
#include "results/result_file.h"
#include "results/scan_identity.h"
#include "results/ui/combine_results.h"
#include "review/results_tree.h"
#include "review/ui/correction_results.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QPointer>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace combine_fixtures;
using namespace grading_days;
using scorvo_test::ScriptedPrompter;

namespace {

constexpr int kPupils = 5;

} // namespace

class TestCombineRegradedClass : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    exam_parameters exam = the_exam();
    QVector<permutations_answers> keys{the_key()};
    QVector<evaluated_person> people;

    QString grade_day(const QString& day, bool open_results = false) {
        return grade(dir.filePath("scans") + "/", dir.filePath(day) + "/", open_results);
    }

private slots:
    void initTestCase() {
        QDir().mkpath(dir.filePath("scans"));
        for (int pupil = 1; pupil <= kPupils; ++pupil)
            QVERIFY(write_pupil_scan(dir.filePath("scans/" + scan_name(pupil)), pupil, unsigned(pupil)));
    }

    void one_row_per_pupil_with_the_hand_correction() {
        ScriptedPrompter prompter;

        // Day 1: graded, and pupil 2's blank third answer set to C by hand in the results window.
        const QString monday = grade_day("2026_03_02", true);
        QVERIFY(!monday.isEmpty());
        QPointer<correction_results> results = open_results_window_of_run();
        QVERIFY(results);
        QCOMPARE(results->treeWidget->topLevelItemCount(), kPupils);
        const int row = row_of_pupil(results, 2);
        QVERIFY(row >= 0);
        QCOMPARE(results->treeWidget->topLevelItem(row)->text(results_columns::kFirstAnswer + 2),
                 QStringLiteral(" "));
        results->treeWidget->setCurrentItem(results->treeWidget->topLevelItem(row));
        results->button_edit_res->click();
        results->checkBox_mod_res->click();
        results->spinBox_ques->setValue(3);
        results->comboBox_res->setCurrentIndex(2);
        results->button_edit_res_apply->click();
        QCOMPARE(results->treeWidget->topLevelItem(row)->text(results_columns::kFirstAnswer + 2),
                 QStringLiteral("C"));
        results->close();
        delete results.data();
        const QString corrected = result_row(monday, 2);
        QCOMPARE(corrected.section(QLatin1Char(','), 8, 8), QStringLiteral("3"));

        // The sheet's identity file still holds the scan's fingerprint and the row as read.
        const std::optional<ScanIdentity> identity =
            read_scan_identity(dir.filePath("2026_03_02/" + scan_name(2) + kScanIdentitySuffix));
        QVERIFY(identity);
        QCOMPARE(identity->fingerprint, scan_fingerprint(dir.filePath("scans/" + scan_name(2))));
        QVERIFY(!same_row_reading(identity->graded_row, corrected));

        // Day 2: the same scans graded again.
        const QString tuesday = grade_day("2026_03_03");
        QVERIFY(!tuesday.isEmpty());
        QCOMPARE(result_row(tuesday, 2).section(QLatin1Char(','), 8, 8), QString());

        // Combined with one row per sheet.
        prompter.messages.clear();
        QDir().mkpath(dir.filePath("merged"));
        const QString output = dir.filePath("merged/all.qz");
        combine_results window(QString::number(kTestCode), 1, 4, 4, nullptr);
        choose(window, prompter, {monday, tuesday}, output);
        prompter.button_choices.enqueue(QStringLiteral("Keep one row per sheet"));
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);

        QCOMPARE(prompter.buttons_shown.size(), 1);
        const QString question = prompter.messages.at(0).text;
        QVERIFY2(question.startsWith(
                     QStringLiteral("%1 sheet(s) are the same scan in more than one file").arg(kPupils)),
                 qPrintable(question));
        QVERIFY2(question.contains("pupil_2.png (the row of file 1)"), qPrintable(question));
        QVERIFY2(!question.contains("different scans"), qPrintable(question));
        QCOMPARE(prompter.last_text(), QStringLiteral("Files correctly combined!!!"));

        const struct_correction record = load_results(output);
        QCOMPARE(int(record.num_overall_exams), kPupils);
        QSet<QString> ids;
        for (const QStringList& digits : record.id_digits)
            ids.insert(digits.join(QString()));
        QCOMPARE(ids.size(), kPupils);
        QCOMPARE(result_row(output, 2).section(QLatin1Char(','), 8, 8), QStringLiteral("3"));
        // The kept row brings its own corrected image and identity beside the merged file.
        QVERIFY(QFile::exists(dir.filePath("merged/" + scan_name(2) + kScanIdentitySuffix)));

        // The results window shows each pupil once, pupil 2 with the hand correction.
        QString merged_path = output;
        QPointer<correction_results> merged(
            new correction_results(keys, merged_path, exam, people, 0, nullptr));
        QCOMPARE(merged->treeWidget->topLevelItemCount(), kPupils);
        const int merged_row = row_of_pupil(merged, 2);
        QVERIFY(merged_row >= 0);
        QCOMPARE(merged->treeWidget->topLevelItem(merged_row)->text(results_columns::kFirstAnswer + 2),
                 QStringLiteral("C"));
        delete merged.data();
    }
};

SCORVO_TEST_CLASS(TestCombineRegradedClass)
#include "test_combine_regraded_class.moc"
