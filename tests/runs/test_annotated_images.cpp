// The annotated images a run writes, moved away from their result file and chosen as scans: no run
// grades them, and each says why it passed over them.

#include "omr/correction_run.h"
#include "omr/ui/correct_folder.h"
#include "omr/ui/correction_log.h"
#include "results/annotated_image_file.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

using namespace runs_test;

namespace {

constexpr int kCode = 654;

const QString kRecord =
    "654;;;6;;;4;;;1;;;1;;;1;;;0;;;Annotated;;;1;;;ID;;;Code;;;Group;;;Title;;;Text;;; ;;;Name;;;"
    "Surname;;;Date;;;0";

const QString kReason = QStringLiteral("skipped (an annotated image this program wrote, not a scan)");

ExamMarks marks(const QString& id) {
    return ExamMarks{kCode, id, "3", "12", {"A", "B", "", "D", "C", "A"}};
}

// What the program showed of a run over scans into output, in the user's language.
struct ShownRun {
    int returned = -2;
    bool results_opened = false;
    QList<scorvo_test::ShownMessage> messages;
};

ShownRun correct_in_language(const QString& language, const QString& scans, const QString& output) {
    ShownRun shown;
    QTranslator spanish;
    if (language == "es" && spanish.load(QStringLiteral(":/myresources/trans_es.qm")))
        QCoreApplication::installTranslator(&spanish);
    scorvo_test::ScriptedPrompter prompter;
    set_results_window_opener([&shown](const CorrectionResultsRequest&) { shown.results_opened = true; });
    exam_parameters exam = exam_record(kCode, 6, 4);
    QVector<permutations_answers> keys;
    QVector<evaluated_person> people;
    shown.returned =
        correct_exam_folder(scans, exam, output, keys, str_punctuation(), people, false, nullptr);
    set_results_window_opener({});
    QCoreApplication::removeTranslator(&spanish);
    shown.messages = prompter.messages;
    return shown;
}

QStringList result_rows(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<no result file>")};
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    const int header = int(lines.indexOf(QRegularExpression(QStringLiteral("^PAGE ID,.*"))));
    return header < 0 ? QStringList{QStringLiteral("<no header>")} : lines.mid(header + 1);
}

} // namespace

class TestAnnotatedImages : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString moved;

private slots:
    // Two sheets corrected; their annotated images alone copied into a folder of their own.
    void initTestCase() {
        const QString scans = dir.filePath("scans") + "/";
        const QString results = dir.filePath("results") + "/";
        moved = dir.filePath("moved") + "/";
        QVERIFY(QDir().mkpath(scans) && QDir().mkpath(results) && QDir().mkpath(moved));
        const exam_parameters exam = exam_record(kCode, 6, 4);
        QVERIFY(write_scan(filled_exam_page(exam, marks("11111111")), scans + "first.png", ordinary_scan(1)));
        QVERIFY(
            write_scan(filled_exam_page(exam, marks("22222222")), scans + "second.jpg", ordinary_scan(2)));
        ExamRunInput input;
        input.input_folder = scans;
        input.output_folder = results;
        input.exam = exam;
        input.readers = 1;
        const CorrectionOutcome outcome = run_exam_correction(input);
        QCOMPARE(outcome.corrected_images.size(), size_t(2));
        for (const QString& name : {"first.png", "second.jpg"}) {
            const QString annotated = results + name + "_corrected.jpg";
            QVERIFY(is_annotated_image_file(annotated));
            QVERIFY(QFile::copy(annotated, moved + name + "_corrected.jpg"));
        }
        // The scans themselves carry no such mark.
        QVERIFY(!is_annotated_image_file(scans + "second.jpg"));
    }

    void run_passes_over_them() {
        ExamRunInput input;
        input.input_folder = moved;
        input.output_folder = dir.filePath("again") + "/";
        input.exam = exam_record(kCode, 6, 4);
        input.readers = 1;
        QVERIFY(QDir().mkpath(input.output_folder));
        const CorrectionOutcome outcome = run_exam_correction(input);
        QCOMPARE(int(outcome.end), int(RunEnd::kFinished));
        QCOMPARE(outcome.sheets.size(), size_t(2));
        QVERIFY(outcome.corrected_images.empty());
        QCOMPARE(outcome.skipped_images.size(), size_t(2));
        for (const SheetReport& sheet : outcome.sheets) {
            QCOMPARE(int(sheet.verdict), int(SheetVerdict::kAnnotatedImage));
            QCOMPARE(sheet_report_text(sheet), kReason);
        }
        QCOMPARE(result_rows(outcome.result_path), QStringList());
        QVERIFY(!QFile::exists(input.output_folder + "first.png_corrected.jpg_corrected.jpg"));
        QVERIFY(finished_run_report(outcome) != RunReport::kSuccess);
    }

    // The run's end box names the reason, not the scanning or the test, in the user's language; a file
    // beside them that is no picture at all changes nothing of it.
    void end_box_says_why_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("informative");
        QTest::newRow("English") << "en"
                                 << "The folder holds sheets this program wrote, not scans."
                                 << "Corrected sheets and the sheets exported from the results window carry "
                                    "the marks read drawn on them, and they are not graded again. Please, "
                                    "choose the folder that holds the scanned tests!!!";
        QTest::newRow("Spanish")
            << "es"
            << "La carpeta contiene hojas que escribió este programa, no escaneos."
            << "Las hojas corregidas y las exportadas desde la ventana de resultados "
               "llevan dibujadas las marcas leídas y no se vuelven a corregir. Por favor, "
               "¡¡¡elija la carpeta que contiene los tests escaneados!!!";
    }
    void end_box_says_why() {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(QString, informative);
        const QString scans = dir.filePath("with_notes_" + language) + "/";
        QVERIFY(QDir().mkpath(scans));
        for (const QString& name : QDir(moved).entryList(QDir::Files))
            QVERIFY(QFile::copy(moved + name, scans + name));
        QFile notes(scans + "notes.png");
        QVERIFY(notes.open(QIODevice::WriteOnly) && notes.write("no picture") > 0);
        notes.close();
        const QString output = dir.filePath("boxed_" + language) + "/";
        QVERIFY(QDir().mkpath(output));

        const ShownRun shown = correct_in_language(language, scans, output);
        QCOMPARE(shown.returned, 0);
        QVERIFY(!shown.results_opened);
        QCOMPARE(shown.messages.size(), 1);
        QCOMPARE(shown.messages[0].text, text);
        QCOMPARE(shown.messages[0].informative_text, informative);
        QCOMPARE(result_rows(output + "654_scorvo_result_global.qz"), QStringList());
    }

    // Beside scans that are not graded (crooked, of another test, or a picture of something else) the
    // box is theirs, and it names the sheet this program wrote, in the user's language.
    void scans_not_graded_beside_one_keep_their_box_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("scans");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("advice_start");
        QTest::addColumn<QString>("naming");
        const QString alignment = QStringLiteral("Errors while detecting the test images.");
        const QString other = QStringLiteral(
            "The test images inside the folder don't correspond to the selected test template!!!");
        const QString naming =
            QStringLiteral("These images are sheets this program wrote, not scans, and they are not graded "
                           "again:\nfirst.png_corrected.jpg");
        QTest::newRow("crooked scans, English")
            << "en"
            << "crooked" << alignment << "Maybe the images inside the input folder" << naming;
        QTest::newRow("crooked scans, Spanish")
            << "es"
            << "crooked"
            << "Errores al detectar las imágenes de los tests."
            << "Quizá las imágenes de la carpeta de entrada"
            << "Estas imágenes son hojas que escribió este programa, no escaneos, y no se vuelven a "
               "corregir:\nfirst.png_corrected.jpg";
        QTest::newRow("a chart") << "en"
                                 << "chart" << alignment << "Maybe the images inside the input folder"
                                 << naming;
        QTest::newRow("another test's scans")
            << "en"
            << "other test" << other << "Please, select the correct test template" << naming;
    }
    void scans_not_graded_beside_one_keep_their_box() {
        QFETCH(QString, language);
        QFETCH(QString, scans);
        QFETCH(QString, text);
        QFETCH(QString, advice_start);
        QFETCH(QString, naming);
        const QString folder = dir.filePath(QStringLiteral("%1_%2").arg(scans, language)) + "/";
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(moved + "first.png_corrected.jpg", folder + "first.png_corrected.jpg"));
        const exam_parameters exam = exam_record(kCode, 6, 4);
        for (int k = 0; k < 2; ++k) {
            const QString name = folder + QStringLiteral("scan%1.png").arg(k);
            if (scans == "crooked") {
                // Fed askew through a sheet feeder: the turned sheet lost its corners and their marks.
                scorvo_test::ScanParams askew = ordinary_scan(7 + k);
                askew.rotation_deg = 25.0 + 5 * k;
                askew.crop_to_paper = true;
                QVERIFY(
                    write_scan(filled_exam_page(exam, marks("4444444" + QString::number(k))), name, askew));
            } else if (scans == "chart") {
                QImage chart(900, 1200, QImage::Format_RGB32);
                chart.fill(Qt::white);
                QVERIFY(chart.save(name));
            } else {
                ExamMarks other = marks("5555555" + QString::number(k));
                other.printed_code = kCode + 1;
                QVERIFY(write_scan(filled_exam_page(exam_record(kCode + 1, 6, 4), other), name,
                                   ordinary_scan(9 + k)));
            }
        }
        const QString output = dir.filePath(QStringLiteral("out_%1_%2").arg(scans, language)) + "/";
        QVERIFY(QDir().mkpath(output));

        const ShownRun shown = correct_in_language(language, folder, output);
        QCOMPARE(shown.returned, 0);
        QVERIFY(!shown.results_opened);
        QCOMPARE(shown.messages.size(), 1);
        QCOMPARE(shown.messages[0].text, text);
        const QString advice = shown.messages[0].informative_text;
        QVERIFY2(advice.startsWith(advice_start), qPrintable(advice));
        QVERIFY2(advice.endsWith("\n\n" + naming), qPrintable(advice));
        QCOMPARE(result_rows(output + "654_scorvo_result_global.qz"), QStringList());
    }

    // Beside a scan that is graded, the summary window names each of them with the reason, in the
    // user's language.
    void summary_names_them_beside_a_scan_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("reason");
        QTest::newRow("English") << "en"
                                 << "an annotated image this program wrote, not a scan";
        QTest::newRow("Spanish") << "es"
                                 << "una imagen anotada que escribió este programa, no un escaneo";
    }
    void summary_names_them_beside_a_scan() {
        QFETCH(QString, language);
        QFETCH(QString, reason);
        const QString scans = dir.filePath("with_scan_" + language) + "/";
        QVERIFY(QDir().mkpath(scans));
        for (const QString& name : QDir(moved).entryList(QDir::Files))
            QVERIFY(QFile::copy(moved + name, scans + name));
        const exam_parameters exam = exam_record(kCode, 6, 4);
        QVERIFY(write_scan(filled_exam_page(exam, marks("33333333")), scans + "third.png", ordinary_scan(3)));
        const QString output = dir.filePath("summary_" + language) + "/";
        QVERIFY(QDir().mkpath(output));

        const ShownRun shown = correct_in_language(language, scans, output);
        QCOMPARE(shown.returned, 0);
        QVERIFY(shown.results_opened);
        QCOMPARE(result_rows(output + "654_scorvo_result_global.qz").size(), 1);

        correction_log* summary = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* found = qobject_cast<correction_log*>(widget); found && found->isVisible())
                summary = found;
        QVERIFY(summary);
        QTreeWidget* list = summary->form().treeWidget_skipped;
        QCOMPARE(list->topLevelItemCount(), 2);
        for (const QString name : {"first.png_corrected.jpg", "second.jpg_corrected.jpg"}) {
            QTreeWidgetItem* item = list->findItems(name, Qt::MatchExactly).value(0);
            QVERIFY2(item, qPrintable(name));
            QCOMPARE(item->text(1), reason);
        }
        delete summary;
    }

    void omr_run_says_why() {
        const QString out = dir.filePath("tool");
        QProcess tool;
        tool.start(
            QCoreApplication::applicationDirPath() + "/omr-run",
            QStringList{"--record", kRecord, "--keys", "", "--in", moved, "--out", out, "--readers", "1"});
        QVERIFY(tool.waitForFinished(60000));
        const QStringList lines = QString::fromUtf8(tool.readAllStandardOutput()).split('\n');
        QVERIFY2(lines.contains("first.png_corrected.jpg " + kReason), qPrintable(lines.join('|')));
        QVERIFY2(lines.contains("second.jpg_corrected.jpg " + kReason), qPrintable(lines.join('|')));
        QVERIFY2(lines.contains("images 2, corrected 0, skipped 2, not loaded 0"),
                 qPrintable(lines.join('|')));
        QCOMPARE(result_rows(out + "/654_scorvo_result_global.qz"), QStringList());
    }
};

SCORVO_TEST_CLASS(TestAnnotatedImages)
#include "test_annotated_images.moc"
