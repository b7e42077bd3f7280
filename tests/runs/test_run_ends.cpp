/*
 * Runs whole exam and survey corrections on small folders built on the spot, and checks the return
 * value, the boxes shown and the files written. A scripted prompter records the boxes and answers
 * them in place of a user; some tests call run_exam_correction instead and read the outcome it
 * returns. The cancel tests wrap the program's own progress dialog, so that a press reaches it at
 * a chosen moment of the run. One filled sheet, written before the first test, is the good input
 * of several tests, while output folders are numbered so that runs do not meet each other's files.
 * Summary windows outlive a run as top-level widgets, so they are deleted after each test.
 */
#include "omr/correction_run.h"
#include "omr/ui/correct_folder.h"
#include "omr/ui/correction_log.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace runs_test;

namespace {

// The code filled in on the good sheet and set in the exam record. Result files carry it in their
// names, so the literal "321_scorvo_result_global.qz" in the tests below has to change with it.
constexpr int kCode = 321;

// Replaces a file that is already there, and closes it when the QFile goes out of scope. A failed
// QVERIFY returns from this helper alone: the test is marked as failed, but its caller goes on.
void write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Finds the summary windows by class name among the top-level widgets, shown or hidden. The
// QPointers turn null when a window is deleted elsewhere, so a list held for a while does not
// dangle.
QList<QPointer<QWidget>> summaries() {
    QList<QPointer<QWidget>> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->inherits("correction_log"))
            found << widget;
    return found;
}

// A file that cannot be opened gives an empty list. Text that ends in a newline gives a last,
// empty string: "a\nb\n" becomes "a", "b", "", so the last written line is at size() - 2.
QStringList lines_of(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n');
}

} // namespace

// What each way a run can end shows, through the prompts seam, and what it leaves on disk.
class TestRunEnds : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Set in initTestCase. It ends in a slash, as do the other folder paths here, because file
    // names are simply appended to it.
    QString one_sheet_folder;
    // Number of output folders handed out so far; it goes up for the whole life of the test
    // object, across tests and data rows.
    int outputs = 0;

    // The first call makes "out1", the next "out2". A fresh folder matters to the tests that
    // expect an empty folder or an exact set of files after the run.
    QString new_output() {
        const QString path = dir.filePath(QString("out%1").arg(++outputs));
        QDir().mkpath(path);
        return path + "/";
    }

    // A folder for an end case: "empty", "blank" (an image without marks), "broken" (files that do not
    // load) or "missing".
    QString folder_for(const QString& kind) {
        // The exam and the survey row of a kind share this folder: the second call finds it in
        // place and writes the same files again.
        const QString path = dir.filePath("in_" + kind) + "/";
        // Returned before mkpath, so that the path really leads nowhere.
        if (kind == "missing")
            return path;
        QDir().mkpath(path);
        if (kind == "blank") {
            // The white page loads as an image and so gets as far as the search for marks. The
            // broken file beside it shows that one unreadable file does not change which box ends
            // the run.
            QImage blank(800, 1100, QImage::Format_RGB32);
            blank.fill(Qt::white);
            blank.save(path + "blank.png");
            write_bytes(path + "broken.jpg", "no picture");
        } else if (kind == "broken") {
            // Two ways not to load: text under an image's extension, and a file of zero bytes.
            write_bytes(path + "a.png", "no picture");
            write_bytes(path + "b.bmp", "");
        }
        return path;
    }

    // Corrects a folder through the entry points that show boxes, and hands back their result: 0
    // for a run that came to its end, refused or not, and -1 for a cancelled one. The code
    // argument goes to the survey record; an exam is run with kCode. The answer keys start empty,
    // so the tests depend on what is read from the sheets.
    int run(bool survey, const QString& input, const QString& output, int code = kCode) {
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        if (survey) {
            encuesta_parameters record = survey_record(code, 2, 3, 4);
            survey_texts texts = survey_captions(2, 3);
            return correct_encuesta_folder(input, record, output, texts, false, keys, str_punctuation(),
                                           people, false, nullptr);
        }
        exam_parameters record = exam_record(kCode, 6, 4);
        return correct_exam_folder(input, record, output, keys, str_punctuation(), people, false, nullptr);
    }

private slots:
    // Qt Test calls this once before the other tests. The accents in both the folder and the file
    // name put non-ASCII paths through every test that uses this sheet.
    void initTestCase() {
        one_sheet_folder = dir.filePath("Química 1") + "/";
        QVERIFY(QDir().mkpath(one_sheet_folder));
        // The answers cover the cases a row can show: single marks, a question left empty and a
        // question with two marks, "AB". accented_names_are_corrected expects them as 1,2,,4,?,3.
        const ExamMarks marks{kCode, "12345678", "1", "01", {"A", "B", "", "D", "AB", "C"}};
        QVERIFY(write_scan(filled_exam_page(exam_record(kCode, 6, 4), marks),
                           one_sheet_folder + "exámen ñ.png", ordinary_scan(21)));
    }

    // Qt Test calls this after each test function and each data row. A window left open would be
    // counted by the next test's summaries(). Deleting a null pointer does nothing, so a window
    // that is already gone is no problem.
    void cleanup() {
        for (const QPointer<QWidget>& window : summaries())
            delete window.data();
    }

    // Four ways to end without a corrected sheet, each for an exam and for a survey: eight rows.
    // The two kinds word some of their boxes differently, hence the choices by survey.
    void end_boxes_data() {
        QTest::addColumn<bool>("survey");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("informative");
        // The texts are compared letter by letter, spelling and punctuation included, so they have
        // to follow the program's own strings exactly. Here %1 becomes "folder" for a survey and
        // "template" for an exam.
        const QString alignment_informative =
            "Maybe the images inside the input folder are not tests to correct, or there are some errors in "
            "the "
            "scanning process that produce miss detection of the circunference marks. But no tests "
            "corresponding to this %1 have been found. Please, check that the folder contains test images. "
            "If "
            "so, check that the tests are correctly scanned and the circunference marks appear correctly in "
            "the "
            "corner of the images!!!";
        const QString other_informative =
            "Please, select the correct test template to analyze, or a correct path for the exams!!!";
        for (bool survey : {false, true}) {
            const char* kind = survey ? "survey " : "exam ";
            QTest::addRow("%sempty folder", kind) << survey << "empty"
                                                  << "No test images found in the folder."
                                                  << "Please, select a correct path!!!";
            QTest::addRow("%sno marks found", kind)
                << survey << "blank"
                << "Errors while detecting the test images."
                << alignment_informative.arg(survey ? "folder" : "template");
            // Reached with files that are no images at all: the box is the same one that
            // success_box_not_answered_ok_opens_nothing gets for a readable sheet of another test.
            QTest::addRow("%snothing loads", kind)
                << survey << "broken"
                << (survey ? "Test images inside the folder don't correspond to the selected test template!!!"
                           : "The test images inside the folder don't correspond to the selected test "
                             "template!!!")
                << other_informative;
            QTest::addRow("%smissing folder", kind) << survey << "missing"
                                                    << (survey ? "Couldn't open the input directory!!!"
                                                               : "The input directory can't be openned!!!")
                                                    << "Please, select a correct path!!!.";
        }
    }
    // All these ends have the same shape: the run returns 0, shows one warning and opens no
    // summary window.
    void end_boxes() {
        QFETCH(bool, survey);
        QFETCH(QString, folder);
        QFETCH(QString, text);
        QFETCH(QString, informative);
        scorvo_test::ScriptedPrompter prompter;
        const QString output = new_output();
        // This makes the warning expected: Qt Test keeps it out of the log, and fails the test if
        // it does not come. So it is set for the missing folder alone, and before the run.
        if (folder == "missing")
            QTest::ignoreMessage(QtWarningMsg, "Cannot find the input directory");
        QCOMPARE(run(survey, folder_for(folder), output), 0);
        QCOMPARE(prompter.messages.size(), 1);
        // Compared as int so that a failure prints the two values; QCOMPARE cannot print a scoped
        // enum it has no text for.
        QCOMPARE(int(prompter.messages[0].icon), int(prompts::Icon::Warning));
        QCOMPARE(prompter.messages[0].title, QStringLiteral("ScorVO"));
        QCOMPARE(prompter.messages[0].text, text);
        QCOMPARE(prompter.messages[0].informative_text, informative);
        QVERIFY(summaries().isEmpty());
        // The result file stands with its settings block and column header, and no row.
        const QStringList lines = lines_of(output + "321_scorvo_result_global.qz");
        // Guards the index in the next check: a file that could not be read gives an empty list,
        // and size() - 2 would fall outside it.
        QVERIFY(lines.size() > 2);
        // The last line with text is the column header, which is how the test knows that no row
        // follows it.
        QVERIFY(lines[lines.size() - 2].startsWith("PAGE ID,DNI,"));
        QCOMPARE(lines.last(), QString());
    }

    // The good sheet is offered with a test record whose code is 9000. The refusal has to come
    // before any work, so the test also looks for what must not have happened: a progress dialog
    // or a file in the output folder.
    void refused_test_gets_a_message_and_no_run() {
        scorvo_test::ScriptedPrompter prompter;
        exam_parameters record = exam_record(9000, 6, 4);
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        const QString output = new_output();
        QCOMPARE(correct_exam_folder(one_sheet_folder, record, output, keys, str_punctuation(), people, false,
                                     nullptr),
                 0);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text, QStringLiteral("This test cannot be corrected."));
        QVERIFY(prompter.messages[0].informative_text.contains("9000"));
        // The prompter notes the label of each progress dialog asked for; an empty list means that
        // the run stopped before it opened one.
        QVERIFY(prompter.progress_labels.isEmpty());
        QVERIFY(QDir(output).isEmpty());
    }

    // The parent folders of the output are not made, so the result file has nowhere to go. The run
    // still returns 0, and its one box is the warning with the file's full path in place of the
    // success box.
    void result_file_that_cannot_be_created_is_reported() {
        scorvo_test::ScriptedPrompter prompter;
        const QString output = dir.filePath("no/such/folder") + "/";
        QCOMPARE(run(false, one_sheet_folder, output), 0);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(int(prompter.messages[0].icon), int(prompts::Icon::Warning));
        QCOMPARE(prompter.messages[0].text, QStringLiteral("Some result files could not be written."));
        QVERIFY(prompter.messages[0].informative_text.contains(output + "321_scorvo_result_global.qz"));
        QVERIFY(summaries().isEmpty());
    }

    // Goes through run_exam_correction, which returns its outcome instead of showing boxes, so the
    // file names can be compared as they came back. Both the input and the output paths have
    // accents.
    void accented_names_are_corrected() {
        const QString output = dir.filePath("Resultados día 1") + "/";
        QVERIFY(QDir().mkpath(output));
        ExamRunInput input{one_sheet_folder, output, exam_record(kCode, 6, 4), {}, false};
        const CorrectionOutcome outcome = run_exam_correction(input);
        QCOMPARE(outcome.corrected_images, std::vector<QString>{"exámen ñ.png"});
        QVERIFY(outcome.unwritten_files.isEmpty());
        QVERIFY(QFile::exists(output + "exámen ñ.png_corrected.jpg"));
        QVERIFY(QFile::exists(output + "exámen ñ.png_corrected.vbx"));
        const QStringList lines = lines_of(output + "321_scorvo_result_global.qz");
        // The row starts with the page ID, 0 for this first sheet, then the DNI and the file name.
        QVERIFY(lines[lines.size() - 2].startsWith("0,12345678,exámen ñ.png,"));
        // Traced from the sheet's marks: A is 1, B is 2, the empty answer is an empty field, D is
        // 4, the double mark AB is "?" and C is 3.
        QVERIFY(lines[lines.size() - 2].endsWith(",1,2,,4,?,3"));
    }

    // The size has to be judged from the header alone, and one such file must not stop the others
    // from being corrected.
    void image_too_large_is_skipped_unread() {
        // A BMP header that claims 12500 x 12500 pixels, with a few bytes of data: decoding such an
        // image (or a real one of that size) would take gigabytes of memory.
        QByteArray header(54, '\0');
        // Writes a number in the low-byte-first order of BMP headers, whatever the byte order of
        // the machine. 12500 is 0x30D4, so at offset 18 it becomes D4 30 00 00.
        const auto put = [&header](int at, quint32 value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                header[at + i] = char((value >> (8 * i)) & 0xff);
        };
        header[0] = 'B';
        header[1] = 'M';
        // File size: 54 bytes of header and 3 bytes a pixel, 468,750,054 in all, which fits in the
        // 4-byte field. A row of 37,500 bytes divides by 4, so it needs no padding.
        put(2, 54 + 12500u * 3 * 12500, 4);
        // The pixels start at byte 54, after the 14-byte file header and the 40-byte info header
        // whose length comes next. Width, height, one plane and 24 bits a pixel follow.
        put(10, 54, 4);
        put(14, 40, 4);
        put(18, 12500, 4);
        put(22, 12500, 4);
        put(26, 1, 2);
        put(28, 24, 2);
        const QString input = dir.filePath("in_huge") + "/";
        QVERIFY(QDir().mkpath(input));
        write_bytes(input + "huge.bmp", header + QByteArray(4096, '\xff'));
        // A good sheet in the same folder, to show that the run goes on after the refused one.
        QVERIFY(QFile::copy(one_sheet_folder + "exámen ñ.png", input + "sheet.png"));

        const CorrectionOutcome outcome =
            run_exam_correction({input, new_output(), exam_record(kCode, 6, 4), {}, false});
        // Both files get an entry, in the order of their names, so huge.bmp comes before
        // sheet.png.
        QCOMPARE(outcome.sheets.size(), std::size_t(2));
        QCOMPARE(outcome.sheets[0].name, QStringLiteral("huge.bmp"));
        QCOMPARE(int(outcome.sheets[0].verdict), int(SheetVerdict::kTooLarge));
        QCOMPARE(outcome.skipped_images, std::vector<QString>{"huge.bmp"});
        QCOMPARE(outcome.corrected_images, std::vector<QString>{"sheet.png"});
        // A scan refused for its size does not count as one whose marks were not found.
        QVERIFY(!outcome.alignment_failed);
    }

    // The same sheet is corrected twice, with display off and then on, and the corrected images
    // are compared by the amount of green in one small area. The area is in pixels of the
    // corrected image, so a move of the summary line means new bounds here.
    void display_marks_draws_the_counts_line() {
        // Green pixels along the summary line's baseline, where "OK: " and the right count go.
        const auto green_in_summary_line = [](const QString& path) {
            const QImage image(path);
            int green = 0;
            for (int y = 20; y < 42; ++y)
                for (int x = 200; x < 330; ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // Each green pixel adds 1. The limits leave room on purpose: JPEG compression
                    // shifts colours a little, and smoothed letter edges are not pure green.
                    green += c.green() > 180 && c.red() < 90 && c.blue() < 90;
                }
            return green;
        };
        for (bool display : {false, true}) {
            const QString output = new_output();
            ExamRunInput input{one_sheet_folder, output, exam_record(kCode, 6, 4), {}, display};
            QCOMPARE(run_exam_correction(input).corrected_images.size(), std::size_t(1));
            const int green = green_in_summary_line(output + "exámen ñ.png_corrected.jpg");
            // Without display not one of the area's 130 x 22 = 2860 pixels may be green; with it
            // more than 20 must be. The message gives the count found.
            QVERIFY2(display ? green > 20 : green == 0, qPrintable(QString::number(green)));
        }
    }

    // Folders in the way of the sheet's image and box file: the run places nothing, and its one box
    // names the first entry in the way instead of a success box.
    void an_entry_in_the_way_of_a_sheet_file_refuses_the_run() {
        scorvo_test::ScriptedPrompter prompter;
        const QString output = new_output();
        // A folder under the exact name of an output file: no file can be written or moved over
        // it.
        QVERIFY(QDir().mkpath(output + "exámen ñ.png_corrected.jpg"));
        QVERIFY(QDir().mkpath(output + "exámen ñ.png_corrected.vbx"));
        QCOMPARE(run(false, one_sheet_folder, output), 0);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(int(prompter.messages[0].icon), int(prompts::Icon::Warning));
        QVERIFY2(prompter.messages[0].text.startsWith(
                     QDir::toNativeSeparators(output + "exámen ñ.png_corrected.jpg") +
                     " is a link, a folder, a pipe or a device where the correction puts one of its files"),
                 qPrintable(prompter.messages[0].text));
        QCOMPARE(summaries().size(), 0);
        // The two folders made above are not listed, as the filter asks for files. Hidden ones are
        // included, so a temporary file left behind under a dotted name would show up too.
        QCOMPARE(QDir(output).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void cancel_pressed_during_the_last_sheet_ends_the_run() {
        // The program's own progress dialog; the press of its Cancel button is queued while the last
        // sheet is read, as a real click would be, and arrives when the run reports its progress.
        struct RealProgress : scorvo_test::ScriptedPrompter {
            // Wraps the real dialog, while the boxes of the run still go to the scripted prompter.
            // The wrapper forwards each call, so the run sees the dialog's true answers.
            std::unique_ptr<prompts::Progress> progress(QWidget* parent, const QString& label,
                                                        const QString& cancel_text, int minimum,
                                                        int maximum) override {
                // The press is queued when the run first turns to the dialog after reading.
                struct Clicking : prompts::Progress {
                    std::unique_ptr<prompts::Progress> real;
                    bool clicked = false;
                    // Called from both set_value and was_canceled, so it does not matter which of
                    // them the run uses first; the flag keeps it to one press. The queued call
                    // does not cancel on the spot: it waits until events are next handled, so the
                    // run must let events through to notice it.
                    void click() {
                        if (clicked)
                            return;
                        clicked = true;
                        // The Progress interface gives no access to its dialog, so the dialog is
                        // looked up among the application's top-level widgets.
                        for (QWidget* widget : QApplication::topLevelWidgets())
                            if (auto* dialog = qobject_cast<QProgressDialog*>(widget))
                                QMetaObject::invokeMethod(dialog, "cancel", Qt::QueuedConnection);
                    }
                    void set_value(int value) override {
                        // The press goes into the queue before the call is forwarded, so event
                        // handling inside that call can already deliver it.
                        click();
                        real->set_value(value);
                    }
                    void set_label(const QString& text) override { real->set_label(text); }
                    bool was_canceled() override {
                        click();
                        return real->was_canceled();
                    }
                    void close_cancel() override { real->close_cancel(); }
                };
                auto clicking = std::make_unique<Clicking>();
                // With no prompter installed, current() gives the program's own prompts. Left in
                // place, this prompter would be asked again and call itself without end. It is put
                // back right after, so that the box at the end of the run is recorded and not
                // shown.
                prompts::install(nullptr);
                clicking->real = prompts::current().progress(parent, label, cancel_text, minimum, maximum);
                prompts::install(this);
                return clicking;
            }
        } prompter;
        const QString output = new_output();
        // -1 tells the caller that the run was cancelled, even though a sheet was kept.
        QCOMPARE(run(false, one_sheet_folder, output), -1);
        // The press is answered, and the sheet in hand is kept: the box counts the rows written.
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("The correction was cancelled: 1 sheet(s) graded and kept."));
        QVERIFY(prompter.messages[0].informative_text.startsWith(
            QStringLiteral("Their results are in %1.")
                .arg(QDir::toNativeSeparators(output + "321_scorvo_result_global.qz"))));
        QVERIFY(summaries().isEmpty());
        QVERIFY(QFile::exists(output + "exámen ñ.png_corrected.jpg"));
        // One row for the sheet: cancelling neither drops it nor writes it twice.
        QCOMPARE(lines_of(output + "321_scorvo_result_global.qz").filter(",exámen ñ.png,").size(), 1);
    }

    // A press of Cancel made after the last sheet's question, while files that are no image are read
    // after it, is taken: the run asks once more before it closes Cancel, and the sheet read is kept.
    void cancel_pressed_after_the_last_sheet_is_taken() {
        // The names set the order: a.png is the last real sheet, and z.png still has to be tried
        // after it. That leaves a stretch of the run in which a press can come after the sheet's
        // question.
        const QString input = dir.filePath("last_sheet_then_broken") + "/";
        QVERIFY(QDir().mkpath(input));
        QVERIFY(QFile::copy(one_sheet_folder + "exámen ñ.png", input + "a.png"));
        write_bytes(input + "z.png", "no picture");
        struct RealProgress : scorvo_test::ScriptedPrompter {
            std::unique_ptr<prompts::Progress> progress(QWidget* parent, const QString& label,
                                                        const QString& cancel_text, int minimum,
                                                        int maximum) override {
                // The press is queued right after the run's question at its last sheet is answered.
                struct Clicking : prompts::Progress {
                    std::unique_ptr<prompts::Progress> real;
                    int questions = 0;
                    void set_value(int value) override { real->set_value(value); }
                    void set_label(const QString& text) override { real->set_label(text); }
                    // The real answer is taken before the press is queued, so the first question
                    // still gets "not cancelled". The press can be seen from the second question
                    // on; a run that asked just once would miss it and return 0 instead of -1.
                    bool was_canceled() override {
                        const bool canceled = real->was_canceled();
                        // Counting the questions keeps it to one press, made after the first of
                        // them.
                        if (++questions == 1)
                            for (QWidget* widget : QApplication::topLevelWidgets())
                                if (auto* dialog = qobject_cast<QProgressDialog*>(widget))
                                    QMetaObject::invokeMethod(dialog, "cancel", Qt::QueuedConnection);
                        return canceled;
                    }
                    void close_cancel() override { real->close_cancel(); }
                };
                auto clicking = std::make_unique<Clicking>();
                prompts::install(nullptr);
                clicking->real = prompts::current().progress(parent, label, cancel_text, minimum, maximum);
                prompts::install(this);
                return clicking;
            }
        } prompter;
        const QString output = new_output();
        QCOMPARE(run(false, input, output), -1);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text,
                 QStringLiteral("The correction was cancelled: 1 sheet(s) graded and kept."));
        QCOMPARE(lines_of(output + "321_scorvo_result_global.qz").filter(",a.png,").size(), 1);
    }

    // Once every sheet is read the program's own progress dialog takes no press of Cancel: its button is
    // disabled, and neither a click, Escape nor closing the dialog asks for a cancel; it says the
    // results are being written.
    void cancel_cannot_be_pressed_once_every_sheet_is_read() {
        struct RealProgress : scorvo_test::ScriptedPrompter {
            int pressed = 0;  // tries to press Cancel once it was closed
            int disabled = 0; // of them, those that met a disabled button
            int canceled = 0; // of them, those after which the dialog said it was cancelled
            QString label;    // the dialog's label at that moment
            std::unique_ptr<prompts::Progress> progress(QWidget* parent, const QString& label_text,
                                                        const QString& cancel_text, int minimum,
                                                        int maximum) override {
                struct Pressing : prompts::Progress {
                    std::unique_ptr<prompts::Progress> real;
                    RealProgress* owner = nullptr;
                    void set_value(int value) override { real->set_value(value); }
                    // The label is noted only after close_cancel has tried the button, so earlier
                    // labels do not count. It is read back from the visible dialog, and a later
                    // change replaces it.
                    void set_label(const QString& text) override {
                        real->set_label(text);
                        for (QWidget* widget : QApplication::topLevelWidgets())
                            if (auto* dialog = qobject_cast<QProgressDialog*>(widget);
                                dialog && dialog->isVisible() && owner->pressed > 0)
                                owner->label = dialog->labelText();
                    }
                    bool was_canceled() override { return real->was_canceled(); }
                    // The real call goes first, so that the presses meet the dialog in its closed
                    // state. Each way out is then tried on the visible dialog: mouse, Space,
                    // Escape and closing the window.
                    void close_cancel() override {
                        real->close_cancel();
                        for (QWidget* widget : QApplication::topLevelWidgets()) {
                            auto* dialog = qobject_cast<QProgressDialog*>(widget);
                            if (!dialog || !dialog->isVisible())
                                continue;
                            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                                // Counts the buttons found, so that the test can tell a press that
                                // was refused from one that had no button to meet.
                                ++owner->pressed;
                                owner->disabled += button->isEnabled() ? 0 : 1;
                                QTest::mouseClick(button, Qt::LeftButton);
                                QTest::keyClick(button, Qt::Key_Space);
                            }
                            // On an ordinary QProgressDialog both Escape and closing the window
                            // count as a cancel, so a disabled button alone would not be enough.
                            QTest::keyClick(dialog, Qt::Key_Escape);
                            dialog->close();
                            // Lets anything the presses have queued take effect before the dialog
                            // is questioned.
                            QApplication::processEvents();
                            // Two signs are added up: the dialog says it was cancelled, or it is
                            // no longer visible. The expected 0 rules out both.
                            owner->canceled += dialog->wasCanceled() ? 1 : 0;
                            owner->canceled += dialog->isVisible() ? 0 : 1;
                        }
                    }
                };
                auto pressing = std::make_unique<Pressing>();
                pressing->owner = this;
                prompts::install(nullptr);
                pressing->real =
                    prompts::current().progress(parent, label_text, cancel_text, minimum, maximum);
                prompts::install(this);
                return pressing;
            }
        } prompter;
        const QString output = new_output();
        QCOMPARE(run(false, one_sheet_folder, output), 0);
        // One visible dialog with one button, tried once. Without this check, the 0 for canceled
        // would also hold if nothing had been pressed.
        QCOMPARE(prompter.pressed, 1);
        QCOMPARE(prompter.disabled, 1);
        QCOMPARE(prompter.canceled, 0);
        QCOMPARE(
            prompter.label,
            QStringLiteral("Writing the results in the folder: the correction can no longer be cancelled."));
        // value(0) gives an empty message when there is none, so a missing box fails the
        // comparison instead of reading outside the list.
        QCOMPARE(prompter.messages.value(0).text, QStringLiteral("Tests corrected!!!"));
    }

    // While a run places its results the program's own progress dialog stays on screen and says that
    // Cancel is no longer taken; it closes once the run has ended.
    void the_placing_line_is_on_screen() {
        struct RealProgress : scorvo_test::ScriptedPrompter {
            QStringList shown_labels; // the label of the visible dialog at every change of label
            std::unique_ptr<prompts::Progress> progress(QWidget* parent, const QString& label,
                                                        const QString& cancel_text, int minimum,
                                                        int maximum) override {
                struct Watching : prompts::Progress {
                    std::unique_ptr<prompts::Progress> real;
                    // Points to the prompter's list, which is still there after the run has
                    // dropped its progress object.
                    QStringList* shown = nullptr;
                    void set_value(int value) override { real->set_value(value); }
                    // Takes the text from the dialog itself and only while it is visible, so the
                    // test sees what a user would see and not merely what the run asked for.
                    void set_label(const QString& text) override {
                        real->set_label(text);
                        for (QWidget* widget : QApplication::topLevelWidgets())
                            if (auto* dialog = qobject_cast<QProgressDialog*>(widget);
                                dialog && dialog->isVisible())
                                *shown << dialog->labelText();
                    }
                    bool was_canceled() override { return real->was_canceled(); }
                    void close_cancel() override { real->close_cancel(); }
                };
                auto watching = std::make_unique<Watching>();
                watching->shown = &shown_labels;
                prompts::install(nullptr);
                watching->real = prompts::current().progress(parent, label, cancel_text, minimum, maximum);
                prompts::install(this);
                return watching;
            }
        } prompter;
        const QString output = new_output();
        QCOMPARE(run(false, one_sheet_folder, output), 0);
        // The whole list is compared: the label changes once while the dialog is visible, and to
        // this text.
        QCOMPARE(
            prompter.shown_labels,
            QStringList{"Writing the results in the folder: the correction can no longer be cancelled."});
        QCOMPARE(prompter.messages.value(0).text, QStringLiteral("Tests corrected!!!"));
        // Hidden dialogs may remain; what counts is that none is on screen after the run.
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(!(qobject_cast<QProgressDialog*>(widget) && widget->isVisible()));
    }

    // A test without code and group takes no answer key: its run ends as any other, and the end box,
    // the summary window and the summary file say that the sheets were read but not marked, and why.
    void a_test_without_code_and_group_says_its_sheets_are_not_marked_data() {
        // The row with code and group is the counter-check: the same run must then leave the
        // notice out everywhere.
        QTest::addColumn<bool>("versions");
        QTest::newRow("without code and group") << false;
        QTest::newRow("with code and group") << true;
    }
    void a_test_without_code_and_group_says_its_sheets_are_not_marked() {
        QFETCH(bool, versions);
        exam_parameters record = exam_record(kCode, 6, 4);
        // Both settings are switched together, and the sheet is filled to match: without them its
        // code and group are left blank.
        record.QS_use_code = record.QS_use_group = versions ? "1" : "0";
        const QString input = dir.filePath(versions ? "with_versions" : "without_versions") + "/";
        QVERIFY(QDir().mkpath(input));
        const ExamMarks marks{
            kCode, "12345678", versions ? "1" : "", versions ? "01" : "", {"A", "B", "", "D"}};
        QVERIFY(write_scan(filled_exam_page(record, marks), input + "sheet.png", ordinary_scan(5)));

        scorvo_test::ScriptedPrompter prompter;
        int opened = 0;
        // Takes the place of the real results window and counts the requests for it.
        set_results_window_opener([&](const CorrectionResultsRequest&) { ++opened; });
        const QString output = new_output();
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        QCOMPARE(correct_exam_folder(input, record, output, keys, str_punctuation(), people, false, nullptr),
                 0);
        // The opener refers to a local variable of this test, so it is taken out again once the
        // run is over; a later run would otherwise call it with that variable gone.
        set_results_window_opener({});
        // The results window is asked for in both rows: sheets that are not marked still count as
        // a finished run.
        QCOMPARE(opened, 1);

        const QString not_marked =
            "The sheets were read, but not marked. This test has no code and no group on "
            "its sheets, so it takes no answer key.";
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages[0].text, QStringLiteral("Tests corrected!!!"));
        // The notice must be there exactly when versions is false, so one comparison covers both
        // rows.
        QCOMPARE(prompter.messages[0].informative_text.contains(not_marked), !versions);
        QVERIFY(prompter.messages[0].informative_text.endsWith("Press OK to see a summary of the results."));

        const QList<QPointer<QWidget>> shown = summaries();
        QCOMPARE(shown.size(), 1);
        auto* summary = qobject_cast<correction_log*>(shown[0].data());
        QVERIFY(summary);
        const QLabel* notice = summary->form().label_folder_5;
        // The label exists in both cases; with code and group it stays empty.
        QCOMPARE(notice->text(), versions ? QString() : not_marked);
        if (!versions) {
            // Whole on the window, clear of the lists and the Close button.
            QVERIFY(notice->wordWrap());
            // The height the wrapped text needs at the label's width must not exceed the height
            // the label has, or its last lines would be cut off.
            QVERIFY(notice->heightForWidth(notice->width()) <= notice->height());
            QVERIFY(notice->geometry().right() < summary->form().pushButton_do->x());
            QVERIFY(notice->y() > summary->form().treeWidget->geometry().bottom());
            QVERIFY(summary->rect().contains(notice->geometry()));
        }
        QTest::mouseClick(summary->form().pushButton_do, Qt::LeftButton);
        const QStringList lines = lines_of(output + "correction_info.txt");
        // Compares whole lines, so the notice has to stand on a line of its own in the summary
        // file.
        QCOMPARE(lines.contains(not_marked), !versions);
    }

    // Two runs share one prompter: one that corrects nothing, and one that succeeds but has its
    // box answered with Cancel. Neither may open the results window or leave a summary.
    void success_box_not_answered_ok_opens_nothing() {
        scorvo_test::ScriptedPrompter prompter;
        bool opened = false;
        set_results_window_opener([&](const CorrectionResultsRequest&) { opened = true; });
        QCOMPARE(run(true, one_sheet_folder, new_output(), kCode + 1), 0); // a sheet of another test
        // The messages of both runs collect in one list, so each check reads the latest.
        QCOMPARE(prompter.messages.last().text,
                 QStringLiteral(
                     "Test images inside the folder don't correspond to the selected test template!!!"));
        // Queued after the first run, so that it answers the success box of the second.
        prompter.button_answers.enqueue(QMessageBox::Cancel);
        QCOMPARE(run(false, one_sheet_folder, new_output()), 0);
        set_results_window_opener({});
        QCOMPARE(prompter.messages.last().text, QStringLiteral("Tests corrected!!!"));
        // The flag covers both runs, as it is not reset between them.
        QVERIFY(!opened);
        QVERIFY(summaries().isEmpty());
    }
};

SCORVO_TEST_CLASS(TestRunEnds)
#include "test_run_ends.moc"
