// omr-compare [--margins] [--margins-csv FILE] CORPUS RESULTS [CORPUS RESULTS]...
//
// Compares the result file and box files that a run wrote into RESULTS with the truth of the
// synthetic corpus CORPUS (omr-synth's folder), summed over every pair, and prints the report.
// --margins re-measures every answer box on the scans against its sheet's threshold (slower).
// Exit status: 0 every sheet came out as its truth, 1 some did not, 2 bad arguments or unreadable files.

#include "corpus_compare.h"

#include <QGuiApplication>
#include <QTextStream>
#include <iostream>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::cout.rdbuf(nullptr);
    QTextStream out(stdout);
    QTextStream err(stderr);

    omr_compare::CompareOptions options;
    QStringList folders;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--margins")) {
            options.margins = true;
        } else if (args[i] == QLatin1String("--margins-csv") && i + 1 < args.size()) {
            options.margins = true;
            options.margins_csv = args[++i];
        } else {
            folders << args[i];
        }
    }
    if (folders.isEmpty() || folders.size() % 2 != 0) {
        err << "usage: omr-compare [--margins] [--margins-csv FILE] CORPUS RESULTS [CORPUS RESULTS]..."
            << Qt::endl;
        return 2;
    }
    omr_compare::CompareReport report;
    for (int i = 0; i < folders.size(); i += 2) {
        QString error;
        omr_compare::CompareOptions pair_options = options;
        if (folders.size() > 2 && !options.margins_csv.isEmpty())
            pair_options.margins_csv = options.margins_csv + QStringLiteral(".%1").arg(i / 2);
        if (!omr_compare::compare_corpus(folders[i], folders[i + 1], pair_options, report, &error)) {
            err << "omr-compare: " << error << Qt::endl;
            return 2;
        }
    }
    out << omr_compare::report_text(report);
    out.flush();
    return report.all_right() ? 0 : 1;
}
