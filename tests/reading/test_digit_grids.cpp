// The ID, code and group grids judged box by box, as the answer boxes are: crosses and light pencil
// read, two marks in one column read "?" however weak the second, and no column reads a digit that
// was not marked alone.

#include "omr/scanned_sheet.h"
#include "reading_fixtures.h"
#include "synth_corpus.h"
#include "test_registry.h"

#include <QTest>

using namespace omr_synth;
using reading_test::digits_text;

namespace {

// A 20-question exam with an 8-digit ID, a 1-digit code and a 2-digit group.
const QString kExamRecord = QStringLiteral(
    "2719;;;20;;;5;;;1;;;1;;;1;;;0;;;Digits;;;1;;;ID;;;CODE;;;GROUP;;;Digit grids;;; ;;; ;;;Name;;;"
    "Surname;;;Date;;;0");

// How a column is filled: one mark, or a second one beside it (the column then reads "?").
struct Column {
    int digit = 0;
    MarkStyle style = MarkStyle::kSolid;
    int grey = 20;
    double fraction = 1.0;
    int second_digit = -1; // -1: none
    MarkStyle second_style = MarkStyle::kSolid;
    int second_grey = 20;
    double second_fraction = 1.0;
};
using Columns = QVector<Column>; // ID columns, then code, then group: 11 in all

struct Case {
    int dpi = 300;
    Columns columns;
};

int digit_row(int digit) {
    return digit == 0 ? 9 : digit - 1;
}

BoxFill fill_of(BoxGrid grid, int column, int digit, MarkStyle style, int grey, double fraction) {
    BoxFill fill;
    fill.grid = grid;
    fill.row = digit_row(digit);
    fill.index = column;
    fill.style = style;
    fill.grey = style == MarkStyle::kPencil ? grey : 20;
    fill.fraction = fraction;
    fill.stroke = 1.5;
    return fill;
}

// The sheet with its digit grids filled as `columns` say, and what each field must read.
struct Drawn {
    cv::Mat scan;
    SheetTemplate sheet;
    QString id, code, group;
};

Drawn draw(const Case& c, int index) {
    CorpusSettings settings;
    settings.seed = 91;
    settings.profile = CorpusProfile::kHard;
    settings.other_test_share = 0.0;
    settings.missing_mark_share = 0.0;
    const QMap<QString, double> held{{"paper", 0},  {"falloff", 0.0}, {"keystone", 0.0},     {"crop", 0.0},
                                     {"weight", 1}, {"turned", 0},    {"dpi", double(c.dpi)}};
    for (auto it = held.begin(); it != held.end(); ++it)
        settings.fixed[it.key()] = it.value();
    SynthTest test;
    if (!parse_synth_test(kExamRecord, test, nullptr))
        qFatal("record refused");
    SheetLayout layout;
    Drawn drawn;
    if (!sheet_layout(test, layout) || build_exam_template(test.exam, drawn.sheet) != TemplateStatus::kReady)
        qFatal("sheet not drawable");
    TruthRow truth;
    SheetPlan plan = plan_sheet(settings, test, layout, index, truth);
    plan.fills.erase(std::remove_if(plan.fills.begin(), plan.fills.end(),
                                    [](const BoxFill& fill) { return fill.grid != BoxGrid::kAnswer; }),
                     plan.fills.end());
    const int counts[] = {layout.id_columns, layout.code_columns, layout.group_columns};
    const BoxGrid grids[] = {BoxGrid::kId, BoxGrid::kCode, BoxGrid::kGroup};
    QString* fields[] = {&drawn.id, &drawn.code, &drawn.group};
    int next = 0;
    for (int g = 0; g < 3; ++g)
        for (int column = 0; column < counts[g]; ++column) {
            const Column& col = c.columns.value(next++);
            plan.fills.push_back(fill_of(grids[g], column, col.digit, col.style, col.grey, col.fraction));
            if (col.second_digit >= 0) {
                plan.fills.push_back(fill_of(grids[g], column, col.second_digit, col.second_style,
                                             col.second_grey, col.second_fraction));
                *fields[g] += QLatin1Char('?');
            } else {
                *fields[g] += QString::number(col.digit);
            }
        }
    drawn.scan = synthesize_scan(test, plan);
    return drawn;
}

Columns single_marks(MarkStyle style, int grey = 20, double fraction = 1.0) {
    Columns columns;
    for (int i = 0; i < 11; ++i)
        columns.append(Column{(3 * i + 7) % 10, style, grey, fraction});
    return columns;
}

// Every column marked twice, the second mark in another style: a cross, light pencil, a part fill.
Columns double_marks(int shift) {
    const Column kinds[] = {
        {0, MarkStyle::kSolid, 20, 1.0, 8, MarkStyle::kCross, 20, 1.0},
        {0, MarkStyle::kSolid, 20, 1.0, 8, MarkStyle::kPencil, 150, 0.8},
        {0, MarkStyle::kCross, 20, 1.0, 8, MarkStyle::kCross, 20, 1.0},
        {0, MarkStyle::kSolid, 20, 1.0, 8, MarkStyle::kPartial, 20, 0.5},
        {0, MarkStyle::kPencil, 120, 0.9, 8, MarkStyle::kCross, 20, 1.0},
    };
    Columns columns;
    for (int i = 0; i < 11; ++i) {
        Column column = kinds[(i + shift) % 5];
        column.digit = (column.digit + i) % 10;
        column.second_digit = (column.second_digit + i) % 10;
        columns.append(column);
    }
    return columns;
}

} // namespace

Q_DECLARE_METATYPE(Columns)

class TestDigitGrids : public QObject {
    Q_OBJECT
private slots:
    void digits_exact_or_unread_data() {
        QTest::addColumn<int>("dpi");
        QTest::addColumn<Columns>("columns");
        QTest::addColumn<int>("least_exact"); // columns of the 11 that must read exactly
        for (int dpi : {150, 300}) {
            QTest::addRow("solid, %d dpi", dpi) << dpi << single_marks(MarkStyle::kSolid) << 11;
            QTest::addRow("crosses, %d dpi", dpi) << dpi << single_marks(MarkStyle::kCross) << 11;
            for (int grey : {120, 150, 170})
                QTest::addRow("pencil %d over 85 %%, %d dpi", grey, dpi)
                    << dpi << single_marks(MarkStyle::kPencil, grey, 0.85) << 11;
            for (int shift : {0, 1, 2})
                QTest::addRow("two marks in every column (%d), %d dpi", shift, dpi)
                    << dpi << double_marks(shift) << 11;
        }
    }
    // Every column reads its digit or "?", never another digit; a column marked twice reads "?".
    void digits_exact_or_unread() {
        QFETCH(int, dpi);
        QFETCH(Columns, columns);
        QFETCH(int, least_exact);
        const Drawn drawn = draw(Case{dpi, columns}, dpi);
        cv::Mat scan = drawn.scan.clone();
        ReaderWorkspace workspace = make_reader_workspace();
        const SheetResult result = read_scanned_sheet(scan, drawn.sheet, workspace, {});
        QCOMPARE(int(result.outcome), int(SheetOutcome::kRead));
        const QString read = digits_text(result.id_digits) + digits_text(result.code_digits) +
                             digits_text(result.group_digits);
        const QString truth = drawn.id + drawn.code + drawn.group;
        QCOMPARE(read.size(), truth.size());
        int exact = 0;
        for (int i = 0; i < truth.size(); ++i) {
            if (read[i] == truth[i])
                ++exact;
            else if (read[i] != QLatin1Char('?'))
                QFAIL(qPrintable(QStringLiteral("column %1 read %2 for %3 (%4 for %5)")
                                     .arg(i)
                                     .arg(read[i])
                                     .arg(truth[i])
                                     .arg(read, truth)));
        }
        QVERIFY2(exact >= least_exact,
                 qPrintable(QStringLiteral("%1 of 11 exact: %2 for %3").arg(exact).arg(read, truth)));
    }
};

SCORVO_TEST_CLASS(TestDigitGrids)
#include "test_digit_grids.moc"
