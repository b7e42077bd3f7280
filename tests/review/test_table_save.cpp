// The results window's save state as one value: reading the result file, changing answers, saving,
// a refused save, reading the file again and saving the table under another name each leave the
// stamp, the changes not saved, their pictures and the history's news in agreement.

#include "results/result_file.h"
#include "review/table_reading.h"
#include "review/table_save.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

const TableEdit kFirst{"s1.png", "question 1", "A", "D"};
const TableEdit kSecond{"s2.png", "question 3", "blank", "B"};

bool write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QImage ringed(Qt::GlobalColor colour) {
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

class TestTableSave : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString result_path() const { return dir.filePath("day/4321" + kResultFileSuffix); }

    // A save state that has read the file as it is now, its table as text.
    TableSave read_state(const QByteArray& bytes, const QString& table_text = "table as read") {
        write_file(result_path(), bytes);
        TableSave state;
        state.file_read(read_file_stamp(result_path()));
        state.table_as_read(table_text);
        return state;
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        QVERIFY(QDir().mkpath(dir.filePath("day")));
    }

    void a_file_as_read_is_no_change() {
        TableSave state = read_state("rows");
        QVERIFY(!state.changed_elsewhere(result_path()));
        QVERIFY(!state.holds_unsaved("table as read"));
        QVERIFY(state.holds_unsaved("table with a change"));
        QVERIFY(state.unsaved().empty());
        // The same bytes written again are no change; other bytes, or no file, are.
        QVERIFY(write_file(result_path(), "rows"));
        QVERIFY(!state.changed_elsewhere(result_path()));
        QVERIFY(write_file(result_path(), "re-graded rows"));
        QVERIFY(state.changed_elsewhere(result_path()));
        QVERIFY(QFile::remove(result_path()));
        QVERIFY(state.changed_elsewhere(result_path()));
    }

    void a_save_gives_out_the_changes_and_their_pictures_once() {
        TableSave state = read_state("rows");
        state.change(kFirst, "/day/s1.png_corrected.jpg", ringed(Qt::red));
        state.change(kSecond);
        QCOMPARE(state.picture("/day/s1.png_corrected.jpg"), ringed(Qt::red));
        QVERIFY(state.picture("/day/s2.png_corrected.jpg").isNull());

        const TableSave::Saved saved = state.saved("table saved");
        QCOMPARE(saved.news.saved, (std::vector<TableEdit>{kFirst, kSecond}));
        QVERIFY(saved.news.not_saved.empty() && saved.news.copy_path.isEmpty() && !saved.news.read_again);
        QCOMPARE(saved.pictures.size(), size_t(1));
        QCOMPARE(saved.pictures.at("/day/s1.png_corrected.jpg"), ringed(Qt::red));
        // Nothing is left to save; the file as written is the file as last seen.
        QVERIFY(state.unsaved().empty());
        QVERIFY(state.picture("/day/s1.png_corrected.jpg").isNull());
        QVERIFY(!state.holds_unsaved("table saved"));
        QVERIFY(write_file(result_path(), "table saved"));
        QVERIFY(!state.changed_elsewhere(result_path()));
        const TableSave::Saved again = state.saved("table saved");
        QVERIFY(again.news.saved.empty() && again.pictures.empty());
    }

    // A save that finds the file holding the table already writes nothing, and keeps the stamp of the
    // file as it stands, whose bytes may be another writer's form of the same table (the run's, other
    // line ends): the next save meets no change elsewhere.
    void a_save_with_nothing_to_write_keeps_the_file_s_stamp() {
        TableSave state = read_state("rows as the run wrote them", "table as read");
        state.change(kFirst, "/day/s1.png_corrected.jpg", ringed(Qt::red));
        QCOMPARE(state.refused().not_saved, std::vector<TableEdit>{kFirst});
        // The change undone: the table is the file's again.
        QVERIFY(!state.holds_unsaved("table as read"));
        const TableSave::Saved held = state.held("table as read");
        QCOMPARE(held.news.saved, std::vector<TableEdit>{kFirst});
        QCOMPARE(held.pictures.size(), size_t(1));
        QVERIFY(state.unsaved().empty());
        QVERIFY(!state.changed_elsewhere(result_path()));
        // Another writer's bytes after it are still a change.
        QVERIFY(write_file(result_path(), "table as read"));
        QVERIFY(state.changed_elsewhere(result_path()));
    }

    void a_refused_save_keeps_the_changes_and_tells_each_once() {
        TableSave state = read_state("rows");
        state.change(kFirst, "/day/s1.png_corrected.jpg", ringed(Qt::red));
        HistoryNews news = state.refused();
        QCOMPARE(news.not_saved, std::vector<TableEdit>{kFirst});
        QVERIFY(news.saved.empty() && !news.read_again);
        QVERIFY(!news.file_changed_elsewhere);
        QCOMPARE(state.unsaved(), std::vector<TableEdit>{kFirst});
        QCOMPARE(state.picture("/day/s1.png_corrected.jpg"), ringed(Qt::red));
        QVERIFY(state.holds_unsaved("table with a change"));
        // The file keeps what the window read: the refusal took no stamp.
        QVERIFY(!state.changed_elsewhere(result_path()));

        state.change(kSecond);
        news = state.refused();
        QCOMPARE(news.not_saved, std::vector<TableEdit>{kSecond});
        QVERIFY(state.refused().not_saved.empty());

        // A later save writes both, told once more as saved, with the picture kept.
        const TableSave::Saved saved = state.saved("table saved");
        QCOMPARE(saved.news.saved, (std::vector<TableEdit>{kFirst, kSecond}));
        QCOMPARE(saved.pictures.size(), size_t(1));
    }

    void reading_again_drops_the_changes_and_their_rings() {
        TableSave state = read_state("rows");
        state.change(kFirst, "/day/s1.png_corrected.jpg", ringed(Qt::red));
        QCOMPARE(state.refused().not_saved, std::vector<TableEdit>{kFirst});
        state.change(kSecond, "/day/s2.png_corrected.jpg", ringed(Qt::blue));

        const HistoryNews news = state.read_again();
        // Only the change not told yet is named; the note covers every change above.
        QCOMPARE(news.not_saved, std::vector<TableEdit>{kSecond});
        QVERIFY(news.read_again);
        // The file read again is another writer's: it need not hold what the change was made on.
        QVERIFY(news.file_changed_elsewhere);
        QVERIFY(state.unsaved().empty());
        QVERIFY(state.picture("/day/s1.png_corrected.jpg").isNull());
        QVERIFY(state.picture("/day/s2.png_corrected.jpg").isNull());
        // The next save writes no ring of a dropped change.
        QVERIFY(write_file(result_path(), "re-graded rows"));
        state.file_read(read_file_stamp(result_path()));
        state.table_as_read("re-graded table");
        QVERIFY(!state.changed_elsewhere(result_path()));
        QVERIFY(!state.holds_unsaved("re-graded table"));
        const TableSave::Saved saved = state.saved("re-graded table");
        QVERIFY(saved.pictures.empty());
        QVERIFY(saved.news.saved.empty());
    }

    // Saved changes are replaced as well when the file is read again as another writer left it.
    void reading_again_after_saves_says_the_saved_changes_may_be_gone() {
        TableSave state = read_state("rows");
        state.change(kFirst);
        QCOMPARE(state.saved("table saved").news.saved, std::vector<TableEdit>{kFirst});
        HistoryNews news = state.read_again();
        QVERIFY(news.read_again);
        QVERIFY(news.not_saved.empty());
        // Once said, it is not said again for the same changes.
        QVERIFY(!state.read_again().read_again);
    }

    // A save refused over a file changed elsewhere does not say the file keeps the earlier answer.
    void a_save_refused_over_a_newer_file_names_no_answer_kept() {
        TableSave state = read_state("rows");
        state.change(kFirst);
        const HistoryNews news = state.refused(true);
        QCOMPARE(news.not_saved, std::vector<TableEdit>{kFirst});
        QVERIFY(news.file_changed_elsewhere);
        QCOMPARE(state.unsaved(), std::vector<TableEdit>{kFirst});
    }

    void reading_again_with_nothing_told_says_nothing() {
        TableSave state = read_state("rows");
        const HistoryNews news = state.read_again();
        QVERIFY(news.saved.empty() && news.not_saved.empty() && news.copy_path.isEmpty() && !news.read_again);
    }

    void saving_under_another_name_names_the_copy_and_reads_again() {
        TableSave state = read_state("rows");
        state.change(kFirst, "/day/s1.png_corrected.jpg", ringed(Qt::red));
        const HistoryNews news = state.saved_elsewhere("/elsewhere/mine.qz");
        QCOMPARE(news.not_saved, std::vector<TableEdit>{kFirst});
        QCOMPARE(news.copy_path, QStringLiteral("/elsewhere/mine.qz"));
        QVERIFY(news.read_again);
        QVERIFY(news.file_changed_elsewhere);
        QVERIFY(state.unsaved().empty());
        QVERIFY(state.picture("/day/s1.png_corrected.jpg").isNull());
    }

    void a_copy_is_proposed_beside_the_results_folder_data() {
        QTest::addColumn<QString>("result_path");
        QTest::addColumn<QString>("proposed");
        QTest::newRow("day folder") << "/tests/4321_Final/results/16_12_2026/4321" + kResultFileSuffix
                                    << "/tests/4321_Final/results/16_12_2026_copy/4321" + kResultFileSuffix;
        QTest::newRow("folder with a final dot") << "/tests/results/./day/x.qz"
                                                 << "/tests/results/day_copy/x.qz";
        QTest::newRow("results at the root") << "/4321.qz"
                                             << "/copy/4321.qz";
    }
    void a_copy_is_proposed_beside_the_results_folder() {
        QFETCH(QString, result_path);
        QTEST(proposed_table_copy(result_path), "proposed");
    }

    void the_result_file_itself_is_told_apart() {
        const QString path = result_path();
        QVERIFY(write_file(path, "rows"));
        QVERIFY(is_result_file_itself(path, path));
        QVERIFY(is_result_file_itself(dir.filePath("day/./../day/4321" + kResultFileSuffix), path));
        QVERIFY(QFile::link(path, dir.filePath("link.qz")));
        QVERIFY(is_result_file_itself(dir.filePath("link.qz"), path));
        QVERIFY(QFile::link(dir.filePath("day"), dir.filePath("day_link")));
        QVERIFY(is_result_file_itself(dir.filePath("day_link/4321" + kResultFileSuffix), path));
        QVERIFY(is_result_file_itself(dir.filePath("day_link/./4321" + kResultFileSuffix), path));
        QVERIFY(QFile::link(dir.path(), dir.filePath("top_link")));
        QVERIFY(is_result_file_itself(dir.filePath("top_link/day/4321" + kResultFileSuffix), path));
        QVERIFY(is_result_file_itself(dir.filePath("top_link/day_link/4321" + kResultFileSuffix), path));
        QVERIFY(!is_result_file_itself(dir.filePath("day_link/mine.qz"), path));
        QVERIFY(!is_result_file_itself(dir.filePath("top_link/day/mine.qz"), path));
        QVERIFY(!is_result_file_itself(dir.filePath("day/mine.qz"), path));
        QVERIFY(!is_result_file_itself(dir.filePath("day_copy.qz"), path));
    }

    // The table is counted as the result file would hold it once saved: each row read back from the row
    // the rewrite writes, in table order, a row of no key counted as such.
    void the_table_is_read_as_the_file_would_hold_it() {
        const QString folder = dir.filePath("day") + "/";
        ResultTableRow first{"", "10000001", folder + "s1.png_corrected.jpg", "2", "01", {"D", " ", "?"}};
        ResultTableRow second{"7", "1000?002", folder + "s2.png_corrected.jpg", "3", "01", {"A", "B", "C"}};
        permutations_answers key;
        key.code = 2;
        key.group = 1;
        key.answers = "ABC";
        const LoadedResults table = read_table_rows({first, second}, folder, {key});
        LoadedResults file;
        for (const ResultTableRow& row : {first, second})
            QVERIFY(process_line(window_result_row(row), folder, {key}, file) >= 0);
        QCOMPARE(table.record.vec_respuestas, (QVector<QByteArray>{"D ?", "ABC"}));
        QCOMPARE(table.record.vec_respuestas, file.record.vec_respuestas);
        QCOMPARE(table.record.image_paths, (QStringList{first.image_path, second.image_path}));
        QCOMPARE(table.record.page_ids, (QStringList{"", "7"}));
        QCOMPARE(table.codes, (QStringList{"2", "3"}));
        QCOMPARE(table.groups, (QStringList{"01", "01"}));
        QCOMPARE(table.record.id_digits.value(1).join(QString()), QStringLiteral("1000?002"));
        QCOMPARE(int(table.record.num_overall_exams), 2);
        QCOMPARE(int(table.record.num_overall_exams_has_permutation), 1);
    }
};

SCORVO_TEST_CLASS(TestTableSave)
#include "test_table_save.moc"
