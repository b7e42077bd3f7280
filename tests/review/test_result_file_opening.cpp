// Opening a day's results writes nothing: the result file keeps its inode, time and mode through an
// opening, a Recompute that changes nothing and a closing; a result file made read-only, or one in a
// folder the teacher may only read, opens read-only with one word why. The copy saved under another
// name when the file was changed elsewhere lies in a folder of its own beside the day's, with its
// sheets' pictures, box files and identity files, so that it opens with its pictures and a second copy
// never takes the first one's name.

#include "folder_lock.h"
#include "immutable_file.h"
#include "omr/correction_run.h"
#include "results/graded_sheet.h"
#include "results/result_file.h"
#include "review/results_tree.h"
#include "review/table_save.h"
#include "review/ui/correction_results.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

using namespace results_columns;
using scorvo_test::ScriptedPrompter;

namespace {

constexpr int kTestCode = 4321;
const QString kSaveElsewhere = QStringLiteral("Save under another name");

exam_parameters exam() {
    return runs_test::exam_record(kTestCode, 10, 4);
}

QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// What a writer that replaces a file changes of it, besides its bytes.
struct FileState {
    quint64 inode = 0;
    qint64 mtime_ns = -1;
    int mode = -1;
    QByteArray bytes;
    bool operator==(const FileState& other) const {
        return inode == other.inode && mtime_ns == other.mtime_ns && mode == other.mode &&
               bytes == other.bytes;
    }
};

FileState state_of(const QString& path) {
    FileState state;
    struct stat entry {};
    if (::stat(QFile::encodeName(path).constData(), &entry) != 0)
        return state;
    state.inode = quint64(entry.st_ino);
    state.mtime_ns = qint64(entry.st_mtim.tv_sec) * 1000000000 + entry.st_mtim.tv_nsec;
    state.mode = int(entry.st_mode & 07777);
    state.bytes = read_file(path);
    return state;
}

char* toString(const FileState& state) {
    return QTest::toString(QStringLiteral("inode %1, time %2, mode %3, %4 bytes")
                               .arg(state.inode)
                               .arg(state.mtime_ns)
                               .arg(state.mode, 0, 8)
                               .arg(state.bytes.size()));
}

struct Opened {
    QPointer<correction_results> window;
    ~Opened() { delete window.data(); }
    correction_results* operator->() const { return window.data(); }
};

correction_results* open_results(const QString& result_path) {
    permutations_answers key;
    key.code = 2;
    key.group = 1;
    key.answers = "ABCDAABCDA";
    QVector<permutations_answers> keys{key};
    QString path = result_path;
    exam_parameters record = exam();
    QVector<evaluated_person> people;
    auto* window = new correction_results(keys, path, record, people, 0, nullptr);
    window->show();
    return window;
}

// A row's first answer set by hand through the edit panel (3: D); the window saves it at once.
void correct_answer(correction_results* window, int row, int answer) {
    window->treeWidget->setCurrentItem(window->treeWidget->topLevelItem(row));
    if (window->frame_edit->isHidden())
        window->button_edit_res->click();
    if (!window->checkBox_mod_res->isChecked())
        window->checkBox_mod_res->click();
    window->spinBox_ques->setValue(1);
    window->comboBox_res->setCurrentIndex(answer);
    window->button_edit_res_apply->click();
}

QStringList first_answers(const correction_results* window) {
    QStringList answers;
    for (int i = 0; i < window->treeWidget->topLevelItemCount(); ++i)
        answers << window->treeWidget->topLevelItem(i)->text(kFirstAnswer);
    return answers;
}

// Whether every row's sheet shows its corrected image rather than the grey page that says it cannot
// be read.
bool every_sheet_shows_its_picture(correction_results* window) {
    for (int i = 0; i < window->treeWidget->topLevelItemCount(); ++i) {
        window->treeWidget->setCurrentItem(window->treeWidget->topLevelItem(i));
        if (window->Qim_aux.isNull() || window->Qim_aux.pixelColor(3, 3) == QColor(200, 200, 200))
            return false;
    }
    return true;
}

QStringList sheet_files(const QString& folder) {
    return QDir(folder).entryList({"s*.png_corrected.*"}, QDir::Files, QDir::Name);
}

} // namespace

class TestResultFileOpening : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    int days = 0;

    QString scans() const { return dir.filePath("class") + "/"; }
    QString result_path(const QString& results) const {
        return results + result_file_name(QString::number(kTestCode));
    }
    // A new day's results folder graded from the class's scans; its result file.
    QString graded_day() {
        const QString results = dir.filePath(QStringLiteral("day_%1").arg(++days)) + "/";
        if (!QDir().mkpath(results))
            return QString();
        const CorrectionOutcome outcome =
            run_exam_correction(ExamRunInput{scans(), results, exam(), {}, false});
        return outcome.end == RunEnd::kFinished ? result_path(results) : QString();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(QDir().mkpath(scans()));
        for (int sheet = 1; sheet <= 3; ++sheet) {
            const runs_test::ExamMarks marks{kTestCode,
                                             QStringLiteral("1000000%1").arg(sheet),
                                             "2",
                                             "01",
                                             {"A", "B", "C", "D", "", "A", "B", "C", "D", "A"}};
            QVERIFY(runs_test::write_scan(runs_test::filled_exam_page(exam(), marks),
                                          scans() + QStringLiteral("s%1.png").arg(sheet),
                                          runs_test::ordinary_scan(unsigned(sheet))));
        }
    }

    // The window applies the file's own settings as it opens, and Recompute with nothing changed
    // applies them again: the file is not rewritten. A correction still is.
    void opening_and_closing_leaves_the_file_as_it_was() {
        ScriptedPrompter prompter;
        const QString path = graded_day();
        QVERIFY(!path.isEmpty());
        const FileState before = state_of(path);
        {
            Opened w{open_results(path)};
            QCOMPARE(w->treeWidget->topLevelItemCount(), 3);
            QVERIFY(!w->treeWidget->topLevelItem(0)->text(kMark).isEmpty());
            QCOMPARE(state_of(path), before);
            w->button_recompute->click();
            QCOMPARE(state_of(path), before);
            QVERIFY(w->close());
        }
        QCOMPARE(state_of(path), before);
        QVERIFY2(prompter.messages.isEmpty(), qPrintable(prompter.messages.value(0).text));

        Opened w{open_results(path)};
        correct_answer(w.window, 0, 3);
        QVERIFY(read_file(path) != before.bytes);
        QVERIFY(prompter.messages.isEmpty());
    }

    // A result file that cannot be changed is shown, read-only, with one word why; it stays as it was
    // through the opening, a click on a sheet and the closing.
    void a_file_that_cannot_be_changed_opens_read_only_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("said");
        QTest::newRow("made read-only") << "mode"
                                        << "The result file %1 is read-only.";
        QTest::newRow("locked") << "immutable"
                                << "The result file %1 is read-only.";
        QTest::newRow("in a folder that can only be read")
            << "folder"
            << "The folder of the result file %1 cannot be changed";
    }
    void a_file_that_cannot_be_changed_opens_read_only() {
        QFETCH(QString, kind);
        QFETCH(QString, said);
        ScriptedPrompter prompter;
        const QString path = graded_day();
        QVERIFY(!path.isEmpty());
        if (kind == "mode")
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        std::unique_ptr<scorvo_test::ImmutableFile> locked_file;
        std::unique_ptr<FolderLock> locked_folder;
        if (kind == "immutable") {
            locked_file = std::make_unique<scorvo_test::ImmutableFile>(path);
            if (!locked_file->locked())
                QSKIP("The system cannot make a file immutable here.");
        } else if (kind == "folder") {
            locked_folder = std::make_unique<FolderLock>(QFileInfo(path).absolutePath());
            if (!locked_folder->locked())
                QSKIP("this system lets every file of the folder be replaced");
        }
        const FileState before = state_of(path);
        {
            Opened w{open_results(path)};
            QCOMPARE(prompter.messages.size(), 1);
            QCOMPARE(prompter.messages.first().icon, prompts::Icon::Information);
            QVERIFY2(prompter.messages.first().text.startsWith(said.arg(QDir::toNativeSeparators(path))),
                     qPrintable(prompter.messages.first().text));
            QVERIFY(prompter.messages.first().text.endsWith("no change can be made."));
            QCOMPARE(w->treeWidget->topLevelItemCount(), 3);
            for (int page = 0; page < 3; ++page)
                QVERIFY(!w->toolBox->isItemEnabled(page));
            w->button_recompute->click();
            QVERIFY(w->close());
        }
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(state_of(path), before);
    }

    // Each copy is first proposed in a folder of its own beside the day's: never a name that stands.
    void a_second_copy_takes_a_name_of_its_own() {
        const QString path = dir.filePath("names/day/") + result_file_name(QString::number(kTestCode));
        QVERIFY(QDir().mkpath(dir.filePath("names/day")));
        const QString first = proposed_table_copy(path);
        QCOMPARE(first, dir.filePath("names/day_copy/") + result_file_name(QString::number(kTestCode)));
        QVERIFY(QDir().mkpath(QFileInfo(first).absolutePath()));
        QFile made(first);
        QVERIFY(made.open(QIODevice::WriteOnly));
        made.close();
        const QString second = proposed_table_copy(path);
        QCOMPARE(second, dir.filePath("names/day_copy_2/") + result_file_name(QString::number(kTestCode)));
        // A file, or a link to nowhere, under the next name takes it too.
        QFile other(dir.filePath("names/day_copy_2"));
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QVERIFY(QFile::link(dir.filePath("names/nowhere"), dir.filePath("names/day_copy_3")));
        QCOMPARE(proposed_table_copy(path),
                 dir.filePath("names/day_copy_4/") + result_file_name(QString::number(kTestCode)));
    }

    // The file changed elsewhere (a second window saved a correction), a correction made in the first
    // window is saved under another name: the copy lies in a folder of its own with its sheets' files,
    // the ringed picture of the correction among them; it opens with every picture and is corrected by
    // hand there. The day's own pictures are as they were; a second copy is proposed under a new name
    // and its folder is not left behind when no copy is made.
    void a_copy_opens_with_its_pictures() {
        ScriptedPrompter prompter;
        const QString path = graded_day();
        QVERIFY(!path.isEmpty());
        const QString day = QFileInfo(path).absolutePath() + "/";
        const QStringList day_files = sheet_files(day);
        QCOMPARE(day_files.size(), 9);
        const QByteArray day_image = read_file(day + "s1.png_corrected.jpg");
        const QString copy = proposed_table_copy(path);
        const QString copy_folder = QFileInfo(copy).absolutePath() + "/";
        {
            Opened mine{open_results(path)};
            Opened other{open_results(path)};
            correct_answer(other.window, 1, 2);
            QVERIFY(prompter.messages.isEmpty());

            prompter.button_choices << kSaveElsewhere;
            prompter.file_answers << copy;
            correct_answer(mine.window, 0, 3);
            QCOMPARE(prompter.file_dirs, QStringList{copy});
            QCOMPARE(prompter.messages.size(), 2);
            const QString said = prompter.messages.at(1).text;
            QVERIFY2(said.contains("The corrected images, box files and identity files of its sheets are "
                                   "beside it"),
                     qPrintable(said));
            QVERIFY2(!said.contains("could not be brought"), qPrintable(said));
            QCOMPARE(sheet_files(copy_folder), day_files);
            for (const QString& name : day_files) {
                if (name != "s1.png_corrected.jpg")
                    QCOMPARE(read_file(copy_folder + name), read_file(day + name));
            }
            QVERIFY(read_file(copy_folder + "s1.png_corrected.jpg") != day_image);
            QCOMPARE(read_file(day + "s1.png_corrected.jpg"), day_image);

            // A second copy is proposed where nothing stands; no folder is left when none is made.
            prompter.messages.clear();
            prompter.button_choices << kSaveElsewhere;
            correct_answer(other.window, 2, 1);
            correct_answer(mine.window, 0, 2);
            QCOMPARE(prompter.file_dirs.size(), 2);
            QVERIFY(prompter.file_dirs.at(1) != copy);
            QVERIFY(!QFileInfo::exists(QFileInfo(prompter.file_dirs.at(1)).absolutePath()));
            prompter.button_choices << "Read the results again";
            QVERIFY(mine->close());
        }

        prompter.messages.clear();
        Opened opened{open_results(copy)};
        QCOMPARE(first_answers(opened.window), (QStringList{"D", "A", "A"}));
        QVERIFY(every_sheet_shows_its_picture(opened.window));
        correct_answer(opened.window, 2, 2);
        QCOMPARE(first_answers(opened.window), (QStringList{"D", "A", "C"}));
        QVERIFY2(prompter.messages.isEmpty(), qPrintable(prompter.messages.value(0).text));
        QVERIFY(opened->close());
        QCOMPARE(read_file(day + "s1.png_corrected.jpg"), day_image);
    }

    // A sheet whose files are gone from the day's folder (a re-grade left it out) cannot go with the
    // copy: the box names it, and every other sheet goes.
    void a_copy_names_the_sheets_it_could_not_take() {
        ScriptedPrompter prompter;
        const QString path = graded_day();
        QVERIFY(!path.isEmpty());
        const QString day = QFileInfo(path).absolutePath() + "/";
        const QString copy = proposed_table_copy(path);
        Opened mine{open_results(path)};
        Opened other{open_results(path)};
        correct_answer(other.window, 1, 2);
        for (const QString& name : sheet_files(day)) {
            if (name.startsWith("s3.png"))
                QVERIFY(QFile::remove(day + name));
        }

        prompter.button_choices << kSaveElsewhere;
        prompter.file_answers << copy;
        correct_answer(mine.window, 0, 3);
        QCOMPARE(prompter.messages.size(), 2);
        const QString said = prompter.messages.at(1).text;
        QVERIFY2(said.endsWith("The files of these sheets could not be brought beside it, so it shows no "
                               "picture of them:\ns3.png"),
                 qPrintable(said));
        QCOMPARE(sheet_files(QFileInfo(copy).absolutePath()),
                 (QStringList{"s1.png_corrected.jpg", "s1.png_corrected.scan", "s1.png_corrected.vbx",
                              "s2.png_corrected.jpg", "s2.png_corrected.scan", "s2.png_corrected.vbx"}));
    }
};

SCORVO_TEST_CLASS(TestResultFileOpening)
#include "test_result_file_opening.moc"
