// A class's sheets graded on two days, corrected by hand in the real results window on each, and
// combined through the real window: the combined sheet's image rings every answer its row takes from
// the other day, as the results window rings a hand change, and the end box names each sheet whose
// image cannot show the answers of its row.

#include "combine_fixtures.h"
#include "grading_days.h"
#include "results/box_file.h"
#include "results/graded_sheet.h"
#include "results/ui/combine_results.h"
#include "scripted_prompter.h"
#include "test_registry.h"
#include "write_faults.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

using namespace combine_fixtures;
using namespace grading_days;
using scorvo_test::ScriptedPrompter;

namespace {

constexpr int kPupils = 3;
constexpr int kOptions = 4;
const QString kCombined = QStringLiteral("Files correctly combined!!!");
const QString kNotShown =
    QStringLiteral("Files combined, but some corrected images do not show the answers of their rows.");

enum class Ring { Red, Green, White, Other };

// What the ring round a box shows, read at the top and bottom of its circle (its sides touch the rings
// of the boxes beside it): red (the reading's circle of a wrong answer, or an edit's red ring), green
// (the reading's circle of a right answer), white (an edit's white ring, or bare paper), or neither.
Ring ring_round(const QImage& image, const BoxTable& boxes, int question, int option) {
    const std::vector<int>* box = box_entry(boxes, (question - 1) * kOptions + option);
    if (box == nullptr)
        return Ring::Other;
    const QPoint centre((*box)[0] + 10, (*box)[2] + 5);
    int red = 0;
    int green = 0;
    int white = 0;
    for (const QPoint step : {QPoint(0, -15), QPoint(0, 15)}) {
        const QColor pixel = image.pixelColor(centre + step);
        red += pixel.red() > 160 && pixel.green() < 100 && pixel.blue() < 100;
        green += pixel.green() > 160 && pixel.red() < 100 && pixel.blue() < 100;
        white += pixel.red() > 200 && pixel.green() > 200 && pixel.blue() > 200;
    }
    return red == 2 ? Ring::Red : green == 2 ? Ring::Green : white == 2 ? Ring::White : Ring::Other;
}

} // namespace

Q_DECLARE_METATYPE(Ring)

class TestCombineSheetImages : public QObject, protected DayFolders {
    Q_OBJECT

    // Pupil 2's sheet beside a result file: its image and its boxes.
    static GradedSheet pupil_2_sheet(const QString& result_file) {
        return GradedSheet{QFileInfo(result_file).absolutePath() + "/", scan_name(2)};
    }
    static BoxTable boxes_of(const GradedSheet& sheet) {
        BoxTable boxes(4 * kOptions);
        int lines = 0;
        read_file_vbx(sheet.box_path(), boxes, &lines);
        return lines == 4 * kOptions ? boxes : BoxTable();
    }

private slots:
    void initTestCase() {
        for (const QString& pile : {"scans", "scanned_again"}) {
            QDir().mkpath(dir.filePath(pile));
            for (int pupil = 1; pupil <= kPupils; ++pupil)
                QVERIFY(write_pupil_scan(scans(pile) + scan_name(pupil), pupil,
                                         unsigned(pupil + (pile == QLatin1String("scans") ? 0 : 100))));
        }
    }

    // Pupil 2's sheet reads A, B and two blanks. Monday sets its first answer to C by hand; Tuesday
    // grades the same scans, or the pile scanned again, and corrects its fourth answer, or its first to
    // D. The combined row keeps Tuesday's image and C for its first answer.
    void the_image_rings_the_answers_its_row_keeps_data() {
        QTest::addColumn<QString>("tuesday_pile");
        QTest::addColumn<int>("tuesday_question");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<int>("wiped");  // the option of the first answer the kept image showed before
        QTest::addColumn<Ring>("shown"); // its ring there: the reading's, or Tuesday's correction's
        QTest::newRow("a hand correction carried to one row per sheet")
            << "scans" << 4 << QStringList{"Keep one row per sheet"} << 0 << Ring::Green;
        QTest::newRow("the values of the other file chosen")
            << "scans" << 1 << QStringList{"Keep one row per sheet", "Values of file 1"} << 3 << Ring::Red;
        QTest::newRow("a hand correction carried from a pupil's other scan")
            << "scanned_again" << 4 << QStringList{"Keep one row per pupil"} << 0 << Ring::Green;
    }
    void the_image_rings_the_answers_its_row_keeps() {
        QFETCH(QString, tuesday_pile);
        QFETCH(int, tuesday_question);
        QFETCH(QStringList, answers);
        QFETCH(int, wiped);
        QFETCH(Ring, shown);
        ScriptedPrompter prompter;
        const QString monday = grade_and_correct(scans("scans"), new_day(), 2, 1, 2);
        const QString tuesday = grade_and_correct(scans(tuesday_pile), new_day(), 2, tuesday_question, 3);
        QVERIFY(!monday.isEmpty() && !tuesday.isEmpty());
        const QImage before = load_sheet_image(pupil_2_sheet(tuesday).image_path());
        const BoxTable boxes = boxes_of(pupil_2_sheet(tuesday));
        QVERIFY(!before.isNull() && !boxes.empty());
        // Tuesday's image shows its own reading or correction of the first answer, and no C.
        QCOMPARE(ring_round(before, boxes, 1, wiped), shown);
        QCOMPARE(ring_round(before, boxes, 1, 2), Ring::White);

        const QString output = combine(prompter, {monday, tuesday}, answers);
        QCOMPARE(prompter.last_text(), kCombined);
        QCOMPARE(answer_in(result_row(output, 2), 1), 'C');
        const GradedSheet combined = pupil_2_sheet(output);
        QCOMPARE(boxes_of(combined), boxes);
        const QImage after = load_sheet_image(combined.image_path());
        QVERIFY(is_annotated_image_file(combined.image_path()));
        QCOMPARE(ring_round(after, boxes, 1, 2), Ring::Red);
        QCOMPARE(ring_round(after, boxes, 1, wiped), Ring::White);
        // Tuesday's own correction of the fourth answer stays.
        if (tuesday_question == 4)
            QCOMPARE(ring_round(after, boxes, 4, 3), Ring::Red);
        // The other pupils' images come as they lie.
        for (const int pupil : {1, 3}) {
            const GradedSheet kept{QFileInfo(output).absolutePath() + "/", scan_name(pupil)};
            QCOMPARE(read_file(kept.image_path()),
                     read_file(GradedSheet{pupil_2_sheet(tuesday).folder, scan_name(pupil)}.image_path()));
        }
    }

    // The image kept cannot be ringed: its box file is missing, or the image cannot be read. The row
    // keeps C all the same, and the end box names the sheet whose image does not show it.
    void a_sheet_whose_image_cannot_show_its_row_is_named_data() {
        QTest::addColumn<bool>("box_file_missing");
        QTest::addColumn<QString>("head");
        QTest::newRow("box file missing") << true
                                          << "Files combined, but 1 corrected image(s), box file(s) or "
                                             "identity file(s) could not be copied to the output folder.";
        QTest::newRow("image unreadable") << false << kNotShown;
    }
    void a_sheet_whose_image_cannot_show_its_row_is_named() {
        QFETCH(bool, box_file_missing);
        QFETCH(QString, head);
        ScriptedPrompter prompter;
        const QString monday = grade_and_correct(scans("scans"), new_day(), 2, 1, 2);
        const QString tuesday = grade_and_correct(scans("scans"), new_day(), 2, 4, 3);
        QVERIFY(!monday.isEmpty() && !tuesday.isEmpty());
        const GradedSheet sheet = pupil_2_sheet(tuesday);
        if (box_file_missing)
            QVERIFY(QFile::remove(sheet.box_path()));
        else
            write_file(sheet.image_path(), "not an image");
        const QByteArray image = read_file(sheet.image_path());

        const QString output = combine(prompter, {monday, tuesday}, {"Keep one row per sheet"});
        QCOMPARE(prompter.last_text(), head);
        QCOMPARE(prompter.messages.last().icon, prompts::Icon::Warning);
        const QString details = prompter.messages.last().informative_text;
        QVERIFY2(
            details.startsWith("1 sheet(s) keep answers in the combined file that their corrected image "
                               "does not show, because the box file is missing or does not fit the test, or "
                               "the image could not be read or written: pupil_2.png."),
            qPrintable(details));
        QCOMPARE(answer_in(result_row(output, 2), 1), 'C');
        // The image comes as it lies, never passed off as showing the row.
        QCOMPARE(read_file(pupil_2_sheet(output).image_path()), image);
    }

    // Combined once more into the same folder, the ringed image is found there already; into the folder
    // of the file whose image it rings, that file's image stays as it is and the ringed one takes a name
    // of its own.
    void combining_again_keeps_every_image() {
        ScriptedPrompter prompter;
        const QString monday = grade_and_correct(scans("scans"), new_day(), 2, 1, 2);
        const QString tuesday = grade_and_correct(scans("scans"), new_day(), 2, 4, 3);
        QVERIFY(!monday.isEmpty() && !tuesday.isEmpty());
        const QString folder = QFileInfo(tuesday).absolutePath() + "/";
        const QByteArray tuesday_image = read_file(pupil_2_sheet(tuesday).image_path());

        combine_results window(QString::number(kTestCode), 1, 4, kOptions, nullptr);
        const QString output = dir.filePath("again/all.qz");
        QDir().mkpath(dir.filePath("again"));
        choose(window, prompter, {monday, tuesday}, output);
        for (int k = 0; k < 2; ++k) {
            prompter.button_choices.enqueue("Keep one row per sheet");
            QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
            QCOMPARE(prompter.last_text(), kCombined);
            QCOMPARE(rows_after_header(output).size(), kPupils);
        }
        QVERIFY(prompter.messages.last().informative_text.indexOf("file name of their own") < 0);

        prompter.file_answers.enqueue(folder + "inside.qz");
        QTest::mouseClick(window.pushButton_browse_output, Qt::LeftButton);
        prompter.button_choices.enqueue("Keep one row per sheet");
        QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
        QCOMPARE(prompter.last_text(), kCombined);
        QCOMPARE(read_file(pupil_2_sheet(tuesday).image_path()), tuesday_image);
        QVERIFY2(prompter.messages.last().informative_text.contains("pupil_2.png → pupil_2_2.png"),
                 qPrintable(prompter.messages.last().informative_text));
        const QImage renamed = load_sheet_image(folder + "pupil_2_2.png" + kCorrectedImageSuffix);
        QCOMPARE(ring_round(renamed, boxes_of(pupil_2_sheet(tuesday)), 1, 2), Ring::Red);
    }

    // The ringed image cannot be written in the output folder: the merge goes on as for any copy that
    // fails, and names the sheet whose image does not show its row.
    void a_ringed_image_that_cannot_be_written_is_named() {
        ScriptedPrompter prompter;
        const QString monday = grade_and_correct(scans("scans"), new_day(), 2, 1, 2);
        const QString tuesday = grade_and_correct(scans("scans"), new_day(), 2, 4, 3);
        QVERIFY(!monday.isEmpty() && !tuesday.isEmpty());
        const QVector<MergeInput> inputs{{monday, QFileInfo(monday).absolutePath() + "/", true, 1},
                                         {tuesday, QFileInfo(tuesday).absolutePath() + "/", true, 2}};
        const QString sheets = dir.filePath("locked");
        QDir().mkpath(sheets);
        scorvo_test::UnlistableFolder locked(sheets);
        if (!locked.locked())
            QSKIP("the folder cannot be locked here");
        const MergeReport report =
            merge_result_files(inputs, dir.filePath("all.qz"), sheets + "/", {KeepRule::OneRowPerSheet, {}},
                               counted_test_shape(QString::number(kTestCode), 1, 4, kOptions, 0));
        QCOMPARE(report.outcome, MergeReport::Merged);
        QVERIFY(report.failed_copies > 0);
        QCOMPARE(report.images_not_showing_rows, QStringList{scan_name(2)});
    }
};

SCORVO_TEST_CLASS(TestCombineSheetImages)
#include "test_combine_sheet_images.moc"
