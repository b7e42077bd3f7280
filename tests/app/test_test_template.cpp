// The blank answer sheet of the current test as the main window draws it: the statement that a sheet
// with the ID block leaves out, the logo, the PDF file, and the page read back by the reading engine.

#include "app/test_template.h"
#include "model/exam_sheet_builders.h"
#include "model/sheet_page.h"
#include "model/survey_sheet.h"
#include "omr/scanned_sheet.h"
#include "omr/sheet_template.h"
#include "pdf_pages.h"
#include "scan_sim.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

// It has to differ from the single blank expected with the ID block, or the two sheets compared
// below would look the same.
const QString kStatement = QStringLiteral("Answer every question");

// Records as the main window keeps them: element 0 the user's folder, then the definition.
QStringList exam_record(const QString& use_id, const QString& logo = QStringLiteral(" ")) {
    // The three values go in through one `arg` call, so a `%` in one of them is not taken for
    // another place marker. The result has 20 elements, with the statement at 14 and the logo at
    // 15.
    return split_test_record(
        QStringLiteral(
            "user/my_tests/ana;;;1234;;;20;;;4;;;%1;;;1;;;1;;;0;;;Chemistry;;;1;;;ID;;;CoDe;;;GRouP;;;"
            "Title;;;%2;;;%3;;;NamE;;;SurnamE;;;DatE;;;0")
            .arg(use_id, kStatement, logo));
}

QStringList survey_record(const QString& use_id) {
    // 21 fixed elements come before the five texts. The counts 3, 2 and 4 (questions, subjects,
    // boxes) are repeated as plain numbers in `builder_sheet` and must be changed in both places.
    return split_test_record(
        QStringLiteral(
            "user/my_tests/ana;;;2345;;;3;;;2;;;%1;;;0;;;0;;;0;;;Opinion;;;2;;;4;;;ID;;;CoDe;;;GRouP;;;"
            "Title;;;%2;;; ;;;Nom;;;Ape;;;Fec;;;0;;;Q1;;;Q2;;;Q3;;;Math;;;Art")
            .arg(use_id, kStatement));
}

ParsedTestRecord parsed(const QStringList& record) {
    ParsedTestRecord test = parse_test_record(record);
    // `QVERIFY` returns without a value, so it cannot be used in a function that returns a record.
    // A broken fixture ends the whole run here with the parser's message.
    if (!test.ok)
        qFatal("%s", qPrintable(test.error));
    return test;
}

// The sheet as its builder draws it with the given statement, without a logo.
QImage builder_sheet(const ParsedTestRecord& test, const QString& statement) {
    QImage image = make_sheet_image();
    if (test.is_survey()) {
        const encuesta_parameters& s = test.survey;
        // The texts are filled by position, so their order must follow the members of
        // `ExamSheetTexts`. The given statement takes the place of the record's own, which lets a
        // test ask for either sheet.
        const ExamSheetTexts texts{s.QS_id_title, s.QS_code_title, s.QS_group_title,   s.QS_test_title,
                                   statement,     s.QS_field_name, s.QS_field_surname, s.QS_field_date};
        create_survey_template_image(s.QS_code_in.toLatin1(), s.QS_name.toLatin1(), 3, 2, 4,
                                     s.QS_use_id == "1", false, false, texts, true, 0, test.texts, image);
    } else {
        ExamSheetTexts texts = exam_sheet_texts(test.exam);
        texts.statement = statement;
        // The 20 questions, 4 answers and the two `true` values for code and group repeat what
        // `exam_record` writes. Only the use of the ID is taken from the record, because only that
        // varies.
        create_exam_template_image(test.exam.QS_code_in.toLatin1(), test.exam.QS_name.toLatin1(), 20, 4,
                                   test.exam.QS_use_id == "1", true, true, texts, false, 0, true, image);
    }
    return image;
}

// Makes a folder the working directory while it lives.
class WorkingFolder {
public:
    // Members are set up in the order of their declaration, so the temporary folder exists and the
    // old path is stored before the working directory is changed.
    WorkingFolder() : old_(QDir::currentPath()) { QDir::setCurrent(dir_.path()); }
    // The body of the destructor runs before the members are destroyed, so the process has left
    // the folder by the time `dir_` removes it.
    ~WorkingFolder() { QDir::setCurrent(old_); }
    QString path(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QString old_;
};

} // namespace

class TestTestTemplate : public QObject {
    Q_OBJECT
private slots:
    void prints_no_statement_with_the_id_block_data() {
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<QString>("statement");
        // With the ID block the expected statement is a single blank; without it, the text of the
        // record.
        QTest::newRow("exam with ID") << exam_record("1") << QStringLiteral(" ");
        QTest::newRow("exam without ID") << exam_record("0") << kStatement;
        QTest::newRow("survey with ID") << survey_record("1") << QStringLiteral(" ");
        QTest::newRow("survey without ID") << survey_record("0") << kStatement;
    }
    void prints_no_statement_with_the_id_block() {
        QFETCH(QStringList, record);
        QFETCH(QString, statement);
        const ParsedTestRecord test = parsed(record);
        const QImage sheet = draw_test_template(test);
        QCOMPARE(sheet.size(), QSize(kSheetWidth, kSheetHeight));
        // The images are compared pixel by pixel, so a difference in any text, box or position
        // fails the test.
        QVERIFY(sheet == builder_sheet(test, statement));
        // The other statement would have shown.
        QVERIFY(sheet != builder_sheet(test, statement == kStatement ? QStringLiteral(" ") : kStatement));
    }

    void paints_the_logo_of_the_store() {
        // Logos are looked up under `user/logos` in the working directory. The folder object must
        // come before `mkpath` and live to the end of the test, or the files would go into the
        // directory the tests were started from.
        WorkingFolder folder;
        QVERIFY(QDir().mkpath(QStringLiteral("user/logos")));
        QImage logo(60, 30, QImage::Format_RGB32);
        logo.fill(Qt::red);
        QVERIFY(logo.save(QStringLiteral("user/logos/crest.png")));

        const ParsedTestRecord with_logo = parsed(exam_record("0", QStringLiteral("crest.png")));
        const QImage sheet = draw_test_template(with_logo);
        // Fitted to 50 pixels high, 100 wide, centred on x 155, 20 pixels down.
        QCOMPARE(sheet.pixelColor(110, 40), QColor(Qt::red));
        // 60 x 30 grows to 100 x 50, so the logo spans x 105 to 205 and y 20 to 70. The points at
        // x 110 and 200 lie 5 pixels inside its left and right edges, so a smaller or shifted logo
        // misses one of them.
        QCOMPARE(sheet.pixelColor(200, 40), QColor(Qt::red));

        const ParsedTestRecord missing = parsed(exam_record("0", QStringLiteral("gone.png")));
        // A logo file that is not there leaves the sheet as it is without a logo; drawing does not
        // fail.
        QVERIFY(draw_test_template(missing) == builder_sheet(missing, kStatement));
    }

    void writes_a_one_page_a4_pdf() {
        QTemporaryDir dir;
        const ParsedTestRecord test = parsed(exam_record("1"));
        QImage image;
        // The name has no extension, and the file is later opened under this same path, so nothing
        // may be added to it.
        const QString path = dir.filePath(QStringLiteral("sheet"));
        QVERIFY(write_test_template_pdf(path, test, image));
        // The call also hands back the page image, which must equal the one drawn without a PDF.
        QVERIFY(image == draw_test_template(test));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        const QList<QSizeF> pages = scorvo_test::pdf_page_sizes(pdf);
        QCOMPARE(pages.size(), 1);
        // A4 is 210 x 297 mm, which at 72 points to the inch is 595.28 x 841.89, hence the
        // rounding before comparing.
        QCOMPARE(qRound(pages[0].width()), 595);
        QCOMPARE(qRound(pages[0].height()), 842);
    }

    void reports_a_pdf_it_could_not_write() {
        QTemporaryDir dir;
        // The folder `missing` is never made, so the file cannot be created there. The call must
        // return false and leave nothing behind.
        const QString path = dir.filePath(QStringLiteral("missing/sheet.pdf"));
        QImage image;
        QVERIFY(!write_test_template_pdf(path, parsed(exam_record("0")), image));
        QVERIFY(!QFile::exists(path));
    }

    // The page image and the PDF page (drawn at the PDF page's 120 dpi) are both sheets of the test.
    void reads_the_template_back_data() {
        QTest::addColumn<QStringList>("record");
        QTest::addColumn<bool>("pdf_page");
        QTest::newRow("exam image") << exam_record("1") << false;
        QTest::newRow("exam PDF page") << exam_record("1") << true;
        QTest::newRow("survey image") << survey_record("1") << false;
        QTest::newRow("survey PDF page") << survey_record("1") << true;
    }
    void reads_the_template_back() {
        QFETCH(QStringList, record);
        QFETCH(bool, pdf_page);
        const ParsedTestRecord test = parsed(record);
        QImage page;
        if (pdf_page) {
            // A4 at 120 dpi: 8.27 x 120 is about 992 and 11.69 x 120 about 1403.
            page = QImage(992, 1403, QImage::Format_RGB32);
            // Qt takes the resolution in dots per metre: 120 / 0.0254 rounds to 4724. Text sized
            // in points is scaled by it, so without it the letters would not match the page.
            page.setDotsPerMeterX(qRound(120 / 0.0254));
            page.setDotsPerMeterY(qRound(120 / 0.0254));
            // A new `QImage` holds undefined pixels, so the paper has to be filled before anything
            // is drawn on it.
            page.fill(Qt::white);
            QPainter painter(&page);
            // The sheet reaches `page` through the painter, and the returned image is not needed.
            // The painter ends with this block, before the page is read.
            draw_test_template(test, &painter);
        } else {
            page = draw_test_template(test);
        }

        SheetTemplate sheet;
        // The reader's template is built from the same record as the drawn sheet, so a
        // disagreement between drawing and reading shows up as a failed read.
        const TemplateStatus status = test.is_survey() ? build_survey_template(test.survey, test.texts, sheet)
                                                       : build_exam_template(test.exam, sheet);
        QCOMPARE(int(status), int(TemplateStatus::kReady));
        scorvo_test::ScanParams params;
        // The scale is worked out from the page's own width, so the same 150 dpi setting serves
        // both the page image and the 992-pixel PDF page.
        params.scale = scorvo_test::scale_for_dpi(150, page.width());
        params.paper_margin = 12;
        params.bed_margin = 10;
        // A slight turn, with the margins and the noise, makes the engine find the sheet as on a
        // scanner instead of at its exact pixels.
        params.rotation_deg = 0.4;
        params.noise_sigma = 3.0;
        cv::Mat scan = scorvo_test::simulate_scan(scorvo_test::mat_from_qimage(page), params).image;
        ReaderWorkspace workspace = make_reader_workspace();
        const SheetResult result = read_scanned_sheet(scan, sheet, workspace, {});
        QCOMPARE(int(result.outcome), int(SheetOutcome::kRead));
    }
};

SCORVO_TEST_CLASS(TestTestTemplate)
#include "test_test_template.moc"
