/*
 * Reads a truth table, a test record and a run's result file, joins truth and results by image
 * name, and tallies the differences field by field. Each truth row ends as a sheet that should
 * have no row, a missed sheet or a compared row, and rows left without a truth entry are counted
 * last. With margins on, compared sheets are also aligned and measured again from the run's box
 * files, and missed ones are read again to explain the skip. The counts go into a report owned by
 * the caller, so several corpora add up before the report is turned into text.
 */
#include "corpus_compare.h"

#include "model/save_file.h"
#include "omr/box_luminance.h"
#include "omr/scanned_sheet.h"
#include "omr/sheet_template.h"
#include "omr/undistort_squares.h"
#include "results/graded_sheet.h"
#include "results/result_file.h"
#include "synth_sheet.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QTextStream>
#include <algorithm>
#include <cmath>
#include <opencv2/imgcodecs.hpp>

namespace omr_compare {
namespace {

using omr_synth::TruthRow;

// The result file's line before the column header.
const QString kResultsLine = QStringLiteral("TEST RESULTS:");
// Fields of a row before its answers: page, ID, file name, link, code, group.
constexpr int kHeadFields = 6;

// One parsed line of the result file. The image name is not kept here because it is the key of the
// hash that holds these rows.
struct ResultRow {
    int page = 0;
    QString id;
    QString code;
    QString group;
    QStringList answers;
};

// Returns false in every case, so a caller can set the message and leave in one statement. A null
// error pointer is accepted and the message is then dropped.
bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

// An answer field back into letters: "3" is C, "?" and "" stay.
QString answer_letters(const QString& field) {
    // The flag stays false for "" and "?", so they fall through unchanged. 1 becomes A and 13
    // becomes M, while 0 or 14 lie outside the range and are returned as text.
    bool number = false;
    const int value = field.toInt(&number);
    if (number && value >= 1 && value <= 13)
        return QString(QChar('A' + value - 1));
    return field;
}

// Works through the file in three stages: skip up to the marker line, drop one header line, then
// parse rows keyed by image name. One short row fails the whole read, and the rows inserted before
// it stay in the hash.
bool read_result_rows(const QString& path, QHash<QString, ResultRow>& rows, QString* error) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fail(error, QStringLiteral("cannot open ") + path);
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    bool in_rows = false;
    bool header_passed = false;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (!in_rows) {
            in_rows = line.trimmed() == kResultsLine;
            continue;
        }
        // The line after the marker is dropped whatever it holds, so the file must have a header
        // line there or its first row is lost.
        if (!header_passed) {
            header_passed = true;
            continue;
        }
        // An empty line would split into one empty field and be refused as a short row, so it is
        // passed over first.
        if (line.isEmpty())
            continue;
        // Splitting keeps empty fields, so a blank answer still holds its place and the later
        // answers keep their positions.
        const QStringList fields = line.split(QLatin1Char(','));
        if (fields.size() < kHeadFields)
            return fail(error, QStringLiteral("short row in ") + path + QStringLiteral(": ") + line);
        ResultRow row;
        row.page = fields[0].toInt();
        row.id = fields[1];
        row.code = fields[4];
        row.group = fields[5];
        for (int f = kHeadFields; f < fields.size(); ++f)
            row.answers << answer_letters(fields[f]);
        // A second row for the same image replaces the first, so the last one in the file is the
        // one compared.
        rows.insert(fields[2], row);
    }
    if (!in_rows)
        return fail(error, QStringLiteral("no \"TEST RESULTS:\" line in ") + path);
    return true;
}

// Compares by position and pads the shorter text with null characters. Truth "12?4" read as "1354"
// gives two right, one wrong (2 read as 3) and one phantom (? read as 5).
void tally_digits(const QString& truth, const QString& read, DigitTally& tally) {
    const int n = std::max(truth.size(), read.size());
    for (int i = 0; i < n; ++i) {
        const QChar t = i < truth.size() ? truth[i] : QChar();
        const QChar r = i < read.size() ? read[i] : QChar();
        // The order of the tests decides the class. A position that only one side has counts as
        // wrong unless the other side holds "?", because a null character equals neither a digit
        // nor "?".
        if (t == r)
            ++tally.right;
        else if (t == QLatin1Char('?'))
            ++tally.phantom;
        else if (r == QLatin1Char('?'))
            ++tally.unread;
        else
            ++tally.wrong;
    }
}

// Puts each pair in exactly one class, and the "?" tests come before the blank tests. Truth "?"
// read as blank is therefore a lost double and not a miss, and blank read as "?" is a false double
// and not a phantom.
void tally_answer(const QString& truth, const QString& read, AnswerTally& tally) {
    const QString question = QStringLiteral("?");
    if (truth == read)
        ++tally.right;
    else if (truth == question)
        ++tally.lost_double;
    else if (read == question)
        ++tally.false_double;
    else if (read.isEmpty())
        ++tally.missed;
    else if (truth.isEmpty())
        ++tally.phantom;
    else
        ++tally.wrong;
}

// Gives name=value pairs separated by spaces, in their stored order, or an empty string when the
// sheet has no conditions.
QString conditions_text(const TruthRow& truth) {
    QStringList parts;
    for (const auto& entry : truth.conditions)
        parts << entry.first + QLatin1Char('=') + entry.second;
    return parts.join(QLatin1Char(' '));
}

// The answer rows of a sheet from its box file: every box of every row in the order the run wrote
// them (exams: rows in order; surveys: the rows of each question in reading order).
bool read_box_rows(const QString& path, const SheetTemplate& sheet, box_rows& rows) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    std::vector<box_rect> boxes;
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(',');
        if (fields.size() != 4)
            continue;
        // Each line is x1,x2,y1,y2.
        boxes.push_back(box_rect{fields[0].toInt(), fields[2].toInt(), fields[1].toInt(), fields[3].toInt()});
    }
    // The template supplies only the shape, that is, how many rows there are and how many boxes
    // each has. The loop below overwrites the coordinates with those from the file.
    rows = sheet.geometry.answer_rows;
    // The box file carries no row numbers, so this order alone ties a line to its row. A different
    // order would give boxes to the wrong questions without changing their count.
    std::vector<int> order;
    if (sheet.kind == SheetKind::kExam) {
        for (int r = 0; r < rows.size(); ++r)
            order.push_back(r);
    } else {
        for (int q = 0; q < sheet.table.size(); ++q)
            for (int r : answer_box_reading_order(sheet.table, q))
                order.push_back(r);
    }
    std::size_t next = 0;
    for (int r : order) {
        if (r < 0 || r >= rows.size())
            continue;
        for (box_rect& box : rows[r]) {
            if (next >= boxes.size())
                return false;
            box = boxes[next++];
        }
    }
    // Leftover boxes fail just as too few do, so the file must hold exactly as many boxes as the
    // visited rows need.
    return next == boxes.size();
}

// A box with no value, or with NaN, gives an empty string, which leaves an empty CSV field instead
// of a number that looks measured.
QString paper_ink_text(const LuminanceTable& shares, std::size_t row, std::size_t box) {
    if (row >= shares.size() || box >= shares[row].size() || std::isnan(shares[row][box]))
        return QString();
    return QString::number(shares[row][box], 'f', 3);
}

// Re-measures one corrected sheet: aligned and normalised as the run did, its boxes from the box
// file, its thresholds as the reader takes them.
bool measure_sheet(const QString& scan_path, const QString& box_path, const SheetTemplate& sheet,
                   const TruthRow& truth, ReaderWorkspace& workspace, CompareReport& report,
                   QTextStream* csv) {
    cv::Mat scan = cv::imread(QFile::encodeName(scan_path).toStdString(), cv::IMREAD_COLOR);
    // On success the aligned image is in the workspace, which the steps below read. Each sheet
    // overwrites it, so one workspace serves them all in turn.
    if (scan.empty() || align_scan(scan, workspace) < 0)
        return false;
    SheetResult result;
    if (!read_box_rows(box_path, sheet, result.moved_boxes))
        return false;
    // The mask is drawn from the boxes of the file, so this has to follow read_box_rows and come
    // before the sheet is read with this result.
    draw_box_mask(result.mask, result.moved_boxes);
    const cv::Mat normalised = normalise_sheet(workspace.aligned);
    read_sheet_boxes(normalised, sheet, result);
    const LuminanceTable& thresholds = result.reading.answer_thresholds;
    const cv::Mat working = make_working_copy(normalised);
    const LuminanceTable table = measure_boxes(result.moved_boxes, make_measuring_copy(working),
                                               outline_inset(result.moved_boxes, working));
    // Row and box indexes are shared by the luminance table, the thresholds and the truth marks,
    // so all three must use the template's row order.
    for (std::size_t r = 0; r < table.size(); ++r) {
        const QString marked_letters = truth.row_marks.value(int(r));
        for (std::size_t b = 0; b < table[r].size(); ++b) {
            const double luminance = table[r][b];
            // A box without a threshold of its own is judged against the threshold of the whole
            // sheet.
            const double threshold = r < thresholds.size() && b < thresholds[r].size()
                                         ? thresholds[r][b]
                                         : result.reading.threshold;
            // Box 0 is A, box 1 is B and so on, so the marks "AC" make boxes 0 and 2 marked and
            // the others blank.
            const bool marked = marked_letters.contains(QChar('A' + int(b)));
            // Marked boxes should be darker than the threshold, so the sign flips for them. With a
            // threshold of 150, a luminance of 120 gives +30 for a marked box and -30 for a blank
            // one.
            const double margin = marked ? threshold - luminance : luminance - threshold;
            (marked ? report.margins.marked : report.margins.blank).push_back(margin);
            if (csv)
                *csv << truth.image << ',' << r << ',' << b << ',' << (marked ? 1 : 0) << ','
                     << QString::number(luminance, 'f', 2) << ',' << QString::number(threshold, 'f', 2) << ','
                     << paper_ink_text(result.reading.answer_paper_ink, r, b) << '\n';
        }
    }
    // Counted only here, so a sheet that failed to load, align or match its box file adds neither
    // margins nor a count.
    ++report.measured_sheets;
    return true;
}

// Why a sheet that should have been read was not: its alignment and the code read on it.
QString skip_cause(const QString& scan_path, const SheetTemplate& sheet, ReaderWorkspace& workspace) {
    cv::Mat scan = cv::imread(QFile::encodeName(scan_path).toStdString(), cv::IMREAD_COLOR);
    if (scan.empty())
        return QStringLiteral("not loadable");
    const int aligned = align_scan(scan, workspace);
    if (aligned < 0)
        return QStringLiteral("alignment %1").arg(aligned);
    SheetResult result;
    const cv::Mat normalised = normalise_sheet(workspace.aligned);
    // No box file is consulted for a skipped sheet, so its boxes are located here from the scan.
    // This must come before read_sheet_boxes, which works on the same result.
    undistort_sheet(workspace.aligned, sheet, workspace, result);
    read_sheet_boxes(normalised, sheet, result);
    return QStringLiteral("alignment %1, code read %2, threshold %3")
        .arg(aligned)
        .arg(result.reading.code_read)
        .arg(result.reading.threshold, 0, 'f', 1);
}

// Takes the value at the nearest rank and does not interpolate. The vector is passed by value so
// that sorting leaves the caller's order alone. With 5 values and q 0.5, the index is 0.5 * 4 +
// 0.5 = 2.5, cut to 2, the middle one. An empty list gives NaN.
double quantile(std::vector<double> values, double q) {
    if (values.empty())
        return std::nan("");
    std::sort(values.begin(), values.end());
    const std::size_t i = std::min(values.size() - 1, std::size_t(q * double(values.size() - 1) + 0.5));
    return values[i];
}

QString margin_line(const char* name, const std::vector<double>& values) {
    // A margin of exactly zero counts as the wrong side, and the second count includes the first.
    // Margins -2, 0, 4 and 12 give 2 on the wrong side and 3 under 10.
    const long below_zero = std::count_if(values.begin(), values.end(), [](double m) { return m <= 0; });
    const long below_ten = std::count_if(values.begin(), values.end(), [](double m) { return m < 10; });
    return QStringLiteral("  %1 boxes: %2, smallest margin %3, 0.1 % %4, 1 % %5, median %6; "
                          "on the wrong side %7, under 10 steps %8\n")
        .arg(QLatin1String(name))
        .arg(values.size())
        .arg(quantile(values, 0.0), 0, 'f', 1)
        .arg(quantile(values, 0.001), 0, 'f', 1)
        .arg(quantile(values, 0.01), 0, 'f', 1)
        .arg(quantile(values, 0.5), 0, 'f', 1)
        .arg(below_zero)
        .arg(below_ten);
}

} // namespace

// Margins take no part in this verdict. A report with no sheets passes, since all its counts are
// zero.
bool CompareReport::all_right() const {
    return missed_sheets == 0 && other_test_read == 0 && missing_mark_read == 0 && unknown_rows == 0 &&
           page_wrong == 0 && id.errors() == 0 && code.errors() == 0 && group.errors() == 0 &&
           answers.errors() == 0 && exact_rows == corrected;
}

bool compare_corpus(const QString& corpus_dir, const QString& results_dir, const CompareOptions& options,
                    CompareReport& report, QString* error) {
    const QDir corpus(corpus_dir);
    const QDir results(results_dir);
    QVector<TruthRow> truth_rows;
    if (!omr_synth::read_truth(corpus.filePath(omr_synth::kTruthFileName), truth_rows, error))
        return false;
    // The test record is needed before the results, because it decides the sheet template and
    // supplies the code from which the result file's name is built.
    QFile record_file(corpus.filePath(omr_synth::kRecordFileName));
    if (!record_file.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("cannot open ") + record_file.fileName());
    omr_synth::SynthTest test;
    if (!omr_synth::parse_synth_test(QString::fromUtf8(record_file.readAll()).trimmed(), test, error))
        return false;
    SheetTemplate sheet;
    const TemplateStatus status = test.survey ? build_survey_template(test.survey_record, test.texts, sheet)
                                              : build_exam_template(test.exam, sheet);
    if (status != TemplateStatus::kReady)
        return fail(error, QStringLiteral("the test's sheet cannot be drawn"));

    const QString code_text = test.survey ? test.survey_record.QS_code_in : test.exam.QS_code_in;
    QHash<QString, ResultRow> rows;
    if (!read_result_rows(results.filePath(result_file_name(code_text)), rows, error))
        return false;

    // QSaveFile writes to a temporary file and replaces the target only on commit, so any earlier
    // return leaves an existing CSV as it was. Opening it here makes an unwritable path fail
    // before the slow measuring starts.
    QSaveFile csv_file(options.margins_csv);
    QString csv_text;
    QTextStream csv(&csv_text);
    if (options.margins && !options.margins_csv.isEmpty() && !csv_file.open(QIODevice::WriteOnly))
        return fail(error, QStringLiteral("cannot write ") + options.margins_csv);
    // The columns must stay in step with the fields measure_sheet writes for each box.
    csv << "image,row,box,marked,luminance,threshold,paper_ink\n";

    ReaderWorkspace workspace;
    // The workspace is made on first need and then reused, so a run without margins never builds
    // one.
    const auto ensure_workspace = [&] {
        if (workspace.aligned.empty())
            workspace = make_reader_workspace();
    };
    QSet<QString> listed;
    for (const TruthRow& truth : truth_rows) {
        ++report.sheets;
        listed.insert(truth.image);
        // The match is on the exact image name, so the truth table and the result file must spell
        // it alike.
        const auto found = rows.constFind(truth.image);
        const bool has_row = found != rows.constEnd();
        const QString scan_path = corpus.filePath(truth.image);
        // The right outcome for such a sheet is no row at all, so its fields are never compared,
        // even when a row exists.
        if (truth.expected == omr_synth::kExpectOtherTest) {
            ++report.other_test;
            if (has_row) {
                ++report.other_test_read;
                report.problems << truth.image +
                                       QStringLiteral(": printed for another test, read as this one; ") +
                                       conditions_text(truth);
            }
            continue;
        }
        if (truth.expected == omr_synth::kExpectMissingMark) {
            ++report.missing_mark;
            if (has_row) {
                ++report.missing_mark_read;
                report.problems << truth.image + QStringLiteral(": a corner mark gone, read anyway; ") +
                                       conditions_text(truth);
            }
            continue;
        }
        ++report.expected_corrected;
        if (!has_row) {
            ++report.missed_sheets;
            QString cause;
            // Finding the cause means loading, aligning and reading the scan again, so it is done
            // only when the slower margin pass was asked for.
            if (options.margins) {
                ensure_workspace();
                cause = QStringLiteral(" (") + skip_cause(scan_path, sheet, workspace) + QStringLiteral(")");
            }
            report.problems << truth.image + QStringLiteral(": skipped") + cause + QStringLiteral("; ") +
                                   conditions_text(truth);
            continue;
        }
        ++report.corrected;
        const ResultRow& row = found.value();
        // The tallies run on across sheets and corpora, so this row's own errors show only as a
        // change in their sum. The snapshot must be taken before the page check and the tallies
        // below.
        const long errors_before = report.id.errors() + report.code.errors() + report.group.errors() +
                                   report.answers.errors() + report.page_wrong;
        if (test.survey) {
            if (row.page == truth.page)
                ++report.page_right;
            else
                ++report.page_wrong;
        }
        tally_digits(truth.id, row.id, report.id);
        tally_digits(truth.code, row.code, report.code);
        tally_digits(truth.group, row.group, report.group);
        QStringList differences;
        // Runs to the longer list, and value() gives an empty string past the end. Truth A, C read
        // as A, C, B therefore counts a phantom in field 2, while missing trailing blanks count as
        // right.
        const int fields = std::max(truth.answers.size(), row.answers.size());
        for (int f = 0; f < fields; ++f) {
            const QString t = truth.answers.value(f);
            const QString r = row.answers.value(f);
            tally_answer(t, r, report.answers);
            if (t != r)
                differences << QStringLiteral("field %1 \"%2\" read \"%3\"").arg(f).arg(t, r);
        }
        const long errors_after = report.id.errors() + report.code.errors() + report.group.errors() +
                                  report.answers.errors() + report.page_wrong;
        if (errors_after == errors_before) {
            ++report.exact_rows;
        } else {
            // Each prepend goes in front of the one before, so the line reads page, group, code,
            // ID and then the answer fields.
            if (row.id != truth.id)
                differences.prepend(QStringLiteral("ID \"%1\" read \"%2\"").arg(truth.id, row.id));
            if (row.code != truth.code)
                differences.prepend(QStringLiteral("code \"%1\" read \"%2\"").arg(truth.code, row.code));
            if (row.group != truth.group)
                differences.prepend(QStringLiteral("group \"%1\" read \"%2\"").arg(truth.group, row.group));
            if (test.survey && row.page != truth.page)
                differences.prepend(QStringLiteral("page %1 read %2").arg(truth.page).arg(row.page));
            report.problems << truth.image + QStringLiteral(": ") + differences.join(QStringLiteral(", ")) +
                                   QStringLiteral("; ") + conditions_text(truth);
        }
        if (options.margins) {
            ensure_workspace();
            // QDir::path() normally has no trailing slash, so one is added to the folder here.
            const QString box_path = GradedSheet{results.path() + QLatin1Char('/'), truth.image}.box_path();
            // A sheet that cannot be measured adds a problem line and the loop goes on. The null
            // pointer turns off the CSV lines when no file was asked for.
            if (!measure_sheet(scan_path, box_path, sheet, truth, workspace, report,
                               options.margins_csv.isEmpty() ? nullptr : &csv))
                report.problems << truth.image +
                                       QStringLiteral(": its box file or scan could not be measured");
        }
    }
    // Runs after the loop because the set of listed images is complete only then. QHash has no
    // fixed order, so these problem lines may come in any order.
    for (auto it = rows.constBegin(); it != rows.constEnd(); ++it) {
        if (!listed.contains(it.key())) {
            ++report.unknown_rows;
            report.problems << it.key() + QStringLiteral(": a row for an image the truth does not list");
        }
    }
    if (options.margins && !options.margins_csv.isEmpty()) {
        csv.flush();
        const QByteArray bytes = csv_text.toUtf8();
        // A short write or a failed commit fails the comparison, although the counts of this
        // corpus are already in the report by then.
        if (csv_file.write(bytes) != bytes.size() || !commit_save_file(csv_file))
            return fail(error, QStringLiteral("cannot write ") + options.margins_csv);
    }
    return true;
}

// Builds the text from the counts alone and leaves the report unchanged. Lines for unknown images,
// page numbers and margins appear only when there is something to show.
QString report_text(const CompareReport& r) {
    QString text;
    QTextStream out(&text);
    out << "sheets " << r.sheets << ": to read " << r.expected_corrected << ", read " << r.corrected
        << ", skipped " << r.missed_sheets << "; exact rows " << r.exact_rows << " of " << r.corrected
        << '\n';
    out << "another test's sheets " << r.other_test << ", read as this test " << r.other_test_read << '\n';
    out << "sheets missing a corner mark " << r.missing_mark << ", read anyway " << r.missing_mark_read
        << '\n';
    if (r.unknown_rows)
        out << "rows of unknown images " << r.unknown_rows << '\n';
    // Pages are compared only for surveys, so a report on exams alone has both counts at zero and
    // no such line.
    if (r.page_right + r.page_wrong > 0)
        out << "page numbers right " << r.page_right << ", wrong " << r.page_wrong << '\n';
    const auto digits = [&](const char* name, const DigitTally& t) {
        out << name << " digits right " << t.right << ", wrong " << t.wrong << ", unread " << t.unread
            << ", phantom " << t.phantom << '\n';
    };
    digits("ID", r.id);
    digits("code", r.code);
    digits("group", r.group);
    const AnswerTally& a = r.answers;
    out << "answers right " << a.right << ", missed " << a.missed << ", phantom " << a.phantom << ", wrong "
        << a.wrong << ", wrong \"?\" " << a.false_double << ", lost \"?\" " << a.lost_double << '\n';
    if (r.measured_sheets > 0) {
        out << "margins from the threshold over " << r.measured_sheets << " sheets (luminance steps):\n";
        out << margin_line("marked", r.margins.marked);
        out << margin_line("blank", r.margins.blank);
    }
    out << (r.all_right() ? "ALL RIGHT" : "PROBLEMS") << '\n';
    for (const QString& line : r.problems)
        out << "  " << line << '\n';
    // Flushed before the string is returned, because the stream writes into it and is destroyed
    // only afterwards.
    out.flush();
    return text;
}

} // namespace omr_compare
