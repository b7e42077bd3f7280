// A folder as a teacher's scanner leaves it, with a few files that are no sheet of the test: the
// summary window and correction_info.txt say beside each skipped name why it was set aside.

#include "model/ui/prompts.h"
#include "omr/correction_run.h"
#include "omr/ui/correct_folder.h"
#include "omr/ui/correction_log.h"
#include "run_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>

using namespace runs_test;

namespace {

constexpr int kExamCode = 123;

ExamMarks marks(int printed_code = kExamCode) {
    return ExamMarks{printed_code, "31415926", "2", "07", {"A", "B", "C", "D", "A", "B", "C", "D", "A", "B"}};
}

QStringList file_lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<missing>")};
    return QString::fromUtf8(file.readAll()).split('\n');
}

correction_log* open_summary_window() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* summary = qobject_cast<correction_log*>(widget); summary && summary->isVisible())
            return summary;
    return nullptr;
}

} // namespace

class TestSkipReasons : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    QString scans;

private slots:
    void initTestCase() {
        scans = dir.filePath("scans") + "/";
        QVERIFY(QDir().mkpath(scans));
        const exam_parameters exam = exam_record(kExamCode, 10, 4);
        QVERIFY(write_scan(filled_exam_page(exam, marks()), scans + "pupil.png", ordinary_scan(1)));
        QVERIFY(desk_photo().save(scans + "photo.jpg"));
        QImage blank(1240, 1754, QImage::Format_RGB32);
        blank.fill(Qt::white);
        QVERIFY(blank.save(scans + "blank.png"));
        QVERIFY(write_scan(filled_exam_page(exam, marks(456)), scans + "other.png", ordinary_scan(2)));
        QVERIFY(filled_exam_page(exam, marks()).scaled(300, 424).save(scans + "tiny.png"));
        QImage cut = filled_exam_page(exam, marks());
        QPainter(&cut).fillRect(0, kSheetHeight - 40, 40, 40, Qt::white);
        QVERIFY(write_scan(cut, scans + "corner.png", ordinary_scan(3)));
    }

    void every_skipped_image_says_why() {
        scorvo_test::ScriptedPrompter prompter;
        set_results_window_opener([](const CorrectionResultsRequest&) {});
        const QString out = dir.filePath("results") + "/";
        QVERIFY(QDir().mkpath(out));
        exam_parameters exam = exam_record(kExamCode, 10, 4);
        QVector<permutations_answers> keys;
        QVector<evaluated_person> people;
        QCOMPARE(correct_exam_folder(scans, exam, out, keys, str_punctuation(), people, false, nullptr), 0);
        set_results_window_opener({});

        QPointer<correction_log> summary = open_summary_window();
        QVERIFY(summary);
        QCOMPARE(summary->form().label_corrected->text(), QStringLiteral("1"));
        const QList<std::pair<QString, QString>> expected{
            {"blank.png", "corner marks not found"},
            {"corner.png", "corner marks not found"},
            {"other.png", "sheet of another test"},
            {"photo.jpg", "corner marks not found"},
            {"tiny.png", "image too small to read: 300 x 424 pixels"}};
        QTreeWidget* list = summary->form().treeWidget_skipped;
        QCOMPARE(list->topLevelItemCount(), int(expected.size()));
        for (const auto& [name, reason] : expected) {
            QTreeWidgetItem* item = list->findItems(name, Qt::MatchExactly).value(0);
            QVERIFY2(item, qPrintable(name));
            QCOMPARE(item->text(1), reason);
            QCOMPARE(item->toolTip(0), reason);
        }

        QTest::mouseClick(summary->form().pushButton_do, Qt::LeftButton);
        const QStringList lines = file_lines(out + kCorrectionInfoName);
        const int first = lines.indexOf(QStringLiteral("Skipped images: 5"));
        QVERIFY2(first > 0, qPrintable(lines.join('|')));
        QStringList written = lines.mid(first + 1, int(expected.size()));
        written.sort();
        QStringList wanted;
        for (const auto& [name, reason] : expected)
            wanted << name + " (" + reason + ")";
        QCOMPARE(written, wanted);
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void reasons_are_translated() {
        QTranslator spanish;
        QVERIFY(spanish.load(QStringLiteral(":/myresources/trans_es.qm")));
        QCoreApplication::installTranslator(&spanish);
        const QString not_aligned = sheet_skip_reason({"a.png", SheetVerdict::kNotAligned});
        const QString too_small = sheet_skip_reason({"b.png", SheetVerdict::kTooSmall, QSize(300, 424)});
        QCoreApplication::removeTranslator(&spanish);
        QCOMPARE(not_aligned, QStringLiteral("no se encontraron las marcas de las esquinas"));
        QCOMPARE(too_small, QStringLiteral("imagen demasiado pequeña para leerla: 300 x 424 píxeles"));
        // What omr-run prints stays as it was.
        QCOMPARE(sheet_report_text({"b.png", SheetVerdict::kTooSmall, QSize(300, 424)}),
                 QStringLiteral("skipped (image too small to read: 300 x 424 pixels)"));
        QCOMPARE(sheet_skip_reason({"c.png", SheetVerdict::kCorrected}), QString());
    }
};

SCORVO_TEST_CLASS(TestSkipReasons)
#include "test_skip_reasons.moc"
