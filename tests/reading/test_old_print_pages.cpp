// Survey sheets printed before the identity captions moved under their blocks, the captions through
// the page-number cells, on printers up to twice as heavy: a sheet is read with its own page number
// or set aside as one whose page number cannot be told, never filed under another page.

#include "omr/scanned_sheet.h"
#include "synth_corpus.h"
#include "test_registry.h"

#include <QTest>

using namespace omr_synth;

namespace {

using Settings = QMap<QString, double>;

struct Reading {
    SheetOutcome outcome = SheetOutcome::kNotAligned;
    int page = -1;
    int truth_page = -1;
};

// Straight, evenly lit scans of the hard profile, old captions, on top of what `fixed` holds.
Reading read_old_print(const Settings& fixed, int index) {
    CorpusSettings settings;
    // A row may name the seed of the reader's slices; it then draws that slice's sheet, its render
    // path left to the dice as the slice leaves it.
    settings.seed = unsigned(fixed.value("seed", 4711));
    settings.profile = CorpusProfile::kHard;
    settings.other_test_share = 0.0;
    settings.missing_mark_share = 0.0;
    const Settings held{{"paper", 0},  {"falloff", 0.0}, {"keystone", 0.0},  {"crop", 0.0},
                        {"turned", 0}, {"pdf", 0},       {"old_captions", 1}};
    for (auto it = held.begin(); it != held.end(); ++it)
        settings.fixed[it.key()] = it.value();
    for (auto it = fixed.begin(); it != fixed.end(); ++it)
        if (it.key() != QLatin1String("seed"))
            settings.fixed[it.key()] = it.value();
    if (fixed.contains("seed"))
        settings.fixed.remove("pdf");

    SynthTest test;
    if (!parse_synth_test(default_survey_record(), test, nullptr))
        qFatal("survey record refused");
    SheetLayout layout;
    SheetTemplate sheet;
    if (!sheet_layout(test, layout) ||
        build_survey_template(test.survey_record, test.texts, sheet) != TemplateStatus::kReady)
        qFatal("survey sheet not drawable");
    TruthRow truth;
    const SheetPlan plan = plan_sheet(settings, test, layout, index, truth);
    cv::Mat scan = synthesize_scan(test, plan);
    ReaderWorkspace workspace = make_reader_workspace();
    const SheetResult result = read_scanned_sheet(scan, sheet, workspace, {});
    return Reading{result.outcome, result.reading.page_number, truth.page};
}

} // namespace

Q_DECLARE_METATYPE(Settings)

class TestOldPrintPages : public QObject {
    Q_OBJECT
private slots:
    void heavy_old_prints_data() {
        QTest::addColumn<Settings>("fixed");
        QTest::addColumn<int>("index");
        int index = 0;
        for (double weight : {1.86, 1.93, 2.0})
            for (int dpi : {150, 200, 300})
                for (int sheet = 0; sheet < 2; ++sheet)
                    QTest::addRow("weight %.2f, %d dpi, sheet %d", weight, dpi, index)
                        << Settings{{"weight", weight}, {"dpi", dpi}} << index++;
        // Past the envelope: captions three times as heavy come nearly as far as a printed mark (0.85 to
        // 0.89 of the way), and these PDF pages (page 0) of the reader's slice read page 5120.
        for (int sheet : {5, 7, 19})
            QTest::addRow("weight 3, 150 dpi, sheet %d of the slice", sheet)
                << Settings{{"weight", 3.0}, {"dpi", 150}, {"seed", 504}} << sheet;
        for (double weight : {2.5, 3.0})
            for (int dpi : {150, 300})
                for (int sheet = 0; sheet < 2; ++sheet)
                    QTest::addRow("weight %.1f, %d dpi, sheet %d", weight, dpi, index)
                        << Settings{{"weight", weight}, {"dpi", dpi}} << index++;
        QTest::addRow("weight 2, 150 dpi, the PDF page (page 0)")
            << Settings{{"weight", 2.0}, {"dpi", 150}, {"pdf", 1}} << index++;
        QTest::addRow("weight 2, 300 dpi, the PDF page (page 0)")
            << Settings{{"weight", 2.0}, {"dpi", 300}, {"pdf", 1}} << index++;
    }
    // The captions print heavier than the reader knows them: what is left of them in a cell is
    // neither paper nor a mark. Such sheets read pages like 4096 and 5120 for pages below 1000.
    void heavy_old_prints() {
        QFETCH(Settings, fixed);
        QFETCH(int, index);
        const Reading read = read_old_print(fixed, index);
        if (read.outcome == SheetOutcome::kPageNumberDoubtful)
            return;
        QCOMPARE(int(read.outcome), int(SheetOutcome::kRead));
        QCOMPARE(read.page, read.truth_page);
    }

    void lighter_old_prints_data() {
        QTest::addColumn<Settings>("fixed");
        QTest::addColumn<int>("index");
        int index = 100;
        for (double weight : {1.0, 1.5})
            for (int dpi : {150, 300})
                QTest::addRow("weight %.1f, %d dpi", weight, dpi)
                    << Settings{{"weight", weight}, {"dpi", dpi}} << index++;
    }
    // Old prints of normal weight read their page number as before, none set aside.
    void lighter_old_prints() {
        QFETCH(Settings, fixed);
        QFETCH(int, index);
        const Reading read = read_old_print(fixed, index);
        QCOMPARE(int(read.outcome), int(SheetOutcome::kRead));
        QCOMPARE(read.page, read.truth_page);
    }
};

SCORVO_TEST_CLASS(TestOldPrintPages)
#include "test_old_print_pages.moc"
