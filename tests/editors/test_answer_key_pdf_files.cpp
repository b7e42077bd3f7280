// "Generate permutation tests": one PDF sheet per version, named after its code, group and row.

#include "answer_key_fixtures.h"
#include "editor_fixtures.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace editor_test;
using scorvo_test::ScriptedPrompter;

namespace {

const QString kExported = QStringLiteral("Permutation tests exported successfully!!!");

// The list comes back sorted by name, not in the order the files were written, and is empty for a
// folder that does not exist.
QStringList pdf_files(const QString& folder) {
    return QDir(folder).entryList({"*.pdf"}, QDir::Files, QDir::Name);
}

// Looks past the name: the file must start with the PDF signature and hold more than a bare
// header, so an empty or broken-off file fails. A file that cannot be opened gives false.
bool is_pdf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-" && file.size() > 1000;
}

// The third key has code 0 and group 0 on purpose. A file name holds code, two-digit group and row
// number from 1, so this last row becomes "0_00_3" and sorts before the two rows written ahead of
// it.
std::unique_ptr<set_permutations> three_versions() {
    return make_key_editor(key_request(exam_record(42, 4, 4, false, true, true),
                                       {key(3, 5, "ABCD"), key(3, 12, "DCBA"), key(0, 0, "AAAA")}));
}

} // namespace

// Each test queues the path the file dialog shall return, clicks the button on a real editor and
// then looks at the folder on disk and at what the scripted prompter recorded. The prompter must
// exist before the click and the queue must be filled by then, because the export asks for its
// path inside the click.
class TestAnswerKeyPdfFiles : public QObject {
    Q_OBJECT
private slots:
    void one_file_per_version_data() {
        QTest::addColumn<QString>("chosen");
        QTest::newRow("with the ending") << "physics.pdf";
        QTest::newRow("without it") << "physics";
        QTest::newRow("ending in capitals") << "physics.PDF";
    }
    // The chosen name serves as a base: its ending is dropped in small or capital letters, and
    // each file gets "_permutation_tests_", its version and ".pdf".
    void one_file_per_version() {
        QFETCH(QString, chosen);
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        auto editor = three_versions();
        prompter.file_answers << dir.filePath(chosen);
        QTest::mouseClick(editor->button_permutation_tests, Qt::LeftButton);
        QCOMPARE(pdf_files(dir.path()),
                 (QStringList{"physics_permutation_tests_0_00_3.pdf", "physics_permutation_tests_3_05_1.pdf",
                              "physics_permutation_tests_3_12_2.pdf"}));
        for (const QString& file : pdf_files(dir.path()))
            QVERIFY(is_pdf(dir.filePath(file)));
        QCOMPARE(prompter.last_text(), kExported);
        QCOMPARE(prompter.progress_labels, QStringList{"Export permutation Tests!!!"});
        // The bar ends at 3, the number of versions. The whole list is compared, so the repeated 0
        // at the start counts too.
        QCOMPARE(prompter.progress_values, (QList<int>{0, 0, 1, 2, 3}));
        QCOMPARE(prompter.file_captions, QStringList{"Save file"});
        // The editor remembers the path as it was chosen, not one of the names made from it.
        QCOMPARE(editor->QS_path_export_pdf, dir.filePath(chosen));
        QCOMPARE(editor->QS_path_shared, dir.filePath(chosen));
        // The export leaves the preview as it was.
        QCOMPARE(editor->marked_sheet_image, editor->blank_sheet_image);
    }

    // With both blocks off the two keys share code 0 and group 00, so the row number alone keeps
    // the second file from replacing the first.
    void unused_blocks_name_every_file_by_its_row() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        auto editor = make_key_editor(
            key_request(exam_record(42, 2, 4, false, false, false), {key(0, 0, "AB"), key(0, 0, "BA")}));
        prompter.file_answers << dir.filePath("t.pdf");
        QTest::mouseClick(editor->button_permutation_tests, Qt::LeftButton);
        QCOMPARE(pdf_files(dir.path()),
                 (QStringList{"t_permutation_tests_0_00_1.pdf", "t_permutation_tests_0_00_2.pdf"}));
    }

    // Taking the ending off ".pdf" leaves no base. The refusal comes before the progress bar
    // opens, yet the chosen path is already remembered.
    void a_name_without_a_base_is_refused() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        auto editor = three_versions();
        prompter.file_answers << dir.filePath(".pdf");
        QTest::mouseClick(editor->button_permutation_tests, Qt::LeftButton);
        QVERIFY(pdf_files(dir.path()).isEmpty());
        QCOMPARE(prompter.last_text(), QString("Error when selecting a filename. Please, try it again!!!"));
        QVERIFY(prompter.progress_labels.isEmpty());
        QCOMPARE(editor->QS_path_export_pdf, dir.filePath(".pdf"));
    }

    // No file answer is queued here, which stands for a cancelled dialog.
    void cancelling_the_dialog_writes_nothing() {
        ScriptedPrompter prompter;
        auto editor = three_versions();
        QTest::mouseClick(editor->button_permutation_tests, Qt::LeftButton);
        QVERIFY(prompter.messages.isEmpty());
        QVERIFY(prompter.progress_labels.isEmpty());
        QVERIFY(editor->QS_path_export_pdf.isEmpty());
    }

    // Files are written in row order, so the one that stays is row 1 (code 3, group 5), although
    // "0_00_3" would come first by name.
    void cancelling_after_the_first_file_keeps_it() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        auto editor = three_versions();
        prompter.file_answers << dir.filePath("physics.pdf");
        prompter.cancel_progress_after = 0;
        QTest::mouseClick(editor->button_permutation_tests, Qt::LeftButton);
        QCOMPARE(pdf_files(dir.path()), QStringList{"physics_permutation_tests_3_05_1.pdf"});
        QVERIFY(prompter.messages.isEmpty());
    }

    // The export does not create the folder. One message for three versions shows that it stops at
    // the first file that fails.
    void a_folder_that_cannot_be_written_stops_with_a_warning() {
        ScriptedPrompter prompter;
        QTemporaryDir dir;
        auto editor = three_versions();
        const QString missing = dir.filePath("missing");
        prompter.file_answers << missing + "/physics.pdf";
        QTest::mouseClick(editor->button_permutation_tests, Qt::LeftButton);
        QCOMPARE(prompter.messages.size(), 1);
        QCOMPARE(prompter.messages.first().icon, prompts::Icon::Warning);
        QVERIFY(prompter.last_text().contains(
            QDir::toNativeSeparators(missing + "/physics_permutation_tests_3_05_1.pdf")));
        QVERIFY(!QDir(missing).exists());
    }
};

SCORVO_TEST_CLASS(TestAnswerKeyPdfFiles)
#include "test_answer_key_pdf_files.moc"
