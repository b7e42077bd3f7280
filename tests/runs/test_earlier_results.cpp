// A run into a results folder that holds results replaces them only once it has graded a sheet: a run
// whose pictures are all refused, or that is cancelled before its first sheet, leaves the result file,
// its rows and hand corrections, and every sheet's files as they were; a cancelled run says what became
// of them.

#include "omr/correction_run.h"
#include "omr/ui/correct_folder.h"
#include "results/result_file.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace runs_test;

namespace {

constexpr int kCode = 123;
constexpr int kOtherCode = 456;
constexpr int kSheets = 2;

ExamMarks marks_of(int sheet, int printed_code = kCode) {
    QStringList answers{"A", "B", "C", "D", "A", "B", "C", "D", "A", "B"};
    answers[0] = QString(QChar('A' + sheet));
    return ExamMarks{printed_code, QStringLiteral("3141592%1").arg(sheet), "2", "07", answers};
}

QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every entry of a folder, hidden ones too, with its bytes.
QMap<QString, QByteArray> folder_contents(const QString& folder) {
    QMap<QString, QByteArray> contents;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        contents.insert(name, read_all(dir.filePath(name)));
    return contents;
}

// The data rows of a result file: the lines after its column header.
QStringList data_rows(const QString& path) {
    QStringList lines = QString::fromUtf8(read_all(path)).split('\n', Qt::SkipEmptyParts);
    const int header = int(lines.indexOf(QRegularExpression("^PAGE ID,.*")));
    return header < 0 ? QStringList{"<no header>"} : lines.mid(header + 1);
}

bool copy_files(const QString& from, const QString& to, const QString& ending = QString()) {
    if (!QDir().mkpath(to))
        return false;
    for (const QString& name : QDir(from).entryList(QDir::Files))
        if (name.endsWith(ending) && !QFile::copy(from + "/" + name, to + "/" + name))
            return false;
    return true;
}

const QString kKeptText =
    QStringLiteral("The correction was cancelled before any sheet was graded: the results "
                   "that were in the folder are kept as they were.");
const QString kReplacedText =
    QStringLiteral("The correction was cancelled: the results that were in the folder "
                   "have been replaced by those of the sheets graded before the cancel.");

} // namespace

class TestEarlierResults : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    exam_parameters exam = exam_record(kCode, 10, 4);
    int days = 0;

    QString folder(const QString& name) const { return dir.filePath(name) + "/"; }
    QString result_path(const QString& results) const {
        return results + result_file_name(QString::number(kCode));
    }

    CorrectionOutcome run(const QString& scans, const QString& results, const RunCallbacks& callbacks = {}) {
        return run_exam_correction(ExamRunInput{scans, results, exam, {}, false}, callbacks);
    }

    // A grading day's folder as the teacher left it: the class graded, one answer corrected by hand.
    QString graded_day() {
        const QString results = folder(QStringLiteral("day_%1").arg(++days));
        if (!QDir().mkpath(results) || run(folder("class"), results).corrected_images.size() != kSheets)
            return QString();
        // The first row's first answer, "B", made "D" and saved as the results window saves.
        QString text = QString::fromUtf8(read_all(result_path(results)));
        const QString row = data_rows(result_path(results)).value(0);
        const QString corrected = row.section(',', 0, 5) + ",4," + row.section(',', 7);
        if (row.section(',', 6, 6) != "2" ||
            !write_result_text(result_path(results), text.replace(row, corrected)))
            return QString();
        return results;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        for (int sheet = 1; sheet <= kSheets; ++sheet) {
            const QString name = QStringLiteral("s%1.png").arg(sheet);
            QVERIFY(QDir().mkpath(folder("class")) && QDir().mkpath(folder("other_test")));
            QVERIFY(write_scan(filled_exam_page(exam, marks_of(sheet)), folder("class") + name,
                               ordinary_scan(unsigned(sheet))));
            QVERIFY(write_scan(filled_exam_page(exam_record(kOtherCode, 10, 4), marks_of(sheet, kOtherCode)),
                               folder("other_test") + name, ordinary_scan(unsigned(10 + sheet))));
        }
        QVERIFY(QDir().mkpath(folder("photos")) && desk_photo().save(folder("photos") + "desk.jpg"));
        QVERIFY(QDir().mkpath(folder("nothing")));
        // The sheets the results window exports: the graded images, under names of their own.
        const QString graded = folder("graded");
        QVERIFY(QDir().mkpath(graded));
        QCOMPARE(run(folder("class"), graded).corrected_images.size(), std::size_t(kSheets));
        QVERIFY(copy_files(graded, folder("exported"), "_corrected.jpg"));
    }

    void a_run_that_grades_nothing_leaves_the_results_as_they_were_data() {
        QTest::addColumn<QString>("scans");
        QTest::addColumn<int>("cancel_at"); // the progress step the run is cancelled at; 0: none
        QTest::addColumn<int>("end");
        QTest::newRow("photos that are not sheets") << "photos" << 0 << int(RunEnd::kFinished);
        QTest::newRow("the exported images") << "exported" << 0 << int(RunEnd::kFinished);
        QTest::newRow("another test's sheets") << "other_test" << 0 << int(RunEnd::kFinished);
        QTest::newRow("no picture") << "nothing" << 0 << int(RunEnd::kFinished);
        QTest::newRow("a scans folder that is gone") << "gone" << 0 << int(RunEnd::kInputFolderMissing);
        QTest::newRow("cancelled on its first sheet") << "class" << 1 << int(RunEnd::kCanceled);
    }
    void a_run_that_grades_nothing_leaves_the_results_as_they_were() {
        QFETCH(QString, scans);
        QFETCH(int, cancel_at);
        QFETCH(int, end);
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QMap<QString, QByteArray> before = folder_contents(results);
        QVERIFY(before.value(result_file_name(QString::number(kCode))).contains(",31415921,s1.png,"));

        RunCallbacks callbacks;
        int handled = 0;
        callbacks.progress = [&](int step) { handled = step; };
        callbacks.canceled = [&] { return handled == cancel_at; };
        const CorrectionOutcome outcome = run(folder(scans), results, callbacks);
        QCOMPARE(int(outcome.end), end);
        QVERIFY(outcome.corrected_images.empty());
        // Byte for byte: the rows, the hand correction, every sheet's image, box and identity file;
        // nothing added, not even a copy of the new file.
        const QMap<QString, QByteArray> after = folder_contents(results);
        QCOMPARE(after.keys(), before.keys());
        for (const QString& name : before.keys())
            QVERIFY2(after.value(name) == before.value(name), qPrintable(name));
        QCOMPARE(int(outcome.earlier_results), int(EarlierResults::kKept));
    }

    void a_run_that_grades_a_sheet_replaces_them_data() {
        QTest::addColumn<int>("cancel_at");
        QTest::addColumn<int>("rows");
        QTest::newRow("finished") << 0 << kSheets;
        QTest::newRow("cancelled on its second sheet") << 2 << 1;
    }
    void a_run_that_grades_a_sheet_replaces_them() {
        QFETCH(int, cancel_at);
        QFETCH(int, rows);
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QByteArray corrected = read_all(result_path(results));
        RunCallbacks callbacks;
        int handled = 0;
        callbacks.progress = [&](int step) { handled = step; };
        callbacks.canceled = [&] { return handled == cancel_at; };
        const CorrectionOutcome outcome = run(folder("class"), results, callbacks);
        QCOMPARE(int(outcome.earlier_results), int(EarlierResults::kReplaced));
        QCOMPARE(data_rows(result_path(results)).size(), rows);
        QVERIFY(read_all(result_path(results)) != corrected);
        QCOMPARE(QDir(results).entryList({"*unfinished*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    // The box of a cancelled run says what became of the results the folder held.
    void a_cancelled_run_says_what_became_of_the_results_data() {
        QTest::addColumn<int>("cancel_after"); // was_canceled() calls answered false first
        QTest::addColumn<QString>("text");
        QTest::newRow("on its first sheet") << 0 << kKeptText;
        QTest::newRow("on its second sheet") << 1 << kReplacedText;
    }
    void a_cancelled_run_says_what_became_of_the_results() {
        QFETCH(int, cancel_after);
        QFETCH(QString, text);
        const QString results = graded_day();
        QVERIFY(!results.isEmpty());
        const QByteArray corrected = read_all(result_path(results));
        scorvo_test::ScriptedPrompter prompter;
        prompter.cancel_progress_after = cancel_after;
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        QCOMPARE(correct_exam_folder(folder("class"), exam, results, keys, str_punctuation(), people, false,
                                     nullptr),
                 -1);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].icon, prompts::Icon::Information);
        QCOMPARE(prompter.messages[0].text, text);
        QCOMPARE(read_all(result_path(results)) == corrected, text == kKeptText);
    }
};

SCORVO_TEST_CLASS(TestEarlierResults)
#include "test_earlier_results.moc"
