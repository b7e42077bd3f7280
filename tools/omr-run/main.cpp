// omr-run --record TEXT --keys ROWS [--people ROWS] --in DIR --out DIR [--readers N] [--replace]
//
// Corrects the scanned sheets of DIR (--in) into DIR (--out) with the program's run core, for an
// exam or a survey by the record's type. TEXT is a test definition as the server lists it, its fields
// joined by ";;;" (without the server's own leading field); ROWS are answer keys ("code+++group+++A;B")
// or people, in the server's row format, joined by "|". The scoring weights are those of the main
// window (1.0, 0.33, 0.0). Prints one line per file of the folder it does not read (TIFF, PDF), one
// line per image and a last line with the counts. --readers N reads at most N sheets side by side
// (default: one per core). A result file of the test already in the --out folder is kept, and the run
// refused, unless --replace is given; even then it is replaced only once a sheet is corrected, and a
// link, a folder or a device in its place is never written through.
// Exit status: 0 the run finished and wrote every output, 1 an output (the result file, a row, an
// annotated image or a box file) could not be written, 2 bad arguments, a test definition it refuses,
// an input folder it cannot open, a results folder mixed up with the input folder, an input folder
// holding a result file, a result file already there without --replace, or a link, a folder or a
// device where the result file goes.

#include "app/server_payloads.h"
#include "model/test_record_parser.h"
#include "omr/correction_run.h"
#include "omr/run_folders.h"
#include "results/result_file.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <iostream>

namespace {

constexpr int kExitFinished = 0;
constexpr int kExitWriteFailed = 1;
constexpr int kExitRefused = 2;

struct Options {
    QString record;
    QString keys;
    QString people;
    QString in_dir;
    QString out_dir;
    int readers = 0;
    bool has_keys = false;
    bool replace = false;
};

QTextStream& out() {
    static QTextStream stream(stdout);
    return stream;
}

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

int refuse(const QString& message) {
    err() << "omr-run: " << message << Qt::endl;
    return kExitRefused;
}

bool read_options(const QStringList& arguments, Options& options) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--replace")) {
            options.replace = true;
            continue;
        }
        if (i + 1 >= arguments.size())
            return false;
        const QString& value = arguments[++i];
        if (argument == QLatin1String("--record")) {
            options.record = value;
        } else if (argument == QLatin1String("--keys")) {
            options.keys = value;
            options.has_keys = true;
        } else if (argument == QLatin1String("--people")) {
            options.people = value;
        } else if (argument == QLatin1String("--in")) {
            options.in_dir = value;
        } else if (argument == QLatin1String("--out")) {
            options.out_dir = value;
        } else if (argument == QLatin1String("--readers")) {
            bool ok = false;
            options.readers = value.toInt(&ok);
            if (!ok || options.readers < 1)
                return false;
        } else {
            return false;
        }
    }
    return !options.record.isEmpty() && options.has_keys && !options.in_dir.isEmpty() &&
           !options.out_dir.isEmpty();
}

// The run appends file names to its folders as they stand.
QString folder_text(const QString& dir) {
    const QString path = QDir::fromNativeSeparators(dir);
    return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

int report(const CorrectionOutcome& outcome) {
    for (const QString& name : outcome.unread_files)
        out() << one_line_name(name) << " not read (only PNG, JPEG and BMP images are read)\n";
    int not_loaded = 0;
    for (const SheetReport& sheet : outcome.sheets) {
        out() << one_line_name(sheet.name) << ' ' << sheet_report_text(sheet) << '\n';
        not_loaded += sheet.verdict == SheetVerdict::kNotLoaded;
    }
    for (const QString& file : outcome.unwritten_files)
        err() << "omr-run: cannot write " << QDir::toNativeSeparators(file) << Qt::endl;
    for (const QString& name : outcome.kept_sheets)
        err() << "omr-run: the earlier files of " << one_line_name(name)
              << " cannot be removed: nothing of the correction was placed" << Qt::endl;
    switch (outcome.end) {
    case RunEnd::kTestRefused:
    case RunEnd::kFoldersOverlap:
    case RunEnd::kScansHoldResults:
    case RunEnd::kResultFileRefused:
    case RunEnd::kPlacingRunning:
        return refuse(outcome.refusal);
    case RunEnd::kResultFileFailed:
        return kExitWriteFailed;
    case RunEnd::kInputFolderMissing:
        return refuse(QStringLiteral("the input folder cannot be opened"));
    case RunEnd::kCanceled:
    case RunEnd::kFinished:
        break;
    }
    out() << "images " << outcome.image_count << ", corrected " << outcome.corrected_images.size()
          << ", skipped " << outcome.skipped_images.size() << ", not loaded " << not_loaded << Qt::endl;
    if (outcome.earlier_results == EarlierResults::kKept)
        out() << "no sheet corrected: the result file already there is kept as it was" << Qt::endl;
    return outcome.unwritten_files.isEmpty() && outcome.kept_sheets.isEmpty() ? kExitFinished
                                                                              : kExitWriteFailed;
}

} // namespace

int main(int argc, char** argv) {
    // The sheet builders need fonts, and nothing else of a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // The engine's debug traces go to std::cout, as in the program, which discards them; this tool's
    // own lines go to the C stream.
    std::cout.rdbuf(nullptr);

    Options options;
    if (!read_options(app.arguments(), options))
        return refuse(QStringLiteral(
            "usage: omr-run --record TEXT --keys ROWS [--people ROWS] --in DIR --out DIR [--readers N] "
            "[--replace]"));
    if (!QDir(options.in_dir).exists())
        return refuse(QStringLiteral("no such folder: ") + QDir::toNativeSeparators(options.in_dir));

    // The record's first field is the server's own; the definition follows it.
    const ParsedTestRecord parsed =
        parse_test_record(QStringList{QString()} + split_test_record(options.record));
    if (!parsed.ok)
        return refuse(parsed.error);

    // Refused before the output folder is made: nothing is written.
    if (folders_overlap(options.in_dir, options.out_dir))
        return refuse(folders_overlap_message());
    if (const QString result_file = result_file_in(options.in_dir); !result_file.isEmpty())
        return refuse(scans_hold_results_message(result_file));
    // A run's result file is the only record of its sheets: another run into the same folder does not
    // replace it unasked.
    const QString result_path =
        folder_text(options.out_dir) +
        result_file_name(parsed.is_survey() ? parsed.survey.QS_code_in : parsed.exam.QS_code_in);
    if (!options.replace && QFileInfo::exists(result_path))
        return refuse(QStringLiteral("a result file is already there: ") +
                      QDir::toNativeSeparators(result_path) + QStringLiteral(" (--replace replaces it)"));
    if (!QDir().mkpath(options.out_dir)) {
        err() << "omr-run: cannot create " << QDir::toNativeSeparators(options.out_dir) << Qt::endl;
        return kExitWriteFailed;
    }

    // Told when another correction holds the results folder, while this one waits for it.
    RunCallbacks callbacks;
    callbacks.folder_held = [](const QString& text) { err() << "omr-run: " << text << Qt::endl; };
    CorrectionOutcome outcome;
    if (parsed.is_survey()) {
        SurveyRunInput input;
        input.input_folder = folder_text(options.in_dir);
        input.output_folder = folder_text(options.out_dir);
        input.survey = parsed.survey;
        input.texts = parsed.texts;
        input.readers = options.readers;
        outcome = run_survey_correction(input, callbacks);
    } else {
        const int use_code = parsed.exam.QS_use_code.trimmed().toInt();
        const int use_group = parsed.exam.QS_use_group.trimmed().toInt();
        ExamRunInput input;
        input.input_folder = folder_text(options.in_dir);
        input.output_folder = folder_text(options.out_dir);
        input.exam = parsed.exam;
        input.readers = options.readers;
        parse_permutations(options.keys, use_code, use_group, input.answer_keys);
        // The people only travel on to the results window, which this tool does not open.
        QList<evaluated_person> people;
        parse_names(options.people, use_code, use_group, people);
        outcome = run_exam_correction(input, callbacks);
    }
    return report(outcome);
}
