#pragma once
// Result files and results folders as correction runs leave them, for the tests of combining.

#include "results/annotated_image_file.h"
#include "results/merge_plan.h"
#include "results/result_file.h"
#include "results/result_file_fit.h"
#include "results/scan_identity.h"
#include "results/settings_block.h"
#include "results/ui/combine_results.h"
#include "scripted_prompter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>

namespace combine_fixtures {

const QString kCannotOpen =
    QStringLiteral("Could not open the input file. Please, select a correct one!!\n Error in file: ");
const QString kNoType =
    QStringLiteral("Could not  find the file type. Please, select a correct one!!\n Error in file: ");
const QString kCodeDiffers = QStringLiteral(
    "File code doesn't match the test code. Please, select a correct result file!!\n Error in file: ");
const QString kCountDiffers =
    QStringLiteral("The number of questions of the selected file doesn't match the selected "
                   "test number of questions. Please, select a correct result file!!\n "
                   "Error in file: ");
const QString kShapeDiffers = QStringLiteral(
    "The questions and subjects of the selected file don't match those of the selected survey, so its "
    "answers would fall under other headings. Please, select a correct result file!!\n Error in file: ");
const QString kBoxesDiffer = QStringLiteral(
    "The answer boxes per subject of the selected file don't match those of the selected survey. Please, "
    "select a correct result file!!\n Error in file: ");

inline void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

inline QByteArray read_file(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline QByteArray block(const QString& code, int questions, int answers) {
    std::ostringstream out;
    write_results_header(out, code, QString::number(questions), QString::number(answers));
    return QByteArray::fromStdString(out.str());
}

// The ID of the pupil whose sheet a file is: one per file name, so that sheets of other names are other
// pupils' and a merge never takes them for one pupil scanned twice.
inline QString sheet_id(const QString& file) {
    quint32 hash = 2166136261u;
    for (const QChar c : file) {
        hash ^= c.unicode();
        hash *= 16777619u;
    }
    return QString::number(10000000u + hash % 90000000u);
}

inline QString row(const QString& file, const QString& answer) {
    return QStringList{"0", sheet_id(file), file, link_cell(file), "1", "2", answer, answer, answer}.join(
        ',');
}

// A results folder as a correction run leaves it: the result file and, per sheet, its image and box file.
inline QString make_run(const QString& folder, const QString& code, const QStringList& sheets,
                        bool with_images = true, const QString& answer = QStringLiteral("2")) {
    QDir().mkpath(folder);
    QByteArray bytes = block(code, 3, 4) + exam_column_header("DNI", 0, 3).toUtf8() + '\n';
    for (const QString& sheet : sheets) {
        bytes += row(sheet, answer).toUtf8() + '\n';
        if (with_images) {
            write_file(folder + "/" + sheet + "_corrected.jpg",
                       "image of " + sheet.toUtf8() + " " + answer.toUtf8());
            write_file(folder + "/" + sheet + "_corrected.vbx", "1,2,3,4\n");
        }
    }
    const QString path = folder + "/" + result_file_name(code);
    write_file(path, bytes);
    return path;
}

// A row with its own ID and answers.
inline QString row_with_id(const QString& file, const QString& id, const QString& answer) {
    return QStringList{"0", id, file, link_cell(file), "1", "2", answer, answer, answer}.join(',');
}

// A class's results folder: sheet k has the ID id_base + k, and an image and box file that name the
// class, so that a row's image tells whose sheet it shows.
inline QString make_class_run(const QString& folder, const QString& code, const QStringList& sheets,
                              int id_base, const QString& image_tag,
                              const QString& answer = QStringLiteral("2")) {
    QDir().mkpath(folder);
    QByteArray bytes = block(code, 3, 4) + exam_column_header("DNI", 0, 3).toUtf8() + '\n';
    for (int k = 0; k < sheets.size(); ++k) {
        const QString& sheet = sheets.at(k);
        bytes += row_with_id(sheet, QString::number(id_base + k), answer).toUtf8() + '\n';
        write_file(folder + "/" + sheet + "_corrected.jpg", (image_tag + " " + sheet).toUtf8());
        write_file(folder + "/" + sheet + "_corrected.vbx", (image_tag + " boxes\n").toUtf8());
    }
    const QString path = folder + "/" + result_file_name(code);
    write_file(path, bytes);
    return path;
}

inline QStringList scan_names(int count) {
    QStringList names;
    for (int k = 1; k <= count; ++k)
        names << QStringLiteral("scan_%1.jpg").arg(k, 4, 10, QLatin1Char('0'));
    return names;
}

// Chooses the files for the first rows and the output through the window's own buttons.
inline void choose(combine_results& window, scorvo_test::ScriptedPrompter& prompter,
                   const QStringList& inputs, const QString& output) {
    const QList<QPushButton*> browse{window.pushButton_browse, window.pushButton_browse_2,
                                     window.pushButton_browse_3};
    if (inputs.size() > 2)
        window.spinBox1->setValue(inputs.size());
    for (int i = 0; i < inputs.size(); ++i) {
        prompter.file_answers.enqueue(inputs.at(i));
        QTest::mouseClick(browse.at(i), Qt::LeftButton);
    }
    if (!output.isEmpty()) {
        prompter.file_answers.enqueue(output);
        QTest::mouseClick(window.pushButton_browse_output, Qt::LeftButton);
    }
}

// A scan's fingerprint of its own for every number.
inline QString fingerprint_of(int scan) {
    return QStringLiteral("sha256:") + QString::number(scan, 16).rightJustified(64, QLatin1Char('0'));
}

// One row of a file: the row as it stands, and the row the run wrote beside it in its identity file
// (none: no identity file) with the fingerprint of its scan.
struct FileRow {
    QString row;
    QString read;
    int scan = 0; // the number of its scan's fingerprint
};
using ResultRows = QVector<FileRow>;

// A small annotated image of its own colour for every path, with the 3 x 4 answer boxes of
// rows_box_file on it: a merge can ring answers on it as on a graded sheet.
inline QByteArray rows_sheet_image(const QString& path) {
    QImage image(160, 120, QImage::Format_RGB32);
    image.fill(QColor::fromRgb(qHash(path) & 0xFFFFFF));
    return annotated_jpeg_bytes(image);
}

// The box file of the sheets of a rows file: question r's option a at (20 + 30a, 20 + 30r).
inline QByteArray rows_box_file() {
    QByteArray lines;
    for (int r = 0; r < 3; ++r) {
        for (int a = 0; a < 4; ++a)
            lines += QStringLiteral("%1,%2,%3,%4\n")
                         .arg(20 + 30 * a)
                         .arg(40 + 30 * a)
                         .arg(20 + 30 * r)
                         .arg(30 + 30 * r)
                         .toUtf8();
    }
    return lines;
}

// A results folder holding the rows, each sheet with its image, box file and, when it has one, its
// identity file; the result file's path.
inline QString make_rows_file(const QString& folder, const ResultRows& rows) {
    QDir().mkpath(folder);
    QByteArray bytes = block("1234", 3, 4) + exam_column_header("DNI", 0, 3).toUtf8() + '\n';
    for (const FileRow& row : rows) {
        bytes += row.row.toUtf8() + '\n';
        const QString name = row.row.section(',', 2, 2);
        write_file(folder + "/" + name + "_corrected.jpg", rows_sheet_image(folder + "/" + name));
        write_file(folder + "/" + name + "_corrected.vbx", rows_box_file());
        if (!row.read.isEmpty())
            write_file(folder + "/" + name + kScanIdentitySuffix,
                       scan_identity_text(ScanIdentity{fingerprint_of(row.scan), row.read}));
    }
    write_file(folder + "/" + result_file_name("1234"), bytes);
    return folder + "/" + result_file_name("1234");
}

// The row as the run read it, with its scan's fingerprint.
inline FileRow as_read(const QString& row, int scan) {
    return FileRow{row, row, scan};
}

// Rows files made in folders "file_1", "file_2", ... of dir; their paths.
inline QStringList make_files(const QTemporaryDir& dir, const QVector<ResultRows>& files) {
    QStringList paths;
    for (int k = 0; k < files.size(); ++k)
        paths << make_rows_file(dir.filePath(QStringLiteral("file_%1").arg(k + 1)), files.at(k));
    return paths;
}

// Combines the files of a rows file's test into dir's "all/all.qz" through the window's own buttons,
// answering the questions in order; the output's path.
inline QString combine_in_window(const QTemporaryDir& dir, scorvo_test::ScriptedPrompter& prompter,
                                 const QStringList& files, const QStringList& answers) {
    QDir().mkpath(dir.filePath("all"));
    combine_results window("1234", 1, 3, 4, nullptr);
    choose(window, prompter, files, dir.filePath("all/all.qz"));
    for (const QString& answer : answers)
        prompter.button_choices.enqueue(answer);
    QTest::mouseClick(window.pushButton_do, Qt::LeftButton);
    return dir.filePath("all/all.qz");
}

// The test a rows file (make_rows_file) is of, as the combine window is given it.
inline TestShape rows_file_test(bool survey = false) {
    return counted_test_shape("1234", survey ? 2 : 1, 3, 4, 0);
}

// The rows of a result file, after its column header.
inline QStringList rows_after_header(const QString& path) {
    QStringList rows;
    bool after = false;
    for (const QString& line : QString::fromUtf8(read_file(path)).split('\n')) {
        if (after && !line.isEmpty())
            rows << line;
        else if (line.startsWith("PAGE ID,"))
            after = true;
    }
    return rows;
}

// Loads a result file as the results window does; the per-sheet record.
inline struct_correction load_results(const QString& path) {
    MarkingSettings settings;
    QVector<str_discard_questions> records;
    LoadedResults results;
    if (read_file_results(path, QFileInfo(path).absolutePath() + "/", {}, settings, records, results) !=
        ResultLoad::Loaded)
        return {};
    return results.record;
}

} // namespace combine_fixtures

Q_DECLARE_METATYPE(combine_fixtures::FileRow)
Q_DECLARE_METATYPE(KeepRule)
