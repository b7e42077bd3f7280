// The writer of the files that matter: it writes through an unfinished copy named as no one names a
// file, and puts the whole copy in the place of a regular file only, never writing through a link.

#include "file_modes.h"
#include "model/save_file.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <sys/stat.h>

namespace {

QByteArray read_all(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

bool write_plain(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QStringList entries(const QString& folder) {
    QStringList names =
        QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

} // namespace

class TestSaveFile : public QObject {
    Q_OBJECT
private slots:
    // The teacher's own copies, however like the program's files, are never taken for its copies.
    void only_the_programs_copies_are_known_by_their_name_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("copy");
        QTest::newRow("a backup of a result file") << "1234_scorvo_result_global.qz.backup" << false;
        QTest::newRow("a dated copy") << "1234_scorvo_result_global.qz.151226" << false;
        QTest::newRow("a backup of the summary") << "correction_info.txt.backup" << false;
        QTest::newRow("an edited image") << "s01.png_corrected.jpg.edited" << false;
        QTest::newRow("six letters after a dot") << "s01.png_corrected.jpg.AbCdEf" << false;
        QTest::newRow("a hidden file") << ".s01.png_corrected.jpg" << false;
        QTest::newRow("the mark without the dot before") << "scorvo-unfinished" << false;
        QTest::newRow("the mark not at the end") << ".a.scorvo-unfinished.old" << false;
        QTest::newRow("a result file's copy")
            << "." + QStringLiteral("1234_scorvo_result_global.qz") + ".scorvo-unfinished" << true;
        QTest::newRow("the save file's own of a copy")
            << ".s01.png_corrected.jpg.scorvo-unfinished.Ab12Cd" << true;
    }
    void only_the_programs_copies_are_known_by_their_name() {
        QFETCH(QString, name);
        QFETCH(bool, copy);
        QCOMPARE(is_unfinished_copy_name(name), copy);
    }

    void the_copy_lies_beside_the_file_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("copy");
        QTest::newRow("in a folder") << "out/7_scorvo_result_global.qz"
                                     << "out/.7_scorvo_result_global.qz.~new";
        QTest::newRow("here") << "correction_info.txt"
                              << ".correction_info.txt.~new";
        QTest::newRow("a hidden file") << "/a/.scorvo_test_folder"
                                       << "/a/..scorvo_test_folder.~new";
    }
    void the_copy_lies_beside_the_file() {
        QFETCH(QString, path);
        QFETCH(QString, copy);
        QCOMPARE(unfinished_copy_path(path), copy);
        QVERIFY(is_unfinished_copy_name(QFileInfo(copy).fileName()));
        // A name a save file's temporary name fitted (seven characters more) fits as a copy too.
        QVERIFY(QFileInfo(copy).fileName().size() - QFileInfo(path).fileName().size() <= 7);
    }

    // The copies an earlier version of the program left are known as unfinished copies still; a
    // teacher's own copies are not.
    void earlier_copies_are_known_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("unfinished");
        QTest::newRow("earlier copy") << ".7_scorvo_result_global.qz.scorvo-unfinished" << true;
        QTest::newRow("its save file's") << ".s.png_corrected.jpg.scorvo-unfinished.Ab12Cd" << true;
        QTest::newRow("a backup") << "7_scorvo_result_global.qz.backup" << false;
        QTest::newRow("a dated copy") << "s.png_corrected.jpg.151226" << false;
        QTest::newRow("not hidden") << "7_scorvo_result_global.qz.~new" << false;
    }
    void earlier_copies_are_known() {
        QFETCH(QString, name);
        QFETCH(bool, unfinished);
        QCOMPARE(is_unfinished_copy_name(name), unfinished);
    }

    // A regular file is replaced, keeping its permissions; where nothing is, the file is made. Nothing
    // of the writing is left beside it.
    void replaces_a_regular_file_or_makes_one() {
        const scorvo_test::UsualUmask mask;
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath("s.png_corrected.vbx");
        QCOMPARE(int(save_file_outcome(path, "first")), int(SaveOutcome::kSaved));
        QCOMPARE(read_all(path), QByteArray("first"));
        QCOMPARE(scorvo_test::file_mode(path), 0644);
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QCOMPARE(int(save_file_outcome(path, "second")), int(SaveOutcome::kSaved));
        QCOMPARE(read_all(path), QByteArray("second"));
        QCOMPARE(scorvo_test::file_mode(path), 0640);
        QCOMPARE(entries(dir.path()), QStringList{"s.png_corrected.vbx"});
    }

    // What stands in the copy's place (a killed writer's copy, or a link put there) is not written
    // through: it goes, and the file is written all the same.
    void a_link_in_the_copys_place_is_not_followed() {
        QTemporaryDir dir;
        const QString path = dir.filePath("s.png_corrected.vbx");
        const QString elsewhere = dir.filePath("elsewhere.txt");
        QVERIFY(write_plain(elsewhere, "kept"));
        QVERIFY(QFile::link(elsewhere, unfinished_copy_path(path)));
        QCOMPARE(int(save_file_outcome(path, "written")), int(SaveOutcome::kSaved));
        QCOMPARE(read_all(path), QByteArray("written"));
        QCOMPARE(read_all(elsewhere), QByteArray("kept"));
        QCOMPARE(entries(dir.path()), (QStringList{"elsewhere.txt", "s.png_corrected.vbx"}));
    }

    // Where a link, a folder or a pipe stands, nothing is written, there nor where a link points.
    void refuses_what_is_no_regular_file_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a link to a file of the folder") << QStringLiteral("link");
        QTest::newRow("a link to nowhere") << QStringLiteral("dangling");
        QTest::newRow("a folder") << QStringLiteral("folder");
        QTest::newRow("a pipe") << QStringLiteral("pipe");
    }
    void refuses_what_is_no_regular_file() {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        const QString path = dir.filePath("7_scorvo_result_global.qz");
        const QString elsewhere = dir.filePath("elsewhere.qz");
        if (kind == "link") {
            QVERIFY(write_plain(elsewhere, "the file linked to"));
            QVERIFY(QFile::link(elsewhere, path));
        } else if (kind == "dangling") {
            QVERIFY(QFile::link(elsewhere, path));
        } else if (kind == "folder") {
            QVERIFY(QDir().mkdir(path));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        }
        const QStringList before = entries(dir.path());
        QCOMPARE(int(save_file_outcome(path, "new results")), int(SaveOutcome::kNotAFile));
        QCOMPARE(entries(dir.path()), before);
        if (kind == "link")
            QCOMPARE(read_all(elsewhere), QByteArray("the file linked to"));
        QCOMPARE(QFileInfo(path).isSymLink(), kind == "link" || kind == "dangling");
        QCOMPARE(QFileInfo(path).isDir(), kind == "folder");

        // A finished copy is not put there either, and goes.
        const QString copy = unfinished_copy_path(path);
        QVERIFY(write_plain(copy, "finished"));
        QCOMPARE(int(put_in_place(copy, path)), int(SaveOutcome::kNotAFile));
        QCOMPARE(entries(dir.path()), before);
        if (kind == "link")
            QCOMPARE(read_all(elsewhere), QByteArray("the file linked to"));
    }

    // What takes the copy's name while it is written (a link, or another file) is never put in the
    // file's place nor written through, and is left where it is.
    void what_takes_the_copys_name_is_not_put_in_place_data() {
        QTest::addColumn<bool>("link");
        QTest::newRow("a link") << true;
        QTest::newRow("another file") << false;
    }
    void what_takes_the_copys_name_is_not_put_in_place() {
        QFETCH(bool, link);
        QTemporaryDir dir;
        const QString path = dir.filePath("s.png_corrected.scan");
        const QString elsewhere = dir.filePath("elsewhere.txt");
        QVERIFY(write_plain(path, "as it stood"));
        QVERIFY(write_plain(elsewhere, "kept"));
        const QString copy = unfinished_copy_path(path);
        const SaveOutcome outcome = save_file_through(path, QIODevice::WriteOnly, [&](QFileDevice& file) {
            const bool written = file.write("new") == 3 && file.flush();
            QFile::remove(copy);
            return written && (link ? QFile::link(elsewhere, copy) : write_plain(copy, "another file"));
        });
        QCOMPARE(int(outcome), int(SaveOutcome::kFailed));
        QCOMPARE(read_all(path), QByteArray("as it stood"));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(read_all(elsewhere), QByteArray("kept"));
        QVERIFY(QFileInfo(copy).isSymLink() == link);
    }

    // A file that cannot be replaced at the last step (immutable here) is not told as saved but as one
    // that cannot be changed, and no copy is left beside it.
    void a_save_whose_last_step_fails_is_a_failure() {
        QTemporaryDir dir;
        const QString path = dir.filePath("7_scorvo_result_global.qz");
        QVERIFY(write_plain(path, "as it stood"));
        if (QProcess::execute("chattr", {"+i", path}) != 0 || QFile::remove(path))
            QSKIP("The system cannot make a file immutable here.");
        const SaveOutcome outcome = save_file_outcome(path, "new results");
        QProcess::execute("chattr", {"-i", path});
        QCOMPARE(int(outcome), int(SaveOutcome::kCannotChange));
        QCOMPARE(read_all(path), QByteArray("as it stood"));
        QCOMPARE(entries(dir.path()), QStringList{"7_scorvo_result_global.qz"});
    }
};

SCORVO_TEST_CLASS(TestSaveFile)
#include "test_save_file.moc"
