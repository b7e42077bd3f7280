/*
 * Combines result files of whole classes through the real window and checks which rows, images and
 * box files reach the output. A test writes its runs into a temporary folder, where an image holds
 * the run's tag and the sheet's name, so the bytes behind a row tell which run it came from. It
 * then hands inputs and output to choose, queues the answer to the question about repeated sheets,
 * clicks pushButton_do and reads the output back. The answer has to be queued before the click,
 * because the click runs the whole merge, question included, before it returns.
 */
#include "combine_fixtures.h"
#include "results/combine_files.h"
#include "results/ui/combine_results.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace combine_fixtures;
using scorvo_test::ScriptedPrompter;

namespace {

// Compared as a whole with the last message, so a merge that ends with a warning about failed
// copies does not pass for a full success.
const QString kCombined = QStringLiteral("Files correctly combined!!!");

// Answers the question with the program's real box, measured while it is open and then cancelled.
class RealQuestionPrompter : public ScriptedPrompter {
public:
    // Outer size with the window frame. It stays at the invalid QSize of -1 x -1 until measure has
    // found the box, so the checks on buttons and text are what prove that a box was measured.
    QSize box_size;
    QStringList visible_buttons; // shown whole inside the box
    QString box_text;

    // Gets its answer from the real box while keeping the scripted record of the question. The
    // real box blocks in its own event loop, so the measuring is queued first and runs from inside
    // that loop.
    int choose_button(QWidget* parent, const QString& title, const QString& text,
                      const QStringList& buttons) override {
        // Called for what it records, such as buttons_shown and messages; the answer it returns is
        // dropped.
        ScriptedPrompter::choose_button(parent, title, text, buttons);
        QTimer::singleShot(0, [this] { measure(); });
        // The qualified call skips the scripted override and runs the base class's own dialog.
        return prompts::Prompter::choose_button(parent, title, text, buttons);
    }

private:
    // Runs inside the box's event loop. As the zero timer may fire before the box is the active
    // modal widget, it tries again after 10 ms until it finds one, then reads the box and cancels
    // it.
    void measure() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, [this] { measure(); });
            return;
        }
        box_size = box->frameGeometry().size();
        box_text = box->text();
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>()) {
            // The button's corner is moved into the box's own coordinates, so a button cut off at
            // an edge of the box is left out of visible_buttons.
            const QRect place(button->mapTo(box, QPoint(0, 0)), button->size());
            if (button->isVisible() && box->rect().contains(place))
                visible_buttons << button->text();
        }
        // Ends the box's event loop as Cancel would; without it choose_button would not return and
        // the test would hang.
        box->escapeButton()->click();
    }
};

} // namespace

// Each test has a prompter and a temporary folder of its own, so no queued answer or written file
// passes from one test to the next.
class TestCombineSheets : public QObject {
    Q_OBJECT
private slots:
    // Two classes scanned apart both hold scan_0001.jpg ...: different sheets, each row with its own.
    void two_classes_keep_their_own_sheets_data() {
        // In all three places 40 of the 80 sheets need a new name: a folder holds one file per
        // name, and both classes bring the same 40.
        QTest::addColumn<QString>("output_folder");
        QTest::newRow("a folder of its own") << "merged";
        QTest::newRow("the first class's folder") << "class_a";
        QTest::newRow("the second class's folder") << "class_b";
    }
    void two_classes_keep_their_own_sheets() {
        QFETCH(QString, output_folder);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QStringList names = scan_names(40);
        const QString a = make_class_run(dir.filePath("class_a"), "1234", names, 1000, "class A", "2");
        const QString b = make_class_run(dir.filePath("class_b"), "1234", names, 2000, "class B", "3");
        QDir().mkpath(dir.filePath(output_folder));
        const QString output = dir.filePath(output_folder + "/all.qz");
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {a, b}, output);
        // Queued although no question is expected: if one did come up, the merge would still end
        // and the check on buttons_shown would tell what went wrong.
        prompter.button_choices.enqueue(QStringLiteral("Keep all rows"));
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);

        QVERIFY2(prompter.buttons_shown.isEmpty(), "different sheets are not the same sheet");
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last_text(), kCombined);
        QVERIFY(prompter.messages.last().informative_text.startsWith(
            "40 sheet(s) are kept under a file name of their own, since other files already had their "
            "name: "));
        const struct_correction record = load_results(output);
        QCOMPARE(record.num_overall_exams, 80u);
        QCOMPARE(QSet<QString>(record.image_paths.begin(), record.image_paths.end()).size(), 80);
        // The ID alone tells class and sheet, since the classes start at 1000 and 2000: ID 2005 is
        // class B and names.at(5), whatever the row's place or the new name of its image.
        for (int k = 0; k < 80; ++k) {
            const int id = record.id_digits.at(k).join(QString()).toInt();
            const QString tag = id < 2000 ? QStringLiteral("class A") : QStringLiteral("class B");
            const QString image = record.image_paths.at(k);
            QCOMPARE(read_file(image), (tag + " " + names.at(id % 1000)).toUtf8());
            QCOMPARE(read_file(box_file_path(image)), (tag + " boxes\n").toUtf8());
        }
        // The classes' own folders keep their own files.
        QCOMPARE(read_file(dir.filePath("class_a/scan_0001.jpg_corrected.jpg")),
                 QByteArray("class A scan_0001.jpg"));
        QCOMPARE(read_file(dir.filePath("class_b/scan_0001.jpg_corrected.jpg")),
                 QByteArray("class B scan_0001.jpg"));
    }

    // One class corrected on two days: its sheets are found as the same scans, by their images or by
    // their ID and answers, and the question names the files that "later" means.
    void one_class_corrected_twice_data() {
        QTest::addColumn<bool>("same_images");
        QTest::addColumn<QString>("choice");
        // -1 stands for a cancelled question, after which no output may exist.
        QTest::addColumn<int>("rows");
        QTest::newRow("same images, one row per sheet") << true << "Keep one row per sheet" << 40;
        QTest::newRow("same images, all rows") << true << "Keep all rows" << 80;
        QTest::newRow("read alike, one row per sheet") << false << "Keep one row per sheet" << 40;
        QTest::newRow("read alike, all rows") << false << "Keep all rows" << 80;
        QTest::newRow("cancel") << true << "" << -1;
    }
    void one_class_corrected_twice() {
        QFETCH(bool, same_images);
        QFETCH(QString, choice);
        QFETCH(int, rows);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QStringList names = scan_names(40);
        // Both days start at ID 1000, so the rows carry the same IDs; when the tags differ the
        // image bytes do too, and the match has to come from the name and ID.
        const QString monday =
            make_class_run(dir.filePath("2026_03_02"), "1234", names, 1000, same_images ? "scan" : "monday");
        const QString tuesday =
            make_class_run(dir.filePath("2026_03_03"), "1234", names, 1000, same_images ? "scan" : "tuesday");
        QDir().mkpath(dir.filePath("merged"));
        const QString output = dir.filePath("merged/all.qz");
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {monday, tuesday}, output);
        // With nothing queued the question ends as cancelled.
        if (!choice.isEmpty())
            prompter.button_choices.enqueue(choice);
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);

        QCOMPARE(prompter.buttons_shown.size(), 1);
        QCOMPARE(prompter.buttons_shown.at(0), (QStringList{"Keep one row per sheet", "Keep all rows"}));
        const QString question = prompter.messages.at(0).text;
        QVERIFY2(
            question.startsWith(
                "40 sheet(s) are the same scan in more than one file (the same scanned file, or the same "
                "name with the same complete ID or the same corrected image). For each of them, \"Keep one "
                "row per sheet\" keeps the row and corrected image from the last file that corrected the "
                "sheet by hand (or from the last file, if none did), adds the hand corrections made in the "
                "other files to that row and rings the corrected answers on its image: scan_0001.jpg (the "
                "row of file 2), scan_0002.jpg (the row of file 2), "),
            qPrintable(question));
        // Eight names are spelled out and the rest are counted: 40 - 8 = 32.
        QVERIFY(question.contains("scan_0008.jpg (the row of file 2) and 32 more."));
        QVERIFY(!question.contains("scan_0009.jpg"));
        // The result files share one base name, so the folder in front is what tells them apart.
        QVERIFY(question.contains("\nFile 1: 2026_03_02/1234_scorvo_result_global.qz, modified "));
        QVERIFY(question.contains("\nFile 2: 2026_03_03/1234_scorvo_result_global.qz, modified "));
        QVERIFY(!question.contains("Row "));
        if (rows < 0) {
            QCOMPARE(prompter.messages.size(), 1);
            QVERIFY(!QFile::exists(output));
            return;
        }
        QCOMPARE(prompter.messages.size(), 2);
        QCOMPARE(prompter.last_text(), kCombined);
        const struct_correction record = load_results(output);
        QCOMPARE(int(record.num_overall_exams), rows);
        // Row k belongs to sheet k % 40: with 80 rows, row 45 is Tuesday's copy of names.at(5).
        for (int k = 0; k < rows; ++k) {
            // One row per sheet keeps Tuesday's; all rows are Monday's and then Tuesday's.
            const bool from_tuesday = rows == 40 || k >= 40;
            const QString tag = same_images ? "scan" : from_tuesday ? "tuesday" : "monday";
            QCOMPARE(read_file(record.image_paths.at(k)), (tag + " " + names.at(k % 40)).toUtf8());
        }
    }

    // A class corrected twice combined with another class of the same scan names: one row per sheet keeps
    // the later correction of the first class and every sheet of the second, each with its own image.
    void one_class_twice_beside_another_class() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QStringList names = scan_names(10);
        const QString monday = make_class_run(dir.filePath("mon"), "1234", names, 1000, "monday");
        const QString tuesday = make_class_run(dir.filePath("tue"), "1234", names, 1000, "tuesday");
        const QString other = make_class_run(dir.filePath("other"), "1234", names, 2000, "class B", "3");
        QDir().mkpath(dir.filePath("merged"));
        const QString output = dir.filePath("merged/all.qz");
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {monday, tuesday, other}, output);
        prompter.button_choices.enqueue(QStringLiteral("Keep one row per sheet"));
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);

        QCOMPARE(prompter.buttons_shown.size(), 1);
        QVERIFY(
            prompter.messages.at(0).text.contains("\nFile 3: other/1234_scorvo_result_global.qz, modified "));
        QVERIFY(prompter.messages.at(0).text.contains(
            "10 sheet name(s) are held by different scans: each row kept of them keeps a file name of its "
            "own."));
        QCOMPARE(prompter.last_text(), kCombined);
        const struct_correction record = load_results(output);
        // Of 30 rows, Monday's 10 give way to Tuesday's and class B's 10 stay, in the order of the
        // input files.
        QCOMPARE(record.num_overall_exams, 20u);
        for (int k = 0; k < 20; ++k) {
            const QString tag = k < 10 ? "tuesday" : "class B";
            QCOMPARE(read_file(record.image_paths.at(k)), (tag + " " + names.at(k % 10)).toUtf8());
        }
    }

    // With 300 names found twice the question still fits a 1024 x 768 screen with its buttons.
    void question_with_many_names_fits_the_screen() {
        RealQuestionPrompter prompter;
        QTemporaryDir dir;
        const QStringList names = scan_names(300);
        const QString monday = make_class_run(dir.filePath("mon"), "1234", names, 1000, "scan");
        const QString tuesday = make_class_run(dir.filePath("tue"), "1234", names, 1000, "scan");
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {monday, tuesday}, dir.filePath("all.qz"));
        // No answer is queued: measure cancels the real box, which is why no output may exist at
        // the end.
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);

        QVERIFY2(
            prompter.box_size.width() <= 1024 && prompter.box_size.height() <= 768,
            qPrintable(
                QStringLiteral("%1 x %2").arg(prompter.box_size.width()).arg(prompter.box_size.height())));
        for (const QString& button : {"Keep one row per sheet", "Keep all rows"})
            QVERIFY2(prompter.visible_buttons.contains(button), qPrintable(button));
        QCOMPARE(prompter.visible_buttons.size(), 3); // and Cancel
        QVERIFY(prompter.box_text.startsWith("300 sheet(s) are the same scan in more than one file"));
        QVERIFY(!QFile::exists(dir.filePath("all.qz")));
    }

    // Written into the earlier run's own folder, the kept later row brings its own image under a name of
    // its own instead of pointing at the earlier image there.
    void kept_row_beside_another_image_brings_its_own() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        const QString monday = make_class_run(dir.filePath("mon"), "1234", {"scan_1.jpg"}, 1000, "monday");
        const QString tuesday = make_class_run(dir.filePath("tue"), "1234", {"scan_1.jpg"}, 1000, "tuesday");
        combine_results window("1234", 1, 3, 4, nullptr);
        choose(window, prompter, {monday, tuesday}, dir.filePath("mon/all.qz"));
        prompter.button_choices.enqueue(QStringLiteral("Keep one row per sheet"));
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 2);
        QCOMPARE(prompter.last_text(), kCombined);
        QCOMPARE(prompter.messages.last().informative_text,
                 QStringLiteral("1 sheet(s) are kept under a file name of their own, since other files "
                                "already had their name: scan_1.jpg → scan_1_2.jpg."));
        const struct_correction record = load_results(dir.filePath("mon/all.qz"));
        QCOMPARE(record.num_overall_exams, 1u);
        // The row's path has to lead to the renamed copy; Tuesday's bytes under it show that it
        // does not point at Monday's image of the first name.
        QCOMPARE(read_file(record.image_paths.at(0)), QByteArray("tuesday scan_1.jpg"));
        QCOMPARE(read_file(dir.filePath("mon/scan_1.jpg_corrected.jpg")), QByteArray("monday scan_1.jpg"));
        // The number goes before the extension of the sheet's name and the suffix of the copied
        // file follows it: scan_1.jpg, scan_1_2.jpg, scan_1_2.jpg_corrected.vbx.
        QCOMPARE(read_file(dir.filePath("mon/scan_1_2.jpg_corrected.vbx")), QByteArray("tuesday boxes\n"));
    }
};

// The moc file has to be included after the class, since a Q_OBJECT class declared in a .cpp file
// has no header for moc to work on.
SCORVO_TEST_CLASS(TestCombineSheets)
#include "test_combine_sheets.moc"
