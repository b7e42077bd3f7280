// results-window --record TEXT --keys ROWS [--people ROWS] FILE
//
// Opens the results window on the result file FILE, as a finished correction run opens it. TEXT is
// the test definition as the server lists it, its fields joined by ";;;" (without the server's own
// leading field); ROWS are answer keys ("code+++group+++A;B") or people, in the server's row format,
// joined by "|". The program ends when the window closes.
// Exit status: 0 the window was closed, 1 the file's folder is not read (said in a box, no window
// opens), 2 bad arguments or a test definition it refuses.

#include "app/server_payloads.h"
#include "model/test_record_parser.h"
#include "omr/ui/correct_folder.h"
#include "review/ui/correction_results.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QTextStream>
#include <QTranslator>

namespace {

constexpr int kExitNotRead = 1;
constexpr int kExitRefused = 2;

struct Options {
    QString record;
    QString keys;
    QString people;
    QString file;
    bool has_keys = false;
};

int refuse(const QString& message) {
    QTextStream(stderr) << "results-window: " << message << Qt::endl;
    return kExitRefused;
}

bool read_options(const QStringList& arguments, Options& options) {
    for (int i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!argument.startsWith(QLatin1String("--"))) {
            if (!options.file.isEmpty())
                return false;
            options.file = argument;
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
        } else {
            return false;
        }
    }
    return !options.record.isEmpty() && options.has_keys && !options.file.isEmpty();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTranslator translator;
    if (translator.load(QStringLiteral(":/myresources/trans_") + QLocale::system().name().left(2)))
        app.installTranslator(&translator);

    Options options;
    if (!read_options(app.arguments(), options))
        return refuse(QStringLiteral("usage: results-window --record TEXT --keys ROWS [--people ROWS] FILE"));
    const ParsedTestRecord parsed =
        parse_test_record(QStringList{QString()} + split_test_record(options.record));
    if (!parsed.ok)
        return refuse(parsed.error);

    CorrectionResultsRequest request;
    request.is_survey = parsed.is_survey();
    request.exam = parsed.exam;
    request.survey = parsed.survey;
    // The window finds the corrected images beside the file by its folder.
    request.result_path = QDir::fromNativeSeparators(QFileInfo(options.file).absoluteFilePath());
    const QString& use_code = request.is_survey ? parsed.survey.QS_use_code : parsed.exam.QS_use_code;
    const QString& use_group = request.is_survey ? parsed.survey.QS_use_group : parsed.exam.QS_use_group;
    const int code_flag = use_code.trimmed().toInt();
    const int group_flag = use_group.trimmed().toInt();
    parse_permutations(options.keys, code_flag, group_flag, request.answer_keys);
    parse_names(options.people, code_flag, group_flag, request.people);

    // A folder whose results are not read opens no window: the box said why, and nothing is left to wait for.
    if (open_correction_results(request) == nullptr)
        return kExitNotRead;
    return app.exec();
}
