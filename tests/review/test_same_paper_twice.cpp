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

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace runs_test;
using scorvo_test::ScriptedPrompter;

namespace {

constexpr int kCode = 4321;

template <typename Window> Window* open_window() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* window = qobject_cast<Window*>(widget))
            return window;
    }
    return nullptr;
}

} // namespace

class TestSamePaperTwice : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    exam_parameters exam = exam_record(kCode, 4, 4);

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
        QVERIFY(scan("scan_0003.jpg", "2026000", {"C", "", "", ""}, 4));
        QVERIFY(scan("scan_0004.jpg", "2026000", {"D", "", "", ""}, 5));
    }

    void the_summary_and_the_alerts_name_them() {
        ScriptedPrompter prompter;
        const QString output = dir.filePath("results") + "/";
        QDir().mkpath(output);
        permutations_answers key;
        key.code = 2;
        key.group = 1;
        key.answers = "ABCD";
        QVector<permutations_answers> keys{key};
        QVector<evaluated_person> people;
        install_results_window();
        QCOMPARE(correct_exam_folder(dir.filePath("scans") + "/", exam, output, keys, str_punctuation{},
                                     people, false, nullptr),
                 0);
        set_results_window_opener({});
        const QString named =
            QStringLiteral("2 sheet(s) share a complete ID with another sheet (the same paper "
                           "scanned twice, or an ID misread): 20260001: scan_0001.jpg, "
                           "scan_0001_again.jpg.");
        QCOMPARE(prompter.last_text(), QStringLiteral("Tests corrected!!!"));

        // The summary window says it beside its lists, and writes it into its file on "Close".
        QPointer<correction_log> summary = open_window<correction_log>();
        QVERIFY(summary);
        QCOMPARE(summary->form().label_corrected->text(), QStringLiteral("5"));
        QCOMPARE(summary->form().label_folder_5->text(), named);
        QTest::mouseClick(summary->form().pushButton_do, Qt::LeftButton);
        QFile info(output + "correction_info.txt");
        QVERIFY(info.open(QIODevice::ReadOnly));
        QVERIFY2(QString::fromUtf8(info.readAll()).contains("\n" + named + "\n"), qPrintable(named));

        // The results window's alerts say it under their count.
        QPointer<correction_results> results = open_window<correction_results>();
        QVERIFY(results);
        QCOMPARE(results->treeWidget->topLevelItemCount(), 5);
        results->button_alerts->click();
        QCOMPARE(results->textEdit_alert->toPlainText(),
                 QStringLiteral("There are 2 alerts, distributed in 2 tests.\n") + named);
        delete results.data();
        delete summary.data();
    }
};

SCORVO_TEST_CLASS(TestSamePaperTwice)
#include "test_same_paper_twice.moc"
