// The results window writes only over the result file it read: a file re-graded underneath an open
// window (another copy of the program, the command-line run, a colleague on a shared folder) is never
// written over by the window's older table; a box says so and each of its choices does what it says.
// The window's own saves, and a rewrite with the same bytes, are no change. The edit history says
// which answer changes were saved and which were not. Reading the file again drops the changes not
// saved and their rings before anything is shown; a copy of the table is proposed beside the day's
// folder and never made over the result file; the row corrected stays in view under every box.

#include "model/save_file.h"
#include "omr/correction_run.h"
#include "omr/ui/correct_folder.h"
#include "results/result_file.h"
#include "results/run_placing.h"
#include "review/results_tree.h"
#include "review/ui/correction_results.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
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

// The ID, scan, code, group and second answer of every row of a result file, "ID scan code group
// answer".
QStringList row_identities(const QString& path) {
    QStringList lines = QString::fromUtf8(read_file(path)).split('\n', Qt::SkipEmptyParts);
    lines = lines.mid(int(lines.indexOf(QRegularExpression("^PAGE ID,.*"))) + 1);
    QStringList rows;
    for (const QString& line : lines) {
        const QStringList fields = line.split(',');
        const QString second =
            fields.value(7) == "?" ? "?" : QString(QChar('A' + fields.value(7).toInt() - 1));
        rows << QStringList{fields.value(1), fields.value(2), fields.value(4), fields.value(5), second}.join(
            ' ');
    }
    return rows;
}

// The same of every row of the window's table, as its cells show them.
QStringList tree_identities(const correction_results* window) {
    const QAbstractItemModel* model = window->treeWidget->model();
    QStringList rows;
    for (int i = 0; i < model->rowCount(); ++i) {
        const auto shown = [&](int column) {
            return model->index(i, column).data(Qt::DisplayRole).toString();
        };
        rows << QStringList{shown(kId), QFileInfo(shown(kImagePath)).fileName().section("_corrected", 0, 0),
                            shown(kCode), shown(kGroup), shown(kFirstAnswer + 1)}
                    .join(' ');
    }
    return rows;
}

QStringList tree_ids(const correction_results* window) {
    QStringList ids;
    for (int i = 0; i < window->treeWidget->topLevelItemCount(); ++i)
        ids << window->treeWidget->topLevelItem(i)->text(kId);
    return ids;
}

// The cells of a row of the window's table that its marks are told by, and that a CSV export writes:
// ID, code, group, mark, pass or fail, right, wrong, blank and the answers.
QStringList counted_cells(const QStringList& cells) {
    QStringList kept;
    for (int column = 0; column < cells.size(); ++column)
        if (column != kName && column != kSurname && column != kImagePath)
            kept << cells.at(column);
    return kept;
}

QStringList row_cells(const correction_results* window, int row) {
    QStringList cells;
    for (int column = 0; column < window->treeWidget->columnCount(); ++column)
        cells << window->treeWidget->topLevelItem(row)->text(column);
    return cells;
}

// The cells of the row of a results CSV export whose picture is the scan's.
QStringList csv_row(const QString& path, const QString& scan) {
    for (const QString& line : QString::fromUtf8(read_file(path)).split('\n')) {
        QStringList cells = line.split(';');
        if (cells.size() > kImagePath && cells.at(kImagePath).contains("/" + scan + "_corrected")) {
            cells.removeLast(); // every field is followed by ";"
            return cells;
        }
    }
    return {};
}

// The bar above a sheet shown: its right, wrong and blank counts and its mark.
QImage header_bar(const QImage& sheet) {
    return sheet.copy(0, 0, 795, 45);
}

// Writes a placing list that cannot be read whole beside the result file at path: the folder is not
// read until a run places its results there.
bool damage_placing(const QString& result_path) {
    QFile list(RunPlacing(result_path).list_path());
    return list.open(QIODevice::WriteOnly) && list.write("not a list\n") > 0;
}

QList<correction_results*> results_windows() {
    QList<correction_results*> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* results = qobject_cast<correction_results*>(widget))
            windows << results;
    return windows;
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

// A hand correction of the first row's ID, code or group through the edit panel.
void correct_identity(correction_results* window, const QString& field, const QString& text) {
    window->treeWidget->setCurrentItem(window->treeWidget->topLevelItem(0));
    if (window->frame_edit->isHidden())
        window->button_edit_res->click();
    QCheckBox* armed = field == "ID"     ? window->checkBox_mod_id
                       : field == "code" ? window->checkBox_mod_code
                                         : window->checkBox_mod_group;
    QLineEdit* edit = field == "ID"     ? window->lineEdit_mod_id
                      : field == "code" ? window->lineEdit_mod_code
                                        : window->lineEdit_mod_group;
    armed->click();
    edit->setText(text);
    window->button_edit_res_apply->click();
}

// A hand correction of a row's first answer through the edit panel (3: D).
void correct_answer(correction_results* window, int row, int answer) {
    window->treeWidget->setCurrentItem(window->treeWidget->topLevelItem(row));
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

void correct_first_answer(correction_results* window, int answer) {
    correct_answer(window, 0, answer);
}

// The picture of a row as a fresh showing draws it from the results folder, with another row shown
// between.
QImage freshly_shown(correction_results* window, int row, int other_row) {
    window->treeWidget->setCurrentItem(window->treeWidget->topLevelItem(other_row));
    window->treeWidget->setCurrentItem(window->treeWidget->topLevelItem(row));
    return window->Qim_aux;
}

// Whether the table shows the current row from its ID on.
bool row_in_view(const correction_results* window) {
    const QTreeWidget* tree = window->treeWidget;
    if (tree->currentItem() == nullptr)
        return false;
    const QRect viewport = tree->viewport()->rect();
    const QRect row = tree->visualItemRect(tree->currentItem());
    const QHeaderView* header = tree->header();
    return row.top() >= 0 && row.bottom() <= viewport.bottom() && header->sectionViewportPosition(kId) == 0 &&
           header->sectionSize(kId) <= viewport.width();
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
        // Sheets with a digit or an answer marked twice, which the reading cannot tell.
        QVERIFY(QDir().mkpath(scans("class_unread")));
        const runs_test::ExamMarks unread[] = {
            {kTestCode, "8121?616", "2", "01", {"A", "AB", "C", "D", "", "A", "B", "C", "D", "A"}},
            {kTestCode, "10000005", "?", "01", {"A", "B", "C", "D", "", "A", "B", "C", "D", "A"}},
            {kTestCode, "10000006", "2", "0?", {"A", "B", "C", "D", "", "A", "B", "C", "D", "A"}}};
        for (int sheet = 0; sheet < 3; ++sheet)
            QVERIFY(runs_test::write_scan(runs_test::filled_exam_page(exam(), unread[sheet]),
                                          scans("class_unread") + QStringLiteral("u%1.png").arg(sheet + 1),
                                          runs_test::ordinary_scan(unsigned(10 + sheet))));
    }

    // A digit or an answer the reading could not tell shows as "?" in its cell when the window opens,
    // after an answer of the row is changed, in the file saved, and when the file is read again.
    void an_unread_digit_stays_unread_through_an_edit() {
        ScriptedPrompter prompter;
        const QString results = graded("class_unread");
        QVERIFY(!results.isEmpty());
        const QString path = result_path(results);
        const QStringList read{"8121?616 u1.png 2 01 ?", "10000005 u2.png ? 01 B", "10000006 u3.png 2 0? B"};
        QCOMPARE(row_identities(path), read);
        {
            Opened w{open_results(path)};
            QCOMPARE(tree_identities(w.window), read);
            correct_answer(w.window, 0, 3);
            QCOMPARE(tree_identities(w.window), read);
            QCOMPARE(w->treeWidget->topLevelItem(0)->text(kFirstAnswer), QString("D"));
            correct_answer(w.window, 1, 3);
            QCOMPARE(tree_identities(w.window), read);
            QCOMPARE(row_identities(path), read);
            QVERIFY(w->close());
        }
        Opened again{open_results(path)};
        QCOMPARE(tree_identities(again.window), read);
        QCOMPARE(row_identities(path), read);
        QVERIFY2(prompter.messages.isEmpty(), qPrintable(prompter.messages.value(0).text));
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
            // The name first proposed lies beside the day's folder, not among the re-graded pictures.
            QCOMPARE(prompter.file_dirs,
                     QStringList{QDir::cleanPath(results) + "_copy/" + QString::number(kTestCode) +
                                 "_scorvo_result_global.qz"});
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
        QCOMPARE(w->textEdit->toPlainText(), QStringLiteral("s1.png ID: 10000001 → 10000007 modified\n"
                                                            "s1.png ID: 10000007 → 10000008 modified\n"
                                                            "s1.png question 1: A → D modified"));
    }

    // A save that finds nothing to write (a Recompute with nothing changed, over the file as the run
    // wrote it or with other line ends) writes nothing and keeps the file's stamp: the next correction
    // is saved without a false "changed elsewhere".
    void a_save_with_nothing_to_write_leaves_the_next_correction_free_data() {
        QTest::addColumn<bool>("crlf");
        QTest::newRow("as the run wrote it") << false;
        QTest::newRow("with CRLF line ends") << true;
    }
    void a_save_with_nothing_to_write_leaves_the_next_correction_free() {
        QFETCH(bool, crlf);
        ScriptedPrompter prompter;
        const QString results = graded("class");
        const QString path = result_path(results);
        if (crlf) {
            QByteArray bytes = read_file(path);
            bytes.replace("\n", "\r\n");
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
                    file.write(bytes) == bytes.size());
        }
        const QByteArray before = read_file(path);
        Opened w{open_results(path)};
        w->button_apply_threshold->click();
        QCOMPARE(read_file(path), before);
        correct_first_answer(w.window, 3);
        QVERIFY(prompter.buttons_shown.isEmpty());
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(w->textEdit->toPlainText(), QStringLiteral("s1.png question 1: A → D modified"));
        QVERIFY(read_file(path) != before);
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

    // Reading the file again, by itself or after the table was saved under another name, drops the
    // change's ring at once: the sheet shown is the re-graded picture, and the next save, of another
    // row's change, writes no ring of the dropped one.
    void a_dropped_change_leaves_no_ring_data() {
        QTest::addColumn<QString>("choice");
        QTest::newRow("read again") << kReadAgain;
        QTest::newRow("save under another name") << kSaveElsewhere;
    }
    void a_dropped_change_leaves_no_ring() {
        QFETCH(QString, choice);
        ScriptedPrompter prompter;
        const QString results = graded("class");
        QVERIFY(!results.isEmpty());
        const QString path = result_path(results);
        Opened w{open_results(path)};
        QVERIFY(grade("class_less", results));
        const QString first_image = results + "s1.png_corrected.jpg";
        const QString second_image = results + "s2.png_corrected.jpg";
        const QByteArray first_re_graded = read_file(first_image);
        const QByteArray second_re_graded = read_file(second_image);

        prompter.button_choices << choice;
        prompter.file_answers << dir.filePath(QStringLiteral("copy_%1.qz").arg(days));
        correct_first_answer(w.window, 3);
        QCOMPARE(prompter.buttons_shown.size(), 1);
        QCOMPARE(tree_ids(w.window), (QStringList{"10000001", "10000002"}));
        QCOMPARE(w->treeWidget->currentItem(), w->treeWidget->topLevelItem(0));
        const QImage shown = w->Qim_aux;
        QVERIFY(shown == freshly_shown(w.window, 0, 1));

        correct_answer(w.window, 1, 3);
        QCOMPARE(prompter.buttons_shown.size(), 1);
        QVERIFY(read_file(second_image) != second_re_graded);
        QCOMPARE(read_file(first_image), first_re_graded);
        QVERIFY(w->close());
        QCOMPARE(read_file(first_image), first_re_graded);
    }

    // A result file removed underneath reads again as no rows: the sheet of the dropped change is no
    // longer shown with its ring, as no row holds it.
    void a_file_gone_underneath_shows_no_dropped_ring_data() {
        QTest::addColumn<QString>("choice");
        QTest::newRow("read again") << kReadAgain;
        QTest::newRow("save under another name") << kSaveElsewhere;
    }
    void a_file_gone_underneath_shows_no_dropped_ring() {
        QFETCH(QString, choice);
        ScriptedPrompter prompter;
        const QString results = graded("class");
        const QString path = result_path(results);
        Opened w{open_results(path)};
        const QString image = results + "s1.png_corrected.jpg";
        const QByteArray image_as_graded = read_file(image);
        QVERIFY(QFile::remove(path));

        prompter.button_choices << choice;
        const QString copy = dir.filePath(QStringLiteral("copy_%1.qz").arg(days));
        prompter.file_answers << copy;
        correct_first_answer(w.window, 3);
        QCOMPARE(prompter.buttons_shown.size(), 1);
        QCOMPARE(w->treeWidget->topLevelItemCount(), 0);
        QVERIFY(!QFileInfo::exists(path));
        if (choice == kSaveElsewhere)
            QCOMPARE(row_ids(copy).size(), 3);
        const auto* picture = qobject_cast<QLabel*>(w->scroll_area_test->widget());
        QVERIFY(picture != nullptr);
        QVERIFY(picture->pixmap().isNull());
        QVERIFY(w->Qim_aux.isNull());
        QVERIFY(w->close());
        QCOMPARE(read_file(image), image_as_graded);
    }

    // Reading the file again as another writer left it: the history does not let a saved change read
    // as standing, nor a change not saved.
    void reading_again_tells_that_saved_changes_give_way() {
        ScriptedPrompter prompter;
        const QString results = graded("class");
        const QString path = result_path(results);
        Opened w{open_results(path)};
        correct_first_answer(w.window, 3);
        QVERIFY(grade("class_less", results));
        prompter.button_choices << kReadAgain;
        correct_first_answer(w.window, 3);
        QCOMPARE(prompter.buttons_shown.size(), 1);
        QCOMPARE(w->textEdit->toPlainText(),
                 QStringLiteral("s1.png question 1: A → D modified\n"
                                "s1.png question 1: D → blank not saved: the result file was changed "
                                "elsewhere\n"
                                "The results were read again from the result file as another writer left "
                                "it: the table shows what the file holds now, and each change above, saved "
                                "or not, stands only where the file still holds it."));
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(kFirstAnswer), QStringLiteral("A"));
    }

    // Cancel under the box keeps the change in the table, told as not saved without naming an answer
    // the re-graded file would keep: it holds another one.
    void a_change_kept_over_a_newer_file_names_no_answer_kept() {
        ScriptedPrompter prompter;
        const QString results = graded("class");
        const QString path = result_path(results);
        Opened w{open_results(path)};
        correct_first_answer(w.window, 3);
        QVERIFY(grade("class_less", results));
        const QByteArray re_graded = read_file(path);
        correct_first_answer(w.window, 3);
        QCOMPARE(prompter.buttons_shown.size(), 1);
        QCOMPARE(read_file(path), re_graded);
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(kFirstAnswer).trimmed(), QString());
        QCOMPARE(w->textEdit->toPlainText(),
                 QStringLiteral("s1.png question 1: A → D modified\n"
                                "s1.png question 1: D → blank not saved: the result file was changed "
                                "elsewhere"));
    }

    // Under the box, and after each of its answers, the table shows the row corrected from its ID on.
    void the_row_stays_in_view_under_the_box_data() {
        a_file_re_graded_underneath_is_not_written_over_data();
    }
    void the_row_stays_in_view_under_the_box() {
        QFETCH(QString, choice);
        ScriptedPrompter prompter;
        const QString results = graded("class");
        const QString path = result_path(results);
        Opened w{open_results(path)};
        w->resize(1024, 768);
        QVERIFY(grade("class_less", results));
        if (!choice.isEmpty())
            prompter.button_choices << choice;
        prompter.file_answers << dir.filePath(QStringLiteral("copy_%1.qz").arg(days));
        QList<bool> in_view;
        prompter.on_choice = [&](const scorvo_test::ShownMessage&) { in_view << row_in_view(w.window); };
        prompter.on_message = [&](const scorvo_test::ShownMessage&) { in_view << row_in_view(w.window); };
        correct_answer(w.window, 1, 3);
        QCOMPARE(prompter.buttons_shown.size(), 1);
        QCOMPARE(in_view, QList<bool>(prompter.messages.size(), true));
        QVERIFY(row_in_view(w.window));
    }

    // A change kept under the box (Cancel, to look first) is counted everywhere as the table holds it:
    // the row's mark and counts, the bar above its sheet and the CSV export tell what a window that
    // saved the same change tells, and the export says that it holds changes the file does not.
    void a_change_kept_under_the_box_is_counted_everywhere() {
        ScriptedPrompter prompter;
        const QString saved_day = graded("class");
        Opened saved{open_results(result_path(saved_day))};
        saved->checkBox_display_marks->setChecked(true);
        correct_first_answer(saved.window, 3);
        QVERIFY(prompter.buttons_shown.isEmpty());
        const QStringList expected = counted_cells(row_cells(saved.window, 0));
        const QImage expected_bar = header_bar(freshly_shown(saved.window, 0, 1));

        const QString results = graded("class");
        const QString path = result_path(results);
        Opened w{open_results(path)};
        w->checkBox_display_marks->setChecked(true);
        QVERIFY(counted_cells(row_cells(w.window, 0)) != expected);
        QVERIFY(grade("class_less", results));
        const QByteArray re_graded = read_file(path);
        correct_first_answer(w.window, 3);
        QCOMPARE(prompter.buttons_shown.size(), 1);
        QCOMPARE(read_file(path), re_graded);

        QCOMPARE(counted_cells(row_cells(w.window, 0)), expected);
        QVERIFY(header_bar(w->Qim_aux) == expected_bar);
        QVERIFY(header_bar(freshly_shown(w.window, 0, 1)) == expected_bar);
        const QString csv = dir.filePath(QStringLiteral("kept_%1.csv").arg(days));
        prompter.file_answers << csv;
        w->pushButton_export_csv->click();
        QCOMPARE(counted_cells(csv_row(csv, "s1.png")), expected);
        QCOMPARE(
            prompter.last_text(),
            QStringLiteral("Results successfully exported to .csv file!!!\n\nThe export shows this "
                           "window's table, which differs from the result file in 1 cell(s) of ID, code, "
                           "group or answers on 1 sheet(s). The table holds 1 sheet(s) that the result "
                           "file does not. 1 change(s) made in this window are not saved in the result "
                           "file: the edit history names them as not saved. The result file was changed "
                           "elsewhere since this window read it: the table does not hold the changes made "
                           "there."));
        // Read again, the table and its marks are the file's.
        prompter.button_choices << kReadAgain;
        correct_answer(w.window, 1, 3);
        QCOMPARE(w->treeWidget->topLevelItemCount(), 2);
        QVERIFY(counted_cells(row_cells(w.window, 0)) != expected);
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(kFirstAnswer), QStringLiteral("A"));
    }

    // After Cancel under the box, over a result file another window corrected in other places, each
    // export of the table counts the cells and sheets the file holds otherwise, and says why: this
    // window's change not saved, and the changes made elsewhere that the table does not hold.
    void the_exports_count_what_the_file_lacks() {
        ScriptedPrompter prompter;
        const QString results = graded("class");
        const QString path = result_path(results);
        Opened mine{open_results(path)};
        {
            Opened other{open_results(path)};
            correct_first_id(other.window, "10000009");
            correct_answer(other.window, 1, 3);
            correct_answer(other.window, 2, 2);
        }
        QVERIFY(prompter.buttons_shown.isEmpty());
        correct_first_answer(mine.window, 3);
        QCOMPARE(prompter.buttons_shown.size(), 1);
        QCOMPARE(mine->textEdit->toPlainText(),
                 QStringLiteral("s1.png question 1: A → D not saved: the result file was changed elsewhere"));

        const QString why = QStringLiteral(
            " 1 change(s) made in this window are not saved in the result file: the edit history "
            "names them as not saved. The result file was changed elsewhere since this window "
            "read it: the table does not hold the changes made there.");
        prompter.file_answers << dir.filePath(QStringLiteral("lacks_%1.csv").arg(days))
                              << dir.filePath(QStringLiteral("lacks_statistics_%1.csv").arg(days));
        mine->pushButton_export_csv->click();
        QCOMPARE(
            prompter.last_text(),
            QStringLiteral("Results successfully exported to .csv file!!!\n\nThe export shows this "
                           "window's table, which differs from the result file in 4 cell(s) of ID, code, "
                           "group or answers on 3 sheet(s).") +
                why);
        mine->pushButton_export_statistics_csv->click();
        QCOMPARE(
            prompter.last_text(),
            QStringLiteral("Results successfully exported to .csv file!!!\n\nThe statistics are counted "
                           "from this window's table, which differs from the result file in 4 cell(s) of "
                           "ID, code, group or answers on 3 sheet(s).") +
                why);
    }

    // A result file made read-only while its window is open is not written over at the next correction:
    // the save is refused with a word why, the change stays in the table as not saved, and the file keeps
    // its bytes and its rights.
    void a_file_made_read_only_while_open_is_not_written_over() {
        ScriptedPrompter prompter;
        const QString results = graded("class");
        const QString path = result_path(results);
        Opened w{open_results(path)};
        QVERIFY(prompter.messages.isEmpty());
        const QByteArray before = read_file(path);
        const QFileDevice::Permissions read_only =
            QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        const QFileDevice::Permissions users =
            QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser;
        QVERIFY(QFile::setPermissions(path, read_only));
        correct_first_answer(w.window, 3);
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY2(prompter.messages[0].text.startsWith("The result file or its folder cannot be changed"),
                 qPrintable(prompter.messages[0].text));
        QCOMPARE(read_file(path), before);
        QCOMPARE(QFile::permissions(path) & ~users, read_only);
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(kFirstAnswer), QStringLiteral("D"));
        QCOMPARE(w->textEdit->toPlainText(),
                 QStringLiteral("s1.png question 1: A → D not saved: the result file keeps A"));
    }

    // An ID, code or group corrected by hand is told in the edit history like an answer, as saved.
    void an_identity_correction_is_in_the_history_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("history");
        QTest::addColumn<QString>("row");
        QTest::newRow("ID") << "ID"
                            << "s1.png ID: 10000001 → 10000009 modified"
                            << "10000009 s1.png 2 01 B";
        QTest::newRow("code") << "code"
                              << "s1.png code: 2 → 3 modified"
                              << "10000001 s1.png 3 01 B";
        QTest::newRow("group") << "group"
                               << "s1.png group: 01 → 02 modified"
                               << "10000001 s1.png 2 02 B";
    }
    void an_identity_correction_is_in_the_history() {
        QFETCH(QString, field);
        QFETCH(QString, history);
        QFETCH(QString, row);
        ScriptedPrompter prompter;
        const QString results = graded("class");
        const QString path = result_path(results);
        Opened w{open_results(path)};
        correct_identity(w.window, field, field == "ID" ? "10000009" : field == "code" ? "3" : "02");
        QVERIFY(prompter.messages.isEmpty());
        QCOMPARE(w->textEdit->toPlainText(), history);
        QCOMPARE(row_identities(path).value(0), row);
    }

    // An ID correction refused under the box stays in the table, told as not saved; reading the file
    // again drops it with the answers, and the history says so.
    void a_refused_id_correction_is_told_and_dropped_by_reading_again() {
        ScriptedPrompter prompter;
        const QString results = graded("class");
        const QString path = result_path(results);
        Opened w{open_results(path)};
        QVERIFY(grade("class_less", results));
        const QByteArray re_graded = read_file(path);
        correct_first_id(w.window, "10000009");
        QCOMPARE(prompter.buttons_shown.size(), 1);
        QCOMPARE(tree_ids(w.window), (QStringList{"10000009", "10000002", "10000003"}));
        QCOMPARE(w->textEdit->toPlainText(),
                 QStringLiteral("s1.png ID: 10000001 → 10000009 not saved: the result file was changed "
                                "elsewhere"));

        prompter.button_choices << kReadAgain;
        correct_answer(w.window, 1, 3);
        QCOMPARE(prompter.buttons_shown.size(), 2);
        QCOMPARE(tree_ids(w.window), (QStringList{"10000001", "10000002"}));
        QCOMPARE(w->textEdit->toPlainText(),
                 QStringLiteral("s1.png ID: 10000001 → 10000009 not saved: the result file was changed "
                                "elsewhere\n"
                                "s2.png question 1: A → D not saved: the result file was changed elsewhere\n"
                                "The results were read again from the result file as another writer left "
                                "it: the table shows what the file holds now, and each change above, saved "
                                "or not, stands only where the file still holds it."));
        QVERIFY(w->close());
        QCOMPARE(read_file(path), re_graded);
    }

    // A sheet whose change is not saved is shown with its ring whenever it is shown again, though the
    // corrected image in the file's folder has none: the ring around the answer chosen (D of question
    // 1, where the window draws nothing of its own) is there.
    void a_sheet_with_an_unsaved_change_is_shown_with_its_ring() {
        ScriptedPrompter prompter;
        const QString results = graded("class");
        const QString path = result_path(results);
        Opened w{open_results(path)};
        QVERIFY(grade("class_less", results));
        const QImage as_graded = freshly_shown(w.window, 0, 1);
        const std::vector<int> box_d = w->box_corners.at(3);
        const QRect ring_area =
            QRect(QPoint(box_d[0], box_d[2]), QPoint(box_d[1], box_d[3])).adjusted(-8, -8, 8, 8);
        correct_first_answer(w.window, 3);
        QCOMPARE(prompter.buttons_shown.size(), 1);
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(kFirstAnswer), QStringLiteral("D"));
        QVERIFY(w->Qim_aux.copy(ring_area) != as_graded.copy(ring_area));
        QVERIFY(freshly_shown(w.window, 0, 1).copy(ring_area) != as_graded.copy(ring_area));
        QVERIFY(freshly_shown(w.window, 0, 2).copy(ring_area) != as_graded.copy(ring_area));
    }

    // A folder whose results are not read (a correction cut short left a list of what it placed that
    // cannot be read whole) opens no results window, however it is reached: the refusal is said alone.
    void no_window_opens_on_a_folder_not_read_data() {
        QTest::addColumn<bool>("run"); // reached by the end of a correction run, else opened
        QTest::newRow("opened") << false;
        QTest::newRow("end of a run") << true;
    }
    void no_window_opens_on_a_folder_not_read() {
        QFETCH(bool, run);
        ScriptedPrompter prompter;
        QString results;
        if (run) {
            results = dir.filePath(QStringLiteral("day_%1").arg(++days)) + "/";
            QVERIFY(QDir().mkpath(results));
            // Another correction is cut short there as this one ends.
            prompter.on_message = [&](const scorvo_test::ShownMessage& message) {
                if (message.text.startsWith("Tests corrected!!!"))
                    QVERIFY(damage_placing(result_path(results)));
            };
            install_results_window();
            exam_parameters record = exam();
            QVector<permutations_answers> keys;
            QVector<evaluated_person> people;
            correct_exam_folder(scans("class"), record, results, keys, str_punctuation{}, people, false,
                                nullptr);
            set_results_window_opener({});
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->inherits("correction_log"))
                    delete widget;
        } else {
            results = graded("class");
            QVERIFY(damage_placing(result_path(results)));
            CorrectionResultsRequest request;
            request.exam = exam();
            request.result_path = result_path(results);
            QVERIFY(open_correction_results(request) == nullptr);
        }
        QVERIFY(QFile::exists(result_path(results)));
        QCOMPARE(results_windows(), QList<correction_results*>());
        QVERIFY2(prompter.last_text().startsWith("A correction was cut short while it put its results in " +
                                                 QDir::toNativeSeparators(QDir(results).absolutePath())),
                 qPrintable(prompter.last_text()));
        QCOMPARE(prompter.messages.size(), run ? 2 : 1);
    }

    // A hand correction saved while another correction holds the day's folder (a colleague's re-grade
    // of 180 sheets, a second copy of the program): the window waits the while a run waits, then keeps
    // its change unsaved and says who writes; the file, and the run's copies written aside under their
    // own names, stay as they were. Once the folder is let go the next change saves both, through copies
    // of the window's own: the run's copies are never removed nor written over.
    void a_save_while_a_correction_holds_the_folder_waits_and_keeps_the_change() {
        ScriptedPrompter prompter;
        const QString results = graded("class");
        QVERIFY(!results.isEmpty());
        const QString path = result_path(results);
        Opened w{open_results(path)};
        const QByteArray words = FolderHold::words_of("5678");
        FolderHold run;
        QCOMPARE(int(run.take(results, words, 0)), int(FolderHold::kHeld));
        // The copies a run writes aside before it places them.
        const QStringList run_copies{unfinished_copy_path(path),
                                     unfinished_copy_path(results + "s1.png_corrected.jpg")};
        for (const QString& copy : run_copies) {
            QFile file(copy);
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write("the run's copy") > 0);
        }
        const QByteArray before = read_file(path);
        const QByteArray picture = read_file(results + "s1.png_corrected.jpg");

        QElapsedTimer waited;
        waited.start();
        correct_first_answer(w.window, 3);
        QVERIFY(waited.elapsed() >= kFolderHoldWaitMs - 500);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("This window's changes were not saved: another correction is writing in %1 "
                                "right now: %2. This window keeps its changes; they are saved with the next "
                                "change, or when the window is closed, once that correction has ended.")
                     .arg(QDir::toNativeSeparators(QDir::cleanPath(results)), FolderHold::told(words)));
        QCOMPARE(read_file(path), before);
        QCOMPARE(read_file(results + "s1.png_corrected.jpg"), picture);
        for (const QString& copy : run_copies)
            QCOMPARE(read_file(copy), QByteArray("the run's copy"));
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(kFirstAnswer), QStringLiteral("D"));
        QCOMPARE(w->textEdit->toPlainText(),
                 QStringLiteral("s1.png question 1: A → D not saved: the result file keeps A"));

        run.release();
        correct_answer(w.window, 1, 3);
        QCOMPARE(prompter.messages.size(), 1);
        // Both changes are in the file: the first answer of the first two rows is D.
        QStringList rows = QString::fromUtf8(read_file(path)).split('\n', Qt::SkipEmptyParts);
        rows = rows.mid(int(rows.indexOf(QRegularExpression("^PAGE ID,.*"))) + 1);
        QCOMPARE(rows.value(0).section(',', 6, 6), QStringLiteral("4"));
        QCOMPARE(rows.value(1).section(',', 6, 6), QStringLiteral("4"));
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(kFirstAnswer), QStringLiteral("D"));
        QVERIFY(read_file(results + "s1.png_corrected.jpg") != picture);
        for (const QString& copy : run_copies)
            QCOMPARE(read_file(copy), QByteArray("the run's copy"));
        // Nothing else hidden is left: no copy of the window's, no lock file.
        QDir folder(results);
        QStringList hidden = folder.entryList({".*"}, QDir::Files | QDir::Hidden);
        for (const QString& copy : run_copies)
            hidden.removeAll(QFileInfo(copy).fileName());
        QCOMPARE(hidden, QStringList());
        QVERIFY(w->close());
    }

    // What the box's second way refuses or cannot do leaves the re-graded file, its pictures and the
    // window's table as they were, the change told as not saved.
    void a_copy_that_cannot_be_made_keeps_the_table_data() {
        QTest::addColumn<QString>("chosen"); // relative to the results folder; empty: no name chosen
        QTest::addColumn<QString>("warning");
        const QString itself = QString::number(kTestCode) + kResultFileSuffix;
        const QString same_file = "is the result file that was changed elsewhere";
        QTest::newRow("the result file") << itself << same_file;
        QTest::newRow("the result file written another way")
            << "./../" + QStringLiteral("day_%1/") + itself << same_file;
        QTest::newRow("a link to the result file") << "../link_%1.qz" << same_file;
        QTest::newRow("the result file through a linked folder") << "../linked_%1/" + itself << same_file;
        QTest::newRow("no name chosen") << QString() << QString();
        QTest::newRow("a folder") << "../folder_%1.qz"
                                  << "is a link, a folder or a device";
    }
    void a_copy_that_cannot_be_made_keeps_the_table() {
        QFETCH(QString, chosen);
        QFETCH(QString, warning);
        ScriptedPrompter prompter;
        const QString results = graded("class");
        const QString path = result_path(results);
        Opened w{open_results(path)};
        QVERIFY(grade("class_less", results));
        const QByteArray re_graded = read_file(path);
        const QString image = results + "s1.png_corrected.jpg";
        const QByteArray re_graded_image = read_file(image);
        const QString target = chosen.isEmpty() ? QString() : results + chosen.arg(days);
        if (chosen.contains("linked"))
            QVERIFY(QFile::link(QDir::cleanPath(results), QFileInfo(target).absolutePath()));
        else if (chosen.contains("link"))
            QVERIFY(QFile::link(path, target));
        if (chosen.contains("folder"))
            QVERIFY(QDir().mkpath(target));

        prompter.button_choices << kSaveElsewhere;
        prompter.file_answers << target;
        correct_first_answer(w.window, 3);
        QCOMPARE(prompter.buttons_shown.size(), 1);
        QCOMPARE(prompter.file_captions.size(), 1);
        QCOMPARE(prompter.messages.size(), warning.isEmpty() ? 1 : 2);
        if (!warning.isEmpty())
            QVERIFY2(prompter.messages[1].text.contains(warning), qPrintable(prompter.messages[1].text));
        QCOMPARE(read_file(path), re_graded);
        QCOMPARE(read_file(image), re_graded_image);
        QCOMPARE(tree_ids(w.window), (QStringList{"10000001", "10000002", "10000003"}));
        QCOMPARE(w->treeWidget->topLevelItem(0)->text(kFirstAnswer), QStringLiteral("D"));
        // The re-graded file may hold another answer than the one the change was made on.
        QCOMPARE(w->textEdit->toPlainText(),
                 QStringLiteral("s1.png question 1: A → D not saved: the result file was changed elsewhere"));
    }
};

SCORVO_TEST_CLASS(TestResultSaves)
#include "test_result_saves.moc"
