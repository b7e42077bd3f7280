// omr-synth --out DIR [--seed N] [--count N] [--first N] [--record TEXT | --survey]
//           [--set NAME=VALUE]... [--other-test SHARE] [--missing-mark SHARE] [--pdf SHARE]
//           [--profile standard|hard] [--placed] [--truth-only]
//
// Draws COUNT synthetic scans of a test into DIR with truth.csv (what each must read as) and
// test.txt (the test's record, as omr-run takes it). Without --record the test is an exam of 128
// questions of 5 options with ID, code and group; --survey takes a small survey instead. --set holds
// one defect at a value (see CorpusSettings::fixed), e.g. --set blur=2.5. --profile hard draws the
// harder paper, light, printing and scanners of CorpusProfile::kHard. --placed draws the PDF pages
// with the sheet placed inside the printer's reach, as the program prints them. --truth-only writes
// truth.csv and test.txt alone, refreshing the truth of a folder drawn before with the same options.
// Exit status: 0 written, 1 a file could not be written, 2 bad arguments or a refused record.

#include "synth_corpus.h"

#include <QGuiApplication>
#include <QTextStream>
#include <iostream>

namespace {

QTextStream& err() {
    static QTextStream stream(stderr);
    return stream;
}

int usage(const QString& why) {
    err() << "omr-synth: " << why << "\nusage: omr-synth --out DIR [--seed N] [--count N] [--first N] "
          << "[--record TEXT | --survey] [--set NAME=VALUE]... [--other-test SHARE] "
          << "[--missing-mark SHARE] [--pdf SHARE] [--profile standard|hard] [--placed] [--truth-only]"
          << Qt::endl;
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::cout.rdbuf(nullptr);

    omr_synth::CorpusSettings settings;
    QString record = omr_synth::default_exam_record();
    QString out_dir;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--survey")) {
            record = omr_synth::default_survey_record();
            continue;
        }
        if (arg == QLatin1String("--placed")) {
            settings.placed = true;
            continue;
        }
        if (arg == QLatin1String("--truth-only")) {
            settings.truth_only = true;
            continue;
        }
        if (i + 1 >= args.size())
            return usage(QStringLiteral("missing value after ") + arg);
        const QString value = args[++i];
        bool ok = true;
        if (arg == QLatin1String("--out")) {
            out_dir = value;
        } else if (arg == QLatin1String("--seed")) {
            settings.seed = value.toUInt(&ok);
        } else if (arg == QLatin1String("--count")) {
            settings.count = value.toInt(&ok);
            ok = ok && settings.count >= 0;
        } else if (arg == QLatin1String("--first")) {
            settings.first = value.toInt(&ok);
            ok = ok && settings.first >= 0;
        } else if (arg == QLatin1String("--record")) {
            record = value;
        } else if (arg == QLatin1String("--set")) {
            const int eq = value.indexOf(QLatin1Char('='));
            ok = eq > 0;
            if (ok)
                settings.fixed[value.left(eq)] = value.mid(eq + 1).toDouble(&ok);
        } else if (arg == QLatin1String("--other-test")) {
            settings.other_test_share = value.toDouble(&ok);
        } else if (arg == QLatin1String("--missing-mark")) {
            settings.missing_mark_share = value.toDouble(&ok);
        } else if (arg == QLatin1String("--pdf")) {
            settings.pdf_share = value.toDouble(&ok);
        } else if (arg == QLatin1String("--profile")) {
            ok = value == QLatin1String("standard") || value == QLatin1String("hard");
            settings.profile = value == QLatin1String("hard") ? omr_synth::CorpusProfile::kHard
                                                              : omr_synth::CorpusProfile::kStandard;
        } else {
            return usage(QStringLiteral("unknown option ") + arg);
        }
        if (!ok)
            return usage(QStringLiteral("bad value for ") + arg + QStringLiteral(": ") + value);
    }
    if (out_dir.isEmpty())
        return usage(QStringLiteral("--out is required"));

    QString error;
    const bool written = omr_synth::write_corpus(settings, record, out_dir, &error, [](int done, int total) {
        if (done % 10 == 0 || done == total)
            err() << done << "/" << total << Qt::endl;
    });
    if (!written) {
        err() << "omr-synth: " << error << Qt::endl;
        return error.startsWith(QLatin1String("cannot")) ? 1 : 2;
    }
    return 0;
}
