// The results window writes only over the result file it read: a file re-graded underneath an open
// window (another copy of the program, the command-line run, a colleague on a shared folder) is never
// written over by the window's older table; a box says so and each of its choices does what it says.
// The window's own saves, and a rewrite with the same bytes, are no change. The edit history says
// which answer changes were saved and which were not.

#include "omr/correction_run.h"
#include "results/result_file.h"
#include "review/results_tree.h"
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

using namespace results_columns;
using scorvo_test::ScriptedPrompter;

namespace {

constexpr int kTestCode = 4321;
const QString kReadAgain = QStringLiteral("Read the results again");
const QString kSaveElsewhere = QStringLiteral("Save under another name");

exam_parameters exam() {
    return runs_test::exam_record(kTestCode, 10, 4);
}

QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The ID and scan of every row of a result file, "ID scan".
QStringList row_ids(const QString& path) {
    QStringList lines = QString::fromUtf8(read_file(path)).split('\n', Qt::SkipEmptyParts);
    lines = lines.mid(int(lines.indexOf(QRegularExpression("^PAGE ID,.*"))) + 1);
    QStringList ids;
    for (const QString& line : lines)
        ids << line.section(',', 1, 1) + " " + line.section(',', 2, 2);
    return ids;
}

QStringList tree_ids(const correction_results* window) {
    QStringList ids;
    for (int i = 0; i < window->treeWidget->topLevelItemCount(); ++i)
        ids << window->treeWidget->topLevelItem(i)->text(kId);
    return ids;
}

struct Opened {
    QPointer<correction_results> window;
    ~Opened() { delete window.data(); }
    correction_results* operator->() const { return window.data(); }
};

correction_results* open_results(const QString& result_path) {
    QVector<permutations_answers> keys;
    permutations_answers key;
    key.code = 2;
    key.group = 1;
    key.answers = "ABCDAABCDA";
    keys << key;
    QString path = result_path;
    exam_parameters record = exam();
    QVector<evaluated_person> people;
    auto* window = new correction_results(keys, path, record, people, 0, nullptr);
    window->show();
    return window;
}

// A hand correction of the first row's ID through the edit panel; the window saves it at once.
void correct_first_id(correction_results* window, const QString& id) {
    window->treeWidget->setCurrentItem(window->treeWidget->topLevelItem(0));
    if (window->frame_edit->isHidden())
        window->button_edit_res->click();
    if (!window->checkBox_mod_id->isChecked())
        window->checkBox_mod_id->click();
    window->lineEdit_mod_id->setText(id);
    window->button_edit_res_apply->click();
}

// A hand correction of the first row's first answer through the edit panel (3: D).
void correct_first_answer(correction_results* window, int answer) {
    window->treeWidget->setCurrentItem(window->treeWidget->topLevelItem(0));
    if (window->frame_edit->isHidden())
        window->button_edit_res->click();
    if (window->checkBox_mod_id->isChecked())
        window->checkBox_mod_id->click();
    if (!window->checkBox_mod_res->isChecked())
        window->checkBox_mod_res->click();
    window->spinBox_ques->setValue(1);
    window->comboBox_res->setCurrentIndex(answer);
    window->button_edit_res_apply->click();
}

} // namespace

class TestResultSaves : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    int days = 0;

    QString scans(const QString& name) const { return dir.filePath(name) + "/"; }
    QString result_path(const QString& results) const {
        return results + result_file_name(QString::number(kTestCode));
    }
    // A results folder graded from the scans of `class_folder`.
    QString graded(const QString& class_folder) {
        const QString results = dir.filePath(QStringLiteral("day_%1").arg(++days)) + "/";
        if (!QDir().mkpath(results) || !grade(class_folder, results))
            return QString();
        return results;
    }
    bool grade(const QString& class_folder, const QString& results) {
        const CorrectionOutcome outcome =
            run_exam_correction(ExamRunInput{scans(class_folder), results, exam(), {}, false});
        return outcome.end == RunEnd::kFinished && !outcome.corrected_images.empty();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(QDir().mkpath(scans("class")) && QDir().mkpath(scans("class_less")));
        for (int sheet = 1; sheet <= 3; ++sheet) {
            const runs_test::ExamMarks marks{kTestCode,
                                             QStringLiteral("1000000%1").arg(sheet),
                                             "2",
                                             "01",
                                             {"A", "B", "C", "D", "", "A", "B", "C", "D", "A"}};
            const QString name = QStringLiteral("s%1.png").arg(sheet);
            QVERIFY(runs_test::write_scan(runs_test::filled_exam_page(exam(), marks), scans("class") + name,
                                          runs_test::ordinary_scan(unsigned(sheet))));
            if (sheet < 3)
                QVERIFY(QFile::copy(scans("class") + name, scans("class_less") + name));
        }
    }

    // The class graded with three sheets, the window opened on it, the folder re-graded underneath
    // without the third sheet, then a hand correction: the re-graded file is never written over.
    void a_file_re_graded_underneath_is_not_written_over_data() {
        QTest::addColumn<QString>("choice"); // empty: Cancel
        QTest::newRow("cancel") << QString();
        QTest::newRow("read again") << kReadAgain;
        QTest::newRow("save under another name") << kSaveElsewhere;
    }
    void a_file_re_graded_underneath_is_not_written_over() {
        QFETCH(QString, choice);
        ScriptedPrompter prompter;
        const QString results = graded("class");
        QVERIFY(!results.isEmpty());
        const QString path = result_path(results);
        Opened w{open_results(path)};
        QCOMPARE(tree_ids(w.window), (QStringList{"10000001", "10000002", "10000003"}));

        QVERIFY(grade("class_less", results));
        const QByteArray re_graded = read_file(path);
        QCOMPARE(row_ids(path), (QStringList{"10000001 s1.png", "10000002 s2.png"}));

        if (!choice.isEmpty())
            prompter.button_choices << choice;
        const QString elsewhere = results + "mine.qz";
        prompter.file_answers << elsewhere;
        correct_first_id(w.window, "10000009");

        // The box says the file was changed elsewhere and offers both ways; the file is as re-graded.
        QCOMPARE(prompter.buttons_shown, (QList<QStringList>{{kReadAgain, kSaveElsewhere}}));
        QVERIFY2(
            prompter.messages.value(0).text.startsWith("The results in " + QDir::toNativeSeparators(path) +
                                                       " were changed elsewhere since this window read them"),
            qPrintable(prompter.messages.value(0).text));
        QCOMPARE(read_file(path), re_graded);

        if (choice.isEmpty()) {
            // The window keeps its table, the correction unsaved.
            QCOMPARE(tree_ids(w.window), (QStringList{"10000009", "10000002", "10000003"}));
            QCOMPARE(prompter.messages.size(), 1);
            QVERIFY(!QFile::exists(elsewhere));
        } else if (choice == kReadAgain) {
            // The window shows the file as it now is; closing it writes nothing.
            QCOMPARE(tree_ids(w.window), (QStringList{"10000001", "10000002"}));
            QCOMPARE(prompter.messages.size(), 1);
            QVERIFY(!QFile::exists(elsewhere));
            QVERIFY(w->close());
            QCOMPARE(prompter.messages.size(), 1);
        } else {
            // The window's table, correction included, is in the file chosen; the window then shows the
            // result file as it now is.
            QCOMPARE(row_ids(elsewhere),
                     (QStringList{"10000009 s1.png", "10000002 s2.png", "10000003 s3.png"}));
            QCOMPARE(prompter.file_captions, QStringList{"Save this window's results under another name"});
            QCOMPARE(prompter.messages.size(), 2);
            QCOMPARE(
                prompter.messages[1].text,
                QStringLiteral("This window's results are saved in %1. The window now shows the results in "
                               "%2 as they are.")
                    .arg(QDir::toNativeSeparators(elsewhere), QDir::toNativeSeparators(path)));
            QCOMPARE(tree_ids(w.window), (QStringList{"10000001", "10000002"}));
            QVERIFY(w->close());
        }
        QCOMPARE(read_file(path), re_graded);
    }

    // An answer changed over a file re-graded underneath: whatever the box's answer, the sheet's
    // corrected image stays as the re-grade drew it, so that no picture shows a change its row lacks.
    void a_ring_is_drawn_only_on_a_saved_change_data() {
        a_file_re_graded_underneath_is_not_written_over_data();
    }
    void a_ring_is_drawn_only_on_a_saved_change() {
        QFETCH(QString, choice);
        ScriptedPrompter prompter;
        const QString results = graded("class");
        QVERIFY(!results.isEmpty());
        const QString path = result_path(results);
        Opened w{open_results(path)};
        QVERIFY(grade("class_less", results));
        const QString image = results + "s1.png_corrected.jpg";
        const QByteArray re_graded_image = read_file(image);
        QVERIFY(re_graded_image != "<missing>");

        if (!choice.isEmpty())
            prompter.button_choices << choice;
        prompter.file_answers << results + "mine.qz";
        correct_first_answer(w.window, 3);
        QCOMPARE(prompter.buttons_shown.size(), 1);
        QCOMPARE(read_file(image), re_graded_image);
        if (!choice.isEmpty())
            QVERIFY(w->close());
        QCOMPARE(read_file(image), re_graded_image);
    }

    // The window's own saves, one after another, and a rewrite of the file with the bytes it holds, are
    // no change: every correction is saved without a box.
    void the_window_s_own_saves_are_no_change() {
        ScriptedPrompter prompter;
        const QString results = graded("class");
        const QString path = result_path(results);
        Opened w{open_results(path)};
        correct_first_id(w.window, "10000007");
        correct_first_id(w.window, "10000008");
        QVERIFY(write_result_text(path, QString::fromUtf8(read_file(path))) == SaveOutcome::kSaved);
        correct_first_answer(w.window, 3);
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(prompter.buttons_shown.isEmpty());
        QCOMPARE(row_ids(path), (QStringList{"10000008 s1.png", "10000002 s2.png", "10000003 s3.png"}));
        QCOMPARE(w->textEdit->toPlainText(), QStringLiteral("s1.png question 1: A → D modified"));
    }

    // A refused save leaves the history truthful: the change is named as not saved while the file
    // keeps the earlier answer, and as saved once a later save writes it.
    void a_refused_save_is_not_told_as_saved() {
        ScriptedPrompter prompter;
        const QString results = graded("class");
        const QString path = result_path(results);
        Opened w{open_results(path)};
        const QByteArray before = read_file(path);
        const QString image = results + "s1.png_corrected.jpg";
        const QByteArray image_before = read_file(image);
        // A link in the result file's place, to the same bytes: the save is refused, not written through.
        QVERIFY(QFile::rename(path, results + "moved.qz"));
        QVERIFY(QFile::link(results + "moved.qz", path));
        correct_first_answer(w.window, 3);
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages[0].text.contains("is a link, a folder or a device"));
        QCOMPARE(read_file(results + "moved.qz"), before);
        QCOMPARE(w->textEdit->toPlainText(),
                 QStringLiteral("s1.png question 1: A → D not saved: the result file keeps A"));
        // The picture keeps the earlier answer with the file, and is ringed once the change is saved.
        QCOMPARE(read_file(image), image_before);

        QVERIFY(QFile::remove(path) && QFile::rename(results + "moved.qz", path));
        w->button_apply_threshold->click();
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(w->textEdit->toPlainText(),
                 QStringLiteral("s1.png question 1: A → D not saved: the result file keeps A\n"
                                "s1.png question 1: A → D modified"));
        QVERIFY(read_file(path) != before);
        QVERIFY(read_file(image) != image_before);
    }
};

SCORVO_TEST_CLASS(TestResultSaves)
#include "test_result_saves.moc"
