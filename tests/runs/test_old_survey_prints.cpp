// Survey sheets printed before the identity captions went under their blocks carry the captions
// through the row of page-number cells: the run core still reads their page number.

#include "model/sheet_drawing_state.h"
#include "model/sheet_texts.h"
#include "model/survey_sheet.h"
#include "omr/correction_run.h"
#include "run_fixtures.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace runs_test;

namespace {

// Goes into both the survey record and the code marked on the filled page; the two have to agree
// for the sheet to belong to the survey.
constexpr int kSurveyCode = 77;
const QColor kBlack(0, 0, 0);

// One set of caption texts, used twice for each sheet: as the titles in the survey record and as
// the words printed over the page-number cells.
struct Captions {
    QString id;
    QString code;
    QString group;
};

// The 2, 3 and 4 return as questions, subjects and boxes in old_pdf_print, and the first two in
// survey_captions, so they have to change together.
encuesta_parameters survey_with(const Captions& captions) {
    encuesta_parameters survey = survey_record(kSurveyCode, 2, 3, 4);
    survey.QS_use_code = "1";
    survey.QS_use_group = "1";
    survey.QS_id_title = captions.id;
    survey.QS_code_title = captions.code;
    survey.QS_group_title = captions.group;
    return survey;
}

// The captions where older sheets printed them, on the image of a sheet.
void print_captions_above_blocks(QImage& page, const Captions& captions) {
    QPainter painter(&page);
    // The three captions share the band from y 45 to 65, and neighbouring boxes overlap: the
    // code's runs from x 593 to 679, the group's starts at 659.
    draw_header_text(painter, captions.id, 323, 45, 613, 65, 12, kBlack, false);
    draw_header_text(painter, captions.code, 593, 45, 679, 65, 12, kBlack, false);
    draw_header_text(painter, captions.group, 659, 45, 737, 65, 12, kBlack, false);
}

// An older PDF page (page 0: no page marks on paper) printed at 300 dpi, captions through the cells.
QImage old_pdf_print(const encuesta_parameters& survey, const survey_texts& texts, const Captions& captions) {
    constexpr double kDpi = 300.0;
    // An A4 page in inches times 300 dpi gives 2481 by 3507 pixels.
    QImage page(qRound(8.27 * kDpi), qRound(11.69 * kDpi), QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    // Lets the drawing code work in its own PDF units while the strokes land on 300 dpi pixels.
    painter.scale(kDpi / kPdfResolution, kDpi / kPdfResolution);
    SurveySheetInput input;
    input.questions = 2;
    input.subjects = 3;
    input.boxes = 4;
    input.use_id = input.use_code = input.use_group = 1;
    input.test_code = survey.QS_code_in.toInt();
    input.survey = texts;
    grid_row_flags flags = make_grid_row_flags();
    SheetGeometryF geometry;
    draw_survey_sheet_pdf(painter, input, QString(), flags, geometry);
    // Created after the sheet is drawn, so it can affect only the captions below.
    const FontSizeOffsetGuard smaller_fonts;
    const double xs = kPdfScaleX;
    const double ys = kPdfScaleY;
    // These are the boxes of print_captions_above_blocks converted to PDF units; a change to one
    // set belongs in the other too.
    draw_header_text_pdf(painter, captions.id, 323 * xs, 45 * ys, 613 * xs, 65 * ys, 13, kBlack, false);
    draw_header_text_pdf(painter, captions.code, 593 * xs, 45 * ys, 679 * xs, 65 * ys, 13, kBlack, false);
    draw_header_text_pdf(painter, captions.group, 659 * xs, 45 * ys, 737 * xs, 65 * ys, 13, kBlack, false);
    // Ends painting before the image is handed back, so that no painter is still active on it.
    painter.end();
    return page;
}

// Finds the header line that starts with "PAGE ID," and returns the first field of the next
// non-empty line, so a row "5,..." gives "5". Failures return a text in angle brackets, which can
// never equal a page number and shows in the failed comparison what was absent.
QString first_field(const QString& result_path) {
    QFile file(result_path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("<no result file>");
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // Stopping one line early keeps lines[i + 1] in range; a header with nothing after it ends as
    // "<no row>".
    for (int i = 0; i + 1 < lines.size(); ++i)
        if (lines[i].startsWith(QStringLiteral("PAGE ID,")))
            return lines[i + 1].section(',', 0, 0);
    return QStringLiteral("<no row>");
}

} // namespace

// Needed for Captions to be a test data column; the macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Captions)

class TestOldSurveyPrints : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Counts the data rows run so far, giving each its own folder and its own argument to
    // ordinary_scan.
    int run = 0;

private slots:
    // Makes six rows for each of three caption sets, eighteen in all. Page 0 matters because a
    // caption stroke taken for a mark would turn it into another number.
    void page_number_reads_through_the_captions_data() {
        QTest::addColumn<Captions>("captions");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<bool>("harsh"); // 100 dpi, turned 1.2 degrees, blurred, noisy, JPEG
        const Captions plain{"ID", "Code", "Group"};
        const Captions long_ones{"Student ID", "CODE", "GROUP"};
        const Captions wide{"Student identity number of the pupil", "Version", "Class"};
        for (const auto& [name, captions] :
             {std::pair{"plain", plain}, std::pair{"long", long_ones}, std::pair{"wide", wide}}) {
            for (const int page : {0, 5, 1024, 5121})
                QTest::addRow("%s captions, page %d", name, page) << captions << page << false << false;
            QTest::addRow("%s captions, page 5121, harsh scan", name) << captions << 5121 << false << true;
            // Page 0 is the only choice here, since old_pdf_print takes no page number.
            QTest::addRow("%s captions, older PDF", name) << captions << 0 << true << false;
        }
    }
    void page_number_reads_through_the_captions() {
        QFETCH(Captions, captions);
        QFETCH(int, page);
        QFETCH(bool, pdf);
        QFETCH(bool, harsh);
        const encuesta_parameters survey = survey_with(captions);
        const survey_texts texts = survey_captions(2, 3);
        // A fresh folder for each row keeps earlier scans out, which the check for exactly one
        // sheet relies on.
        const QString folder = dir.filePath(QString::number(++run));
        QVERIFY(QDir().mkpath(folder + "/scans") && QDir().mkpath(folder + "/results"));

        scorvo_test::ScanParams scan = ordinary_scan(unsigned(run));
        if (harsh) {
            scan.scale = scorvo_test::scale_for_dpi(100, kSheetWidth);
            scan.rotation_deg = 1.2;
            scan.blur_sigma = 1.2;
            scan.noise_sigma = 6;
            scan.jpeg_quality = 75;
        }
        QImage printed;
        if (pdf) {
            printed = old_pdf_print(survey, texts, captions);
            // Brings the 300 dpi drawing down to 200 dpi, so 2481 pixels across become 1654. This
            // replaces any scale set above, but no row is both harsh and PDF.
            scan.scale = 200.0 / 300.0;
        } else {
            printed = filled_survey_page(survey, texts, kSurveyCode, {"A", "", "C"}, nullptr, page);
            // The captions go on after the page is filled, so their strokes lie over the
            // page-number marks as well as the empty cells.
            print_captions_above_blocks(printed, captions);
        }
        QVERIFY(write_scan(printed, folder + "/scans/old.png", scan));

        const CorrectionOutcome outcome =
            run_survey_correction({folder + "/scans/", folder + "/results/", survey, texts, 1});
        // Has to come before front(), which is undefined on an empty list; a mismatch leaves the
        // test here.
        QCOMPARE(outcome.sheets.size(), size_t(1));
        QCOMPARE(sheet_report_text(outcome.sheets.front()), QStringLiteral("corrected"));
        QCOMPARE(first_field(outcome.result_path), QString::number(page));
    }
};

SCORVO_TEST_CLASS(TestOldSurveyPrints)
#include "test_old_survey_prints.moc"
