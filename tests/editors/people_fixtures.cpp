/*
 * Opens people editors on a test record and checks printed sheets by reading them back. A page
 * image is turned into a simulated scan, and the reading engine runs on it with a template built
 * from the same record, so the digits found can be compared with the person printed. The table
 * helpers read cells and type into them through Qt's own cell editor. paint_pdf_page makes the
 * page images that the PDF tests can feed to the reader.
 */
#include "people_fixtures.h"

#include "editors/editor_sheet.h"
#include "editors/person_sheet_drawing.h"
#include "model/test_record_parser.h"
#include "omr/scanned_sheet.h"
#include "omr/sheet_template.h"
#include "scan_sim.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTableWidget>
#include <QTest>

namespace people_test {

namespace {

// A4 is 210 by 297 mm, divided here by 25.4. At 300 dpi the page becomes 2480 by 3508 pixels.
constexpr double kA4WidthInches = 8.2677;
constexpr double kA4HeightInches = 11.6929;
constexpr double kInchesPerMetre = 39.3701;

QString digits_text(const std::vector<int>& digits) {
    QString text;
    // A negative digit marks a position that was not read. It keeps its place in the text, so {4,
    // -1, 2} gives "4?2".
    for (int d : digits)
        text += d < 0 ? QStringLiteral("?") : QString::number(d);
    return text;
}

// Both kinds of scan share these distortions and the fixed seed, and differ only in scale.
scorvo_test::ScanParams scan_params(double scale) {
    scorvo_test::ScanParams params;
    params.scale = scale;
    params.paper_margin = 12;
    params.bed_margin = 10;
    params.rotation_deg = 0.4;
    params.blur_sigma = 0.5;
    params.noise_sigma = 3.0;
    params.seed = 11;
    return params;
}

ReadIdentity read(const cv::Mat& scan_in, const QStringList& record) {
    const ParsedTestRecord test = parse_test_record(record);
    SheetTemplate sheet;
    // A record that does not parse, or a template that is not ready, gives a default identity:
    // read is false and the three texts are empty.
    if (!test.ok || build_exam_template(test.exam, sheet) != TemplateStatus::kReady)
        return {};
    // Copying a cv::Mat copies its header and shares the pixels, so this gives a non-const Mat
    // without duplicating the image.
    cv::Mat scan = scan_in;
    ReaderWorkspace workspace = make_reader_workspace();
    const SheetResult result = read_scanned_sheet(scan, sheet, workspace, {});
    ReadIdentity identity;
    identity.read = result.outcome == SheetOutcome::kRead;
    // The digits are copied whatever the outcome was, so a test has to look at read as well as at
    // the texts.
    identity.id = digits_text(result.id_digits);
    identity.code = digits_text(result.code_digits);
    identity.group = digits_text(result.group_digits);
    return identity;
}

} // namespace

evaluated_person person(const QString& name, const QString& surname, const QString& id, int code, int group,
                        const QString& date, const QString& mail) {
    evaluated_person p;
    p.name = name;
    p.surname = surname;
    p.id = id;
    p.code = code;
    p.group = group;
    p.date = date;
    p.mail = mail;
    return p;
}

QPointer<set_names> open_editor(const QStringList& record, const QList<evaluated_person>& people,
                                ClientConnection* connection, const QString& user) {
    PeopleEditorRequest request;
    request.test_record = record;
    request.people = people;
    request.test_code = record.value(1);
    // The ID block is taken as used whatever element 4 of the record says, unlike the code and
    // group flags, which follow the record.
    request.use_id = 1;
    request.use_code = record.value(5).toInt();
    request.use_group = record.value(6).toInt();
    request.user = user;
    request.connection = connection;
    return open_set_names(request);
}

QList<QStringList> table_contents(const QTableWidget* table) {
    QList<QStringList> rows;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table->columnCount(); ++column) {
            const QTableWidgetItem* item = table->item(row, column);
            // A cell without an item is told apart from a cell with an empty text, which a plain
            // empty string would hide.
            cells << (item ? item->text() : QStringLiteral("<null>"));
        }
        rows << cells;
    }
    return rows;
}

void type_into_cell(QTableWidget* table, int row, int column, const QString& text) {
    table->setCurrentCell(row, column);
    table->editItem(table->item(row, column));
    // The open cell editor normally has the focus. When the window is not active there may be no
    // focus widget, so the line edit is then looked up under the viewport.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (editor == nullptr)
        editor = table->viewport()->findChild<QLineEdit*>();
    QVERIFY2(editor != nullptr, "no cell editor opened");
    editor->selectAll();
    // The old text goes first, so an empty text leaves an empty cell although keyClicks then sends
    // nothing.
    QTest::keyClick(editor, Qt::Key_Delete);
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    // The cell takes the typed text once the event loop runs.
    QCoreApplication::processEvents();
}

ReadIdentity read_exam_sheet(const QImage& page, const QStringList& record) {
    const cv::Mat page_mat = scorvo_test::mat_from_qimage(page);
    // The scale is worked out from the page's width, so page images of different resolutions all
    // end near 200 dpi.
    const scorvo_test::SimulatedScan scan =
        scorvo_test::simulate_scan(page_mat, scan_params(scorvo_test::scale_for_dpi(200, page.width())));
    return read(scan.image, record);
}

ReadIdentity read_exam_scan(const QImage& scan, const QStringList& record) {
    const cv::Mat page_mat = scorvo_test::mat_from_qimage(scan);
    // The image already has scan resolution, so it keeps its size and only the distortions are
    // added.
    const scorvo_test::SimulatedScan simulated = scorvo_test::simulate_scan(page_mat, scan_params(1.0));
    return read(simulated.image, record);
}

QImage paint_pdf_page(const QStringList& record, const student_sheet_data& person,
                      const PersonPrintOptions& options, int dpi) {
    QImage page(qRound(kA4WidthInches * dpi), qRound(kA4HeightInches * dpi), QImage::Format_RGB32);
    page.fill(Qt::white);
    // Fonts are sized as on the 120-dpi page; the painter scales the page up to the image.
    const int page_dots_per_metre = qRound(120 * kInchesPerMetre);
    // This is set before the painter opens the image, because point sizes are turned into pixels
    // by the device's resolution. At 300 dpi the painter scales by 2.5, and an image that also
    // claimed 300 dpi would enlarge the text twice.
    page.setDotsPerMeterX(page_dots_per_metre);
    page.setDotsPerMeterY(page_dots_per_metre);
    QPainter painter(&page);
    painter.scale(dpi / 120.0, dpi / 120.0);
    paint_personal_sheet_pdf(painter, editor_sheet_test(record), person, options);
    // The painter has to let go of the image before it is returned.
    painter.end();
    return page;
}

} // namespace people_test
