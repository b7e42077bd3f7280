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
#include <cstddef>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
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

// Makes every rename and link of this process fail from now on, as a disk that fails the last step of
// a save (the step that puts a saved file under its name); false where the system does not take the
// filter.
bool fail_every_rename() {
#if defined(__x86_64__)
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_rename, 5, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat, 4, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_renameat2, 3, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_link, 2, 0),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_linkat, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (EIO & SECCOMP_RET_DATA)),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof(filter) / sizeof(filter[0])), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) == 0;
#else
    return false;
#endif
}

constexpr int kNoFilter = 77;

// Runs a merge in a child process whose every rename fails; what the merge told: 0 merged, 1 not,
// kNoFilter where renames could not be made to fail.
int merge_with_failing_renames(const QVector<MergeInput>& inputs, const QString& output) {
    const pid_t child = fork();
    if (child == 0) {
        const QString probe = QFileInfo(output).absolutePath() + "/rename_probe";
        write_file(probe, "x");
        if (!fail_every_rename() || ::rename(QFile::encodeName(probe).constData(),
                                             QFile::encodeName(probe + "_renamed").constData()) == 0)
            _exit(kNoFilter);
        const MergeReport report = merge_result_files(inputs, output, QFileInfo(output).absolutePath() + "/",
                                                      MergeChoice{KeepRule::AllRows, {}});
        _exit(report.outcome == MergeReport::Merged ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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

    // A save whose last step fails (the saved file never reaches its name) is a failure: the merge is
    // not told as written, and nothing it made is left. Where every copy is already there, the result
    // file's own save is the one that fails.
    void a_save_that_cannot_be_put_in_place_fails_the_merge_data() {
        QTest::addColumn<bool>("copies_there");
        QTest::newRow("the first copy's") << false;
        QTest::newRow("the result file's") << true;
    }
    void a_save_that_cannot_be_put_in_place_fails_the_merge() {
        QFETCH(bool, copies_there);
        QTemporaryDir dir;
        const QString a = make_class_run(dir.filePath("a"), "1234", scan_names(3), 1000, "class A");
        const QString b = make_class_run(dir.filePath("b"), "1234", scan_names(3), 2000, "class B");
        const QVector<MergeInput> inputs{{a, dir.filePath("a/"), true}, {b, dir.filePath("b/"), true}};
        QDir().mkpath(dir.filePath("merged"));
        const QString output = dir.filePath("merged/all.qz");
        QStringList before;
        if (copies_there) {
            QCOMPARE(merge_result_files(inputs, output, dir.filePath("merged/"),
                                        MergeChoice{KeepRule::AllRows, {}})
                         .outcome,
                     MergeReport::Merged);
            QVERIFY(QFile::remove(output));
            before = files_in(dir.filePath("merged"));
            QCOMPARE(before.size(), 12);
        }
        const int told = merge_with_failing_renames(inputs, output);
        if (told == kNoFilter)
            QSKIP("This system does not let a test make renames fail.");
        QCOMPARE(told, 1);
        QVERIFY(!QFile::exists(output));
        QStringList left = files_in(dir.filePath("merged"));
        left.removeAll("rename_probe");
        QCOMPARE(left, before);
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
        // No room for the result file is told as a full disk.
        QCOMPARE(
            prompter.last_text(),
            QStringLiteral("The disk is full: the files were not combined and nothing was written. Please, "
                           "free some space on the disk of the output folder, or select another folder, "
                           "and try again!!"));
        QVERIFY(!QFile::exists(output));
        QCOMPARE(files_in(dir.filePath("merged")), QStringList());
    }
};

SCORVO_TEST_CLASS(TestCombineAllOrNothing)
#include "test_combine_all_or_nothing.moc"
