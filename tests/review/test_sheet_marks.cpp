/*
 * Checks the drawing and editing rules of a corrected sheet on plain values and images, with no
 * window open. Box tables lead the way from a click to an answer: a mask colour gives a box index,
 * the index gives an answer and a row, and toggling gives the new cell text and the rings to
 * paint. Cells and keys lead the other way, through a score to a mark, and from there to circles,
 * lines and bars, which are compared as data first and as pixels later. The remaining tests cover
 * alerts, translated texts and image files. Helpers build the keys, boxes and blank sheets that
 * the tests share.
 */
#include "results/annotated_image_file.h"
#include "results/marking.h"
#include "review/results_alerts.h"
#include "review/sheet_drawing.h"
#include "review/sheet_edits.h"
#include "review/sheet_image_files.h"
#include "review/sheet_mask.h"
#include "review/sheet_score.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

// Lets CellOutcome travel through QVariant, which the outcome column of
// cells_against_the_key_data() and its QFETCH rely on. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(CellOutcome)

namespace {

// Letter k of the string, counted from 0, is the right answer to question k + 1.
permutations_answers key_of(int code, int group, const QByteArray& letters) {
    permutations_answers key;
    key.code = code;
    key.group = group;
    key.answers = letters;
    return key;
}

// Boxes of 20 x 10 pixels, `options` to a row, a row every 40 pixels.
BoxTable box_grid(int rows, int options) {
    // Each box is {left, right, top, bottom}, and the boxes run along a row before going down, so
    // option a of row r has index r * options + a. With five options, box 7 is row 1, option 2:
    // {160, 180, 140, 150}.
    BoxTable boxes;
    for (int r = 0; r < rows; ++r)
        for (int a = 0; a < options; ++a)
            boxes.push_back({100 + 30 * a, 120 + 30 * a, 100 + 40 * r, 110 + 40 * r});
    return boxes;
}

// The size matters to the tests of painted pixels: the lower bar is looked for at y = 1080 and
// 1090, close to the bottom edge at 1124.
QImage white_sheet() {
    QImage image(795, 1124, QImage::Format_ARGB32);
    image.fill(Qt::white);
    return image;
}

// A point on the circle round box (its top) and its centre.
QPoint ring_top(const std::vector<int>& box) {
    // Valid only for the 20 x 10 boxes of box_grid(). Box {130, 150, 100, 110} has its centre at
    // (140, 105), and its ring of 30 pixels across reaches up to (140, 90).
    return QPoint(box[0] + 10, box[2] - 10);
}

// Keeps the order of the bar's texts and drops places and colours, which the tests check one by
// one where they matter.
QStringList texts_of(const SheetBar& bar) {
    QStringList texts;
    for (const BarText& text : bar.texts)
        texts << text.text;
    return texts;
}

} // namespace

// What the results window draws on a sheet and how its clicks and edits are read, without a window.
class TestSheetMarks : public QObject {
    Q_OBJECT

private slots:
    // The index is split over two channels: red holds the remainder by 256 and green the quotient,
    // while blue stays at 255. So 513 = 2 * 256 + 1 becomes (1, 2, 255). The rows at 255 and 256
    // stand on either side of the carry from red to green.
    void mask_colours_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("0") << 0 << QColor(0, 0, 255);
        QTest::newRow("255") << 255 << QColor(255, 0, 255);
        QTest::newRow("256") << 256 << QColor(0, 1, 255);
        QTest::newRow("513") << 513 << QColor(1, 2, 255);
    }
    void mask_colours() {
        QFETCH(int, index);
        QFETCH(QColor, colour);
        QCOMPARE(QColor::fromRgba(box_mask_color(index)), colour);
        // The way back has to give the same index, since a click is read from the colour alone.
        QCOMPARE(box_index_of(box_mask_color(index)), std::optional<int>(index));
    }

    void mask_of_boxes() {
        // Filled with red so that the check of pixel (0, 0) below proves that painting first
        // clears the whole mask: what belongs to no box ends up as 0, not as the colour left
        // there.
        QImage mask(795, 1124, QImage::Format_ARGB32);
        mask.fill(Qt::red);
        // Box 1 overlaps box 0; box 2 is empty; box 3 starts left of the sheet; box 4 runs off it.
        const BoxTable boxes{
            {10, 30, 20, 30}, {25, 40, 20, 30}, {50, 50, 0, 10}, {-5, 5, 0, 10}, {790, 800, 0, 10}};
        paint_box_mask(mask, boxes);
        // The pixels stand on the edges of the boxes. Left and top belong to a box, right and
        // bottom do not: (10, 20) is box 0, while (10, 30) and (40, 20) are nothing. Where two
        // boxes overlap, the later one wins, as at (26, 29).
        QCOMPARE(box_index_of(mask.pixel(10, 20)), std::optional<int>(0));
        QCOMPARE(box_index_of(mask.pixel(26, 29)), std::optional<int>(1));
        QCOMPARE(box_index_of(mask.pixel(30, 20)), std::optional<int>(1));
        QCOMPARE(box_index_of(mask.pixel(40, 20)), std::nullopt);
        QCOMPARE(box_index_of(mask.pixel(10, 30)), std::nullopt);
        QCOMPARE(box_index_of(mask.pixel(50, 5)), std::nullopt);
        // A box that starts left of the sheet is left out entirely, even its part on the sheet.
        // The one running off the right edge is cut instead, and keeps column 794, the last of
        // 795.
        QCOMPARE(box_index_of(mask.pixel(0, 5)), std::nullopt);
        QCOMPARE(box_index_of(mask.pixel(794, 5)), std::optional<int>(4));
        QCOMPARE(mask.pixel(0, 0), QRgb(0));

        // Nearest pixels keep every code: no pixel of the shown mask names a box that is not there.
        const QImage shown = mask_at_size(mask, QSize(419, 539));
        QCOMPARE(shown.size(), QSize(419, 539));
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                // Blending neighbouring colours while shrinking would make up new codes: halfway
                // between box 0 and box 4 lies the colour of box 2. Only the three boxes that were
                // painted may turn up.
                const std::optional<int> box = box_index_of(shown.pixel(x, y));
                QVERIFY(!box || *box == 0 || *box == 1 || *box == 4);
            }
        // A size without width gives a null image, so a caller has to expect one for a view that
        // has no room yet.
        QVERIFY(mask_at_size(mask, QSize(0, 539)).isNull());
    }

    // The answer is the remainder of box by options and the row is the quotient: box 7 of 5
    // options is answer 2 in row 1. On a double file a question takes two rows, and only the first
    // accepts an answer: box 13 of 4 options falls in row 3, the second row of its question, so
    // nothing changes. Zero options must give no answer instead of a division by zero.
    void exam_clicks_data() {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("double_file");
        QTest::addColumn<int>("answer"); // -1: no answer changes
        QTest::addColumn<int>("row");
        QTest::newRow("box 0") << 0 << 5 << false << 0 << 0;
        QTest::newRow("A=5 box 7") << 7 << 5 << false << 2 << 1;
        QTest::newRow("double A=4 box 9") << 9 << 4 << true << 1 << 2;
        QTest::newRow("double A=4 box 13") << 13 << 4 << true << -1 << 0;
        QTest::newRow("no options") << 7 << 0 << false << -1 << 0;
    }
    void exam_clicks() {
        QFETCH(int, box);
        QFETCH(int, options);
        QFETCH(bool, double_file);
        QFETCH(int, answer);
        QFETCH(int, row);
        const std::optional<ExamBox> decoded = decode_exam_box(box, options, double_file);
        QCOMPARE(decoded.has_value(), answer >= 0);
        if (!decoded)
            return;
        QCOMPARE(decoded->answer, answer);
        QCOMPARE(decoded->row, row);
        // Box 9 of four options lies in row 2, and with two rows to a question that is question 1,
        // counted from 0.
        QCOMPARE(question_of_row(9 / 4, true), 1);
    }

    void survey_clicks() {
        // With 3 options and 2 subjects, box 10 is answer 10 % 3 = 1 of cell 10 / 3 = 3. That cell
        // is subject 3 % 2 = 1 of question 3 / 2 = 1. All three results count from 0.
        const std::optional<SurveyBox> box = decode_survey_box(10, 3, 2, 4);
        QVERIFY(box);
        QCOMPARE(box->answer, 1);
        QCOMPARE(box->subject, 1);
        QCOMPARE(box->question, 1);
        // A zero in any of the three sizes gives no box at all, whichever box was clicked.
        QVERIFY(!decode_survey_box(10, 0, 2, 4));
        QVERIFY(!decode_survey_box(10, 3, 0, 4));
        QVERIFY(!decode_survey_box(10, 3, 2, 0));
    }

    // Clicking the letter already marked blanks the cell; any other click replaces what was there.
    // The white rings wipe old marks and come before the red one: an unread cell may carry a mark
    // anywhere, so all five options are wiped, D included, and D is then ringed red. In the
    // opposite order the white would cover it. An old letter past the options has no box, hence no
    // white ring.
    void toggles_data() {
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("rings"); // answer letter, lower case for white
        QTest::newRow("blank") << " " << 3 << "D"
                               << "D";
        QTest::newRow("empty") << "" << 0 << "A"
                               << "A";
        QTest::newRow("same letter") << "B" << 1 << " "
                                     << "bb";
        QTest::newRow("other letter") << "B" << 3 << "D"
                                      << "bD";
        QTest::newRow("unread") << "?" << 3 << "D"
                                << "abcdeD";
        QTest::newRow("letter past the options") << "G" << 0 << "A"
                                                 << "A";
    }
    void toggles() {
        QFETCH(QString, before);
        QFETCH(int, answer);
        QFETCH(QString, after);
        QFETCH(QString, rings);
        const std::optional<AnswerToggle> toggle = toggle_answer(before, answer, 5);
        QVERIFY(toggle);
        QCOMPARE(toggle->cell, after);
        QString drawn;
        // Writes the rings as one string, in the order they are to be painted, so that a wrong
        // order fails as well as a wrong colour.
        for (const AnswerRing& ring : toggle->rings)
            drawn += ring.red ? QChar('A' + ring.answer) : QChar('a' + ring.answer);
        QCOMPARE(drawn, rings);
    }

    void toggle_outside_the_options() {
        // Answers count from 0, so with five options 4 is the last one and 5 is already outside.
        // With no options even answer 0 is refused.
        QVERIFY(!toggle_answer("B", -1, 5));
        QVERIFY(!toggle_answer("B", 5, 5));
        QVERIFY(!toggle_answer("B", 0, 0));
    }

    // Digits and "?" are accepted, up to the field's length and at least one character. Eight
    // characters fit an ID and nine do not. The comma is refused, so a list of codes cannot pass
    // for one code.
    void identity_texts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("longest");
        QTest::addColumn<bool>("valid");
        QTest::newRow("id") << "3141592?" << kLongestId << true;
        QTest::newRow("id too long") << "314159265" << kLongestId << false;
        QTest::newRow("code") << "7" << kLongestCode << true;
        QTest::newRow("code list") << "1,2" << kLongestCode << false;
        QTest::newRow("group") << "0?" << kLongestGroup << true;
        QTest::newRow("letter") << "a1" << kLongestGroup << false;
        QTest::newRow("blank") << " " << kLongestGroup << false;
        QTest::newRow("empty") << "" << kLongestGroup << false;
    }
    void identity_texts() {
        QFETCH(QString, text);
        QFETCH(int, longest);
        QFETCH(bool, valid);
        QCOMPARE(is_identity_text(text, longest), valid);
    }

    // A capital letter other than the key's is wrong, even one past the options, and so is "?".
    // Whatever is neither a capital letter nor "?" counts as blank, including a lower case "b"
    // that would match the key if case were ignored.
    void cells_against_the_key_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<CellOutcome>("outcome");
        QTest::newRow("right") << "B" << CellOutcome::Correct;
        QTest::newRow("other letter") << "C" << CellOutcome::Wrong;
        QTest::newRow("letter past the options") << "O" << CellOutcome::Wrong;
        QTest::newRow("unread") << "?" << CellOutcome::Wrong;
        QTest::newRow("empty") << "" << CellOutcome::Blank;
        QTest::newRow("blank") << " " << CellOutcome::Blank;
        QTest::newRow("lower case") << "b" << CellOutcome::Blank;
        QTest::newRow("digit") << "3" << CellOutcome::Blank;
    }
    void cells_against_the_key() {
        QFETCH(QString, cell);
        QFETCH(CellOutcome, outcome);
        const SheetScore score = score_sheet({cell}, "1", "01", {key_of(1, 1, "B")}, nullptr);
        QCOMPARE(score.key, 0);
        QCOMPARE(score.outcomes, QVector<CellOutcome>{outcome});
        // The cell must land in exactly one of the three counts.
        QCOMPARE(score.correct + score.wrong + score.blank, 1);
    }

    void code_and_group_rules() {
        // The key of code 0 and group 0 is there on purpose: QString::toInt() gives 0 for text
        // that is no number, so a lookup that ignores the failure would find this key at index 0
        // instead of returning -1. The two keys of the same version differ in their letter, to
        // show which one is used.
        const QVector<permutations_answers> keys{key_of(0, 0, "A"), key_of(2, 1, "A"), key_of(2, 1, "B")};
        QVERIFY(code_and_group_unread("?", "?"));
        QVERIFY(code_and_group_unread("1?", "0?"));
        // Both texts have to hold a "?" for the pair to count as unread; one that was read
        // completely is enough to make it false.
        QVERIFY(!code_and_group_unread("2", "?"));
        // A code or group that is empty, unread or no number meets no key, not key 0.
        QCOMPARE(score_sheet({"A"}, "2", "?", keys, nullptr).key, -1);
        QCOMPARE(score_sheet({"A"}, "", "", keys, nullptr).key, -1);
        QCOMPARE(score_sheet({"A"}, "x", "0", keys, nullptr).key, -1);
        // "01" meets group 1, as the groups are compared as numbers, and the index is 1, the first
        // of the two equal versions.
        QCOMPARE(score_sheet({"A"}, "2", "01", keys, nullptr).key, 1);
        // The first key of a version counts, as the results' columns count.
        QCOMPARE(score_sheet({"B"}, "2", "1", keys, nullptr).correct, 0);
        // With no key for the version, the cell is neither right, wrong nor blank.
        QCOMPARE(score_sheet({"B"}, "5", "1", keys, nullptr).outcomes,
                 QVector<CellOutcome>{CellOutcome::NotCounted});
    }

    // The sheet's own counts agree with the results' columns for every sheet.
    void counts_as_the_results_count() {
        // The same sheets are counted along two paths, score_sheet() and init_mark_vectors(), and
        // no expected number is written down except by the other path. A change to the counting
        // rules in one of them alone fails here.
        const QVector<permutations_answers> keys{key_of(3, 7, "ABCDE"), key_of(3, 12, "EDCBA")};
        const QVector<str_discard_questions> discards{{"3", "07", {"3"}, {"1", "2", "4", "5"}},
                                                      {"3", "12", {}, {"1", "2", "3", "4", "5"}}};
        // The sheets are uneven against keys of five letters: the second has only four cells and
        // the third six. The third also writes its group as "7" where the discard list says "07",
        // so both paths must treat the two spellings alike.
        const QVector<QStringList> sheets{
            {"A", "?", "C", " ", "E"}, {"E", "D", "?", "B"}, {"A", "A", "A", "A", "A", "A"}};
        const QStringList codes{"3", "3", "3"};
        const QStringList groups{"07", "12", "7"};
        struct_correction record;
        for (const QStringList& cells : sheets) {
            QByteArray answers;
            for (const QString& cell : cells)
                answers += cell_answer(cell);
            record.vec_respuestas << answers;
        }
        record.num_overall_exams = uint32_t(sheets.size());
        KeyQuestionCounts counts;
        init_mark_vectors(record, codes, groups, keys, &discards, counts);
        for (int s = 0; s < sheets.size(); ++s) {
            const SheetScore score = score_sheet(sheets.at(s), codes.at(s), groups.at(s), keys, &discards);
            QCOMPARE(score.correct, int(record.correct.at(s)));
            QCOMPARE(score.wrong, int(record.wrong.at(s)));
            QCOMPARE(score.blank, int(record.blank.at(s)));
        }
        const SheetScore first = score_sheet(sheets.first(), "3", "07", keys, &discards);
        // Questions are numbered from 1 in the discard list and from 0 in the outcomes, so
        // discarded question "3" is outcome 2.
        QCOMPARE(first.outcomes.at(2), CellOutcome::Discarded);
    }

    void marks_data() {
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<double>("max_mark");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("pass");
        QTest::newRow("out of 10") << true << 10.0 << "5.34" << true;
        QTest::newRow("out of 20") << true << 20.0 << "10.68" << true;
        QTest::newRow("letters") << false << 10.0 << "B" << true;
    }
    void marks() {
        QFETCH(bool, numeric);
        QFETCH(double, max_mark);
        QFETCH(QString, text);
        QFETCH(bool, pass);
        SheetMarkSettings settings;
        // The weights stand for right, wrong and blank, and the wrong one is taken off: 6 * 1.0 -
        // 2 * 0.33 + 2 * 0.0 = 5.34 over ten questions. Out of 20 this doubles to 10.68.
        settings.weights = {1.0, 0.33, 0.0};
        settings.numeric = numeric;
        settings.max_mark = max_mark;
        // Group i of marks goes with text i: 5.34 falls under 5, which is in the second group, so
        // the letter is "B".
        settings.letter_groups = {{0, 1, 2, 3, 4}, {5, 6}};
        settings.letter_texts = {"C", "B"};
        const SheetMark mark = sheet_mark(6, 2, 2, settings);
        QVERIFY(mark.scored);
        QCOMPARE(mark.text, text);
        // The verdict goes by the number, also when a letter is shown.
        QCOMPARE(mark.pass, pass);
    }

    void mark_without_counted_questions() {
        SheetMarkSettings settings;
        settings.numeric = false;
        // No counted question means there is nothing to divide by, so the mark is reported as not
        // scored rather than as zero.
        QVERIFY(!sheet_mark(0, 0, 0, settings).scored);
        // No letter group holds the mark: its number is shown.
        QCOMPARE(sheet_mark(6, 2, 2, settings).text, QString("5.34"));
        // Just above the 5.34 that the same counts give, so the verdict has to turn while nothing
        // else changes.
        settings.threshold = 5.35;
        QVERIFY(!sheet_mark(6, 2, 2, settings).pass);
    }

    void bars() {
        SheetScore score;
        score.correct = 6;
        score.wrong = 2;
        score.blank = 2;
        SheetMark mark;
        mark.scored = true;
        mark.text = "5.34";
        mark.pass = false;
        // The pass flag chooses between the two texts and, with it, the colour: a failing mark
        // gives "Failed" in red. The verdict comes last, so a bar without one keeps the same first
        // four texts.
        const SheetBar with_verdict = summary_bar(score, mark, true, "Pass", "Failed", kExamCorrectX);
        QCOMPARE(with_verdict.top, kTopBar);
        QCOMPARE(texts_of(with_verdict),
                 (QStringList{"Wrong: 2", "Blank: 2", "Correct: 6", "Mark: 5.34", "Failed"}));
        QCOMPARE(with_verdict.texts.at(2).at, QPoint(360, 35));
        QCOMPARE(with_verdict.texts.at(3).at, QPoint(535, 35));
        QCOMPARE(with_verdict.texts.at(4).colour, QColor(250, 0, 0));
        // Leaving out the verdict removes the fifth text. The survey layout also moves the count
        // of right answers from 360 to 370 and the mark from 535 to 630.
        const SheetBar survey = summary_bar(score, mark, false, "Pass", "Failed", kSurveyCorrectX);
        QCOMPARE(survey.texts.at(2).at, QPoint(370, 35));
        QCOMPARE(survey.texts.at(3).at, QPoint(630, 35));
        QCOMPARE(survey.texts.size(), 4);
        mark.scored = false;
        // The verdict is asked for here, but a mark that was not scored drops both its own text
        // and the verdict, and leaves the three counts.
        QCOMPARE(texts_of(summary_bar(score, mark, true, "Pass", "Failed", kExamCorrectX)).size(), 3);

        const SheetBar info = exam_info_bar(18, 2);
        QCOMPARE(info.top, kBottomBar);
        QCOMPARE(texts_of(info),
                 QStringList{"Number questions evaluated: 18   Number questions discarded: 2"});
        QCOMPARE(info.texts.first().at, QPoint(10, 1104));
        QCOMPARE(texts_of(survey_info_bar("2", "3")),
                 QStringList{"Number questions analyzed: 2   Number subject analyzed: 3"});
        const SheetBar warning = warning_bar();
        QCOMPARE(warning.pixel_size, 16);
        QCOMPARE(texts_of(warning),
                 QStringList{"Code and Group does not match with any permutation defined"});
        QCOMPARE(warning.texts.first().at, QPoint(20, 35));
    }

    void exam_circles_and_lines() {
        const BoxTable boxes = box_grid(6, 5);
        const QVector<permutations_answers> keys{key_of(1, 1, "BBF")};
        const QVector<str_discard_questions> discards{{"1", "1", {"2"}, {"1", "3"}}};
        // Question 1 right, question 2 discarded, question 3's key letter lies past the five options.
        const QStringList cells{"B", "B", "F"};
        // Question 3 counts as right, since its cell and its key are both "F", and question 2 is
        // discarded, so two are right. Only question 1 gets a circle: "F" would be index 2 * 5 + 5
        // = 15, which is the first box of the next row.
        const SheetScore score = score_sheet(cells, "1", "1", keys, &discards);
        QCOMPARE(score.correct, 2);
        const SheetDrawing plain = exam_marks(cells, score, boxes, 5, false);
        QCOMPARE(plain.circles, QVector<QRect>{QRect(125, 90, 30, 30)});
        QCOMPARE(plain.lines.size(), 1);
        // The line runs through the middle of row 1, at y = (140 + 150) / 2 = 145, from 10 pixels
        // left of the first box to 10 pixels right of the fifth: 100 - 10 = 90 and 240 + 10 = 250.
        QCOMPARE(plain.lines.first().from, QPoint(90, 145));
        QCOMPARE(plain.lines.first().to, QPoint(250, 145));

        // Double file: circles on the first row of a question, a line through each of its rows.
        const SheetDrawing doubled = exam_marks(cells, score, boxes, 5, true);
        QCOMPARE(doubled.circles, QVector<QRect>{QRect(125, 90, 30, 30)});
        QCOMPARE(doubled.lines.size(), 2);
        // Question 2 takes rows 2 and 3 here, whose middles are at 185 and 225. The lower row
        // comes first in the list.
        QCOMPARE(doubled.lines.at(0).from.y(), 225);
        QCOMPARE(doubled.lines.at(1).from.y(), 185);

        // No box table: nothing is drawn at a stale place.
        const SheetDrawing no_boxes = exam_marks(cells, score, BoxTable{}, 5, false);
        QVERIFY(no_boxes.circles.isEmpty());
        QVERIFY(no_boxes.lines.isEmpty());
    }

    void survey_circles() {
        // Two questions of three subjects, four boxes each: cell 3 is question 2, subject 1.
        const BoxTable boxes = box_grid(6, 4);
        const QStringList cells{" ", " ", " ", "C", "E", " "};
        const SheetScore score = score_sheet(cells, "1", "1", {key_of(1, 1, "AAACEA")}, nullptr);
        QCOMPARE(score.correct, 2);
        // "C" in cell 3 is box 3 * 4 + 2 = 14. "E" is right too but lies past the four options: 4
        // * 4 + 4 = 20 would be a box of the next cell. The blank cells get no circle, although
        // the key has a letter for them.
        const SheetDrawing drawing = survey_marks(cells, score, boxes, 4);
        QCOMPARE(drawing.circles, QVector<QRect>{ring_square(boxes.at(14))});
    }

    void painted_pixels() {
        const BoxTable boxes = box_grid(2, 5);
        SheetDrawing drawing;
        drawing.circles << ring_square(boxes.at(1));
        drawing.lines << SheetLine{{90, 145}, {250, 145}};
        drawing.bars << warning_bar() << exam_info_bar(2, 0);
        QImage sheet = white_sheet();
        paint_sheet(sheet, drawing);
        // The top of the ring is painted, while its centre, 15 pixels lower, stays white: the
        // circle is an outline and leaves the pupil's mark visible.
        QCOMPARE(sheet.pixelColor(ring_top(boxes.at(1))), QColor(0, 250, 0));
        QCOMPARE(sheet.pixelColor(ring_top(boxes.at(1)) + QPoint(0, 15)), QColor(Qt::white));
        QCOMPARE(sheet.pixelColor(200, 145), QColor(100, 100, 100));
        // Each bar has a dark edge and a lighter inside. The inside is sampled at x = 700, to the
        // right of the texts, where no letter can change the colour.
        QCOMPARE(sheet.pixelColor(1, 1), QColor(60, 60, 60));
        QCOMPARE(sheet.pixelColor(793, 43), QColor(60, 60, 60));
        QCOMPARE(sheet.pixelColor(700, 10), QColor(230, 230, 230));
        QCOMPARE(sheet.pixelColor(1, 1080), QColor(60, 60, 60));
        QCOMPARE(sheet.pixelColor(700, 1090), QColor(230, 230, 230));
        QCOMPARE(sheet.pixelColor(400, 60), QColor(Qt::white));

        QImage edited = white_sheet();
        // Grey, because a white ring could not be told from a white sheet.
        edited.fill(QColor(128, 128, 128));
        // Ring answers are counted from the given first box, here 5: answers 0 and 4 land on boxes
        // 5 and 9. Answer 9 would be box 14 of a table of 10, and has to be skipped instead of
        // read past the end.
        paint_answer_rings(edited, boxes, 5, {{0, false}, {4, true}, {9, true}});
        QCOMPARE(edited.pixelColor(ring_top(boxes.at(5))), QColor(255, 255, 255));
        QCOMPARE(edited.pixelColor(ring_top(boxes.at(9))), QColor(255, 0, 0));
        QCOMPARE(edited.pixelColor(ring_top(boxes.at(7))), QColor(128, 128, 128));
    }

    void alerts_scan() {
        const CellGrid grid{{"1?", "a", "b"}, {"1", "a", "b"}, {"??", "?", "b"}};
        const AlertScan scan = scan_alerts(grid);
        QCOMPARE(scan.alerts, 3);
        QCOMPARE(scan.rows, 2);
        QCOMPARE(scan.row_has_alert, (QVector<bool>{true, false, true}));
        QCOMPARE(scan.cells.at(2), (QVector<bool>{true, true, false}));
        QCOMPARE(alert_summary(scan), QString("There are 3 alerts, distributed in 2 tests."));
        QCOMPARE(alert_summary(scan_alerts({{"1", "2"}})), QString("There are no alerts!"));
        QCOMPARE(alert_summary(scan_alerts({})), QString("There are no alerts!"));
        // A row counts as marked whichever of the two alert colours it shows.
        QVERIFY(marks_alert_row(kAlertCellColour));
        QVERIFY(marks_alert_row(kAlertRowColour));
        QVERIFY(!marks_alert_row(kNoAlertColour));
    }

    void alert_moves() {
        // Rows 0 and 2 marked; row 3 was marked, its "?" corrected since; row 4 holds a "?" unmarked.
        const CellGrid grid{
            {"?", "a", "?"}, {"1", "a", "b"}, {"1", "?", "b"}, {"1", "a", "b"}, {"?", "a", "b"}};
        // Moves between rows go by these marks and by the text together. Row 3 is marked but holds
        // no "?", and row 4 holds one but is not marked, so neither is a stop: the last alert is
        // row 2, column 1.
        const QVector<bool> marked{true, false, true, true, false};
        using Cell = std::optional<AlertCell>;
        QCOMPARE(first_alert(grid, marked), Cell(AlertCell{0, 0}));
        QCOMPARE(last_alert(grid, marked), Cell(AlertCell{2, 1}));
        // The rest of the current row comes before the next rows, so column 2 of row 0 is the next
        // stop. From there row 1 is passed over.
        QCOMPARE(next_alert(grid, marked, 0, 0), Cell(AlertCell{0, 2}));
        QCOMPARE(next_alert(grid, marked, 0, 2), Cell(AlertCell{2, 1}));
        // At the last alert the move stops: no wrap to the top.
        QCOMPARE(next_alert(grid, marked, 2, 1), Cell());
        QCOMPARE(previous_alert(grid, marked, 2, 1), Cell(AlertCell{0, 2}));
        QCOMPARE(previous_alert(grid, marked, 0, 2), Cell(AlertCell{0, 0}));
        QCOMPARE(previous_alert(grid, marked, 0, 0), Cell());
        // In the selected row the search goes by text, marked or not.
        QCOMPARE(previous_alert(grid, marked, 4, 2), Cell(AlertCell{4, 0}));
        // Row -1, with no row selected, gives no alert instead of starting from the top.
        QCOMPARE(next_alert(grid, marked, -1, 0), Cell());
        QCOMPARE(first_alert(grid, QVector<bool>(5, false)), Cell());
        QCOMPARE(last_alert(grid, QVector<bool>(5, false)), Cell());
    }

    void catalogues_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("texts"); // alert count, summary bar, warning bar, history line
        QTest::newRow("es") << "es"
                            << QStringList{"Hay 3 alertas, repartidas en 2 exámenes.", "Incorrectas: 2",
                                           "El código y el grupo no corresponden a ninguna versión definida",
                                           "scan_0013.jpg pregunta 5: B → en blanco modificada"};
        QTest::newRow("en") << "en"
                            << QStringList{"There are 3 alerts, distributed in 2 tests.", "Wrong: 2",
                                           "Code and Group does not match with any permutation defined",
                                           "scan_0013.jpg question 5: B → blank modified"};
    }
    void catalogues() {
        QFETCH(QString, language);
        QFETCH(QStringList, texts);
        QTranslator translator;
        // The name is given without its ending, since QTranslator::load() also tries ".qm".
        QVERIFY(translator.load(":/myresources/trans_" + language));
        QCoreApplication::installTranslator(&translator);
        SheetScore score;
        score.wrong = 2;
        // All texts are made while the translator is installed, and compared only after it is
        // removed: a failing QCOMPARE leaves the function at once. The grid has rows of unequal
        // length and gives 2 + 1 = 3 alerts in 2 rows.
        const QStringList got{
            alert_summary(scan_alerts({{"?", "?"}, {"1?"}})),
            texts_of(summary_bar(score, SheetMark{}, true, "", "", kExamCorrectX)).first(),
            texts_of(warning_bar()).first(),
            QCoreApplication::translate("correction_results", "%1 %2: %3 → %4 modified")
                .arg("scan_0013.jpg", QCoreApplication::translate("correction_results", "question %1").arg(5),
                     "B", QCoreApplication::translate("correction_results", "blank"))};
        QCoreApplication::removeTranslator(&translator);
        QCOMPARE(got, texts);
    }

    void sheet_files() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("results");
        QVERIFY(QDir().mkpath(folder));
        QImage sheet = white_sheet();
        sheet.fill(QColor(10, 200, 30));
        const QString path = folder + "/a.png_corrected.jpg";
        QVERIFY(save_annotated_image(path, sheet) == SaveOutcome::kSaved);
        QVERIFY(is_annotated_image_file(path));
        const QImage loaded = load_sheet_image(path);
        QCOMPARE(loaded.size(), sheet.size());
        // JPEG stores no transparency, so the format and the full alpha come from loading. The
        // colour may be off by up to 3 in each channel, because the compression is lossy.
        QCOMPARE(loaded.format(), QImage::Format_ARGB32);
        const QColor colour = loaded.pixelColor(400, 500);
        QVERIFY(qAbs(colour.red() - 10) < 4 && qAbs(colour.green() - 200) < 4 &&
                qAbs(colour.blue() - 30) < 4);
        QCOMPARE(colour.alpha(), 255);
        QVERIFY(load_sheet_image(folder + "/none.jpg").isNull());
        // The folder does not exist, and saving must report that rather than claim success.
        QVERIFY(save_annotated_image(dir.filePath("missing/a.jpg"), sheet) != SaveOutcome::kSaved);

        // The folder may be given with or without its final slash, and the file itself need not
        // exist yet, as with new.jpg. Only files directly in the folder count: a subfolder, a way
        // out through ".." and the parent itself are refused.
        QVERIFY(is_file_in_folder(path, folder + "/"));
        QVERIFY(is_file_in_folder(folder + "/new.jpg", folder));
        QVERIFY(!is_file_in_folder(folder + "/../a.jpg", folder));
        QVERIFY(!is_file_in_folder(folder + "/sub/a.jpg", folder));
        QVERIFY(!is_file_in_folder(folder + "/..", folder));
        // The link lies in the folder but points to a file outside it, so its place alone must not
        // decide. The target is created only on the next line, which a symbolic link allows.
        QVERIFY(QFile::link(dir.filePath("outside.jpg"), folder + "/link.jpg"));
        QVERIFY(QFile(dir.filePath("outside.jpg")).open(QIODevice::WriteOnly));
        QVERIFY(!is_file_in_folder(folder + "/link.jpg", folder));

        // Only the last part of the path is used, with all its dots kept, and "_test.jpg" is added
        // to it. The dot in the folder's name must not be taken for the start of an ending.
        QCOMPARE(exported_sheet_name("/r/2024.05/s.1.png_corrected.jpg"),
                 QString("s.1.png_corrected.jpg_test.jpg"));
    }
};

SCORVO_TEST_CLASS(TestSheetMarks)
#include "test_sheet_marks.moc"
