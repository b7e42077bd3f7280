// bench_reading [--sheets N] [--dir DIR] [--threads N] [--readers N] [--repeat N]
//
// Times the correction of DIR's sheets (made there by the synthetic corpus when DIR holds no
// truth.csv: 300 dpi A4 colour JPEG scans of the 128 x 5 exam with ID, code and group):
//  - per stage, one sheet at a time: decode, alignment (with the paper flattening also timed on its
//    own), normalise, square finder, snap, registration check, read, score,
//    writing (result row, annotated JPEG, box file);
//  - end to end through the run core, as the program runs (per sheet: its wall time over the sheets,
//    and between progress steps);
//  - a bare decode of the same files, by imread and by the run's own decoder into a kept buffer.
// --threads sets OpenCV's worker threads (1 for the one-core figure; default: OpenCV's choice);
// --readers the sheets the run reads side by side (default: as many as --threads, else the run's
// own choice).

#include "omr/box_file_writer.h"
#include "omr/correction_run.h"
#include "omr/paper_flattening.h"
#include "omr/reader_budget.h"
#include "omr/result_writer.h"
#include "omr/scan_decoding.h"
#include "omr/scanned_sheet.h"
#include "omr/undistort_squares.h"
#include "synth_corpus.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <iostream>
#include <map>
#include <opencv2/core.hpp>
#include <opencv2/imgcodecs.hpp>

namespace {

using Clock = std::chrono::steady_clock;

// Uses the steady clock, so a change of the system time during a run cannot bend a figure. The
// result keeps its fraction, since a stage may take less than a millisecond.
double ms_since(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Takes the samples by value because sorting reorders them and the caller's list must stay as
// recorded. An even count averages the two middle values: 4, 1, 3, 2 sorts to 1, 2, 3, 4 and gives
// (2 + 3) / 2 = 2.5. An empty list gives 0, which the closing ratios in main use as their sign
// that nothing was measured.
double median(std::vector<double> values) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// One slow sheet pulls this figure up but hardly moves the median, so a gap between the two
// columns points to outliers. Empty input gives 0 instead of a division by zero.
double mean(const std::vector<double>& values) {
    double sum = 0.0;
    for (double v : values)
        sum += v;
    return values.empty() ? 0.0 : sum / double(values.size());
}

// Writes through C's stdout and not through std::cout, so the report still appears after main
// takes std::cout's buffer away.
QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

} // namespace

int main(int argc, char** argv) {
    // Must run before the application object is built, because Qt picks its platform plugin there.
    // A platform set by the caller is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // A stream without a buffer drops whatever is written to it, so printing to the console does
    // not weigh on the timings.
    std::cout.rdbuf(nullptr);
    std::cerr.rdbuf(nullptr); // the engine's progress lines

    int sheets = 30;
    // Minus one leaves OpenCV's own setting alone. Zero is a real value and is passed on to
    // OpenCV.
    int threads = -1;
    int readers = 0;
    int repeat = 1;
    QString dir_path;
    const QStringList args = app.arguments();
    // Options are read as name and value pairs, so a last name without a value is ignored, and an
    // unknown name is skipped together with the argument after it.
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--sheets"))
            sheets = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--dir"))
            dir_path = args[i + 1];
        else if (args[i] == QLatin1String("--threads"))
            threads = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--readers"))
            readers = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--repeat"))
            repeat = std::max(1, args[i + 1].toInt());
    }
    if (threads >= 0)
        cv::setNumThreads(threads);
    // With --threads 4 and no --readers the run gets 4 readers. With --threads 0, or without
    // either option, readers stays 0 and the choice is left to the run.
    if (readers <= 0 && threads > 0)
        readers = threads;
    // Removed with its contents when main ends, so sheets drawn without --dir are drawn anew on
    // each start.
    QTemporaryDir scratch;
    if (dir_path.isEmpty())
        dir_path = scratch.filePath(QStringLiteral("sheets"));
    QDir dir(dir_path);

    const QString record = omr_synth::default_exam_record();
    // The truth file alone decides whether sheets are drawn. A folder that has one is used as it
    // stands, and --sheets then has no effect.
    if (!QFile::exists(dir.filePath(omr_synth::kTruthFileName))) {
        omr_synth::CorpusSettings settings;
        settings.seed = 300;
        settings.count = sheets;
        settings.other_test_share = 0.0;
        settings.missing_mark_share = 0.0;
        settings.fixed[QStringLiteral("dpi")] = 300;
        settings.fixed[QStringLiteral("jpeg")] = 90;
        settings.fixed[QStringLiteral("turned")] = 0;
        QString error;
        out() << "drawing " << sheets << " sheets into " << dir_path << Qt::endl;
        if (!omr_synth::write_corpus(settings, record, dir_path, &error)) {
            out() << "cannot draw the sheets: " << error << Qt::endl;
            return 1;
        }
    }
    // Parsed from the same record the corpus is drawn with, so the template fits the sheets. A
    // folder filled earlier must hold sheets of this same exam.
    omr_synth::SynthTest test;
    omr_synth::parse_synth_test(record, test, nullptr);
    SheetTemplate sheet;
    build_exam_template(test.exam, sheet);
    const QStringList names = dir.entryList(QStringList{QStringLiteral("*.jpg")}, QDir::Files, QDir::Name);
    out() << names.size() << " sheets, OpenCV threads " << cv::getNumThreads() << Qt::endl;
    {
        // Serves only the line printed below; the run itself is given the readers value unchanged.
        const int cores = readers > 0 ? readers : std::max(1, QThread::idealThreadCount());
        const int run_readers = reader_count(readers, dir, names);
        out() << "run core readers " << run_readers << " of " << cores << " cores, budget "
              << reading_memory_budget(physical_memory_bytes()) / (1 << 20) << " MB" << Qt::endl;
    }

    // Samples of all sheets and passes gather under the stage's name. Looking up a name creates an
    // empty list, so a stage that no sheet reached prints as 0.0.
    std::map<std::string, std::vector<double>> stage;
    // Sets the order of the printed table, as the map would sort by name. Each entry must match
    // the key used when recording, letter for letter, or its row shows 0.0 and the samples go
    // unprinted.
    const char* order[] = {"decode",
                           "flattening",
                           "alignment",
                           "normalise",
                           "square finder",
                           "snap",
                           "check",
                           "read",
                           "score",
                           "writing",
                           "stages total",
                           "bare decode",
                           "bare decode, kept buffer",
                           "run core, per sheet",
                           "run core, wall per sheet"};
    // Kept apart from the sheets' folder, so that the annotated JPEGs are not picked up as sheets
    // by a later start on the same folder.
    QTemporaryDir outputs;
    // Made once, outside both loops, so that every sheet of every pass goes through the same
    // workspace.
    ReaderWorkspace workspace = make_reader_workspace();
    for (int pass = 0; pass < repeat; ++pass) {
        for (const QString& name : names) {
            const std::string path = QFile::encodeName(dir.filePath(name)).toStdString();
            // t restarts before each stage while whole keeps the sheet's start, so the total is
            // the wall time from decode to the end of writing, the separate flattening copy
            // included.
            auto t = Clock::now();
            const auto whole = t;
            decode_scan(dir.filePath(name), workspace.scan);
            cv::Mat& scan = workspace.scan.image();
            stage["decode"].push_back(ms_since(t));

            // The alignment flattens the paper first; timed apart on a copy, and included again in
            // the alignment.
            cv::Mat copy = scan.clone();
            t = Clock::now();
            flatten_paper(copy);
            stage["flattening"].push_back(ms_since(t));
            // Frees the copy before the next stage; an A4 colour scan at 300 dpi is about 2480 x
            // 3508 x 3 bytes, or 26 MB.
            copy.release();

            SheetResult result;
            t = Clock::now();
            result.alignment_result = align_scan(scan, workspace, &result.alignment);
            stage["alignment"].push_back(ms_since(t));
            // A sheet that cannot be aligned keeps the samples taken so far but adds none to later
            // stages or the total, so rows may rest on different numbers of sheets.
            if (result.alignment_result < 0)
                continue;
            t = Clock::now();
            // Taken before the square finder is handed the same aligned image; the reading further
            // down works on this result.
            const cv::Mat normalised = normalise_sheet(workspace.aligned);
            stage["normalise"].push_back(ms_since(t));

            t = Clock::now();
            paint_printed_squares(workspace.aligned, &workspace.squares);
            stage["square finder"].push_back(ms_since(t));
            t = Clock::now();
            // Starts from the template's positions for each sheet, so that no shift carries over
            // from the one before. Snapping then moves the boxes and yields the missing ones, the
            // spreading step needs both along with the original positions, and the mask is drawn
            // last, from the final boxes.
            result.moved_boxes = sheet.geometry.answer_rows;
            result.printed_squares =
                green_square_image(workspace.aligned, cv::Size(kSheetWidth, kSheetHeight));
            result.missing = snap_boxes_to_squares(result.printed_squares, result.moved_boxes);
            spread_square_offsets(result.moved_boxes, sheet.geometry.answer_rows, result.missing,
                                  sheet.boxes_per_row, kSquareRowsPerColumn, sheet.answer_columns,
                                  sheet.square_flags);
            draw_box_mask(result.mask, result.moved_boxes);
            stage["snap"].push_back(ms_since(t));
            t = Clock::now();
            const bool sound = registration_sound(sheet, result);
            stage["check"].push_back(ms_since(t));
            if (!sound)
                continue;

            t = Clock::now();
            read_sheet_boxes(normalised, sheet, result);
            stage["read"].push_back(ms_since(t));
            t = Clock::now();
            score_sheet(sheet, {}, result);
            stage["score"].push_back(ms_since(t));

            t = Clock::now();
            // The name keeps its extension, so a.jpg gives a.jpg_corrected.jpg and
            // a.jpg_corrected.vbx. Later passes use the same names again, while rows.qz is one
            // file for all sheets and passes.
            const QString base = QDir(outputs.path()).filePath(name);
            append_exam_result_line(0, result.reading.id_indices, result.reading.group_indices,
                                    result.reading.code_indices, name, result.reading.answers,
                                    QDir(outputs.path()).filePath(QStringLiteral("rows.qz")));
            cv::imwrite(QFile::encodeName(base + QStringLiteral("_corrected.jpg")).toStdString(),
                        result.annotated);
            write_exam_box_file(result.moved_boxes, base + QStringLiteral("_corrected.vbx"));
            stage["writing"].push_back(ms_since(t));
            stage["stages total"].push_back(ms_since(whole));
        }
        for (const QString& name : names) {
            const auto t = Clock::now();
            // Declared inside the loop, so each sample includes getting memory for a new image;
            // the kept buffer below lives across the sheets for comparison.
            const cv::Mat scan =
                cv::imread(QFile::encodeName(dir.filePath(name)).toStdString(), cv::IMREAD_COLOR);
            stage["bare decode"].push_back(ms_since(t));
        }
        KeptImage kept;
        for (const QString& name : names) {
            const auto t = Clock::now();
            decode_scan(dir.filePath(name), kept);
            stage["bare decode, kept buffer"].push_back(ms_since(t));
        }

        // The program's own path: one sheet after the other through the run core.
        ExamRunInput input;
        input.input_folder = dir_path + QLatin1Char('/');
        // Each pass writes to its own folder, run0/, run1/ and so on, so no run meets the results
        // of an earlier one.
        input.output_folder = QDir(outputs.path()).filePath(QStringLiteral("run%1/").arg(pass));
        QDir().mkpath(input.output_folder);
        input.exam = test.exam;
        input.readers = readers;
        RunCallbacks callbacks;
        auto last = Clock::now();
        bool first = true;
        // Records the gap between two calls, so n calls give n - 1 samples. With several readers
        // the gap is the pace of finished steps, not the time spent on one sheet. The lambda holds
        // last and first by reference, and both outlive the run.
        callbacks.progress = [&](int) {
            // The first step also holds the run's set-up; it is left out.
            if (!first)
                stage["run core, per sheet"].push_back(ms_since(last));
            first = false;
            last = Clock::now();
        };
        const auto run_start = Clock::now();
        const CorrectionOutcome outcome = run_exam_correction(input, callbacks);
        const double run_ms = ms_since(run_start);
        // Adds one sample per pass, set-up included: 30 images in 6000 ms give 200 ms per sheet,
        // printed below as 5.00 sheets/s. A run without images adds none.
        if (outcome.image_count > 0)
            stage["run core, wall per sheet"].push_back(run_ms / outcome.image_count);
        out() << "run core: " << outcome.corrected_images.size() << " of " << outcome.image_count
              << " corrected in " << QString::number(run_ms / 1000.0, 'f', 2) << " s ("
              << QString::number(outcome.image_count * 1000.0 / run_ms, 'f', 2) << " sheets/s)" << Qt::endl;
    }

    out() << QStringLiteral("%1 %2 %3\n")
                 .arg(QStringLiteral("stage"), -22)
                 .arg("median ms", 10)
                 .arg("mean ms", 10);
    for (const char* name : order) {
        const std::vector<double>& v = stage[name];
        out() << QStringLiteral("%1 %2 %3\n")
                     .arg(QString::fromLatin1(name), -22)
                     .arg(median(v), 10, 'f', 1)
                     .arg(mean(v), 10, 'f', 1);
    }
    // Zero means there were no samples, and the ratio is left out. A wall time of 50 ms against a
    // decode of 100 ms prints 0.50; sheets read side by side can bring it below 1.
    const double decode = median(stage["bare decode"]);
    if (decode > 0)
        out() << "run core wall per sheet / bare decode: "
              << QString::number(median(stage["run core, wall per sheet"]) / decode, 'f', 2) << Qt::endl;
    const double kept_decode = median(stage["bare decode, kept buffer"]);
    if (kept_decode > 0)
        out() << "run core wall per sheet / bare decode into a kept buffer: "
              << QString::number(median(stage["run core, wall per sheet"]) / kept_decode, 'f', 2) << Qt::endl;
    return 0;
}
