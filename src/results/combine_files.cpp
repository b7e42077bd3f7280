#include "results/combine_files.h"

#include "model/save_file.h"
#include "results/result_file.h"
#include "results/text_lines.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QSet>
#include <QTextStream>

namespace {

int number_or_zero(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

QString tr_combine(const char* text) {
    return QCoreApplication::translate("combine_results", text);
}

// Copies one file into the output folder unless a file of that name is already there. False when the
// source is missing or the copy fails, and, where the row kept must keep its own image and boxes, when
// another file of that name is already there (an earlier input's, in the output's own folder).
bool copy_beside(const QString& source, const QString& target, bool must_be_source) {
    if (QFileInfo::exists(target))
        return !must_be_source || is_same_file(source, target);
    if (!QFileInfo::exists(source))
        return false;
    return QFile::copy(source, target);
}

} // namespace

int ResultFileCheck::result() const {
    switch (outcome) {
    case Accepted:
        return 1;
    case CodeDiffers:
        return -1;
    case CountDiffers:
        return -2;
    case CannotOpen:
    case NoFileType:
        break;
    }
    return 0;
}

ResultFileCheck check_result_file(const QString& path, const QString& test_code, int test_kind,
                                  int num_questions, int num_answers) {
    ResultFileCheck check;
    const int kind = is_results_file(path);
    if (kind == -2) {
        check.outcome = ResultFileCheck::CannotOpen;
        return check;
    }
    if (kind == -1) {
        check.outcome = ResultFileCheck::NoFileType;
        return check;
    }
    check.probed = true;
    check.has_settings_block = kind == 1;
    QStringList lines;
    if (!read_text_lines(path, lines)) {
        check.outcome = ResultFileCheck::CannotOpen;
        return check;
    }

    if (check.has_settings_block) {
        // Without its end line the merge could not tell the rows from the block.
        if (!lines.contains(QStringLiteral("TEST RESULTS:"))) {
            check.outcome = ResultFileCheck::NoFileType;
            return check;
        }
        QString code;
        QString questions;
        QString answers;
        int keys_found = 0;
        for (const QString& line : lines) {
            const QStringList parts = line.trimmed().split(QLatin1Char(':'));
            if (parts.size() < 2)
                continue;
            if (parts.at(0) == QLatin1String("TEST_CODE"))
                code = parts.at(1);
            else if (parts.at(0) == QLatin1String("NUM_QUESTIONS"))
                questions = parts.at(1);
            else if (parts.at(0) == QLatin1String("NUM_ANSWERS"))
                answers = parts.at(1);
            else
                continue;
            if (++keys_found == 3)
                break;
        }
        if (code != test_code) {
            check.outcome = ResultFileCheck::CodeDiffers;
            check.found = code;
            check.expected = test_code;
            return check;
        }
        int found = 0;
        int expected = 0;
        if (test_kind == 1) {
            found = number_or_zero(questions);
            expected = num_questions;
            check.found = questions;
        } else if (test_kind == 2) {
            found = number_or_zero(questions) * number_or_zero(answers);
            expected = num_questions * num_answers;
            check.found = QString::number(found);
        }
        if ((test_kind == 1 || test_kind == 2) && found != expected) {
            check.outcome = ResultFileCheck::CountDiffers;
            check.expected = QString::number(expected);
            return check;
        }
        check.outcome = ResultFileCheck::Accepted;
        return check;
    }

    const QString first = lines.value(0).trimmed();
    if (first != test_code) {
        check.outcome = ResultFileCheck::CodeDiffers;
        check.found = first;
        check.expected = test_code;
        return check;
    }
    if (lines.size() >= 2 && (test_kind == 1 || test_kind == 2)) {
        const int found = int(lines.at(1).trimmed().split(QLatin1Char(',')).size());
        const int expected = test_kind == 1 ? num_questions + 7 : num_questions * num_answers + 7;
        if (found != expected) {
            check.outcome = ResultFileCheck::CountDiffers;
            check.found = QString::number(found);
            check.expected = QString::number(expected);
            return check;
        }
    }
    check.outcome = ResultFileCheck::Accepted;
    return check;
}

QString check_message(const ResultFileCheck& check, const QString& path) {
    switch (check.outcome) {
    case ResultFileCheck::Accepted:
        return QString();
    case ResultFileCheck::CannotOpen:
        return tr_combine(QT_TRANSLATE_NOOP(
                   "combine_results",
                   "Could not open the input file. Please, select a correct one!!\n Error in file: ")) +
               path;
    case ResultFileCheck::NoFileType:
        return tr_combine(QT_TRANSLATE_NOOP(
                   "combine_results",
                   "Could not  find the file type. Please, select a correct one!!\n Error in file: ")) +
               path;
    case ResultFileCheck::CodeDiffers:
        return tr_combine(QT_TRANSLATE_NOOP("combine_results",
                                            "File code doesn't match the test code. Please, select a "
                                            "correct result file!!\n Error in file: ")) +
               path + QLatin1Char('\n') + check.found + QStringLiteral("!=") + check.expected;
    case ResultFileCheck::CountDiffers:
        return tr_combine(QT_TRANSLATE_NOOP(
                   "combine_results",
                   "The number of questions of the selected file doesn't match the selected "
                   "test number of questions. Please, select a correct result file!!\n "
                   "Error in file: ")) +
               path + QLatin1Char('\n') + check.found + QStringLiteral("!=") + check.expected;
    }
    return QString();
}

bool is_same_file(const QString& a, const QString& b) {
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

bool is_plain_sheet_name(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           !name.contains(QLatin1String(".."));
}

namespace {

// Index of the column header of one input's lines.
int header_line(const QStringList& lines, bool has_settings_block) {
    if (!has_settings_block)
        return 1;
    const int end = int(lines.indexOf(QStringLiteral("TEST RESULTS:")));
    return end >= 0 ? end + 1 : int(lines.size());
}

// The sheet file name of a row, empty when the row names none.
QString sheet_name(const QString& row) {
    const QStringList fields = row.split(QLatin1Char(','));
    return fields.size() < 3 ? QString() : fields.at(2);
}

bool read_inputs(const QVector<MergeInput>& inputs, QVector<QStringList>& contents, QString& failed) {
    for (const MergeInput& input : inputs) {
        QStringList lines;
        if (!read_text_lines(input.path, lines)) {
            failed = input.path;
            return false;
        }
        contents << lines;
    }
    return true;
}

// Per sheet file name, the last input that holds it.
QHash<QString, int> last_input_of_sheets(const QVector<MergeInput>& inputs,
                                         const QVector<QStringList>& contents) {
    QHash<QString, int> last;
    for (int i = 0; i < contents.size(); ++i) {
        const QStringList& lines = contents.at(i);
        for (int j = header_line(lines, inputs.at(i).has_settings_block) + 1; j < lines.size(); ++j) {
            const QString name = sheet_name(lines.at(j));
            if (!name.isEmpty())
                last.insert(name, i);
        }
    }
    return last;
}

} // namespace

QStringList shared_sheet_names(const QVector<MergeInput>& inputs) {
    QVector<QStringList> contents;
    QString failed;
    if (!read_inputs(inputs, contents, failed))
        return {};
    QStringList shared;
    QSet<QString> names_before;
    for (int i = 0; i < contents.size(); ++i) {
        const QStringList& lines = contents.at(i);
        QSet<QString> names_here;
        for (int j = header_line(lines, inputs.at(i).has_settings_block) + 1; j < lines.size(); ++j) {
            const QString name = sheet_name(lines.at(j));
            if (name.isEmpty())
                continue;
            if (names_before.contains(name) && !shared.contains(name))
                shared << name;
            names_here.insert(name);
        }
        names_before.unite(names_here);
    }
    return shared;
}

MergeReport merge_result_files(const QVector<MergeInput>& inputs, const QString& output_path,
                               const QString& output_folder, SharedSheets shared) {
    MergeReport report;
    // Every input is read before the output is touched, so a failure leaves nothing half written.
    QVector<QStringList> contents;
    if (!read_inputs(inputs, contents, report.failed_input)) {
        report.outcome = MergeReport::InputNotReadable;
        return report;
    }
    const QHash<QString, int> last_input = last_input_of_sheets(inputs, contents);

    QSaveFile output(output_path);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Text)) {
        report.outcome = MergeReport::OutputNotWritable;
        return report;
    }
    QTextStream out(&output);
    out.setEncoding(QStringConverter::Utf8);

    struct SheetCopy {
        QString folder;
        QString name;
    };
    QVector<SheetCopy> copies;
    QSet<QString> kept_names;
    bool first = true;
    for (int i = 0; i < inputs.size(); ++i) {
        const QStringList& lines = contents.at(i);
        const int header = header_line(lines, inputs.at(i).has_settings_block);
        for (int j = 0; j < lines.size(); ++j) {
            const QString& line = lines.at(j);
            if (first) {
                if (j <= header)
                    out << line << '\n';
                if (j == header)
                    first = false;
                continue;
            }
            if (j <= header)
                continue;
            const QString name = sheet_name(line);
            if (shared == SharedSheets::KeepLatest && !name.isEmpty() && last_input.value(name) != i)
                continue;
            out << line << '\n';
            ++report.rows;
            if (name.isEmpty())
                continue;
            if (!is_plain_sheet_name(name)) {
                report.failed_copies += 2;
                continue;
            }
            // A name that the kept input lists twice is copied once.
            if (shared == SharedSheets::KeepLatest && kept_names.contains(name))
                continue;
            kept_names.insert(name);
            copies << SheetCopy{inputs.at(i).folder, name};
        }
    }
    out.flush();
    if (out.status() != QTextStream::Ok || !commit_save_file(output)) {
        report.outcome = MergeReport::OutputNotWritable;
        return report;
    }
    for (const SheetCopy& copy : copies) {
        for (const QString& suffix : {QStringLiteral("_corrected.jpg"), QStringLiteral("_corrected.vbx")}) {
            if (!copy_beside(copy.folder + copy.name + suffix, output_folder + copy.name + suffix,
                             shared == SharedSheets::KeepLatest))
                ++report.failed_copies;
        }
    }
    return report;
}
