/*
 * Drives the results window over small results folders built on disk, then checks the window's
 * widgets, the sheet it draws and the files it leaves behind. A test builds a folder with
 * SheetFolder, opens it through Opened, acts with click_box, select_row or the panel buttons, and
 * reads the result back from the tree cells, from Qim_aux for the drawn view, or from the saved
 * file and image. A ScriptedPrompter is declared before the window in each test, so it outlives
 * it, and it records messages and answers folder dialogs. Two tests start from a real correction
 * run on a generated scan instead of a written folder.
 */
#include "folder_lock.h"
#include "immutable_file.h"
#include "omr/ui/correct_folder.h"
#include "results/annotated_image_file.h"
#include "results/result_file.h"
#include "results/settings_block.h"
#include "review/results_alerts.h"
#include "review/results_tree.h"
#include "review/sheet_image_files.h"
#include "review/sheet_mask.h"
#include "review/ui/correction_results.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <sstream>

using namespace results_columns;
using scorvo_test::ScriptedPrompter;

namespace {

// Mid grey lies more than 100 away from white, red and kGreen in at least one channel, so near()
// can tell a ring from bare paper even at its widest tolerance here, 60.
const QColor kBackground(128, 128, 128);
// Matched exactly in Qim_aux, where the circle is drawn in memory, but through near() once an
// image has been saved as JPEG, since compression shifts colours.
const QColor kGreen(0, 250, 0);

// Boxes of 20 x 10 pixels, `options` to a row, a row every 40 pixels from (100, 100).
BoxTable box_grid(int rows, int options) {
    // Each box is stored as left, right, top, bottom. Box number r * options + a is answer a of
    // row r, both from 0: with 5 options, box 7 is row 1, answer 2, at {160, 180, 140, 150}. The
    // tests work out what they click from this order.
    BoxTable boxes;
    for (int r = 0; r < rows; ++r)
        for (int a = 0; a < options; ++a)
            boxes.push_back({100 + 30 * a, 120 + 30 * a, 100 + 40 * r, 110 + 40 * r});
    return boxes;
}

// A point of the ring or circle round a box: the top of the 30-pixel circle.
QPoint ring_top(const std::vector<int>& box) {
    // For box 1 of the grid, {130, 150, 100, 110}, the centre is (140, 105) and the point returned
    // is (140, 90), 15 pixels above it. Rows are 40 pixels apart, so the point never falls on the
    // circle of a neighbouring row.
    return QPoint(box[0] + 10, box[2] - 10);
}

// The tolerance applies to each channel separately. Tests pass 8 where the pixel should be
// untouched grey, and leave 40 or give 60 where a drawn colour has been through JPEG compression.
bool near(const QColor& colour, const QColor& expected, int tolerance = 40) {
    return qAbs(colour.red() - expected.red()) <= tolerance &&
           qAbs(colour.green() - expected.green()) <= tolerance &&
           qAbs(colour.blue() - expected.blue()) <= tolerance;
}

// A failed QVERIFY returns from this helper, not from the test that called it; the failure is
// still recorded against the running test.
void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A file that cannot be opened reads as empty, so row_lines finds no rows in a result file that
// does not exist.
QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds one line of the result file. The comma positions matter to the checks made with
// section(): 1 is the id, 2 the scan's file name, 4 the code, 5 the group, and answers start at 6,
// so question 2 is section 7. Answers are digits from 1, with "?" for an unclear one and an empty
// string for a blank.
QString engine_row(const QString& id, const QString& file, const QString& code, const QString& group,
                   const QStringList& answers) {
    return QStringList{"0", id, file, link_cell(file), code, group}.join(',') + ',' + answers.join(',');
}

// A results folder as a run leaves it: the result file, and for each row's scan a corrected image of
// plain grey and a box file of `boxes` (unless the row's file name starts with "missing").
struct SheetFolder {
    // Ends with a slash, because image_of and result_path join names straight onto it.
    QString folder;
    QString result_path;

    // The scan's own extension stays in the name: a.png gives a.png_corrected.jpg. A name such as
    // ../out.png leads out of the folder, which one test relies on.
    QString image_of(const QString& file) const { return folder + file + "_corrected.jpg"; }

    // kind_header packs three parts divided by slashes: questions, options (or subjects for a
    // survey), then the column header line, as in "5/5/" followed by the header. The first two go
    // into the settings block and the rest is written as the line above the rows.
    void write(const QString& kind_header, const QStringList& rows, const BoxTable& boxes,
               const QByteArray& block_change = {}) {
        // The settings block comes from the program's own writer, so the files made here follow
        // its format instead of a copy kept in the test.
        std::ostringstream out;
        write_results_header(out, "77", kind_header.section('/', 0, 0), kind_header.section('/', 1, 1));
        QByteArray bytes = QByteArray::fromStdString(out.str());
        // Swaps the whole PERMUTATION_ALL line, up to but not including its newline, so the lines
        // after it stay where they were.
        if (!block_change.isEmpty()) {
            const int start = bytes.indexOf("PERMUTATION_ALL:");
            const int end = bytes.indexOf('\n', start);
            bytes.replace(start, end - start, block_change);
        }
        // Section 2 is taken to the end of the string, so a slash inside the column header would
        // survive.
        bytes += kind_header.section('/', 2).toUtf8() + '\n';
        QByteArray box_file;
        for (const std::vector<int>& box : boxes)
            box_file += QString("%1,%2,%3,%4\n").arg(box[0]).arg(box[1]).arg(box[2]).arg(box[3]).toUtf8();
        for (const QString& row : rows) {
            bytes += row.toUtf8() + '\n';
            const QString file = row.section(',', 2, 2);
            if (file.startsWith("missing"))
                continue;
            // 795 x 1124 is the sheet size that on_screen scales from, so a change here must be
            // made there too.
            QImage sheet(795, 1124, QImage::Format_ARGB32);
            sheet.fill(kBackground);
            // Saved with the program's own function for annotated images, not with plain
            // QImage::save, so the file is of the same kind as one the window writes.
            QVERIFY(save_annotated_image(image_of(file), sheet) == SaveOutcome::kSaved);
            write_file(box_file_path(image_of(file)), box_file);
        }
        // Written after the images, from the bytes gathered in the loop, so one call leaves a
        // complete folder.
        write_file(result_path, bytes);
    }
};

// The code 77 is the same one that SheetFolder::write puts into the settings block and new_folder
// into the file name. With double_file set, each question takes two rows of boxes.
exam_parameters exam_record(int questions, int options, bool double_file) {
    exam_parameters exam;
    exam.QS_code_in = "77";
    exam.QS_num_quest = QString::number(questions);
    exam.QS_num_answers = QString::number(options);
    exam.QS_use_id = "1";
    exam.QS_use_code = "1";
    exam.QS_use_group = "1";
    exam.QS_correct_file = double_file ? "1" : "0";
    exam.QS_name = "Physics";
    exam.QS_test_type = "1";
    return exam;
}

// letters holds one correct answer per question in order, so "BACDE" makes B right for question 1.
// For a survey there is one letter for each pair of question and subject.
permutations_answers key_of(int code, int group, const QByteArray& letters) {
    permutations_answers key;
    key.code = code;
    key.group = group;
    key.answers = letters;
    return key;
}

// Owns a window for the length of a scope. The QPointer turns null when the window deletes itself
// on closing, and deleting null does nothing, so a test may close the window and still leave the
// scope normally.
struct Opened {
    QPointer<correction_results> window;
    ~Opened() { delete window.data(); }
    correction_results* operator->() const { return window.data(); }
};

// Keys, path and exam are taken by value, so a test can pass temporaries and its own variables
// stay as they were whatever the window does with its arguments.
correction_results* open_exam(QVector<permutations_answers> keys, QString path, exam_parameters exam) {
    QVector<evaluated_person> people;
    auto* window = new correction_results(keys, path, exam, people, 0, nullptr);
    window->show();
    return window;
}

// Maps the centre of a box from sheet pixels to viewport pixels, taking the sheet as stretched
// over the whole viewport. In a viewport 530 wide, box 1 of the grid with its centre at x = 140
// gives 140 * 530 / 795 = 93.
QPoint on_screen(correction_results* w, const std::vector<int>& box) {
    const QSize view = w->scroll_area_test->viewport()->size();
    return QPoint(int((box[0] + box[1]) / 2.0 * view.width() / 795.0),
                  int((box[2] + box[3]) / 2.0 * view.height() / 1124.0));
}

// Clicks the shown sheet at a box's centre, after the pointer has entered the sheet area.
void click_box(correction_results* w, int box, Qt::MouseButton button = Qt::LeftButton) {
    // Uses the corners the window holds for the sheet now shown, not the test's own grid, so the
    // right row must be selected first. A box number outside the list makes at() throw.
    const QPoint position = on_screen(w, w->box_corners.at(std::size_t(box)));
    QEnterEvent enter(position, position, w->scroll_area_test->mapToGlobal(position));
    QApplication::sendEvent(w->scroll_area_test, &enter);
    QTest::mouseClick(w->scroll_area_test->widget(), button, Qt::NoModifier, position);
}

// Setting the current item is what makes the window load and draw that row's sheet, so checks on
// Qim_aux or box_corners come after this call.
void select_row(correction_results* w, int row) {
    w->treeWidget->setCurrentItem(w->treeWidget->topLevelItem(row));
}

QString cell(correction_results* w, int row, int column) {
    return w->treeWidget->topLevelItem(row)->text(column);
}

// Every row written here begins with "0," and the id, so "0,11," picks the row of id 11 alone and
// "0," picks all rows. Callers use value(0), which gives an empty string when nothing was found.
QStringList row_lines(const QString& path, const QString& start) {
    QStringList found;
    for (const QString& line : QString::fromUtf8(read_file(path)).split('\n'))
        if (line.startsWith(start))
            found << line;
    return found;
}

// processEvents on its own does not carry out deleteLater requests made at the same event loop
// level, so the deferred deletes are sent by hand first. Needed before checking that a closed
// window is gone.
void flush_deletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Viewers are windows of their own, not children found through the results window, so they are
// looked up among all top-level widgets. Tests compare the count before and after a click.
QList<ImageViewer*> viewers() {
    QList<ImageViewer*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* viewer = qobject_cast<ImageViewer*>(widget))
            found << viewer;
    return found;
}

} // namespace

// The results window's sheet view, editing, alerts and export, on small results folders made here and
// on one made by a real correction run.
class TestSheetView : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Shared by all tests of the class, as is the temporary directory; counting up gives each
    // folder a name of its own, so no test meets the files of another.
    int folders = 0;

    SheetFolder new_folder() {
        SheetFolder made;
        made.folder = dir.filePath(QString("results%1").arg(++folders)) + "/";
        QDir().mkpath(made.folder);
        made.result_path = made.folder + "77_scorvo_result_global.qz";
        return made;
    }

    // Gives the packed string that SheetFolder::write takes apart again: 5 questions of 5 options
    // become "5/5/" and then the column names.
    static QString exam_header(int questions, int options) {
        return QString("%1/%2/").arg(questions).arg(options) + exam_column_header("DNI", 0, questions);
    }

private slots:
    // Row 0 is graded against BACDE: B and D are right, "?" and A are wrong and question 3 is
    // blank, so 2 answers are correct. The row's group "01" has to match the key's group 1 for any
    // circle to appear.
    void circles_and_bars() {
        ScriptedPrompter prompter;
        SheetFolder f = new_folder();
        const BoxTable boxes = box_grid(5, 5);
        f.write(exam_header(5, 5),
                {engine_row("11", "a.png", "1", "01", {"2", "?", "", "4", "1"}),
                 engine_row("12", "b.png", "5", "1", {"2", "1", "3", "4", "5"}),
                 engine_row("13", "c.png", "?", "?", {"2", "1", "3", "4", "5"}),
                 engine_row("14", "d.png", "1", "01", {"2", "?", "", "4", "1"})},
                boxes);
        // A box file that ends early gives no box at all, not stale ones.
        write_file(box_file_path(f.image_of("d.png")), "130,150,100,110\n");
        Opened w{open_exam({key_of(1, 1, "BACDE")}, f.result_path, exam_record(5, 5, false))};
        QCOMPARE(cell(w.window, 0, kCorrect), QString("2"));

        // "B" is right: a green circle round B of question 1; "?" is wrong and gets none.
        QCOMPARE(w->Qim_aux.pixelColor(ring_top(boxes.at(1))), kGreen);
        // Boxes 5 to 9 are the five options of question 2, the second row of the grid.
        for (int box = 5; box < 10; ++box)
            QVERIFY(near(w->Qim_aux.pixelColor(ring_top(boxes.at(std::size_t(box)))), kBackground, 8));
        // Pixel (1, 1) lies in the summary bar at the top and (1, 1080) in the information bar at
        // the bottom. These two points tell which bars are drawn; at first only the upper one is.
        QCOMPARE(w->Qim_aux.pixelColor(1, 1), QColor(60, 60, 60));
        QVERIFY(near(w->Qim_aux.pixelColor(1, 1080), kBackground, 8));

        // The information bar on, the summary bar off.
        w->checkBox_display_correction_info->click();
        w->checkBox_display_marks->click();
        QVERIFY(near(w->Qim_aux.pixelColor(1, 1), kBackground, 8));
        QCOMPARE(w->Qim_aux.pixelColor(1, 1080), QColor(60, 60, 60));
        w->checkBox_display_correction_info->click();
        QVERIFY(near(w->Qim_aux.pixelColor(1, 1080), kBackground, 8));
        QCOMPARE(w->Qim_aux.pixelColor(ring_top(boxes.at(1))), kGreen);

        // No key for code 5 group 1: the warning bar only. Both code and group unread: the sheet as read.
        w->checkBox_display_marks->click();
        // The summary bar is back on at this point, because the warning for a version without a
        // key appears in the same place at the top.
        select_row(w.window, 1);
        QCOMPARE(w->Qim_aux.pixelColor(1, 1), QColor(60, 60, 60));
        QVERIFY(near(w->Qim_aux.pixelColor(ring_top(boxes.at(1))), kBackground, 8));
        select_row(w.window, 2);
        // An exact match is possible because both sides load the same file and nothing is painted
        // over it.
        QCOMPARE(w->Qim_aux, load_sheet_image(f.image_of("c.png")));

        // Row 0 is shown again just before row 3 so that its 25 good boxes are the ones in memory.
        // If they were kept, row 3 with the same answers would get a circle round box 1.
        select_row(w.window, 0);
        QCOMPARE(w->Qim_aux.pixelColor(ring_top(boxes.at(1))), kGreen);
        select_row(w.window, 3);
        QVERIFY(near(w->Qim_aux.pixelColor(ring_top(boxes.at(1))), kBackground, 8));
        QCOMPARE(w->Qim_aux.pixelColor(1, 1), QColor(60, 60, 60));
        // One line where 25 are needed makes the whole table zeros, four to a box.
        QVERIFY(std::all_of(w->box_corners.begin(), w->box_corners.end(),
                            [](const std::vector<int>& box) { return box == std::vector<int>(4, 0); }));

        // The mark is drawn with the maximum mark of the panel at drawing time.
        w->doubleSpinBox_max_mark->setValue(20.0);
        // Changing the spin box alone is not what is checked; selecting the row draws the sheet
        // again, and that is when _max_mark takes the new value.
        select_row(w.window, 0);
        QCOMPARE(w->_max_mark, 20.0);
        QVERIFY(prompter.messages.isEmpty());
    }

    // With 4 options and two rows per question, question q (from 0) starts at box 8 * q: question
    // 2 has boxes 8 to 11 on its first row and 12 to 15 on its second.
    void double_file_clicks_and_discards() {
        ScriptedPrompter prompter;
        SheetFolder f = new_folder();
        const BoxTable boxes = box_grid(6, 4);
        // Question 2 is discarded in every version.
        f.write(exam_header(3, 4), {engine_row("11", "a.png", "1", "1", {"1", "2", ""})}, boxes,
                "PERMUTATION_ALL:1;3:2");
        Opened w{open_exam({key_of(1, 1, "ABC")}, f.result_path, exam_record(3, 4, true))};
        // Question 1 circled on its first row; question 2 struck through on both rows, not circled.
        QCOMPARE(w->Qim_aux.pixelColor(ring_top(boxes.at(0))), kGreen);
        // Five pixels below a box's top is half its height, where the strike line runs. x = 150 is
        // the right edge of the second option's box, so the line is seen crossing the row, not
        // just marking one answer.
        QCOMPARE(w->Qim_aux.pixelColor(150, boxes.at(8)[2] + 5), QColor(100, 100, 100));
        QCOMPARE(w->Qim_aux.pixelColor(150, boxes.at(12)[2] + 5), QColor(100, 100, 100));
        // B is the pupil's answer and also the key's letter, so box 9 would be circled if question
        // 2 were not discarded.
        QVERIFY(!near(w->Qim_aux.pixelColor(ring_top(boxes.at(9))), kGreen, 8));

        w->button_edit_res->click();
        QVERIFY(!w->frame_edit->isHidden());
        // Box 13 is the second row of question 2: no answer changes, the file is still written.
        const QByteArray before = read_file(f.result_path);
        click_box(w.window, 13);
        QCOMPARE(cell(w.window, 0, kFirstAnswer + 1), QString("B"));
        QVERIFY(w->textEdit->toPlainText().isEmpty());
        QCOMPARE(read_file(f.result_path), before);
        // Box 10 is answer C of row 2, the first row of question 2; box 9 is its B.
        click_box(w.window, 10);
        QCOMPARE(cell(w.window, 0, kFirstAnswer + 1), QString("C"));
        QCOMPARE(w->textEdit->toPlainText(), QString("a.png question 2: B → C modified"));
        // The file keeps numbers while the tree shows letters: B to C turns 2 into 3 in section 7.
        // The blank answer to question 3 is stored as one space once the window has written the
        // row.
        QCOMPARE(row_lines(f.result_path, "0,11,").value(0).section(',', 6, 8), QString("1,3, "));
        // Choosing another box of the same question replaces the answer; the row never holds two.
        click_box(w.window, 9);
        QCOMPARE(cell(w.window, 0, kFirstAnswer + 1), QString("B"));
        QVERIFY(prompter.messages.isEmpty());
    }

    void survey_click() {
        ScriptedPrompter prompter;
        SheetFolder f = new_folder();
        const BoxTable boxes = box_grid(8, 3);
        const QStringList subjects{"Math", "Art"};
        f.write(QString("4/2/") + survey_column_header("DNI", 1, 4, subjects, true),
                {engine_row("5", "s.png", "1", "2", QStringList(8, ""))}, boxes);
        // The survey has 4 questions, 2 subjects and 3 boxes for each pair, which makes 8 rows of
        // 3 boxes and 8 answers per pupil. These numbers must agree with the header and the box
        // grid above.
        encuesta_parameters survey;
        survey.QS_code_in = "77";
        survey.QS_num_quest = "4";
        survey.QS_num_ans = "2";
        survey.QS_use_id = "1";
        survey.QS_test_type = "2";
        survey.QS_num_casillas_answers = "3";
        survey.vec_questions = QStringList{"Q1?", "Q2?", "Q3?", "Q4?"};
        survey.vec_subjects = subjects;
        // The letters alternate, so the second subject of each question has B as its right answer.
        QVector<permutations_answers> keys{key_of(1, 2, "ABABABAB")};
        QVector<evaluated_person> people;
        QString path = f.result_path;
        Opened w{new correction_results(keys, path, survey, people, 0, nullptr)};
        w->show();
        w->button_edit_res->click();
        // Box 10: answer 1, subject 1, question 1 (from 0), the cell of question 2 and subject 2.
        click_box(w.window, 10);
        QCOMPARE(cell(w.window, 0, 14), QString("B"));
        QCOMPARE(w->textEdit->toPlainText(), QString("s.png question 2 subject Art: blank → B modified"));
        // The other seven answers are blank, so the one just clicked is the only right one.
        QCOMPARE(cell(w.window, 0, kCorrect), QString("1"));
        // The survey's right cell is circled.
        QCOMPARE(w->Qim_aux.pixelColor(ring_top(boxes.at(10))), kGreen);
        QVERIFY(prompter.messages.isEmpty());
    }

    // A survey stored again with fewer subjects or fewer boxes: its old file is shown under its own
    // subjects and an edit can change neither the file nor the corrected image.
    void a_survey_of_another_shape_is_never_rewritten_data() {
        // Each row changes one dimension of the survey and keeps the other as the file has it, so
        // each notice is tested apart from the other.
        QTest::addColumn<QStringList>("subjects");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<QString>("notice");
        const QString read_only =
            " The file is opened read-only, so that nothing in it is lost: no change can be made.";
        QTest::newRow("three subjects, now two")
            << QStringList{"Math", "Art"} << 3
            << "This result file was written for a survey of 4 questions and 3 subjects with the code 77, "
               "but the "
               "survey has 4 questions and 2 subjects with the code 77." +
                   read_only;
        QTest::newRow("three boxes a subject, now two") << QStringList{"Math", "Art", "Music"} << 2
                                                        << "This result file was written for a survey of 3 "
                                                           "answer boxes per subject, but the survey has 2." +
                                                               read_only;
    }
    // The file is made for 4 questions, 3 subjects and 3 boxes, while the survey record handed to
    // the window differs in one of them. The bytes of the result file and the image are taken
    // before opening, so a write at any stage, even on opening or closing, shows up.
    void a_survey_of_another_shape_is_never_rewritten() {
        QFETCH(QStringList, subjects);
        QFETCH(int, boxes);
        QFETCH(QString, notice);
        ScriptedPrompter prompter;
        SheetFolder f = new_folder();
        const QStringList graded_subjects{"Math", "Art", "Music"};
        const QStringList answers{"1", "2", "3", "3", "", "1", "2", "2", "2", "1", "3", ""};
        f.write(QString("4/3/") + survey_column_header("DNI", 1, 4, graded_subjects, true),
                {engine_row("5", "s.png", "1", "2", answers)}, box_grid(12, 3));
        const QByteArray bytes = read_file(f.result_path);
        const QByteArray image = read_file(f.image_of("s.png"));
        encuesta_parameters survey;
        survey.QS_code_in = "77";
        survey.QS_num_quest = "4";
        survey.QS_num_ans = QString::number(subjects.size());
        survey.QS_use_id = "1";
        survey.QS_test_type = "2";
        survey.QS_num_casillas_answers = QString::number(boxes);
        survey.vec_questions = QStringList{"Q1?", "Q2?", "Q3?", "Q4?"};
        survey.vec_subjects = subjects;
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        QString path = f.result_path;
        Opened w{new correction_results(keys, path, survey, people, 0, nullptr)};
        // Lets the close near the end destroy the window, which the null QPointer then confirms.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();

        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.last_text(), notice);
        // 12 columns are the file's 4 questions by 3 subjects. With the survey's two subjects
        // there would be 8, and the last four answers would have no place.
        QCOMPARE(w->treeWidget->columnCount(), kFirstAnswer + 12);
        QCOMPARE(w->treeWidget->headerItem()->text(kFirstAnswer + 11), QString("Q4S3"));
        // The answer digit is used as an index: blank gives 0 and a space, "3" gives C. C has to
        // appear even when the survey now has only two boxes.
        const QString letters = " ABC";
        for (int column = 0; column < 12; ++column)
            QCOMPARE(cell(w.window, 0, kFirstAnswer + column),
                     QString(letters.at(answers.at(column).isEmpty() ? 0 : answers.at(column).toInt())));
        QVERIFY(!w->toolBox->isItemEnabled(2));

        // Neither the edit mode nor the edit panel changes anything, and closing writes nothing.
        select_row(w.window, 0);
        w->button_edit_res->click();
        w->checkBox_mod_res->setChecked(true);
        w->spinBox_ques->setValue(2);
        w->comboBox_sub->setCurrentIndex(1);
        w->comboBox_res->setCurrentIndex(0);
        // Both editing methods are called directly as well, so the refusal is shown to lie in them
        // and not only in disabled controls.
        w->modify_result();
        w->change_result(0, 1, 1);
        // With three subjects to a question, question 2 of subject 2 is cell 1 * 3 + 1 = 4. It is
        // blank in the row and would read A if either call had worked.
        QCOMPARE(cell(w.window, 0, kFirstAnswer + 4), QString(" "));
        w->pushButton_do->click();
        flush_deletes();
        QVERIFY(w.window.isNull());
        QCOMPARE(read_file(f.result_path), bytes);
        QCOMPARE(read_file(f.image_of("s.png")), image);
        // Still only the notice from opening: refused edits and the close add no message.
        QCOMPARE(prompter.messages.size(), 1);
    }

    // The expected marks fit (right - 0.33 * wrong) * 10 / questions, with "?" counted as wrong
    // and a blank as neither. One right and one "?" of 3 give 0.67 * 10 / 3 = 2.23; two right and
    // a blank give 6.67.
    void panel_toggles_and_rings() {
        ScriptedPrompter prompter;
        SheetFolder f = new_folder();
        const BoxTable boxes = box_grid(3, 5);
        f.write(exam_header(3, 5), {engine_row("11", "a.png", "1", "1", {"?", "2", ""})}, boxes);
        Opened w{open_exam({key_of(1, 1, "DBC")}, f.result_path, exam_record(3, 5, false))};
        QCOMPARE(cell(w.window, 0, kMark), QString("2.23"));
        w->button_edit_res->click();
        // Edit mode alone does not open the answer controls; the panel's own check box has to be
        // ticked as well.
        QVERIFY(!w->spinBox_ques->isEnabled());
        w->checkBox_mod_res->click();
        QVERIFY(w->spinBox_ques->isEnabled());
        // The spin box counts questions from 1, but the combo box index counts from 0, so 3 means
        // D.
        w->spinBox_ques->setValue(1);
        w->comboBox_res->setCurrentIndex(3);

        // "?" chosen as D: white rings round every box of the question, a red one round D.
        w->button_edit_res_apply->click();
        QCOMPARE(cell(w.window, 0, kFirstAnswer), QString("D"));
        QCOMPARE(cell(w.window, 0, kMark), QString("6.67"));
        // Read from disk, not from Qim_aux, because the rings of an edit belong to the saved
        // corrected image. This is why the colours are compared with near().
        QImage stored = load_sheet_image(f.image_of("a.png"));
        for (int box : {0, 1, 2, 4})
            QVERIFY(near(stored.pixelColor(ring_top(boxes.at(std::size_t(box)))), Qt::white));
        QVERIFY(near(stored.pixelColor(ring_top(boxes.at(3))), QColor(255, 0, 0)));
        // Box 5 is option A of question 2, so the rings stop at the edited question.
        QVERIFY(near(stored.pixelColor(ring_top(boxes.at(5))), kBackground));
        QCOMPARE(row_lines(f.result_path, "0,11,").value(0).section(',', 6, 6), QString("4"));

        // D chosen again: the cell is cleared and D's ring wiped out.
        w->button_edit_res_apply->click();
        // Choosing the letter a question already has works as a toggle. A blank shows in the tree
        // as one space, not as an empty text.
        QCOMPARE(cell(w.window, 0, kFirstAnswer), QString(" "));
        stored = load_sheet_image(f.image_of("a.png"));
        QVERIFY(near(stored.pixelColor(ring_top(boxes.at(3))), Qt::white));
        QCOMPARE(w->textEdit->toPlainText(),
                 QString("a.png question 1: ? → D modified\na.png question 1: D → blank modified"));

        // A letter past the test's options changes nothing.
        w->comboBox_res->setCurrentIndex(-1);
        // Index -1 means nothing is selected in the combo box.
        w->button_edit_res_apply->click();
        QCOMPARE(cell(w.window, 0, kFirstAnswer), QString(" "));
        QVERIFY(prompter.messages.isEmpty());
    }

    // Two versions share group 1 and differ only in question 2: the answers A, B are all right
    // under code 1 and half right under code 7. A changed code is therefore visible in the mark.
    void panel_identity() {
        ScriptedPrompter prompter;
        SheetFolder f = new_folder();
        f.write(exam_header(2, 5), {engine_row("11", "a.png", "1", "1", {"1", "2"})}, box_grid(2, 5));
        Opened w{
            open_exam({key_of(1, 1, "AB"), key_of(7, 1, "AC")}, f.result_path, exam_record(2, 5, false))};
        QCOMPARE(cell(w.window, 0, kMark), QString("10.00"));
        w->button_edit_res->click();
        QVERIFY(!w->checkBox_mod_code->isHidden());
        w->checkBox_mod_code->click();
        QVERIFY(w->lineEdit_mod_code->isEnabled());

        // A code that is no single digit is refused and nothing is written.
        const QByteArray before = read_file(f.result_path);
        // The comma matters beyond the digit rule: cells of the result file are divided by commas,
        // so it would push the later columns of the row along by one.
        w->lineEdit_mod_code->setText("1,2");
        w->button_edit_res_apply->click();
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.first().icon, prompts::Icon::Warning);
        QCOMPARE(cell(w.window, 0, kCode), QString("1"));
        QCOMPARE(read_file(f.result_path), before);

        // Code 7 meets the other version at once: its mark follows.
        w->lineEdit_mod_code->setText("7");
        w->button_edit_res_apply->click();
        QCOMPARE(cell(w.window, 0, kCode), QString("7"));
        QCOMPARE(row_lines(f.result_path, "0,11,").value(0).section(',', 4, 4), QString("7"));
        // One right and one wrong of 2 questions: (1 - 0.33) * 10 / 2 = 3.35.
        QCOMPARE(cell(w.window, 0, kMark), QString("3.35"));
        // The accepted code adds no message to the one from the refusal.
        QCOMPARE(prompter.messages.size(), 1);

        // Edit mode off and on again disarms the panel.
        w->button_edit_res->click();
        w->button_edit_res->click();
        QVERIFY(!w->checkBox_mod_code->isChecked());
        QVERIFY(!w->lineEdit_mod_code->isEnabled());
    }

    // The messages are counted through the whole test: the first comes from editing a sheet
    // without an image, the second from the locked folder and the third from the locked picture. A
    // step added in between shifts the indexes used below.
    void unreadable_image_and_locked_folder() {
        ScriptedPrompter prompter;
        SheetFolder f = new_folder();
        const BoxTable boxes = box_grid(2, 5);
        f.write(exam_header(2, 5),
                {engine_row("11", "a.png", "1", "1", {"1", ""}),
                 engine_row("12", "missing.png", "1", "1", {"1", ""})},
                boxes);
        Opened w{open_exam({key_of(1, 1, "AB")}, f.result_path, exam_record(2, 5, false))};
        w->button_edit_res->click();

        // The sheet that cannot be read shows a placeholder, no box, and takes no change.
        select_row(w.window, 1);
        QCOMPARE(w->Qim_aux.pixelColor(5, 5), QColor(200, 200, 200));
        QVERIFY(std::all_of(w->box_corners.begin(), w->box_corners.end(),
                            [](const std::vector<int>& box) { return box == std::vector<int>(4, 0); }));
        // Arms the panel and asks for B in question 2, a change that would be valid on a sheet
        // that could be read.
        w->checkBox_mod_res->click();
        w->spinBox_ques->setValue(2);
        w->comboBox_res->setCurrentIndex(1);
        w->button_edit_res_apply->click();
        QCOMPARE(cell(w.window, 1, kFirstAnswer + 1), QString(" "));
        QCOMPARE(prompter.messages.size(), 1);
        // The refused edit must not create a picture either, since one made from the placeholder
        // would look like a real sheet from then on.
        QVERIFY(!QFile::exists(f.image_of("missing.png")));
        // Unticks the panel's box again, so only clicks on the sheet make changes in the next
        // part.
        w->checkBox_mod_res->click();

        // A folder that takes no file: the change stays in the tree, the refused save is reported, and
        // the picture is not ringed for a change the result file does not hold.
        select_row(w.window, 0);
        const QByteArray image = read_file(f.image_of("a.png"));
        {
            // The lock lasts to the end of this block; the next part needs the folder writable
            // again. Where it has no effect the rest of the test is skipped, because the save
            // would simply succeed.
            FolderLock lock(f.folder);
            if (!lock.locked())
                QSKIP("this system lets every file of the folder be replaced");
            // Box 6 is 1 * 5 + 1, answer B of question 2.
            click_box(w.window, 6);
            QCOMPARE(cell(w.window, 0, kFirstAnswer + 1), QString("B"));
            QCOMPARE(prompter.messages.size(), 2);
            QVERIFY(
                prompter.messages.at(1).text.startsWith("The result file or its folder cannot be changed"));
        }
        QCOMPARE(read_file(f.image_of("a.png")), image);

        // The result file saved but the picture cannot be replaced: that write is reported.
        const QByteArray unsaved_file = read_file(f.result_path);
        {
            scorvo_test::ImmutableFile locked(f.image_of("a.png"));
            if (!locked.locked())
                QSKIP("this system lets every file be replaced");
            // Saving again stores the B that was held back while the folder was locked, which is
            // why the result file differs from unsaved_file below even though the picture is
            // refused.
            w->button_apply_threshold->click();
            QCOMPARE(prompter.messages.size(), 3);
            QVERIFY(prompter.messages.at(2).text.startsWith("The corrected image could not be written"));
        }
        QCOMPARE(read_file(f.image_of("a.png")), image);
        QVERIFY(read_file(f.result_path) != unsaved_file);
    }

    // The image path comes from the file: a corrected image outside the file's folder is not written.
    void image_outside_the_folder() {
        ScriptedPrompter prompter;
        SheetFolder f = new_folder();
        f.write(exam_header(2, 5), {engine_row("11", "../out.png", "1", "1", {"1", ""})}, box_grid(2, 5));
        Opened w{open_exam({key_of(1, 1, "AB")}, f.result_path, exam_record(2, 5, false))};
        QCOMPARE(cell(w.window, 0, kImagePath), f.image_of("../out.png"));
        const QByteArray image = read_file(f.image_of("../out.png"));
        w->button_edit_res->click();
        click_box(w.window, 6);
        // The answer itself is accepted; only the picture is left alone.
        QCOMPARE(cell(w.window, 0, kFirstAnswer + 1), QString("B"));
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(
            prompter.last_text().startsWith("The corrected image is not in the folder of the result file"));
        QCOMPARE(read_file(f.image_of("../out.png")), image);
    }

    // Covers what a click means outside edit mode, where the left button opens a viewer and
    // changes no answer, and then the pointer shape in edit mode.
    void viewer_and_pointer() {
        ScriptedPrompter prompter;
        SheetFolder f = new_folder();
        const BoxTable boxes = box_grid(2, 5);
        f.write(exam_header(2, 5), {engine_row("11", "a.png", "1", "1", {"1", ""})}, boxes);
        Opened w{open_exam({key_of(1, 1, "AB")}, f.result_path, exam_record(2, 5, false))};
        const int before = int(viewers().size());
        click_box(w.window, 3, Qt::RightButton);
        QCOMPARE(int(viewers().size()), before);
        click_box(w.window, 3);
        QCOMPARE(int(viewers().size()), before + 1);
        QVERIFY(w->_viewer);
        // Images of different formats do not compare equal in Qt, so the label's pixmap is
        // converted to ARGB32 before the comparison with Qim_aux.
        QCOMPARE(w->_viewer->image_label()->pixmap().toImage().convertToFormat(QImage::Format_ARGB32),
                 w->Qim_aux);
        QCOMPARE(cell(w.window, 0, kFirstAnswer), QString("A"));
        // The viewer is a top-level window, so it is deleted here instead of being left to show up
        // in a later count.
        delete w->_viewer.data();

        // In edit mode the pointing hand shows over a box only.
        w->button_edit_res->click();
        QWidget* label = w->scroll_area_test->widget();
        // The sheet area gets an enter event first, as in click_box, before the mouse is moved
        // over it.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), label->mapToGlobal(QPointF(1, 1)));
        QApplication::sendEvent(w->scroll_area_test, &enter);
        QTest::mouseMove(label, on_screen(w.window, boxes.at(1)));
        QCOMPARE(w->cursor().shape(), Qt::PointingHandCursor);
        // The made-up box has its centre at (410, 705), well below the two rows of boxes, which
        // end at y = 150.
        QTest::mouseMove(label, on_screen(w.window, {400, 420, 700, 710}));
        QCOMPARE(w->cursor().shape(), Qt::ArrowCursor);
        QVERIFY(prompter.messages.isEmpty());
    }

    // The alerts are, in order, the id and question 2 of row 0 and question 1 of row 2. An id with
    // two unread digits counts once, and a blank answer is no alert, which gives 3 alerts in 2
    // tests.
    void alerts() {
        ScriptedPrompter prompter;
        SheetFolder f = new_folder();
        f.write(exam_header(3, 5),
                {engine_row("1??", "a.png", "1", "1", {"1", "?", ""}),
                 engine_row("12", "b.png", "1", "1", {"1", "2", "3"}),
                 engine_row("13", "c.png", "1", "1", {"?", "2", "3"}),
                 engine_row("14", "d.png", "1", "1", {"1", "2", "3"})},
                box_grid(3, 5));
        Opened w{open_exam({key_of(1, 1, "ABC")}, f.result_path, exam_record(3, 5, false))};
        // Moves off row 0 so that a later check can tell that colouring left the selection alone.
        select_row(w.window, 1);
        QVERIFY(w->frame_alerts->isHidden());
        w->toolBox->setCurrentIndex(3);
        w->button_alerts->click();
        QVERIFY(!w->frame_alerts->isHidden());
        QCOMPARE(w->textEdit_alert->toPlainText(), QString("There are 3 alerts, distributed in 2 tests."));
        QTreeWidgetItem* first = w->treeWidget->topLevelItem(0);
        QCOMPARE(first->background(kId).color(), kAlertCellColour);
        // Two colours are used: the cells with the alert get one, and the other cells of that row,
        // such as the name, get a second. Rows without alerts are not painted at all.
        QCOMPARE(first->background(kName).color(), kAlertRowColour);
        QCOMPARE(first->background(kFirstAnswer + 1).color(), kAlertCellColour);
        QCOMPARE(w->treeWidget->topLevelItem(1)->background(kId).style(), Qt::NoBrush);
        // Colouring leaves the selection where it was.
        QCOMPARE(w->treeWidget->currentItem(), w->treeWidget->topLevelItem(1));

        w->button_first_alert->click();
        QCOMPARE(w->treeWidget->currentItem(), first);
        // Moving between alerts goes row by row and from left to right within a row, and sets the
        // column as well as the row.
        QCOMPARE(w->treeWidget->currentColumn(), kId);
        w->button_next_alert->click();
        QCOMPARE(w->treeWidget->currentColumn(), kFirstAnswer + 1);
        w->button_next_alert->click();
        QCOMPARE(w->treeWidget->currentItem(), w->treeWidget->topLevelItem(2));
        QCOMPARE(w->treeWidget->currentColumn(), kFirstAnswer);
        // The last alert: no wrap round to the top.
        w->button_next_alert->click();
        QCOMPARE(w->treeWidget->currentItem(), w->treeWidget->topLevelItem(2));
        w->button_previous_alert->click();
        QCOMPARE(w->treeWidget->currentItem(), first);
        QCOMPARE(w->treeWidget->currentColumn(), kFirstAnswer + 1);
        w->button_last_alert->click();
        QCOMPARE(w->treeWidget->currentItem(), w->treeWidget->topLevelItem(2));

        // Hiding whitens every cell.
        w->button_alerts->click();
        QVERIFY(w->frame_alerts->isHidden());
        // Row 3 never had an alert and still gets the colour, so after hiding its cells have a
        // brush they did not have before.
        QCOMPARE(w->treeWidget->topLevelItem(3)->background(kId).color(), kNoAlertColour);
        QCOMPARE(first->background(kId).color(), kNoAlertColour);

        SheetFolder clean = new_folder();
        clean.write(exam_header(1, 5), {engine_row("12", "b.png", "1", "1", {"1"})}, box_grid(1, 5));
        Opened none{open_exam({key_of(1, 1, "A")}, clean.result_path, exam_record(1, 5, false))};
        none->button_alerts->click();
        QCOMPARE(none->textEdit_alert->toPlainText(), QString("There are no alerts!"));
        // With no alerts the two buttons have nowhere to go and leave the current column at 0.
        none->button_first_alert->click();
        none->button_last_alert->click();
        QCOMPARE(none->treeWidget->currentColumn(), 0);
        QVERIFY(prompter.messages.isEmpty());
    }

    // Three rows, the middle one without an image: the export has to go on past it, name its path
    // in the message and still count it, so the progress ends at 3.
    void export_images() {
        ScriptedPrompter prompter;
        SheetFolder f = new_folder();
        const BoxTable boxes = box_grid(2, 5);
        f.write(exam_header(2, 5),
                {engine_row("11", "a.png", "1", "1", {"1", ""}),
                 engine_row("12", "missing.png", "1", "1", {"1", ""}),
                 engine_row("13", "c.png", "1", "1", {"2", "2"})},
                boxes);
        Opened w{open_exam({key_of(1, 1, "AB")}, f.result_path, exam_record(2, 5, false))};
        const QString out = dir.filePath("exported");
        QDir().mkpath(out);

        // A cancelled folder choice does nothing.
        w->pushButton_export_tests->click();
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(QDir(out).isEmpty());

        prompter.file_answers.enqueue(out);
        w->pushButton_export_tests->click();
        // The exported name is the corrected image's name with _test.jpg added. The file holds the
        // drawn sheet with its circles, so the green ring is found in it after compression.
        const QImage a = load_sheet_image(out + "/a.png_corrected.jpg_test.jpg");
        QVERIFY(near(a.pixelColor(ring_top(boxes.at(0))), kGreen));
        QVERIFY(QFile::exists(out + "/c.png_corrected.jpg_test.jpg"));
        QVERIFY(!QFile::exists(out + "/missing.png_corrected.jpg_test.jpg"));
        QCOMPARE(prompter.messages.size(), 1);
        QVERIFY(prompter.messages.first().informative_text.contains(f.image_of("missing.png")));
        QCOMPARE(prompter.progress_values.last(), 3);
        // The view shows the selected sheet again.
        QCOMPARE(w->Qim_aux.pixelColor(ring_top(boxes.at(0))), kGreen);

        // Cancel stops after the sheet in hand; the dialog opens in the folder chosen last.
        const QString again = dir.filePath("again");
        QDir().mkpath(again);
        prompter.file_answers.enqueue(again);
        // Asks for a cancel at the first opportunity. One file is still written, as the sheet
        // being worked on is finished first.
        prompter.cancel_progress_after = 0;
        w->pushButton_export_tests->click();
        QCOMPARE(w->last_export_folder, again);
        QCOMPARE(QDir(again).entryList(QDir::Files), QStringList{"a.png_corrected.jpg_test.jpg"});
        // The count is the one left by the first export, so the cancelled one reports nothing.
        QCOMPARE(prompter.messages.size(), 1);
    }

    // The export asks where to save the images, in the user's language, and proposes a folder beside the
    // results folder: never the results folder, where the copies would lie among the corrected images.
    void export_asks_where_to_save_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("caption");
        QTest::newRow("English") << "en"
                                 << "Choose a folder to save the images in";
        QTest::newRow("Spanish") << "es"
                                 << "Elija una carpeta donde guardar las imágenes";
    }
    // The same steps run once for each language. The first export is cancelled and the second
    // accepts the proposed folder, so the proposal is seen both being removed and being kept.
    void export_asks_where_to_save() {
        QFETCH(QString, language);
        QFETCH(QString, caption);
        QTranslator spanish;
        if (language == "es") {
            QVERIFY(spanish.load(QStringLiteral(":/myresources/trans_es.qm")));
            // Installed before the window is made, so that texts looked up during its construction
            // are translated too.
            QCoreApplication::installTranslator(&spanish);
        }
        ScriptedPrompter prompter;
        SheetFolder f = new_folder();
        f.write(exam_header(2, 5), {engine_row("11", "a.png", "1", "1", {"1", ""})}, box_grid(2, 5));
        Opened w{open_exam({key_of(1, 1, "AB")}, f.result_path, exam_record(2, 5, false))};
        // cleanPath drops the slash at the end. With it, adding _images would name a folder inside
        // the results folder instead of one beside it.
        const QString results = QDir::cleanPath(QFileInfo(f.folder).absoluteFilePath());
        const QString proposed = results + "_images";
        // A listing taken before the export, compared at the end to show that no copy landed among
        // the corrected images.
        const QStringList results_files = QDir(f.folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);

        // Cancelled: the folder made to open the dialog in goes again.
        bool proposal_stood = false;
        // Runs while the dialog would be open, the only moment when the folder can be seen to
        // exist, since a cancel removes it again.
        prompter.on_file_dialog = [&](const QString&) { proposal_stood = QFileInfo(proposed).isDir(); };
        w->pushButton_export_tests->click();
        QCOMPARE(prompter.file_captions, QStringList{caption});
        QCOMPARE(prompter.file_dirs, QStringList{proposed});
        QVERIFY(proposal_stood);
        QVERIFY(!QFileInfo::exists(proposed));

        prompter.file_answers.enqueue(proposed);
        w->pushButton_export_tests->click();
        // The function holds references to local variables that are destroyed before the prompter,
        // so it is cleared once it has done its work.
        prompter.on_file_dialog = nullptr;
        QCoreApplication::removeTranslator(&spanish);
        QCOMPARE(prompter.file_dirs.last(), proposed);
        QVERIFY(QFile::exists(proposed + "/a.png_corrected.jpg_test.jpg"));
        QCOMPARE(QDir(f.folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), results_files);
        // The single message comes from the export that was carried out; cancelling gave none.
        QCOMPARE(prompter.messages.size(), 1);
    }

    // The folder proposed is the one chosen however the dialog spells it (through a link to a folder
    // above it, as a dialog that follows links gives it): it stays, and the images are saved in it.
    void the_proposed_folder_chosen_by_another_path_stays() {
        ScriptedPrompter prompter;
        SheetFolder f = new_folder();
        f.write(exam_header(2, 5), {engine_row("11", "a.png", "1", "1", {"1", ""})}, box_grid(2, 5));
        Opened w{open_exam({key_of(1, 1, "AB")}, f.result_path, exam_record(2, 5, false))};
        // Without the slash at the end, fileName() gives the folder's own name, for example
        // results9; with it the name would be empty.
        const QFileInfo results(QDir::cleanPath(QFileInfo(f.folder).absoluteFilePath()));
        const QString link = dir.filePath(QStringLiteral("link_%1").arg(folders));
        // The link points to the parent of the results folder, so the link followed by the
        // folder's name and _images reaches the very folder that was proposed.
        QVERIFY(QFile::link(results.absolutePath(), link));
        const QString proposed = results.absoluteFilePath() + "_images";
        prompter.file_answers.enqueue(link + "/" + results.fileName() + "_images");
        w->pushButton_export_tests->click();
        QCOMPARE(prompter.file_dirs, QStringList{proposed});
        QVERIFY(QFile::exists(proposed + "/a.png_corrected.jpg_test.jpg"));
        QCOMPARE(prompter.last_text(), QStringLiteral("Corrected tests successfully exported!!!"));
    }

    // A results folder from a real run: a click on box 7 of a five-answer exam changes question 2 to C.
    void click_on_a_real_run() {
        ScriptedPrompter prompter;
        exam_parameters exam = runs_test::exam_record(4321, 4, 5);
        runs_test::ExamMarks marks;
        marks.printed_code = 4321;
        marks.id = "27182818";
        marks.code = "2";
        marks.group = "01";
        marks.answers = QStringList{"A", "A", "C", ""};
        const QString input = dir.filePath("scans") + "/";
        const QString output = dir.filePath("run") + "/";
        QDir().mkpath(input);
        QDir().mkpath(output);
        QVERIFY(runs_test::write_scan(runs_test::filled_exam_page(exam, marks), input + "sheet.png",
                                      runs_test::ordinary_scan(11)));
        // The pupil's A, A, C and a blank against ACCD: questions 1 and 3 are right and question 2
        // is wrong until the click makes it C.
        QVector<permutations_answers> keys{key_of(2, 1, "ACCD")};
        QVector<evaluated_person> people;
        CorrectionResultsRequest request;
        // Catches the request to open a results window and keeps a copy, so the test can open its
        // own. The function refers to a local variable and is replaced by an empty one as soon as
        // the run is over.
        set_results_window_opener([&request](const CorrectionResultsRequest& r) { request = r; });
        QCOMPARE(correct_exam_folder(input, exam, output, keys, str_punctuation{}, people, false, nullptr),
                 0);
        set_results_window_opener({});
        // The run leaves its log window open; it is found by class name and deleted so that it
        // does not stay on among the top-level widgets.
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("correction_log"))
                delete widget;
        QCOMPARE(request.result_path, output + "4321_scorvo_result_global.qz");
        QCOMPARE(prompter.last_text(), QString("Tests corrected!!!"));
        // Cleared so that the last check of the test covers the window alone and not the end box
        // of the run.
        prompter.messages.clear();

        Opened w{open_exam(keys, request.result_path, exam)};
        QCOMPARE(cell(w.window, 0, kFirstAnswer + 1), QString("A"));
        const QString mark_before = cell(w.window, 0, kMark);
        // Makes the later 7.50 meaningful: the mark has to move because of the click.
        QVERIFY(mark_before != "7.50");
        w->button_edit_res->click();
        click_box(w.window, 7);
        QCOMPARE(cell(w.window, 0, kFirstAnswer + 1), QString("C"));
        QCOMPARE(w->textEdit->toPlainText(), QString("sheet.png question 2: A → C modified"));
        // Three right and one blank of 4 questions give 3 * 10 / 4 = 7.50.
        QCOMPARE(cell(w.window, 0, kMark), QString("7.50"));
        QCOMPARE(row_lines(request.result_path, "0,27182818,").value(0).section(',', 7, 7), QString("3"));
        const QImage stored = load_sheet_image(output + "sheet.png_corrected.jpg");
        // The position comes from the window's own corners, as the engine located the boxes on the
        // scan; the wider tolerance allows for scan noise as well as compression.
        QVERIFY(near(stored.pixelColor(ring_top(w->box_corners.at(7))), QColor(255, 0, 0), 60));
        QVERIFY(prompter.messages.isEmpty());
    }

    // A sheet the window writes, edited or exported, chosen later as a scan: the next run grades none of
    // them and its end box says why, where before every answer read "?" in a second row per pupil.
    void written_sheets_are_not_graded_again_data() {
        QTest::addColumn<bool>("edited");
        QTest::newRow("edited in the window, result file lost") << true;
        QTest::newRow("exported") << false;
    }
    // Runs the correction twice. The first run grades a real scan, the window then writes a sheet
    // by editing or by exporting, and the second run is pointed at the folder holding that sheet.
    void written_sheets_are_not_graded_again() {
        QFETCH(bool, edited);
        ScriptedPrompter prompter;
        exam_parameters exam = runs_test::exam_record(4321, 4, 5);
        runs_test::ExamMarks marks;
        marks.printed_code = 4321;
        marks.id = "31415926";
        marks.code = "2";
        marks.group = "01";
        marks.answers = QStringList{"A", "B", "C", ""};
        // Both data rows share the temporary directory, so the tag keeps their folders apart.
        const QString tag = edited ? "edited" : "exported";
        const QString input = dir.filePath("scans_" + tag) + "/";
        const QString output = dir.filePath("run_" + tag) + "/";
        const QString exported = dir.filePath("export_" + tag) + "/";
        for (const QString& folder : {input, output, exported})
            QVERIFY(QDir().mkpath(folder));
        QVERIFY(runs_test::write_scan(runs_test::filled_exam_page(exam, marks), input + "pupil.png",
                                      runs_test::ordinary_scan(12)));
        QVector<permutations_answers> keys{key_of(2, 1, "ABCD")};
        QVector<evaluated_person> people;
        // This run's results window is not needed, since the test opens its own below.
        set_results_window_opener([](const CorrectionResultsRequest&) {});
        QCOMPARE(correct_exam_folder(input, exam, output, keys, str_punctuation{}, people, false, nullptr),
                 0);
        set_results_window_opener({});
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->inherits("correction_log"))
                delete widget;
        QCOMPARE(prompter.last_text(), QString("Tests corrected!!!"));
        prompter.messages.clear();
        const QString result_path = output + "4321_scorvo_result_global.qz";
        const QString annotated = output + "pupil.png_corrected.jpg";

        QString scans;
        {
            // The inner scope destroys the window before the second run starts, so only the files
            // on disk connect the two.
            Opened w{open_exam(keys, result_path, exam)};
            if (edited) {
                w->button_edit_res->click();
                click_box(w.window, 7);
                QCOMPARE(cell(w.window, 0, kFirstAnswer + 1), QString("C"));
                QVERIFY(is_annotated_image_file(annotated));
                // The pupil's pictures stay together; the result file is gone.
                w->pushButton_do->click();
                // Lets the closing window finish before its result file is removed, so that the
                // file cannot be written again afterwards.
                flush_deletes();
                QVERIFY(QFile::remove(result_path));
                // The output folder of the first run serves as the scan folder, with the edited
                // picture in it.
                scans = output;
            } else {
                prompter.file_answers.enqueue(exported);
                w->pushButton_export_tests->click();
                QCOMPARE(prompter.last_text(), QString("Corrected tests successfully exported!!!"));
                prompter.messages.clear();
                QVERIFY(is_annotated_image_file(exported + "pupil.png_corrected.jpg_test.jpg"));
                scans = exported;
            }
        }
        QVERIFY(prompter.messages.isEmpty());

        const QString again = dir.filePath("again_" + tag) + "/";
        QVERIFY(QDir().mkpath(again));
        bool results_opened = false;
        set_results_window_opener(
            [&results_opened](const CorrectionResultsRequest&) { results_opened = true; });
        // Returns 0 as an ordinary run does, so the outcome has to be read from the message, the
        // opener's flag and the folder.
        QCOMPARE(correct_exam_folder(scans, exam, again, keys, str_punctuation{}, people, false, nullptr), 0);
        set_results_window_opener({});
        QVERIFY(!results_opened);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text,
                 QString("The folder holds sheets this program wrote, not scans."));
        QVERIFY(prompter.messages[0].informative_text.contains("not graded again"));
        // Also holds when no result file was made, as an unreadable file gives no lines.
        QCOMPARE(row_lines(again + "4321_scorvo_result_global.qz", "0,"), QStringList());
        QCOMPARE(QDir(again).entryList({"*.jpg"}, QDir::Files), QStringList());
    }
};

// The .moc file has to be included here because the class with Q_OBJECT is defined in a .cpp file;
// without it the meta-object code, and with it the list of test slots, would not be built.
SCORVO_TEST_CLASS(TestSheetView)
#include "test_sheet_view.moc"
