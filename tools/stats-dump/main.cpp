// stats-dump --record TEXT --keys ROWS --results FILE --out DIR [--order question|subject]
//
// Writes the statistics of an exam's or a survey's result file as the results window builds them:
// marks every sheet by the file's settings block (weights, decimals, pass mark, mark style, letter
// groups and, for an exam, discarded questions), then paints every page into DIR as
// stats_<i>_<N>.png (i from 1 to the page count N) and writes the statistics CSV lines to
// DIR/statistics.csv. TEXT is the test definition as the server lists it, its fields joined by ";;;"
// (without the server's own leading field); ROWS are answer keys ("code+++group+++A;B") joined by
// "|". A survey's cells are laid out question by question, or subject by subject with
// "--order subject"; an exam takes no order.
// Exit status: 0 written, 1 the file could not be read or an output could not be written, 2 bad
// arguments or a test definition it refuses.

#include "app/server_payloads.h"
#include "model/global_settings.h"
#include "model/test_record_parser.h"
#include "results/marking.h"
#include "results/result_file.h"
#include "stats/exam_statistics.h"
#include "stats/statistics_files.h"
#include "stats/statistics_painter.h"
#include "stats/survey_statistics.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextStream>
#include <algorithm>

namespace {

constexpr int kExitWritten = 0;
constexpr int kExitFailed = 1;
constexpr int kExitRefused = 2;
// The ranges of the results window's spin boxes, which the marking takes its values from.
constexpr double kLargestSpinValue = 9999.99;
constexpr int kMaxMarkDecimals = 2;

struct Options {
    QString record;
    QString keys;
    QString results;
    QString out_dir;
    QString order;
    bool has_keys = false;
};

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

int fail(int status, const QString& message) {
    err() << "stats-dump: " << message << Qt::endl;
    return status;
}

bool read_options(const QStringList& arguments, Options& options) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (i + 1 >= arguments.size())
            return false;
        const QString& value = arguments[++i];
        if (argument == QLatin1String("--record")) {
            options.record = value;
        } else if (argument == QLatin1String("--keys")) {
            options.keys = value;
            options.has_keys = true;
        } else if (argument == QLatin1String("--results")) {
            options.results = value;
        } else if (argument == QLatin1String("--out")) {
            options.out_dir = value;
        } else if (argument == QLatin1String("--order") && !value.isEmpty()) {
            options.order = value;
        } else {
            return false;
        }
    }
    const bool known_order = options.order.isEmpty() || options.order == QLatin1String("question") ||
                             options.order == QLatin1String("subject");
    return !options.record.isEmpty() && options.has_keys && !options.results.isEmpty() &&
           !options.out_dir.isEmpty() && known_order;
}

int number_of(const QString& text) {
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}

// A value as the window's spin box holds it: within its range, rounded to its decimals.
double spin_value(double value, double largest, int decimals) {
    return QString::number(std::clamp(value, 0.0, largest), 'f', decimals).toDouble();
}

// The marking the results window applies after reading the file's settings block into its panel,
// and what the statistics read of the marked sheets.
void mark_sheets(const MarkingSettings& settings, const QVector<permutations_answers>& keys,
                 const QVector<str_discard_questions>* discards, LoadedResults& loaded,
                 StatisticsInput& input) {
    const int decimals = settings.decimals == 2 ? 2 : 3;
    const bool numeric = !settings.qualitative;
    const str_punctuation weights{spin_value(settings.correct_score, 1.0, decimals),
                                  spin_value(settings.wrong_score, 1.0, decimals),
                                  spin_value(settings.blank_score, 1.0, decimals)};
    const double max_mark =
        numeric ? spin_value(settings.max_mark, kLargestSpinValue, kMaxMarkDecimals) : 10.0;
    KeyQuestionCounts counts;
    if (!keys.isEmpty())
        init_mark_vectors(loaded.record, loaded.codes, loaded.groups, keys, discards, counts);
    obtain_final_punctuation(loaded.record, weights, numeric, max_mark);

    input.record = loaded.record;
    input.codes = loaded.codes;
    input.groups = loaded.groups;
    input.counts = counts;
    input.keys = keys;
    input.threshold = spin_value(settings.threshold, kLargestSpinValue, decimals);
    input.max_mark = max_mark;
    input.style.numeric = numeric;
    input.style.letters = !numeric;
    input.style.decimals = decimals;
    if (!numeric) {
        input.style.correspondence_groups = correspondence_groups_from(settings.letter_groups);
        input.style.correspondence_texts = settings.letter_texts;
    }
    input.decimal_separator = decimal_separator;
}

int write_statistics(const StatisticsBuild& build, const QString& out_dir) {
    if (!QDir().mkpath(out_dir))
        return fail(kExitFailed, QStringLiteral("cannot make the folder ") + out_dir);
    const QDir out(out_dir);
    const int count = int(build.pages.size());
    for (int i = 0; i < count; ++i) {
        const QString file = all_pages_file(out.filePath(QStringLiteral("stats")), i, count);
        const QImage page =
            paint_statistics_page(build.pages[size_t(i)], build.widths[size_t(i)], build.heights[size_t(i)]);
        if (!save_page_image(page, file, QByteArrayLiteral("PNG")))
            return fail(kExitFailed, QStringLiteral("cannot write ") + file);
    }
    const QString csv = out.filePath(QStringLiteral("statistics.csv"));
    if (write_csv_file(csv, build.csv_lines) != CsvWrite::Written)
        return fail(kExitFailed, QStringLiteral("cannot write ") + csv);
    QTextStream(stdout) << count << " pages and " << build.csv_lines.size() << " CSV lines written to "
                        << QDir::toNativeSeparators(out.absolutePath()) << Qt::endl;
    return kExitWritten;
}

} // namespace

int main(int argc, char** argv) {
    // The pages are painted on images: fonts are all this tool needs of a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    Options options;
    if (!read_options(app.arguments(), options))
        return fail(kExitRefused, QStringLiteral("usage: stats-dump --record TEXT --keys ROWS --results FILE "
                                                 "--out DIR [--order question|subject]"));
    const ParsedTestRecord parsed =
        parse_test_record(QStringList{QString()} + split_test_record(options.record));
    if (!parsed.ok)
        return fail(kExitRefused, parsed.error);
    const bool survey = parsed.is_survey();
    if (!survey && !options.order.isEmpty())
        return fail(kExitRefused, QStringLiteral("the record is an exam: only a survey takes an order"));

    QVector<permutations_answers> keys;
    parse_permutations(options.keys, number_of(survey ? parsed.survey.QS_use_code : parsed.exam.QS_use_code),
                       number_of(survey ? parsed.survey.QS_use_group : parsed.exam.QS_use_group), keys);
    const QString path = QDir::fromNativeSeparators(QFileInfo(options.results).absoluteFilePath());
    const QString folder = path.left(path.lastIndexOf(QLatin1Char('/')) + 1);
    MarkingSettings settings;
    // A survey's results discard no question.
    QVector<str_discard_questions> discards =
        survey ? QVector<str_discard_questions>{}
               : make_discard_records(keys, number_of(parsed.exam.QS_num_quest));
    LoadedResults loaded;
    const ResultLoad outcome = read_file_results(path, folder, keys, settings, discards, loaded);
    if (outcome != ResultLoad::Loaded)
        return fail(kExitFailed, result_load_message(outcome, path));
    if (!loaded.placing_notice.isEmpty())
        err() << "stats-dump: " << loaded.placing_notice << Qt::endl;

    if (survey) {
        SurveyStatisticsInput input;
        mark_sheets(settings, keys, nullptr, loaded, input);
        input.questions = parsed.survey.vec_questions;
        input.subjects = parsed.survey.vec_subjects;
        input.boxes = number_of(parsed.survey.QS_num_casillas_answers);
        input.order_by_question = options.order != QLatin1String("subject");
        return write_statistics(build_survey_statistics(input), options.out_dir);
    }
    ExamStatisticsInput input;
    mark_sheets(settings, keys, &discards, loaded, input);
    input.num_questions = number_of(parsed.exam.QS_num_quest);
    input.num_answers = number_of(parsed.exam.QS_num_answers);
    return write_statistics(build_exam_statistics(input), options.out_dir);
}
