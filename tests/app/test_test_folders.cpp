// A test's folders below the user's folder: found by the record they keep of their test whatever name
// they were made under, moved with a rename, set aside when a deleted test's code is given again, and
// made readable by their owner only.

#include "app/private_files.h"
#include "app/test_folder_identity.h"
#include "app/test_folders.h"
#include "file_modes.h"
#include "test_registry.h"
#include "write_faults.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using scorvo_test::file_mode;

const QString kUserFolder = QStringLiteral("user/my_tests/ana/");

// A temporary working directory with the user's folder, current while it lives.
class WorkingDirectory {
public:
    WorkingDirectory() : old_(QDir::currentPath()) {
        ok_ = dir_.isValid() && QDir(dir_.path()).mkpath(kUserFolder) && QDir::setCurrent(dir_.path());
    }
    ~WorkingDirectory() { QDir::setCurrent(old_); }
    bool ok() const { return ok_; }

private:
    QTemporaryDir dir_;
    QString old_;
    bool ok_ = false;
};

// Makes each entry below the user's folder: a folder when it ends in "/", else a small file.
bool make_entries(const QStringList& entries) {
    for (const QString& entry : entries) {
        const QString path = kUserFolder + entry;
        if (entry.endsWith(QLatin1Char('/'))) {
            if (!QDir().mkpath(path))
                return false;
            continue;
        }
        QFile file(path);
        if (!QDir().mkpath(QFileInfo(path).path()) || !file.open(QIODevice::WriteOnly) ||
            file.write("x") != 1)
            return false;
    }
    return true;
}

// Writes each record "folder|code|name|renaming to|deleted" ("d" for deleted) into its folder below the
// user's folder.
bool write_records(const QStringList& records) {
    for (const QString& record : records) {
        const QStringList part = record.split(QLatin1Char('|'));
        if (part.size() != 5 || !QDir().mkpath(kUserFolder + part[0]) ||
            !write_test_folder_identity(kUserFolder + part[0],
                                        TestFolderIdentity{part[1], part[2], part[3], part[4] == "d"}))
            return false;
    }
    return true;
}

// The record of a folder below the user's folder, as write_records takes it; empty for none.
QString record_of(const QString& folder) {
    const std::optional<TestFolderIdentity> identity = read_test_folder_identity(kUserFolder + folder);
    if (!identity)
        return QString();
    return QStringList{folder, identity->code, identity->name, identity->renaming_to,
                       identity->deleted ? QStringLiteral("d") : QString()}
        .join(QLatin1Char('|'));
}

// Every file below the user's folder, and every folder that holds nothing, as make_entries names them.
QStringList entries_below_user_folder() {
    QStringList found;
    QDirIterator it(kUserFolder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString relative =
            QDir(QDir(kUserFolder).absolutePath()).relativeFilePath(info.absoluteFilePath());
        if (!info.isDir())
            found << relative;
        else if (QDir(info.filePath()).isEmpty())
            found << relative + QLatin1Char('/');
    }
    found.sort();
    return found;
}

// The bytes of address space the process has mapped.
qint64 address_space_in_use() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return qint64(8) << 30;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmSize:"))
            return line.mid(7).trimmed().split(' ').value(0).toLongLong() * 1024;
    return qint64(8) << 30;
}

} // namespace

class TestTestFolders : public QObject {
    Q_OBJECT
private slots:
    void finds_a_test_folder_by_its_record_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("elsewhere");
        QTest::addColumn<QStringList>("not_known");
        QTest::addColumn<QStringList>("after");
        using Outcome = TestFolderSearch::Outcome;
        const QString scan = QStringLiteral("/scanned_tests/scan_0001.jpg");
        const QString result = QStringLiteral("/results/5_3_2026/1111_scorvo_result_global.qz");
        const QString current = QStringLiteral("1111_Algebra II");
        const QString old = QStringLiteral("1111_Algebra");
        const QStringList none;
        // The rename to the test's name was sent; its answer never came back.
        const QString renaming = old + "|1111|Algebra|Algebra II|";

        QTest::newRow("in place") << QStringList{current + scan} << none << int(Outcome::InPlace) << none
                                  << none << QStringList{current + scan};
        QTest::newRow("no folder") << none << none << int(Outcome::NoFolder) << none << none << none;
        QTest::newRow("renamed, its answer lost")
            << QStringList{old + scan, old + result} << QStringList{renaming} << int(Outcome::Renamed)
            << QStringList{old} << none << QStringList{current + result, current + scan};
        QTest::newRow("renamed, its answer lost, an empty folder of the name")
            << QStringList{current + "/scanned_tests/", old + scan} << QStringList{renaming}
            << int(Outcome::Renamed) << QStringList{old} << none << QStringList{current + scan};
        QTest::newRow("renamed, its answer lost, nothing in it")
            << QStringList{old + "/scanned_tests/", old + "/results/"} << QStringList{renaming}
            << int(Outcome::Renamed) << QStringList{old} << none
            << QStringList{current + "/results/", current + "/scanned_tests/"};
        // A folder moved by hand keeps the name it was made for.
        QTest::newRow("made for the test's name")
            << QStringList{"1111_moved" + scan} << QStringList{"1111_moved|1111|Algebra II||"}
            << int(Outcome::Renamed) << QStringList{"1111_moved"} << none << QStringList{current + scan};
        // A deleted test's folder, whose code a new test has taken: never the new test's.
        QTest::newRow("a deleted test's, another test's name")
            << QStringList{current + "/scanned_tests/", old + scan} << QStringList{old + "|1111|Algebra||"}
            << int(Outcome::NotKnown) << none << QStringList{old}
            << QStringList{current + "/scanned_tests/", old + scan};
        QTest::newRow("a deleted test's, known to be")
            << QStringList{old + scan} << QStringList{old + "|1111|Algebra|Algebra II|d"}
            << int(Outcome::NoFolder) << none << none << QStringList{old + scan};
        QTest::newRow("a deleted test's, set aside")
            << QStringList{current + "/scanned_tests/", "deleted_1111_Algebra II" + scan}
            << QStringList{"deleted_1111_Algebra II|1111|Algebra II||d"} << int(Outcome::InPlace) << none
            << none << QStringList{current + "/scanned_tests/", "deleted_1111_Algebra II" + scan};
        QTest::newRow("renamed to another name")
            << QStringList{old + scan} << QStringList{old + "|1111|Algebra|Geometry|"}
            << int(Outcome::NotKnown) << none << QStringList{old} << QStringList{old + scan};
        QTest::newRow("a record of another code")
            << QStringList{old + scan} << QStringList{old + "|1112|Algebra|Algebra II|"}
            << int(Outcome::NotKnown) << none << QStringList{old} << QStringList{old + scan};
        // Made before folders kept a record: which test they were made for nothing says.
        QTest::newRow("without a record, under another name")
            << QStringList{old + scan, old + result} << none << int(Outcome::NotKnown) << none
            << QStringList{old} << QStringList{old + result, old + scan};
        QTest::newRow("without a record, nothing in it")
            << QStringList{old + "/scanned_tests/", old + "/results/"} << none << int(Outcome::NoFolder)
            << none << none << QStringList{old + "/results/", old + "/scanned_tests/"};
        QTest::newRow("without a record, an empty folder of the name")
            << QStringList{current + "/scanned_tests/", old + scan} << none << int(Outcome::NotKnown) << none
            << QStringList{old} << QStringList{current + "/scanned_tests/", old + scan};
        QTest::newRow("both hold files")
            << QStringList{current + scan, old + result} << QStringList{renaming} << int(Outcome::InPlace)
            << none << none << QStringList{current + scan, old + result};
        QTest::newRow("an empty old folder beside the test's")
            << QStringList{current + "/scanned_tests/", old + "/scanned_tests/"} << none
            << int(Outcome::InPlace) << none << none
            << QStringList{current + "/scanned_tests/", old + "/scanned_tests/"};
        QTest::newRow("two folders renamed to the name")
            << QStringList{old + scan, "1111_Algebra I" + scan}
            << QStringList{renaming, "1111_Algebra I|1111|Algebra I|Algebra II|"} << int(Outcome::Elsewhere)
            << QStringList{old, "1111_Algebra I"} << none << QStringList{"1111_Algebra I" + scan, old + scan};
        QTest::newRow("two old names, without a record")
            << QStringList{old + scan, "1111_Algebra I" + scan} << none << int(Outcome::NotKnown) << none
            << QStringList{old, "1111_Algebra I"} << QStringList{"1111_Algebra I" + scan, old + scan};
        QTest::newRow("two old names, one of them empty")
            << QStringList{old + scan, "1111_Draft/"} << none << int(Outcome::NotKnown) << none
            << QStringList{old} << QStringList{old + scan, "1111_Draft/"};
        QTest::newRow("other codes") << QStringList{"11111_Algebra" + scan, "111_Algebra" + scan,
                                                    "1112_Algebra" + scan, "1111 Algebra/"}
                                     << none << int(Outcome::NoFolder) << none << none
                                     << QStringList{"1111 Algebra/", "11111_Algebra" + scan,
                                                    "1112_Algebra" + scan, "111_Algebra" + scan};
        QTest::newRow("a file named like a folder of the code")
            << QStringList{"1111_notes"} << none << int(Outcome::NoFolder) << none << none
            << QStringList{"1111_notes"};
    }
    void finds_a_test_folder_by_its_record() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, records);
        QFETCH(int, outcome);
        QFETCH(QStringList, elsewhere);
        QFETCH(QStringList, not_known);
        QFETCH(QStringList, after);
        WorkingDirectory work;
        QVERIFY(work.ok());
        QVERIFY(make_entries(before));
        QVERIFY(write_records(records));

        const TestFolderSearch search =
            find_test_folder(QStringLiteral("ana"), QStringLiteral("1111"), QStringLiteral("Algebra II"));
        QCOMPARE(int(search.outcome), outcome);
        QCOMPARE(search.folder, kUserFolder + "1111_Algebra II");
        const auto below = [](const QStringList& names) {
            QStringList paths;
            for (const QString& name : names)
                paths << kUserFolder + name;
            return paths;
        };
        QCOMPARE(search.elsewhere, below(elsewhere));
        QCOMPARE(search.not_known, below(not_known));
        QCOMPARE(entries_below_user_folder(), after);
        // The test's own folder, where there is one, now records the test.
        if (QFileInfo(search.folder).isDir())
            QCOMPARE(record_of("1111_Algebra II"), QStringLiteral("1111_Algebra II|1111|Algebra II||"));
    }

    // Moving with a rename: a folder of the new name that holds nothing (a press of Browse makes one)
    // gives way; one that holds files keeps them, and the old folder stays.
    void moves_a_renamed_test_folder_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("move");
        QTest::addColumn<QStringList>("after");
        const QString scan = QStringLiteral("/scanned_tests/scan_0001.jpg");
        QTest::newRow("moved") << QStringList{"1111_Algebra" + scan} << int(FolderMove::Moved)
                               << QStringList{"1111_Algebra II" + scan};
        QTest::newRow("an empty folder of the new name")
            << QStringList{"1111_Algebra" + scan, "1111_Algebra II/scanned_tests/",
                           "1111_Algebra II/results/"}
            << int(FolderMove::Moved) << QStringList{"1111_Algebra II" + scan};
        QTest::newRow("the new name holds files")
            << QStringList{"1111_Algebra" + scan, "1111_Algebra II/results/a.qz"}
            << int(FolderMove::NewNameTaken)
            << QStringList{"1111_Algebra II/results/a.qz", "1111_Algebra" + scan};
        QTest::newRow("a file of the new name")
            << QStringList{"1111_Algebra" + scan, "1111_Algebra II"} << int(FolderMove::NewNameTaken)
            << QStringList{"1111_Algebra II", "1111_Algebra" + scan};
        QTest::newRow("no folder") << QStringList{} << int(FolderMove::NothingToMove) << QStringList{};
    }
    void moves_a_renamed_test_folder() {
        QFETCH(QStringList, before);
        QFETCH(int, move);
        QFETCH(QStringList, after);
        WorkingDirectory work;
        QVERIFY(work.ok());
        QVERIFY(make_entries(before));
        QCOMPARE(int(move_test_folder(QStringLiteral("ana"), QStringLiteral("1111"),
                                      QStringLiteral("Algebra"), QStringLiteral("Algebra II"))
                         .outcome),
                 move);
        QCOMPARE(entries_below_user_folder(), after);
        if (move == int(FolderMove::Moved))
            QCOMPARE(record_of("1111_Algebra II"), QStringLiteral("1111_Algebra II|1111|Algebra II||"));
    }

    // The rename is noted in the folder when it is sent, so that a lost answer leaves a folder known by
    // the new name; a refusal takes the note back.
    void notes_a_rename_until_it_is_answered() {
        WorkingDirectory work;
        QVERIFY(work.ok());
        const QString ana = QStringLiteral("ana");
        const QString code = QStringLiteral("1111");
        QCOMPARE(create_test_folders(ana, code, QStringLiteral("Algebra")), QStringList());
        QCOMPARE(record_of("1111_Algebra"), QStringLiteral("1111_Algebra|1111|Algebra||"));
        rename_sent(ana, code, QStringLiteral("Algebra"), QStringLiteral("Algebra II"));
        QCOMPARE(record_of("1111_Algebra"), QStringLiteral("1111_Algebra|1111|Algebra|Algebra II|"));
        rename_refused(ana, code, QStringLiteral("Algebra"));
        QCOMPARE(record_of("1111_Algebra"), QStringLiteral("1111_Algebra|1111|Algebra||"));
        // A folder made by an earlier version gets its record with the rename.
        QVERIFY(make_entries({"1112_Geometry/scanned_tests/"}));
        rename_sent(ana, QStringLiteral("1112"), QStringLiteral("Geometry"), QStringLiteral("Geometry II"));
        QCOMPARE(record_of("1112_Geometry"), QStringLiteral("1112_Geometry|1112|Geometry|Geometry II|"));
        // No folder, no name change: nothing to note.
        rename_sent(ana, QStringLiteral("1113"), QStringLiteral("Art"), QStringLiteral("Art II"));
        QVERIFY(!QFileInfo::exists(kUserFolder + "1113_Art"));
        rename_sent(ana, code, QStringLiteral("Algebra"), QStringLiteral("Algebra"));
        QCOMPARE(record_of("1111_Algebra"), QStringLiteral("1111_Algebra|1111|Algebra||"));
    }

    // A new test takes a code that no listed test has: every folder of that code here is a deleted
    // test's. None is handed to the new test; those that hold files are named to be told.
    void sets_a_deleted_tests_folders_aside_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QStringList>("told");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QStringList>("records_after");
        const QString scan = QStringLiteral("/scanned_tests/scan_0001.jpg");
        const QStringList none;
        QTest::newRow("no folder of the code")
            << QStringList{"1112_Maths" + scan} << none << none
            << QStringList{"1111_Physics/results/", "1111_Physics/scanned_tests/", "1112_Maths" + scan}
            << QStringList{"1111_Physics|1111|Physics||"};
        QTest::newRow("another name")
            << QStringList{"1111_Maths" + scan} << QStringList{"1111_Maths|1111|Maths||"}
            << QStringList{"1111_Maths"}
            << QStringList{"1111_Maths" + scan, "1111_Physics/results/", "1111_Physics/scanned_tests/"}
            << QStringList{"1111_Maths|1111|Maths||d", "1111_Physics|1111|Physics||"};
        QTest::newRow("another name, a rename awaited")
            << QStringList{"1111_Maths" + scan} << QStringList{"1111_Maths|1111|Maths|Physics|"}
            << QStringList{"1111_Maths"}
            << QStringList{"1111_Maths" + scan, "1111_Physics/results/", "1111_Physics/scanned_tests/"}
            << QStringList{"1111_Maths|1111|Maths||d", "1111_Physics|1111|Physics||"};
        QTest::newRow("another name, without a record")
            << QStringList{"1111_Maths" + scan} << none << QStringList{"1111_Maths"}
            << QStringList{"1111_Maths" + scan, "1111_Physics/results/", "1111_Physics/scanned_tests/"}
            << QStringList{"1111_Maths|1111|Maths||d", "1111_Physics|1111|Physics||"};
        QTest::newRow("another name, nothing in it")
            << QStringList{"1111_Maths/scanned_tests/"} << none << none
            << QStringList{"1111_Maths/scanned_tests/", "1111_Physics/results/",
                           "1111_Physics/scanned_tests/"}
            << QStringList{"1111_Maths|1111|Maths||d", "1111_Physics|1111|Physics||"};
        QTest::newRow("the same name")
            << QStringList{"1111_Physics" + scan} << QStringList{"1111_Physics|1111|Physics||"}
            << QStringList{"deleted_1111_Physics"}
            << QStringList{"1111_Physics/results/", "1111_Physics/scanned_tests/",
                           "deleted_1111_Physics" + scan}
            << QStringList{"1111_Physics|1111|Physics||", "deleted_1111_Physics|1111|Physics||d"};
        QTest::newRow("the same name, set aside before")
            << QStringList{"1111_Physics" + scan, "deleted_1111_Physics" + scan} << none
            << QStringList{"deleted_1111_Physics_2"}
            << QStringList{"1111_Physics/results/", "1111_Physics/scanned_tests/",
                           "deleted_1111_Physics" + scan, "deleted_1111_Physics_2" + scan}
            << QStringList{"1111_Physics|1111|Physics||", "deleted_1111_Physics_2|1111|Physics||d"};
        // Browse makes the folders of a test made elsewhere: empty, they serve the new test.
        QTest::newRow("the same name, nothing in it")
            << QStringList{"1111_Physics/scanned_tests/"} << QStringList{"1111_Physics|1111|Physics||d"}
            << none << QStringList{"1111_Physics/results/", "1111_Physics/scanned_tests/"}
            << QStringList{"1111_Physics|1111|Physics||"};
    }
    void sets_a_deleted_tests_folders_aside() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, records);
        QFETCH(QStringList, told);
        QFETCH(QStringList, after);
        QFETCH(QStringList, records_after);
        WorkingDirectory work;
        QVERIFY(work.ok());
        QVERIFY(make_entries(before));
        QVERIFY(write_records(records));
        const QString ana = QStringLiteral("ana");
        const QString code = QStringLiteral("1111");
        const QString name = QStringLiteral("Physics");

        QStringList expected_told;
        for (const QString& folder : told)
            expected_told << kUserFolder + folder;
        const SetAside set_aside = set_aside_deleted_test_folders(ana, code, name);
        QCOMPARE(set_aside.holding, expected_told);
        QCOMPARE(set_aside.unmarked, QStringList());
        QCOMPARE(create_test_folders(ana, code, name), QStringList());
        QCOMPARE(entries_below_user_folder(), after);
        QStringList found;
        for (const QString& folder :
             QDir(kUserFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            if (!record_of(folder).isEmpty())
                found << record_of(folder);
        QCOMPARE(found, records_after);

        // The list that follows finds the new test's folder, and none of the deleted test's.
        const TestFolderSearch search = find_test_folder(ana, code, name);
        QCOMPARE(int(search.outcome), int(TestFolderSearch::Outcome::InPlace));
        QCOMPARE(search.not_known, QStringList());
        QCOMPARE(entries_below_user_folder(), after);
    }

    // The server has deleted Maths (1111): each folder of its code here is marked as a deleted test's
    // and keeps what it holds; other codes' folders are left alone. A test of that code listed later,
    // under Maths's name or the name of a rename its folder awaited, takes none of those files.
    void marks_a_deleted_tests_folders_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("records");
        QTest::addColumn<QStringList>("records_after");
        const QString scan = QStringLiteral("/scanned_tests/scan_0001.jpg");
        QTest::newRow("its folder") << QStringList{"1111_Maths" + scan, "1112_Maths" + scan}
                                    << QStringList{"1111_Maths|1111|Maths||", "1112_Maths|1112|Maths||"}
                                    << QStringList{"1111_Maths|1111|Maths||d", "1112_Maths|1112|Maths||"};
        QTest::newRow("its folder, a rename awaited")
            << QStringList{"1111_Maths" + scan} << QStringList{"1111_Maths|1111|Maths|Algebra|"}
            << QStringList{"1111_Maths|1111|Maths||d"};
        QTest::newRow("its folder without a record, and one under an old name")
            << QStringList{"1111_Maths" + scan, "1111_Algebra" + scan} << QStringList{}
            << QStringList{"1111_Algebra|1111|Algebra||d", "1111_Maths|1111|Maths||d"};
        QTest::newRow("no folder here") << QStringList{"1112_Maths" + scan} << QStringList{} << QStringList{};
    }
    void marks_a_deleted_tests_folders() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, records);
        QFETCH(QStringList, records_after);
        WorkingDirectory work;
        QVERIFY(work.ok());
        QVERIFY(make_entries(before));
        QVERIFY(write_records(records));
        QCOMPARE(mark_test_folders_for_deletion("ana", "1111", "Maths").unmarked, QStringList());
        QStringList found;
        for (const QString& folder :
             QDir(kUserFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            if (!record_of(folder).isEmpty())
                found << record_of(folder);
        QCOMPARE(found, records_after);
        QStringList kept = before;
        kept.sort();
        QCOMPARE(entries_below_user_folder(), kept);

        // Tests of the code made elsewhere, listed here: none finds the deleted test's files as its own.
        for (const QString& name : {QStringLiteral("Algebra"), QStringLiteral("Maths")}) {
            const TestFolderSearch search = find_test_folder("ana", "1111", name);
            QVERIFY(int(search.outcome) != int(TestFolderSearch::Outcome::Renamed));
            QVERIFY(!QFileInfo(search.folder).isDir() || QDir(search.folder + "/scanned_tests").isEmpty());
        }
    }

    // A deleted test's folder stays deleted whatever test later takes its name: Maths is deleted, a new
    // Physics takes its code, and Physics is renamed to Maths. Whether the rename's answer came (the
    // folder moves then) or was lost (the next list moves it), the test's own scans end under its name
    // and the deleted test's beside them, marked; no list takes them back.
    void a_deleted_tests_folder_never_comes_back_data() {
        QTest::addColumn<bool>("answered");
        QTest::newRow("the rename answered") << true;
        QTest::newRow("the rename's answer lost") << false;
    }
    void a_deleted_tests_folder_never_comes_back() {
        QFETCH(bool, answered);
        WorkingDirectory work;
        QVERIFY(work.ok());
        const QString ana = QStringLiteral("ana");
        const QString code = QStringLiteral("1111");
        QCOMPARE(create_test_folders(ana, code, QStringLiteral("Maths")), QStringList());
        QVERIFY(make_entries({"1111_Maths/scanned_tests/maths.jpg", "1111_Maths/results/maths.qz"}));
        // Maths is deleted; Physics takes its code.
        const SetAside set_aside = set_aside_deleted_test_folders(ana, code, QStringLiteral("Physics"));
        QCOMPARE(set_aside.holding, QStringList{kUserFolder + "1111_Maths"});
        QCOMPARE(create_test_folders(ana, code, QStringLiteral("Physics")), QStringList());
        QVERIFY(make_entries({"1111_Physics/scanned_tests/physics.jpg"}));
        QVERIFY(rename_sent(ana, code, QStringLiteral("Physics"), QStringLiteral("Maths")));
        QCOMPARE(record_of("1111_Maths"), QStringLiteral("1111_Maths|1111|Maths||d"));
        TestFolderSearch search;
        if (answered) {
            const TestFolderMove move =
                move_test_folder(ana, code, QStringLiteral("Physics"), QStringLiteral("Maths"));
            QCOMPARE(int(move.outcome), int(FolderMove::Moved));
            QCOMPARE(move.set_aside, kUserFolder + "deleted_1111_Maths");
            search = find_test_folder(ana, code, QStringLiteral("Maths"));
            QCOMPARE(int(search.outcome), int(TestFolderSearch::Outcome::InPlace));
            QCOMPARE(search.set_aside, QStringList());
        } else {
            search = find_test_folder(ana, code, QStringLiteral("Maths"));
            QCOMPARE(int(search.outcome), int(TestFolderSearch::Outcome::Renamed));
            QCOMPARE(search.elsewhere, QStringList{kUserFolder + "1111_Physics"});
            QCOMPARE(search.set_aside, QStringList{kUserFolder + "deleted_1111_Maths"});
        }
        QCOMPARE(search.not_known, QStringList());
        QCOMPARE(entries_below_user_folder(),
                 (QStringList{"1111_Maths/results/", "1111_Maths/scanned_tests/physics.jpg",
                              "deleted_1111_Maths/results/maths.qz",
                              "deleted_1111_Maths/scanned_tests/maths.jpg"}));
        QCOMPARE(record_of("1111_Maths"), QStringLiteral("1111_Maths|1111|Maths||"));
        QCOMPARE(record_of("deleted_1111_Maths"), QStringLiteral("deleted_1111_Maths|1111|Maths||d"));
        // The next lists leave both as they are.
        QCOMPARE(int(find_test_folder(ana, code, QStringLiteral("Maths")).outcome),
                 int(TestFolderSearch::Outcome::InPlace));
        QCOMPARE(record_of("deleted_1111_Maths"), QStringLiteral("deleted_1111_Maths|1111|Maths||d"));
    }

    // A rename whose answer has not come moves nothing: a list that still names the test by its old name
    // leaves its folder where it is with the rename noted, and a deleted test's folder of the new name as
    // it is; the refusal that comes afterwards takes the note back.
    void an_unconfirmed_rename_moves_no_folder() {
        WorkingDirectory work;
        QVERIFY(work.ok());
        const QString scan = QStringLiteral("/scanned_tests/scan_0001.jpg");
        const QStringList before{"1111_Maths" + scan, "1111_Physics" + scan};
        QVERIFY(make_entries(before));
        QVERIFY(write_records({"1111_Maths|1111|Maths||d", "1111_Physics|1111|Physics||"}));
        QVERIFY(rename_sent("ana", "1111", "Physics", "Maths"));
        const TestFolderSearch search = find_test_folder("ana", "1111", "Physics");
        QCOMPARE(int(search.outcome), int(TestFolderSearch::Outcome::InPlace));
        QCOMPARE(search.set_aside, QStringList());
        QCOMPARE(entries_below_user_folder(), before);
        QCOMPARE(record_of("1111_Physics"), QStringLiteral("1111_Physics|1111|Physics|Maths|"));
        QCOMPARE(record_of("1111_Maths"), QStringLiteral("1111_Maths|1111|Maths||d"));
        rename_refused("ana", "1111", "Physics");
        QCOMPARE(record_of("1111_Physics"), QStringLiteral("1111_Physics|1111|Physics||"));
        QCOMPARE(entries_below_user_folder(), before);
    }

    // Every transition leaves a deleted test's record deleted; none brings it back to life.
    void a_deleted_record_stays_deleted() {
        WorkingDirectory work;
        QVERIFY(work.ok());
        const QString folder = kUserFolder + "1111_Maths";
        QVERIFY(write_records({"1111_Maths|1111|Maths||d"}));
        const QString deleted = QStringLiteral("1111_Maths|1111|Maths||d");
        QCOMPARE(int(record_made(folder, "1111", "Maths")), int(RecordChange::Refused));
        QCOMPARE(int(record_found(folder, "1111", "Maths")), int(RecordChange::Refused));
        QCOMPARE(int(record_rename_sent(folder, "1111", "Maths", "Physics")), int(RecordChange::Refused));
        QCOMPARE(int(record_rename_refused(folder, "1111")), int(RecordChange::Refused));
        QCOMPARE(int(record_renamed(folder, "1111", "Physics")), int(RecordChange::Refused));
        QCOMPARE(int(record_deleted(folder, "1111", "Maths")), int(RecordChange::Unchanged));
        QCOMPARE(record_of("1111_Maths"), deleted);
        // Through the folder functions too.
        QVERIFY(make_entries({"1111_Maths/scanned_tests/maths.jpg"}));
        QVERIFY(rename_sent("ana", "1111", "Maths", "Physics"));
        rename_refused("ana", "1111", "Maths");
        QCOMPARE(record_of("1111_Maths"), deleted);
        QCOMPARE(create_test_folders("ana", "1111", "Maths"), QStringList{folder});
        QCOMPARE(record_of("1111_Maths"), deleted);
    }

    // On a full disk a record is never left empty: each write keeps the record that stood, and says
    // that it failed.
    void a_full_disk_leaves_each_record_whole_data() {
        QTest::addColumn<QString>("write");
        QTest::newRow("setting a deleted test's folder aside") << QStringLiteral("set aside");
        QTest::newRow("marking a test's folder once it is deleted") << QStringLiteral("deleted");
        QTest::newRow("sending a rename") << QStringLiteral("rename sent");
        QTest::newRow("a refused rename") << QStringLiteral("rename refused");
        QTest::newRow("a list finding the test's folder") << QStringLiteral("found");
        QTest::newRow("a folder moved with its test's rename") << QStringLiteral("moved");
    }
    void a_full_disk_leaves_each_record_whole() {
        QFETCH(QString, write);
        WorkingDirectory work;
        QVERIFY(work.ok());
        const scorvo_test::SmallFilesystem disk(kUserFolder, 256);
        if (!disk.mounted())
            QSKIP(qPrintable(disk.why_not()));
        const QString scan = QStringLiteral("/scanned_tests/scan_0001.jpg");
        QVERIFY(make_entries({"1111_Maths" + scan}));
        // As the test's own folder records it: made for an older name, a rename awaited.
        const QString before = write == "found" || write == "rename refused"
                                   ? QStringLiteral("1111_Maths|1111|Algebra|Maths|")
                                   : QStringLiteral("1111_Maths|1111|Maths||");
        QVERIFY(write_records({before}));
        QVERIFY(const_cast<scorvo_test::SmallFilesystem&>(disk).fill());
        QString folder = QStringLiteral("1111_Maths");
        if (write == "set aside") {
            const SetAside set_aside = set_aside_deleted_test_folders("ana", "1111", "Physics");
            QCOMPARE(set_aside.unmarked, QStringList{kUserFolder + folder});
        } else if (write == "deleted") {
            QCOMPARE(mark_test_folders_for_deletion("ana", "1111", "Maths").unmarked,
                     QStringList{kUserFolder + folder});
        } else if (write == "rename sent") {
            QVERIFY(!rename_sent("ana", "1111", "Maths", "Physics"));
        } else if (write == "rename refused") {
            QCOMPARE(int(record_rename_refused(kUserFolder + folder, "1111")), int(RecordChange::Failed));
        } else if (write == "found") {
            QCOMPARE(int(record_found(kUserFolder + folder, "1111", "Geometry")), int(RecordChange::Failed));
            QCOMPARE(int(find_test_folder("ana", "1111", "Maths").outcome),
                     int(TestFolderSearch::Outcome::InPlace));
        } else {
            QCOMPARE(int(move_test_folder("ana", "1111", "Maths", "Physics").outcome),
                     int(FolderMove::Moved));
            QCOMPARE(int(record_renamed(kUserFolder + "1111_Physics", "1111", "Physics")),
                     int(RecordChange::Failed));
            folder = QStringLiteral("1111_Physics");
        }
        QCOMPARE(record_of(folder), QString(before).replace("1111_Maths|", folder + "|"));
    }

    // A new test's set-aside ended at any of its steps (the program killed): what it left is each
    // deleted test's folder untouched or marked; the test, listed once its definition has gone out after
    // the last step, takes none of them; the set-aside taken again (the test saved anew) finishes the
    // work and the test gets a folder of its own.
    void a_set_aside_ended_at_any_step_hands_nothing_over_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("records");
        const QString scan = QStringLiteral("/scanned_tests/scan_0001.jpg");
        QTest::newRow("the same name")
            << QStringList{"1111_Physics" + scan} << QStringList{"1111_Physics|1111|Physics||"};
        QTest::newRow("the same name, without a record")
            << QStringList{"1111_Physics" + scan} << QStringList{};
        QTest::newRow("another name, a rename to the new name awaited")
            << QStringList{"1111_Maths" + scan} << QStringList{"1111_Maths|1111|Maths|Physics|"};
        QTest::newRow("both") << QStringList{"1111_Physics" + scan, "1111_Maths" + scan, "1111_Art" + scan}
                              << QStringList{"1111_Maths|1111|Maths|Physics|", "1111_Art|1111|Physics||"};
    }
    void a_set_aside_ended_at_any_step_hands_nothing_over() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, records);
        const QString ana = QStringLiteral("ana");
        const QString code = QStringLiteral("1111");
        const QString name = QStringLiteral("Physics");
        int steps = 0;
        {
            WorkingDirectory work;
            QVERIFY(work.ok());
            QVERIFY(make_entries(before));
            QVERIFY(write_records(records));
            steps = int(set_aside_steps(ana, code, name).size());
        }
        QVERIFY(steps > 0);
        for (int taken = 0; taken <= steps; ++taken) {
            const QByteArray at = "ended after step " + QByteArray::number(taken);
            WorkingDirectory work;
            QVERIFY(work.ok());
            QVERIFY(make_entries(before));
            QVERIFY(write_records(records));
            QStringList old_records;
            for (const QString& entry : before)
                old_records << record_of(entry.section('/', 0, 0));
            const QList<SetAsideStep> plan = set_aside_steps(ana, code, name);
            QCOMPARE(int(plan.size()), steps);
            for (int k = 0; k < taken; ++k)
                QVERIFY2(take_set_aside_step(plan[k], code), at.constData());
            // Each old folder is where it was with its record as it was, or marked deleted.
            for (int k = 0; k < before.size(); ++k) {
                const QString folder = before[k].section('/', 0, 0);
                const bool untouched =
                    QFileInfo::exists(kUserFolder + before[k]) && record_of(folder) == old_records[k];
                bool marked = false;
                for (const QString& where : QDir(kUserFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                    marked =
                        marked || (record_of(where).endsWith("|d") &&
                                   QFileInfo::exists(kUserFolder + where + "/scanned_tests/scan_0001.jpg") &&
                                   (where == folder || where.startsWith("deleted_" + folder)));
                QVERIFY2(untouched || marked, (at + " " + folder.toUtf8()).constData());
            }
            // The definition is sent once every step is taken: only then may the next start list the test
            // (with no folder made for it yet, should the program end right after sending). It takes no
            // old folder.
            if (taken == steps) {
                find_test_folder(ana, code, name);
                QVERIFY2(!QFileInfo::exists(kUserFolder + "1111_Physics/scanned_tests/scan_0001.jpg"),
                         at.constData());
            }
            // Taken again, the set-aside ends the work and the new test gets a folder of its own.
            set_aside_deleted_test_folders(ana, code, name);
            QVERIFY2(create_test_folders(ana, code, name).isEmpty(), at.constData());
            QVERIFY2(!QFileInfo::exists(kUserFolder + "1111_Physics/scanned_tests/scan_0001.jpg"),
                     at.constData());
            QCOMPARE(record_of("1111_Physics"), QStringLiteral("1111_Physics|1111|Physics||"));
        }
    }

    // A record is read only as a regular file of a record's size: a pipe or a link to a file far larger
    // than a record in its place neither holds the list up nor is taken or replaced; the list names it.
    // Links point into the test's own folder, never at a device the program could replace.
    void a_record_that_is_no_file_is_left_alone_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a pipe") << QStringLiteral("fifo");
        QTest::newRow("a link to a huge file") << QStringLiteral("huge");
        QTest::newRow("a link to a record") << QStringLiteral("link");
        QTest::newRow("a folder") << QStringLiteral("folder");
    }
    void a_record_that_is_no_file_is_left_alone() {
        QFETCH(QString, kind);
        WorkingDirectory work;
        QVERIFY(work.ok());
        const QString scan = QStringLiteral("/scanned_tests/scan_0001.jpg");
        QVERIFY(make_entries({"1111_Algebra II" + scan, "1111_Algebra" + scan}));
        QVERIFY(write_records({"elsewhere|1111|Algebra II||"}));
        const QString own = kUserFolder + "1111_Algebra II";
        const QString old = kUserFolder + "1111_Algebra";
        // Zeros without end, as far as a reader of records can tell: a sparse file of 1 GiB.
        const QString huge_file = QDir::current().absoluteFilePath(QStringLiteral("zeros"));
        constexpr qint64 kHugeSize = qint64(1) << 30;
        if (kind == "huge") {
            QFile zeros(huge_file);
            QVERIFY(zeros.open(QIODevice::WriteOnly) && zeros.resize(kHugeSize));
        }
        for (const QString& folder : {own, old}) {
            const QByteArray record = QFile::encodeName(test_folder_identity_path(folder));
            if (kind == "fifo")
                QCOMPARE(::mkfifo(record.constData(), 0600), 0);
            else if (kind == "huge")
                QCOMPARE(::symlink(QFile::encodeName(huge_file).constData(), record.constData()), 0);
            else if (kind == "link")
                QVERIFY(QFile::link(QDir(kUserFolder + "elsewhere").absoluteFilePath(kTestFolderIdentityFile),
                                    test_folder_identity_path(folder)));
            else
                QVERIFY(QDir().mkdir(test_folder_identity_path(folder)));
        }
        // Reading what grows without end fails for want of memory instead of going on for good.
        rlimit saved{};
        QCOMPARE(getrlimit(RLIMIT_AS, &saved), 0);
        rlimit bounded = saved;
        bounded.rlim_cur = rlim_t(address_space_in_use() + (qint64(512) << 20));
        const bool bounded_memory = kind == "huge" && setrlimit(RLIMIT_AS, &bounded) == 0;
        // A reader held by the pipe is let go after a while, so that the test ends and says so.
        std::atomic<bool> done{false};
        std::thread watchdog([&] {
            for (int waited = 0; !done; ++waited) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                if (waited < 40 || kind != "fifo")
                    continue;
                for (const QString& folder : {own, old}) {
                    const int fd = ::open(QFile::encodeName(test_folder_identity_path(folder)).constData(),
                                          O_WRONLY | O_NONBLOCK);
                    if (fd >= 0)
                        ::close(fd);
                }
            }
        });
        QElapsedTimer timer;
        timer.start();
        const TestFolderSearch search = find_test_folder("ana", "1111", "Algebra II");
        const TestFolderRecord record = read_test_folder_record(own);
        const RecordChange sent = record_rename_sent(own, "1111", "Algebra II", "Geometry");
        done = true;
        watchdog.join();
        if (bounded_memory)
            setrlimit(RLIMIT_AS, &saved);
        QVERIFY2(timer.elapsed() < 4000, "reading the record held the list up");
        QCOMPARE(int(record.kind), int(TestFolderRecord::Kind::Bad));
        QCOMPARE(int(sent), int(RecordChange::Refused));
        QCOMPARE(int(search.outcome), int(TestFolderSearch::Outcome::InPlace));
        QCOMPARE(search.bad_records, QStringList{own});
        // Left as it was: the same kind of thing, not replaced by a record.
        const QFileInfo left(test_folder_identity_path(own));
        QCOMPARE(left.isSymLink(), kind == "huge" || kind == "link");
        if (kind == "huge") {
            const QFileInfo zeros(huge_file);
            QVERIFY(zeros.isFile() && !zeros.isSymLink());
            QCOMPARE(zeros.size(), kHugeSize);
        }
        QCOMPARE(left.isDir(), kind == "folder");
        QVERIFY(QFileInfo::exists(old + scan));
        QCOMPARE(record_of("elsewhere"), QStringLiteral("elsewhere|1111|Algebra II||"));
        // The old folder, its record no record either, is not taken for the test's.
        const TestFolderSearch empty_own = [&] {
            QFile::remove(own + scan);
            return find_test_folder("ana", "1111", "Algebra II");
        }();
        QCOMPARE(int(empty_own.outcome), int(TestFolderSearch::Outcome::NotKnown));
        QCOMPARE(empty_own.not_known, QStringList{old});
        QCOMPARE(empty_own.bad_records, (QStringList{own, old}));
    }

    // The record replaces a regular file only: a link in its place, to a record or to where nothing is
    // yet in the test's own folder, is refused and left as it is, and nothing is written where it points.
    void a_record_is_never_written_through_a_link_data() {
        QTest::addColumn<bool>("target_exists");
        QTest::newRow("a link to a record") << true;
        QTest::newRow("a link to nowhere") << false;
    }
    void a_record_is_never_written_through_a_link() {
        QFETCH(bool, target_exists);
        WorkingDirectory work;
        QVERIFY(work.ok());
        QVERIFY(make_entries({"1111_Algebra/scanned_tests/", "elsewhere/"}));
        QVERIFY(write_records({"elsewhere|2222|Botany||"}));
        const QString target = QDir(kUserFolder + "elsewhere").absoluteFilePath(kTestFolderIdentityFile);
        if (!target_exists)
            QVERIFY(QFile::remove(target));
        const QString folder = kUserFolder + "1111_Algebra";
        QVERIFY(QFile::link(target, test_folder_identity_path(folder)));

        QVERIFY(!write_test_folder_identity(folder, TestFolderIdentity{"1111", "Algebra", QString(), false}));
        QCOMPARE(int(record_made(folder, "1111", "Algebra")), int(RecordChange::Refused));
        QCOMPARE(record_of("elsewhere"),
                 target_exists ? QStringLiteral("elsewhere|2222|Botany||") : QString());
        QCOMPARE(QFileInfo::exists(target), target_exists);
        QVERIFY(QFileInfo(test_folder_identity_path(folder)).isSymLink());
        // Nothing of the refused writing is left beside it.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList{kTestFolderIdentityFile});
    }

    // A code names a folder only when it is digits: anything else could lead out of the user's
    // folder or match other tests' folders. No path is built, nothing is made, moved or renamed.
    void a_code_of_digits_only_names_a_folder_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("names");
        QTest::newRow("digits") << QStringLiteral("1111") << true;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("a letter") << QStringLiteral("11a1") << false;
        QTest::newRow("up a level") << QStringLiteral("../1111") << false;
        QTest::newRow("a slash") << QStringLiteral("1111/..") << false;
        QTest::newRow("a pattern") << QStringLiteral("*") << false;
        QTest::newRow("a pattern of digits") << QStringLiteral("111?") << false;
        QTest::newRow("an underscore") << QStringLiteral("1_1") << false;
        QTest::newRow("a blank") << QStringLiteral(" 1111") << false;
        QTest::newRow("other digits") << QStringLiteral("\u0661\u0661\u0661\u0661") << false;
    }
    void a_code_of_digits_only_names_a_folder() {
        QFETCH(QString, code);
        QFETCH(bool, names);
        WorkingDirectory work;
        QVERIFY(work.ok());
        const QString scan = QStringLiteral("/scanned_tests/scan_0001.jpg");
        const QStringList before{"1111_Algebra" + scan, "1112_Maths" + scan};
        QVERIFY(make_entries(before));
        QVERIFY(
            write_records({"1111_Algebra|1111|Algebra|Algebra II|", "1112_Maths|1112|Maths|Algebra II|"}));
        const QString ana = QStringLiteral("ana");

        const QString folder = test_folder_path(ana, code, QStringLiteral("Algebra II"));
        QCOMPARE(folder.isEmpty(), !names);
        QCOMPARE(scanned_tests_path(ana, code, QStringLiteral("Algebra II")).isEmpty(), !names);
        QCOMPARE(results_path(ana, code, QStringLiteral("Algebra II")).isEmpty(), !names);
        if (names) {
            QCOMPARE(folder, kUserFolder + code + "_Algebra II");
            return;
        }
        QCOMPARE(int(find_test_folder(ana, code, QStringLiteral("Algebra II")).outcome),
                 int(TestFolderSearch::Outcome::NoFolder));
        QCOMPARE(
            int(move_test_folder(ana, code, QStringLiteral("Algebra"), QStringLiteral("Algebra II")).outcome),
            int(FolderMove::NothingToMove));
        QCOMPARE(set_aside_deleted_test_folders(ana, code, QStringLiteral("Algebra")).holding, QStringList());
        rename_sent(ana, code, QStringLiteral("Algebra"), QStringLiteral("Geometry"));
        const QStringList failed = create_test_folders(ana, code, QStringLiteral("Algebra II"));
        QCOMPARE(failed, QStringList{code + "_Algebra II"});
        QCOMPARE(entries_below_user_folder(), before);
        QCOMPARE(record_of("1111_Algebra"), QStringLiteral("1111_Algebra|1111|Algebra|Algebra II|"));
        QStringList outside = QDir(".").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        QCOMPARE(outside, QStringList{"user"});
        QCOMPARE(QDir("user/my_tests").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"ana"});
    }

    // The record is the test folder's own, readable by its owner only; a damaged one tells nothing.
    void keeps_a_record_of_the_test() {
        const scorvo_test::UsualUmask mask;
        WorkingDirectory work;
        QVERIFY(work.ok());
        const QString folder = kUserFolder + "1111_Maths";
        QVERIFY(!write_test_folder_identity(folder, TestFolderIdentity{"1111", "Maths", {}, false}));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(!read_test_folder_identity(folder));
        const TestFolderIdentity written{"1111", QStringLiteral("Bob''s \u00e9t\u00e9\n;;;"), "x", true};
        QVERIFY(write_test_folder_identity(folder, written));
        QCOMPARE(file_mode(folder + "/" + kTestFolderIdentityFile), 0600);
        const std::optional<TestFolderIdentity> read = read_test_folder_identity(folder);
        QVERIFY(read);
        QCOMPARE(read->code, written.code);
        QCOMPARE(read->name, written.name);
        QCOMPARE(read->renaming_to, written.renaming_to);
        QCOMPARE(read->deleted, true);
        for (const QByteArray& damaged : {QByteArray("{\"code\": \"1111\""), QByteArray("[1]"),
                                          QByteArray("{\"name\": \"Maths\"}"), QByteArray()}) {
            QFile file(folder + "/" + kTestFolderIdentityFile);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(damaged);
            file.close();
            QVERIFY2(!read_test_folder_identity(folder), damaged.constData());
        }
    }

    void tells_of_each_folder_once() {
        const QString a = QStringLiteral("/nowhere/told/1111_A");
        const QString b = QStringLiteral("/nowhere/told/1111_B");
        QVERIFY(first_telling_of({a}));
        QVERIFY(!first_telling_of({a}));
        QVERIFY(!first_telling_of({QStringLiteral("/nowhere/told/../told/1111_A")}));
        QVERIFY(first_telling_of({a, b}));
        QVERIFY(!first_telling_of({b, a}));
    }

    // Under the usual file-creation mask, which would leave them open to every user of the computer.
    void test_folders_are_readable_by_their_owner_only() {
        const scorvo_test::UsualUmask mask;
        WorkingDirectory work;
        QVERIFY(work.ok());
        QCOMPARE(create_test_folders(QStringLiteral("ana"), QStringLiteral("1111"), QStringLiteral("Maths")),
                 QStringList());
        for (const QString& folder :
             {QStringLiteral("1111_Maths"), QStringLiteral("1111_Maths/scanned_tests"),
              QStringLiteral("1111_Maths/results")})
            QCOMPARE(file_mode(kUserFolder + folder), 0700);
    }

    void private_folders_leave_what_exists_as_it_is() {
        const scorvo_test::UsualUmask mask;
        WorkingDirectory work;
        QVERIFY(work.ok());
        QCOMPARE(::chmod(QFile::encodeName(kUserFolder).constData(), 0755), 0);
        QVERIFY(make_private_folder(kUserFolder + "1111_Maths/results/5_3_2026"));
        QCOMPARE(file_mode(kUserFolder), 0755);
        QCOMPARE(file_mode(kUserFolder + "1111_Maths"), 0700);
        QCOMPARE(file_mode(kUserFolder + "1111_Maths/results"), 0700);
        QCOMPARE(file_mode(kUserFolder + "1111_Maths/results/5_3_2026"), 0700);
        QVERIFY(make_private_folder(kUserFolder + "1111_Maths/results/5_3_2026"));

        // A file in the way.
        QFile blocker(kUserFolder + "blocked");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        QVERIFY(!make_private_folder(kUserFolder + "blocked/results"));
        QVERIFY(!make_private_folder(kUserFolder + "blocked"));
    }
};

SCORVO_TEST_CLASS(TestTestFolders)
#include "test_test_folders.moc"
