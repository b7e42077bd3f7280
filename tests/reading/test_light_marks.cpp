#include "omr/scanned_sheet.h"
#include "reading_fixtures.h"
#include "synth_corpus.h"
#include "test_registry.h"

#include <QTest>

using namespace omr_synth;

using reading_test::as_strings;
using reading_test::digits_text;

namespace {

// A 40-question exam with ID, code and group.
const QString kExamRecord = QStringLiteral(
    "2718;;;40;;;5;;;1;;;1;;;1;;;0;;;Light;;;1;;;ID;;;CODE;;;GROUP;;;Light marks;;; ;;; ;;;Name;;;Surname;;;"
    "Date;;;0");

using Settings = QMap<QString, double>;

// Of the 40 answers of a sheet of crosses, at least this many read exactly.
constexpr int kLeastCrossesRead = 36;

// The hard profile with straight, evenly lit, upright scans; what `fixed` holds on top.
CorpusSettings plain_settings(const Settings& fixed) {
    CorpusSettings settings;
    settings.seed = 37;
    settings.profile = CorpusProfile::kHard;
    settings.other_test_share = 0.0;
    settings.missing_mark_share = 0.0;
    const Settings neutral{{"paper", 0},  {"falloff", 0.0}, {"keystone", 0.0},
                           {"crop", 0.0}, {"weight", 1.0},  {"turned", 0.0}};
    for (auto it = neutral.begin(); it != neutral.end(); ++it)
        settings.fixed[it.key()] = it.value();
    for (auto it = fixed.begin(); it != fixed.end(); ++it)
        settings.fixed[it.key()] = it.value();
    return settings;
}

struct DrawnSheet {
    SheetTemplate sheet;
    SheetPlan plan;
    TruthRow truth;
    cv::Mat scan;
};

DrawnSheet draw(const CorpusSettings& settings, int index) {
    DrawnSheet drawn;
    SynthTest test;
    if (!parse_synth_test(kExamRecord, test, nullptr))
        qFatal("record refused");
    SheetLayout layout;
    if (!sheet_layout(test, layout) || build_exam_template(test.exam, drawn.sheet) != TemplateStatus::kReady)
        qFatal("sheet not drawable");
    drawn.plan = plan_sheet(settings, test, layout, index, drawn.truth);
    drawn.scan = synthesize_scan(test, drawn.plan);
    return drawn;
}

int fills_of_style(const SheetPlan& plan, MarkStyle style) {
    int count = 0;
    for (const BoxFill& fill : plan.fills)
        count += fill.style == style;
    return count;
}

} // namespace

Q_DECLARE_METATYPE(Settings)

class TestLightMarks : public QObject {
    Q_OBJECT
private slots:
    void residue_never_counts_data() {
        QTest::addColumn<Settings>("fixed");
        QTest::addColumn<int>("index");
        int index = 0;
        const int residues[] = {200, 209, 218};
        const int pencils[] = {165, 168, 170};
        for (double weight : {1.0, 1.5, 2.0})
            for (int dpi : {150, 300})
                for (int paper : {0, 1}) {
                    const int residue = residues[index % 3];
                    const int pencil = pencils[index % 3];
                    const QString name = QStringLiteral("weight %1, %2 dpi, %3 paper, residue %4, pencil %5")
                                             .arg(weight)
                                             .arg(dpi)
                                             .arg(paper == 0 ? "white" : "yellowish 215")
                                             .arg(residue)
                                             .arg(pencil);
                    QTest::newRow(qPrintable(name))
                        << Settings{{"weight", weight},   {"dpi", dpi},         {"paper", paper},
                                    {"paper_level", 215}, {"residue", residue}, {"grey", pencil}}
                        << index++;
                }
    }
    // Sheets printed up to twice as heavy (a dark printer, a photocopied blank) with erasure residue
    // over the printed letters, beside real marks and in rows left blank: a residue is never read as
    // a mark, and every pencil mark at the cleaning's level is. The residue used to darken the heavy
    // letter under it enough to read as a second mark, or as the answer of a blank row.
    void residue_never_counts() {
        QFETCH(Settings, fixed);
        QFETCH(int, index);
        const DrawnSheet drawn = draw(plain_settings(fixed), index);
        QVERIFY(fills_of_style(drawn.plan, MarkStyle::kResidue) > 0);
        QVERIFY(fills_of_style(drawn.plan, MarkStyle::kPencil) > 0);
        read_exactly(drawn);
    }

    void part_fills_read_data() {
        QTest::addColumn<Settings>("fixed");
        QTest::addColumn<int>("index");
        const double kPartial = double(MarkStyle::kPartial);
        int index = 100;
        for (int dpi : {150, 300})
            for (double fill : {0.4, 0.5, 0.6})
                QTest::newRow(qPrintable(
                    QStringLiteral("dark ink over %1 % of the box, %2 dpi").arg(int(fill * 100)).arg(dpi)))
                    << Settings{{"style", kPartial}, {"fill", fill}, {"dpi", dpi}} << index++;
        QTest::newRow("dark ink over 40 % of the box, printed twice as heavy, 150 dpi")
            << Settings{{"style", kPartial}, {"fill", 0.4}, {"dpi", 150}, {"weight", 2.0}} << index++;
    }
    // Every mark of the sheet a part fill: such marks, outside what a person is asked to do but common
    // on real sheets, read. Measured inside the outline against a threshold halfway from the paper, a
    // fill of 40 % of the box used to read blank now and then.
    void part_fills_read() {
        QFETCH(Settings, fixed);
        QFETCH(int, index);
        read_exactly(draw(plain_settings(fixed), index));
    }

    void crosses_read_data() {
        QTest::addColumn<Settings>("fixed");
        QTest::addColumn<int>("index");
        const double kCross = double(MarkStyle::kCross);
        int index = 200;
        for (int dpi : {150, 300})
            for (double stroke : {1.5, 2.0})
                QTest::newRow(qPrintable(QStringLiteral("pen of %1 units, %2 dpi").arg(stroke).arg(dpi)))
                    << Settings{{"style", kCross}, {"stroke", stroke}, {"dpi", dpi}} << index++;
        // A pen of one unit (a quarter of a millimetre) is a pixel wide at 150 dpi and thinner than
        // the working copy's pixel at 300 dpi, where most such crosses read blank.
        QTest::newRow("pen of 1 unit, 150 dpi")
            << Settings{{"style", kCross}, {"stroke", 1.0}, {"dpi", 150}} << index++;
        QTest::newRow("pen of 1.5 units, printed twice as heavy, 150 dpi")
            << Settings{{"style", kCross}, {"stroke", 1.5}, {"dpi", 150}, {"weight", 2.0}} << index++;
    }
    // Every mark of the sheet a cross from corner to corner: nearly all of them read, and one that does
    // not reads blank, never as another letter or a "?" (a third of them used to read blank).
    void crosses_read() {
        QFETCH(Settings, fixed);
        QFETCH(int, index);
        const DrawnSheet drawn = draw(plain_settings(fixed), index);
        cv::Mat scan = drawn.scan.clone();
        ReaderWorkspace workspace = make_reader_workspace();
        const SheetResult result = read_scanned_sheet(scan, drawn.sheet, workspace, {});
        QCOMPARE(int(result.outcome), int(SheetOutcome::kRead));
        const QStringList read = as_strings(result.reading.answers);
        QCOMPARE(read.size(), drawn.truth.answers.size());
        int right = 0;
        for (int q = 0; q < read.size(); ++q) {
            const QString& drawn_answer = drawn.truth.answers[q];
            if (read[q] == drawn_answer)
                ++right;
            else if (!(read[q].isEmpty() ||
                       (drawn_answer == "?" && drawn.truth.row_marks[q].contains(read[q]))))
                QFAIL(qPrintable(
                    QStringLiteral("question %1: %2 read %3").arg(q + 1).arg(drawn_answer, read[q])));
        }
        QVERIFY2(right >= kLeastCrossesRead, qPrintable(QStringLiteral("%1 of 40 read").arg(right)));
    }

private:
    void read_exactly(const DrawnSheet& drawn) {
        QVERIFY(!drawn.scan.empty());
        cv::Mat scan = drawn.scan.clone();
        ReaderWorkspace workspace = make_reader_workspace();
        const SheetResult result = read_scanned_sheet(scan, drawn.sheet, workspace, {});
        QCOMPARE(int(result.outcome), int(SheetOutcome::kRead));
        QCOMPARE(as_strings(result.reading.answers), drawn.truth.answers);
        QCOMPARE(digits_text(result.id_digits), drawn.truth.id);
        QCOMPARE(digits_text(result.code_digits), drawn.truth.code);
        QCOMPARE(digits_text(result.group_digits), drawn.truth.group);
    }
};

SCORVO_TEST_CLASS(TestLightMarks)
#include "test_light_marks.moc"
