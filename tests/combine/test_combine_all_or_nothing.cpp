#include "combine_fixtures.h"
#include "results/combine_files.h"
#include "results/ui/combine_results.h"
#include "scripted_prompter.h"
#include "test_registry.h"
#include "write_faults.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace combine_fixtures;
using scorvo_test::ScriptedPrompter;

namespace {

const QString kCombined = QStringLiteral("Files correctly combined!!!");
const QString kDiskFull = QStringLiteral(
    "The disk is full: the files were not combined and nothing was written. Please, free some space on the "
    "disk of the output folder, or select another folder, and try again!!");

// Runs a merge in a child process that the system kills as soon as it writes a file past `limit`
// bytes, as a merge killed in the middle of its copies; the signal that ended it, 0 when none did.
int merge_killed_past(const QVector<MergeInput>& inputs, const QString& output, qint64 limit) {
    const pid_t child = fork();
    if (child == 0) {
        rlimit no_core{0, 0};
        setrlimit(RLIMIT_CORE, &no_core);
        rlimit size{};
        getrlimit(RLIMIT_FSIZE, &size);
        size.rlim_cur = rlim_t(limit);
        setrlimit(RLIMIT_FSIZE, &size);
        std::signal(SIGXFSZ, SIG_DFL);
        merge_result_files(inputs, output, QFileInfo(output).absolutePath() + "/");
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

QStringList files_in(const QString& folder) {
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestCombineAllOrNothing : public QObject {
    Q_OBJECT
private slots:
    void killed_mid_copy_leaves_no_result_file() {
        QTemporaryDir dir;
        const QStringList names = scan_names(40);
        const QString a = make_class_run(dir.filePath("class_a"), "1234", names, 1000, "class A");
        const QString b = make_class_run(dir.filePath("class_b"), "1234", names, 2000, "class B");
        // The fifteenth image of the first class is too big for the child: it dies copying it.
        write_file(dir.filePath("class_a/scan_0015.jpg_corrected.jpg"), QByteArray(200 * 1024, 'j'));
        QDir().mkpath(dir.filePath("merged"));
        const QString output = dir.filePath("merged/all.qz");
        const QVector<MergeInput> inputs{{a, dir.filePath("class_a/"), true},
                                         {b, dir.filePath("class_b/"), true}};
        QCOMPARE(merge_killed_past(inputs, output, 100 * 1024), int(SIGXFSZ));
        QVERIFY2(!QFile::exists(output), "a merge cut short leaves no result file");
        QVERIFY(files_in(dir.filePath("merged")).contains("scan_0014.jpg_corrected.vbx"));

        // Combined again into the same folder: what the cut merge copied is right, and not a failure.
        ScriptedPrompter prompter;
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {a, b}, output);
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.last().icon, prompts::Icon::Information);
        QCOMPARE(prompter.last_text(), kCombined);
        const struct_correction record = load_results(output);
        QCOMPARE(record.num_overall_exams, 80u);
        QCOMPARE(read_file(record.image_paths.at(14)), QByteArray(200 * 1024, 'j'));
        QCOMPARE(read_file(record.image_paths.at(54)), QByteArray("class B scan_0015.jpg"));
    }

    // The same combine twice into one folder: the second finds its copies already there and says all
    // went well, with the same file.
    void combined_again_gives_no_false_warning_data() {
        QTest::addColumn<int>("second_id_base"); // 1000: the same class corrected twice
        QTest::addColumn<QString>("second_tag");
        QTest::addColumn<QString>("choice");
        QTest::newRow("one class twice, one row per sheet") << 1000 << "tuesday"
                                                            << "Keep one row per sheet";
        QTest::newRow("one class twice, all rows") << 1000 << "tuesday"
                                                   << "Keep all rows";
        QTest::newRow("two classes") << 2000 << "class B"
                                     << "";
    }
    void combined_again_gives_no_false_warning() {
        QFETCH(int, second_id_base);
        QFETCH(QString, second_tag);
        QFETCH(QString, choice);
        QTemporaryDir dir;
        const QStringList names = scan_names(40);
        const QString a = make_class_run(dir.filePath("a"), "1234", names, 1000, "monday");
        const QString b = make_class_run(dir.filePath("b"), "1234", names, second_id_base, second_tag);
        QDir().mkpath(dir.filePath("merged"));
        const QString output = dir.filePath("merged/all.qz");
        QByteArray first_result;
        QStringList first_files;
        for (int time = 0; time < 2; ++time) {
            ScriptedPrompter prompter;
            combine_results window("1234", 1, 3, 4, nullptr);
            choose(window, prompter, {a, b}, output);
            if (!choice.isEmpty())
                prompter.button_choices.enqueue(choice);
            QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
            QCOMPARE(prompter.messages.last().icon, prompts::Icon::Information);
            QCOMPARE(prompter.last_text(), kCombined);
            if (time == 0) {
                first_result = read_file(output);
                first_files = files_in(dir.filePath("merged"));
            }
        }
        QCOMPARE(read_file(output), first_result);
        QCOMPARE(files_in(dir.filePath("merged")), first_files);
    }

    // A disk that is full, or fills up during the copies, is named as such, and nothing is left.
    void full_disk_is_told_data() {
        QTest::addColumn<int>("spare"); // bytes left free on the output's disk
        QTest::newRow("full") << 0;
        QTest::newRow("filling up during the copies") << 16 * 1024;
    }
    void full_disk_is_told() {
        QFETCH(int, spare);
        QTemporaryDir dir;
        const QStringList names = scan_names(20);
        const QString a = make_class_run(dir.filePath("a"), "1234", names, 1000, "class A");
        const QString b = make_class_run(dir.filePath("b"), "1234", names, 2000, "class B");
        const QString output_folder = dir.filePath("small");
        scorvo_test::SmallFilesystem disk(output_folder, 64);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why_not()));
        QVERIFY(disk.fill(spare));
        ScriptedPrompter prompter;
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {a, b}, output_folder + "/all.qz");
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.last().icon, prompts::Icon::Warning);
        QCOMPARE(prompter.last_text(), kDiskFull);
        QCOMPARE(files_in(output_folder), QStringList{"filler"});
    }

    // A copy refused for want of room stops the merge, even though the small result file would still
    // fit: it is told as a full disk, not as a merge with an image missing.
    void a_copy_refused_for_room_stops_the_merge() {
        QTemporaryDir dir;
        const QString a = make_class_run(dir.filePath("a"), "1234", scan_names(2), 1000, "class A");
        const QString b = make_class_run(dir.filePath("b"), "1234", scan_names(2), 2000, "class B");
        write_file(dir.filePath("a/scan_0001.jpg_corrected.jpg"), QByteArray(96 * 1024, 'j'));
        const QString output_folder = dir.filePath("small");
        scorvo_test::SmallFilesystem disk(output_folder, 64);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why_not()));
        ScriptedPrompter prompter;
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {a, b}, output_folder + "/all.qz");
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.last().icon, prompts::Icon::Warning);
        QCOMPARE(prompter.last_text(), kDiskFull);
        QCOMPARE(files_in(output_folder), QStringList());
    }

    // Every copy made but the result file cannot be written: the merge is told as failed, and the
    // copies are taken back.
    void a_result_file_that_cannot_be_written_fails_the_merge() {
        QTemporaryDir dir;
        const QString a = make_class_run(dir.filePath("a"), "1234", scan_names(20), 1000, "class A");
        const QString b = make_class_run(dir.filePath("b"), "1234", scan_names(20), 2000, "class B");
        QDir().mkpath(dir.filePath("merged"));
        const QString output = dir.filePath("merged/all.qz");
        ScriptedPrompter prompter;
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {a, b}, output);
        {
            // The copies are a few bytes each; the result file of forty rows is not.
            scorvo_test::FileSizeLimit limit(512);
            QVERIFY(limit.active());
            QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        }
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.last().icon, prompts::Icon::Warning);
        QCOMPARE(prompter.last_text(),
                 QStringLiteral("Could not open the output file. Please, check that you have permissions to "
                                "write in the selected folder, and try again!!"));
        QVERIFY(!QFile::exists(output));
        QCOMPARE(files_in(dir.filePath("merged")), QStringList());
    }
};

SCORVO_TEST_CLASS(TestCombineAllOrNothing)
#include "test_combine_all_or_nothing.moc"
