#include "omr/scanned_sheet.h"
#include "reading_fixtures.h"
#include "synth_corpus.h"
#include "test_registry.h"

#include <QTest>

using namespace omr_synth;

using reading_test::as_strings;
using reading_test::digits_text;

namespace {

// A 40-question exam with ID, code and group, as the smoke corpus uses.
const QString kExamRecord = QStringLiteral(
    "2718;;;40;;;5;;;1;;;1;;;1;;;0;;;Hard;;;1;;;ID;;;CODE;;;GROUP;;;Hard scans;;; ;;; ;;;Name;;;Surname;;;"
    "Date;;;0");

using Settings = QMap<QString, double>;

// Conditions of the hard profile held at fixed values; everything else as the profile draws it, but
// pencil marks no lighter than grey 150: at 170 every reading has its cliff (docs/accuracy.md).
CorpusSettings hard_settings(const Settings& fixed, unsigned seed = 31) {
    CorpusSettings settings;
    settings.seed = seed;
    settings.profile = CorpusProfile::kHard;
    settings.other_test_share = 0.0;
    settings.missing_mark_share = 0.0;
    const Settings neutral{{"paper", 0},    {"falloff", 0.0}, {"keystone", 0.0}, {"crop", 0.0},
                           {"weight", 1.0}, {"turned", 0.0},  {"grey", 150}};
    for (auto it = neutral.begin(); it != neutral.end(); ++it)
        settings.fixed[it.key()] = it.value();
    for (auto it = fixed.begin(); it != fixed.end(); ++it)
        settings.fixed[it.key()] = it.value();
    return settings;
}

struct DrawnSheet {
    SynthTest test;
    SheetTemplate sheet;
    TruthRow truth;
    cv::Mat scan;
};

DrawnSheet draw(const CorpusSettings& settings, int index, const QString& record = kExamRecord) {
    DrawnSheet drawn;
    if (!parse_synth_test(record, drawn.test, nullptr))
        qFatal("record refused");
    SheetLayout layout;
    if (!sheet_layout(drawn.test, layout) ||
        build_exam_template(drawn.test.exam, drawn.sheet) != TemplateStatus::kReady)
        qFatal("sheet not drawable");
    const SheetPlan plan = plan_sheet(settings, drawn.test, layout, index, drawn.truth);
    drawn.scan = synthesize_scan(drawn.test, plan);
    return drawn;
}

} // namespace

Q_DECLARE_METATYPE(Settings)

class TestHardScans : public QObject {
    Q_OBJECT
private slots:
    void sheet_reads_exactly_data() {
        QTest::addColumn<Settings>("fixed");
        QTest::addColumn<int>("index");
        // Paper and light: the paper near the dark corner used to fall under the cleaning's fixed
        // levels (the corner mark merged with the speckle, or the whole paper counted as coloured).
        QTest::newRow("yellow paper 200, 25 % vignette, 150 dpi")
            << Settings{{"paper", 1}, {"paper_level", 200}, {"falloff", 0.25}, {"vignette", 1}, {"dpi", 150}}
            << 1;
        QTest::newRow("yellowish paper 218, 18 % falloff, noise, 200 dpi")
            << Settings{{"paper", 1},    {"paper_level", 218}, {"falloff", 0.18},
                        {"vignette", 0}, {"noise", 8},         {"dpi", 200}}
            << 2;
        // Erasure residue on grey paper with falloff used to fall under the cleaning's level.
        QTest::newRow("grey paper 205, 15 % falloff, 300 dpi")
            << Settings{{"paper", 2}, {"paper_level", 205}, {"falloff", 0.15}, {"vignette", 0}, {"dpi", 300}}
            << 3;
        QTest::newRow("keystone 1.9 %, top against bottom, 300 dpi")
            << Settings{{"keystone", 1.9}, {"keystone_dir", 0}, {"dpi", 300}} << 4;
        QTest::newRow("keystone 2 %, left against right, fed upside down, 200 dpi")
            << Settings{{"keystone", 2.0}, {"keystone_dir", 1}, {"turned", 1}, {"dpi", 200}} << 5;
        // A sheet-fed scan cut at the paper's edge loses part of its turned corner marks.
        QTest::newRow("cropped to the paper, -0.7 degrees, 150 dpi")
            << Settings{{"crop", 1}, {"rotation", -0.7}, {"dpi", 150}} << 7;
        // Outlines and letters printed twice as heavy used to read as marks at 150 dpi.
        QTest::newRow("printed twice as heavy, 150 dpi")
            << Settings{{"weight", 2.0}, {"dpi", 150}, {"pdf", 0}} << 8;
        QTest::newRow("printed twice as heavy on paper, 150 dpi")
            << Settings{{"weight", 2.0}, {"dpi", 150}, {"pdf", 1}} << 9;
    }
    // Every field of the row comes back as drawn.
    void sheet_reads_exactly() {
        QFETCH(Settings, fixed);
        QFETCH(int, index);
        read_exactly(draw(hard_settings(fixed), index));
    }

    // A sheet-fed scan cut at the paper's edge, turned by half a degree and with a keystone of 2 %:
    // the marks lose part of themselves to the cut, and the lowest rows of the long exam lie farthest
    // from a parallelogram. It used to be read with a dozen marks missed and no warning.
    void cropped_sheet_with_keystone_reads_exactly() {
        const Settings fixed{{"crop", 1},         {"rotation", 0.5}, {"keystone", 2.0},
                             {"keystone_dir", 0}, {"dpi", 300},      {"grey", 150}};
        CorpusSettings settings = hard_settings(fixed, 3);
        settings.fixed.remove("turned");
        read_exactly(draw(settings, 0, default_exam_record()));
    }

    void light_pencil_reads_on_white_paper_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("two marks of grey 170, 150 dpi, noise 0.3") << 90;
    }
    // White, evenly lit sheets whose lightest pencil (grey 170 over 70 % of the box, at the cleaning's
    // level) lies on a scan with little noise: the cleaning blackens only part of the mark, and
    // measured without the outline's ink near the stroke it used to read blank.
    void light_pencil_reads_on_white_paper() {
        QFETCH(int, index);
        CorpusSettings settings;
        settings.seed = 4242;
        settings.profile = CorpusProfile::kHard;
        const Settings white{
            {"paper", 0}, {"falloff", 0.0}, {"keystone", 0.0}, {"crop", 0.0}, {"weight", 1.0}};
        for (auto it = white.begin(); it != white.end(); ++it)
            settings.fixed[it.key()] = it.value();
        read_exactly(draw(settings, index, default_exam_record()));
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

SCORVO_TEST_CLASS(TestHardScans)
#include "test_hard_scans.moc"
