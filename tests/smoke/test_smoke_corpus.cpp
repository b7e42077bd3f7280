/*
 * Draws small synthetic scan corpora from fixed seeds, runs the real exam and survey correction
 * over them, and compares the result files with the truth recorded at drawing time. The set-up
 * slot draws and corrects the corpora once, and the reading tests only compare folders it left
 * behind, so they depend on it having finished. Another test damages a copy of the exam results to
 * prove that the comparer notices each kind of error. The last two plan sheets without drawing
 * them, checking that a plan depends on seed and index, and that swept lines end where the
 * settings ask.
 */
#include "corpus_compare.h"
#include "omr/correction_run.h"
#include "results/result_file.h"
#include "synth_corpus.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace omr_synth;
using omr_compare::CompareReport;

namespace {

// A fixed corpus: scans of a smaller exam (ID, code, group) and of a survey (with code and group
// blocks over its page-number marks) at 150 dpi, with every mark style and scanning defect the
// generator draws, a few sheets of another test and a few that lost a corner mark; and a few exam
// sheets of the hard profile's paper, light, cropping and printing.
const QString kExamRecord = QStringLiteral(
    "2718;;;40;;;5;;;1;;;1;;;1;;;0;;;Smoke;;;1;;;ID;;;CODE;;;GROUP;;;Smoke test;;; ;;; ;;;Name;;;Surname;;;"
    "Date;;;0");
// The seeds decide which sheets are drawn, and the tests need certain draws: at least one sheet of
// another test and one without a corner mark in each corpus. A new seed can break those checks
// with the reading unchanged.
constexpr unsigned kExamSeed = 14;
constexpr unsigned kSurveySeed = 15;
// Must stay at 8 or more, because corpus_parts_make_the_same_corpus looks up sheets 5 to 7 of this
// corpus.
constexpr int kExamSheets = 18;
constexpr int kSurveySheets = 8;

// Sheets of the hard profile, each condition held: tinted paper, light falling off to a corner, a
// sheet-fed scan cropped at the paper's edge with a keystone, and print twice as heavy. Their pencil
// marks stay darker than grey 150: the reading's cliff at 170 is measured in docs/accuracy.md.
struct HardPart {
    // Names both the test row and the corpus folder, so it has to be unique among the parts.
    const char* name;
    // Conditions laid over the neutral ones in hard_settings; a condition given in neither place
    // is left to the profile.
    QMap<QString, double> fixed;
};
const HardPart kHardParts[] = {
    {"tinted", {{"paper", 1}, {"paper_level", 200}, {"falloff", 0}}},
    {"falloff", {{"paper", 2}, {"paper_level", 215}, {"falloff", 0.25}, {"vignette", 1}}},
    {"cropped", {{"paper", 0}, {"falloff", 0.1}, {"crop", 1}, {"rotation", 0.5}, {"keystone", 1.0}}},
    {"heavy", {{"paper", 0}, {"falloff", 0}, {"weight", 2}}},
};
constexpr int kHardSheetsPerPart = 1;

CorpusSettings smoke_settings(unsigned seed, int count, double dpi) {
    CorpusSettings settings;
    settings.seed = seed;
    settings.count = count;
    settings.other_test_share = 0.12;
    settings.missing_mark_share = 0.12;
    settings.fixed[QStringLiteral("dpi")] = dpi;
    return settings;
}

// Builds a corpus with a single defect at a time. Each part gets its own seed, 24 to 27 for parts
// 0 to 3, and both shares are zero so that its only sheet is one that must be corrected.
CorpusSettings hard_settings(int part) {
    CorpusSettings settings = smoke_settings(kExamSeed + 10 + unsigned(part), kHardSheetsPerPart, 150);
    settings.profile = CorpusProfile::kHard;
    settings.other_test_share = 0.0;
    settings.missing_mark_share = 0.0;
    // Holds the conditions that a part does not mention, so that a failure points to the part's
    // own defect.
    const QMap<QString, double> neutral{{"keystone", 0}, {"crop", 0}, {"weight", 1}, {"grey", 150}};
    for (auto it = neutral.begin(); it != neutral.end(); ++it)
        settings.fixed[it.key()] = it.value();
    // Has to come after the neutral values, since it overwrites some of them: "cropped" turns crop
    // from 0 to 1 and keystone from 0 to 1.0, and "heavy" raises weight from 1 to 2.
    const QMap<QString, double>& fixed = kHardParts[part].fixed;
    for (auto it = fixed.begin(); it != fixed.end(); ++it)
        settings.fixed[it.key()] = it.value();
    return settings;
}

// Runs the survey or the exam correction, whichever the record calls for, and hands back the
// outcome so that the caller can check how the run ended.
CorrectionOutcome correct(const QString& record, const QString& in, const QString& out) {
    SynthTest test;
    // QVERIFY cannot be used here, as it returns without a value; a refused record would make
    // every later result meaningless, so the process stops.
    if (!parse_synth_test(record, test, nullptr))
        qFatal("smoke record refused");
    QDir().mkpath(out);
    if (test.survey) {
        SurveyRunInput input;
        input.input_folder = in + '/';
        input.output_folder = out + '/';
        input.survey = test.survey_record;
        input.texts = test.texts;
        return run_survey_correction(input);
    }
    ExamRunInput input;
    input.input_folder = in + '/';
    input.output_folder = out + '/';
    input.exam = test.exam;
    return run_exam_correction(input);
}

// A failed comparison is logged and not returned: the caller gets the report as far as it was
// filled, and has to judge it by its counts. Margins are gathered only on request.
CompareReport compare(const QString& corpus, const QString& results, bool margins = false) {
    CompareReport report;
    QString error;
    omr_compare::CompareOptions options;
    options.margins = margins;
    if (!omr_compare::compare_corpus(corpus, results, options, report, &error))
        qWarning("%s", qPrintable(error));
    return report;
}

// What a tampered result file must show in the comparison.
enum class Tamper { kAnswerBlanked, kBlankAnswered, kOtherLetter, kIdDigit, kRowRemoved, kOtherTestRow };

} // namespace

// Lets the enum travel through a QTest data column. The macro has to stand outside any namespace
// and before the first use of the type in addColumn.
Q_DECLARE_METATYPE(Tamper)

class TestSmokeCorpus : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // Folders under dir, set in initTestCase and only read by the tests, which keeps the tests
    // independent of their order. They vanish with dir.
    QString exam_corpus, exam_results, survey_corpus, survey_results;
    // Truth rows in sheet order: row 5 is sheet 5, which the corpus parts test relies on.
    QVector<TruthRow> exam_truth;

    // The exam result file's lines, to tamper with.
    QStringList result_lines() {
        // The number has to match the first field of kExamRecord. Text mode turns CRLF into LF, so
        // no stray carriage return stays on a line's last field.
        QFile file(QDir(exam_results).filePath(result_file_name("2718")));
        file.open(QIODevice::ReadOnly | QIODevice::Text);
        return QString::fromUtf8(file.readAll()).split('\n');
    }
    // Finds a sheet's line by its third comma-separated field, the image name; -1 when the sheet
    // has no line.
    int row_of(const QStringList& lines, const QString& image) {
        for (int i = 0; i < lines.size(); ++i)
            if (lines[i].section(',', 2, 2) == image)
                return i;
        return -1;
    }

private slots:
    // QTest runs this slot before the others and skips them if it fails, so no test compares
    // half-made folders.
    void initTestCase() {
        QVERIFY(dir.isValid());
        exam_corpus = dir.filePath("exam");
        exam_results = dir.filePath("exam_out");
        survey_corpus = dir.filePath("survey");
        survey_results = dir.filePath("survey_out");
        QString error;
        QVERIFY2(write_corpus(smoke_settings(kExamSeed, kExamSheets, 150), kExamRecord, exam_corpus, &error),
                 qPrintable(error));
        QVERIFY2(write_corpus(smoke_settings(kSurveySeed, kSurveySheets, 150), default_survey_record(),
                              survey_corpus, &error),
                 qPrintable(error));
        QVERIFY(read_truth(QDir(exam_corpus).filePath(kTruthFileName), exam_truth, &error));
        QCOMPARE(correct(kExamRecord, exam_corpus, exam_results).end, RunEnd::kFinished);
        QCOMPARE(correct(default_survey_record(), survey_corpus, survey_results).end, RunEnd::kFinished);
        // The folder names built here, such as "hard-tinted" and "hard-tinted_out", are built
        // again in hard_sheets_read_exactly and must stay the same in both.
        for (int part = 0; part < int(std::size(kHardParts)); ++part) {
            const QString corpus = dir.filePath(QStringLiteral("hard-") + kHardParts[part].name);
            QVERIFY2(write_corpus(hard_settings(part), kExamRecord, corpus, &error), qPrintable(error));
            QCOMPARE(correct(kExamRecord, corpus, corpus + "_out").end, RunEnd::kFinished);
        }
    }

    // Every sheet comes out exactly as drawn: rows for this test's sheets with every field right, no
    // row for a sheet of another test or one that lost a corner mark.
    void exam_corpus_reads_exactly() {
        const CompareReport report = compare(exam_corpus, exam_results);
        QVERIFY2(report.all_right(), qPrintable(omr_compare::report_text(report)));
        QCOMPARE(report.sheets, kExamSheets);
        // Without these two checks the test could pass on a corpus that never tried the sheets to
        // be refused.
        QVERIFY(report.other_test > 0);
        QVERIFY(report.missing_mark > 0);
        QCOMPARE(report.corrected, report.expected_corrected);
        // Blank answers count as right too when read blank, so each corrected sheet adds all of
        // its 40 rows: 10 sheets would give 400.
        QCOMPARE(report.answers.right, long(report.corrected) * 40);
        // Eleven digits a sheet: 8 of the ID, 1 of the code and 2 of the group.
        QCOMPARE(report.id.right + report.code.right + report.group.right, long(report.corrected) * 11);
    }

    void survey_corpus_reads_exactly() {
        const CompareReport report = compare(survey_corpus, survey_results, true);
        QVERIFY2(report.all_right(), qPrintable(omr_compare::report_text(report)));
        QCOMPARE(report.sheets, kSurveySheets);
        QVERIFY(report.corrected > 0);
        QVERIFY(report.other_test > 0);
        QVERIFY(report.missing_mark > 0);
        QCOMPARE(report.page_right, long(report.corrected));
        // Twelve questions a sheet with four boxes each, which gives the 48 margins a sheet
        // expected below.
        QCOMPARE(report.answers.right, long(report.corrected) * 12);
        // Every box was measured, and on its side of the threshold.
        QCOMPARE(report.measured_sheets, report.corrected);
        QCOMPARE(long(report.margins.marked.size() + report.margins.blank.size()),
                 long(report.corrected) * 48);
        for (double margin : report.margins.marked)
            QVERIFY(margin > 0);
    }

    void hard_sheets_read_exactly_data() {
        QTest::addColumn<int>("part");
        for (int part = 0; part < int(std::size(kHardParts)); ++part)
            QTest::newRow(kHardParts[part].name) << part;
    }
    void hard_sheets_read_exactly() {
        QFETCH(int, part);
        const QString corpus = dir.filePath(QStringLiteral("hard-") + kHardParts[part].name);
        const CompareReport report = compare(corpus, corpus + "_out", true);
        QVERIFY2(report.all_right(), qPrintable(omr_compare::report_text(report)));
        // Guards the margin loops below, which would pass on empty lists if the sheet had not been
        // corrected.
        QCOMPARE(report.corrected, kHardSheetsPerPart);
        for (double margin : report.margins.marked)
            QVERIFY(margin > 0);
        for (double margin : report.margins.blank)
            QVERIFY(margin > 0);
    }

    void comparer_finds_every_kind_of_error_data() {
        QTest::addColumn<Tamper>("tamper");
        QTest::newRow("marked answer read blank") << Tamper::kAnswerBlanked;
        QTest::newRow("blank answer read as a letter") << Tamper::kBlankAnswered;
        QTest::newRow("another letter") << Tamper::kOtherLetter;
        QTest::newRow("ID digit") << Tamper::kIdDigit;
        QTest::newRow("row missing") << Tamper::kRowRemoved;
        QTest::newRow("another test's sheet read") << Tamper::kOtherTestRow;
    }
    // A result file changed in one place is no longer all right, and the change is counted where it
    // belongs.
    void comparer_finds_every_kind_of_error() {
        // Takes the correct result lines, changes one thing for one sheet, and compares the
        // changed file with the untouched corpus.
        QFETCH(Tamper, tamper);
        QStringList lines = result_lines();
        const TruthRow* sheet = nullptr;
        const TruthRow* other = nullptr;
        for (const TruthRow& t : exam_truth) {
            // One sheet has to serve every kind of tampering: it needs a line in the results, a
            // blank answer to fill in, and an ID whose first digit was read so that it can be
            // changed. The first such sheet is taken.
            if (t.expected == kExpectCorrected && !sheet && t.answers.contains("") && !t.id.startsWith('?'))
                sheet = &t;
            if (t.expected == kExpectOtherTest)
                other = &t;
        }
        QVERIFY(sheet && other);
        const int row = row_of(lines, sheet->image);
        QVERIFY(row > 0);
        QStringList fields = lines[row].split(',');
        const int blank = int(sheet->answers.indexOf(""));
        int letter = 0;
        // Skips blanks, answers of several letters and "?", to land on a plain single letter. The
        // sheet must have one, as the loop has no other end.
        while (sheet->answers[letter].size() != 1 || sheet->answers[letter] == "?")
            ++letter;
        switch (tamper) {
        case Tamper::kAnswerBlanked:
            // Answers start at field 6, after the ID in field 1 and the image in field 2, so
            // question n from zero is field 6 + n.
            fields[6 + letter] = "";
            break;
        case Tamper::kBlankAnswered:
            fields[6 + blank] = "2";
            break;
        case Tamper::kOtherLetter:
            // The file holds letters as numbers from 1. This moves to the next letter and wraps
            // within five: A gives 2, and E gives (4 + 1) % 5 + 1 = 1, so the result never equals
            // the true letter.
            fields[6 + letter] = QString::number((sheet->answers[letter][0].unicode() - 'A' + 1) % 5 + 1);
            break;
        case Tamper::kIdDigit:
            // The next digit, with 9 wrapping to 0, so the ID keeps its length and is surely
            // different.
            fields[1][0] = QChar('0' + (fields[1][0].digitValue() + 1) % 10);
            break;
        case Tamper::kRowRemoved:
            break;
        case Tamper::kOtherTestRow:
            // The line becomes a copy under the other sheet's image name. It is inserted below and
            // the original stays, so that no sheet goes missing as a second error.
            fields[2] = other->image;
            break;
        }
        if (tamper == Tamper::kRowRemoved)
            lines.removeAt(row);
        else if (tamper == Tamper::kOtherTestRow)
            lines.insert(row, fields.join(','));
        else
            lines[row] = fields.join(',');

        QTemporaryDir tampered;
        QFile file(QDir(tampered.path()).filePath(result_file_name("2718")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(lines.join('\n').toUtf8());
        file.close();

        const CompareReport report = compare(exam_corpus, tampered.path());
        QVERIFY(!report.all_right());
        // One change must give one problem, not a chain of them.
        QCOMPARE(report.problems.size(), 1);
        // Each comparison is 1 for its own kind of tampering and 0 for the rest, so every row also
        // proves that the other counters stayed at zero.
        QCOMPARE(report.answers.missed, long(tamper == Tamper::kAnswerBlanked));
        QCOMPARE(report.answers.phantom, long(tamper == Tamper::kBlankAnswered));
        QCOMPARE(report.answers.wrong, long(tamper == Tamper::kOtherLetter));
        QCOMPARE(report.id.wrong, long(tamper == Tamper::kIdDigit));
        QCOMPARE(report.missed_sheets, int(tamper == Tamper::kRowRemoved));
        QCOMPARE(report.other_test_read, int(tamper == Tamper::kOtherTestRow));
    }

    // A sheet's plan depends on the seed and its index only, so a corpus drawn in parts is the corpus
    // drawn at once.
    void corpus_parts_make_the_same_corpus() {
        SynthTest test;
        QVERIFY(parse_synth_test(kExamRecord, test, nullptr));
        SheetLayout layout;
        QVERIFY(sheet_layout(test, layout));
        QCOMPARE(layout.answer_rows, 40);
        const QVector<TruthRow>& whole = exam_truth;
        CorpusSettings part = smoke_settings(kExamSeed, 3, 150);
        part.first = 5;
        for (int i = 0; i < part.count; ++i) {
            TruthRow truth;
            // Takes the index in the whole corpus, 5 to 7 here, not the position within the part;
            // the image name would differ otherwise.
            plan_sheet(part, test, layout, part.first + i, truth);
            const TruthRow& same = whole[part.first + i];
            QCOMPARE(truth.image, same.image);
            QCOMPARE(truth.answers, same.answers);
            QCOMPARE(truth.id, same.id);
            QCOMPARE(truth.condition("rotation"), same.condition("rotation"));
        }
        TruthRow other_seed;
        // Shows that the equality above is not trivial: another seed must give the same sheet
        // other answers.
        part.seed = kExamSeed + 1;
        plan_sheet(part, test, layout, 5, other_seed);
        QVERIFY(other_seed.answers != whole[5].answers);
    }

    // The sweep of where lines end: every line's two ends lie the sheet's offset past the outline it
    // is placed by, each line on columns of its own, and the truth follows what the columns hold.
    void sweep_lines_end_where_asked_data() {
        // 1 measures the line's ends from the crossed boxes' own outline, 2 from the near edge of
        // the neighbouring boxes.
        QTest::addColumn<int>("outline");
        QTest::addColumn<int>("span");
        // What the columns hold: 0 nothing, 1 one mark each, 2 a further pencil mark in each
        // crossed column.
        QTest::addColumn<int>("content");
        QTest::addColumn<int>("index");
        QTest::newRow("crossed, one box, blank, 3 short") << 1 << 1 << 0 << 0;
        QTest::newRow("crossed, one box, marked, 2 past") << 1 << 1 << 1 << 20;
        QTest::newRow("crossed, two boxes, second mark, 5 past") << 1 << 2 << 2 << 32;
        QTest::newRow("beside, one box, second mark, 1.25 past") << 2 << 1 << 2 << 17;
        QTest::newRow("beside, two boxes, blank, 0.5 short") << 2 << 2 << 0 << 43;
    }
    void sweep_lines_end_where_asked() {
        QFETCH(int, outline);
        QFETCH(int, span);
        QFETCH(int, content);
        QFETCH(int, index);
        SynthTest test;
        QVERIFY(parse_synth_test(kExamRecord, test, nullptr));
        SheetLayout layout;
        QVERIFY(sheet_layout(test, layout));
        CorpusSettings settings = smoke_settings(kExamSeed, 1, 150);
        settings.fixed[QStringLiteral("sweep_end")] = outline;
        settings.fixed[QStringLiteral("sweep_span")] = span;
        settings.fixed[QStringLiteral("sweep_content")] = content;
        settings.fixed[QStringLiteral("sweep_width")] = 1.2;
        TruthRow truth;
        const SheetPlan plan = plan_sheet(settings, test, layout, index, truth);
        // The index runs through 33 offsets from -3 to 5 in steps of 0.25 and then starts again:
        // 20 gives 2, and 43 counts as 10, giving -0.5. A negative offset ends short of the
        // outline.
        const double offset = -3.0 + (index % 33) * 0.25;
        QCOMPARE(truth.condition("sweep_offset").toDouble(), offset);

        const std::vector<double>& left = layout.digit_column_left;
        const double width = layout.digit_box_width;
        const int columns = int(left.size());
        QCOMPARE(columns, 11);
        // Joined in column order, so that character c is the truth for digit column c.
        const QString expected_digits = truth.id + truth.code + truth.group;
        const QStringList lines = truth.condition("sweep").split(QLatin1Char(' '));
        QCOMPARE(int(plan.dirt.size()), lines.size());
        // A line claims its crossed columns and their neighbours: 3 columns for one box, 4 for
        // two. Four or three such lines would need 12 columns, so with 11 at least one stands at
        // an end of the grid, where a neighbour is lacking.
        QCOMPARE(lines.size(), span == 1 ? 4 : 3);
        QSet<int> taken;
        for (int l = 0; l < lines.size(); ++l) {
            // A line is described by pieces parted by colons. The first is passed over and the
            // others are key=value, where "cross=3+4" means columns 3 and 4.
            const QStringList parts = lines[l].split(QLatin1Char(':'));
            QMap<QString, QString> fields;
            for (const QString& part : parts.mid(1))
                fields[part.section(QLatin1Char('='), 0, 0)] = part.section(QLatin1Char('='), 1);
            QList<int> crossed;
            for (const QString& c : fields["cross"].split(QLatin1Char('+')))
                crossed << c.toInt();
            QList<int> beside;
            // Empty pieces are skipped because toInt would turn them into column 0.
            for (const QString& c : fields["beside"].split(QLatin1Char('+'), Qt::SkipEmptyParts))
                beside << c.toInt();
            QCOMPARE(crossed.size(), span);
            const int first = crossed.first();
            const int last = crossed.last();
            const Dirt& dirt = plan.dirt[size_t(l)];
            // Rows run from digit 1 to 9 and then 0: digit 1 is row 0 and digit 0 is row 9.
            QCOMPARE(dirt.row, (fields["on"].toInt() + 9) % 10);
            QCOMPARE(dirt.angle, 0.0);
            // dx counts from the middle of the first crossed box, also when the line crosses two.
            const double centre = left[size_t(first)] + width / 2.0 + dirt.dx;
            // Half the line's width is added beyond each end of its length: length 10 and width
            // 1.2 reach 5.6 from the centre.
            const double reach = (dirt.length + dirt.width) / 2.0;
            // The space between the last crossed box and the next one; -1 says that there is no
            // next box.
            const double gap_after =
                last + 1 < columns ? left[size_t(last + 1)] - (left[size_t(last)] + width) : -1;
            const double gap_before =
                first > 0 ? left[size_t(first)] - (left[size_t(first - 1)] + width) : -1;
            // How far the end should lie outside the first crossed box. Measured from a neighbour,
            // the gap is added first; at the edge of the grid the other side's gap stands in for
            // the lacking one.
            const double past_left =
                outline == 1 ? offset : (gap_before >= 0 ? gap_before : gap_after) + offset;
            const double past_right =
                outline == 1 ? offset : (gap_after >= 0 ? gap_after : gap_before) + offset;
            QVERIFY(qAbs(centre - reach - (left[size_t(first)] - past_left)) < 1e-6);
            QVERIFY(qAbs(centre + reach - (left[size_t(last)] + width + past_right)) < 1e-6);
            const int line_digit = fields["on"].toInt();
            const QStringList seconds = fields["second"].split(QLatin1Char('+'), Qt::SkipEmptyParts);
            QCOMPARE(seconds.size(), content == 2 ? span : 0);
            for (int i = 0; i < seconds.size(); ++i) {
                const int c = crossed[i];
                const BoxGrid grid = c < 8 ? BoxGrid::kId : c < 9 ? BoxGrid::kCode : BoxGrid::kGroup;
                // The column's place within its own grid: column 8 is code digit 0, and columns 9
                // and 10 are group digits 0 and 1.
                const int at = c < 8 ? c : c < 9 ? c - 8 : c - 9;
                // The second mark has to lie in the line's own row, in the crossed column, where
                // line and pencil meet.
                const auto pencil = std::find_if(plan.fills.begin(), plan.fills.end(), [&](const BoxFill& f) {
                    return f.style == MarkStyle::kPencil && f.row == dirt.row && f.grid == grid &&
                           f.index == at;
                });
                QVERIFY(pencil != plan.fills.end());
                QCOMPARE(seconds[i], QString::number(pencil->grey));
                QVERIFY(pencil->grey >= 60 && pencil->grey <= 185);
            }
            for (int c : crossed + beside) {
                // A column shared by two lines would leave unclear which of them spoiled a
                // reading.
                QVERIFY2(!taken.contains(c), "a column lies by two lines");
                taken.insert(c);
                // A blank column is "?" whether crossed or beside. With second marks only the
                // crossed columns become "?", for they hold two marks, while the neighbours keep
                // their digit.
                const bool due_query = content == 0 || (content == 2 && crossed.contains(c));
                QCOMPARE(expected_digits[c] == QLatin1Char('?'), due_query);
                // The column's true mark must not be in the line's row, or the line would merely
                // cover it.
                if (!due_query)
                    QVERIFY(expected_digits[c].digitValue() != line_digit);
            }
            // Both neighbours must be listed, except where the grid ends.
            for (int c = first - 1; c <= last + 1; ++c)
                if (c >= 0 && c < columns)
                    QVERIFY(crossed.contains(c) || beside.contains(c));
        }
        int digit_fills = 0;
        int pencil_fills = 0;
        for (const BoxFill& fill : plan.fills)
            if (fill.grid != BoxGrid::kAnswer) {
                ++digit_fills;
                pencil_fills += fill.style == MarkStyle::kPencil ? 1 : 0;
            }
        const int due_query = int(expected_digits.count(QLatin1Char('?')));
        // Each "?" stands for one added pencil mark here, and for one lacking mark when the
        // columns are blank.
        const int second_marks = content == 2 ? due_query : 0;
        QCOMPARE(pencil_fills, second_marks);
        // One mark a column, less the blanks, plus the second marks: two boxes by three lines make
        // 6 "?", so 11 + 6 = 17 fills, 6 of them pencil.
        QCOMPARE(digit_fills, columns - (content == 0 ? due_query : 0) + second_marks);
    }
};

// The moc output is included after this because a Q_OBJECT class defined in a source file needs
// its generated code compiled where the full class is visible.
SCORVO_TEST_CLASS(TestSmokeCorpus)
#include "test_smoke_corpus.moc"
