// A test's folders below the user's folder: found by the test's code whatever name they were made
// under, moved with a rename, and made readable by their owner only.

#include "app/private_files.h"
#include "app/test_folders.h"
#include "file_modes.h"
#include "test_registry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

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

} // namespace

class TestTestFolders : public QObject {
    Q_OBJECT
private slots:
    void finds_a_test_folder_by_its_code_data() {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QStringList>("elsewhere");
        QTest::addColumn<QStringList>("after");
        using Outcome = TestFolderSearch::Outcome;
        const QString scan = QStringLiteral("/scanned_tests/scan_0001.jpg");
        const QString result = QStringLiteral("/results/5_3_2026/1111_scorvo_result_global.qz");
        const QString current = QStringLiteral("1111_Algebra II");
        const QString old = QStringLiteral("1111_Algebra");

        QTest::newRow("in place") << QStringList{current + scan} << int(Outcome::InPlace) << QStringList{}
                                  << QStringList{current + scan};
        QTest::newRow("no folder") << QStringList{} << int(Outcome::NoFolder) << QStringList{}
                                   << QStringList{};
        QTest::newRow("under the old name")
            << QStringList{old + scan, old + result} << int(Outcome::Renamed) << QStringList{old}
            << QStringList{current + result, current + scan};
        QTest::newRow("empty, under the old name")
            << QStringList{old + "/scanned_tests/", old + "/results/"} << int(Outcome::Renamed)
            << QStringList{old} << QStringList{current + "/results/", current + "/scanned_tests/"};
        QTest::newRow("an empty folder of the name, the scans under the old one")
            << QStringList{current + "/scanned_tests/", old + scan} << int(Outcome::Elsewhere)
            << QStringList{old} << QStringList{current + "/scanned_tests/", old + scan};
        // A deleted test's folder, whose code a new test has taken.
        QTest::newRow("both hold files") << QStringList{current + scan, old + result} << int(Outcome::InPlace)
                                         << QStringList{} << QStringList{current + scan, old + result};
        QTest::newRow("an empty old folder beside the test's")
            << QStringList{current + "/scanned_tests/", old + "/scanned_tests/"} << int(Outcome::InPlace)
            << QStringList{} << QStringList{current + "/scanned_tests/", old + "/scanned_tests/"};
        QTest::newRow("two old names")
            << QStringList{old + scan, "1111_Algebra I" + scan} << int(Outcome::Elsewhere)
            << QStringList{old, "1111_Algebra I"} << QStringList{"1111_Algebra I" + scan, old + scan};
        QTest::newRow("two old names, one of them empty")
            << QStringList{old + scan, "1111_Draft/"} << int(Outcome::Elsewhere) << QStringList{old}
            << QStringList{old + scan, "1111_Draft/"};
        QTest::newRow("two empty old names")
            << QStringList{old + "/", "1111_Draft/"} << int(Outcome::NoFolder) << QStringList{}
            << QStringList{old + "/", "1111_Draft/"};
        QTest::newRow("other codes") << QStringList{"11111_Algebra" + scan, "111_Algebra" + scan,
                                                    "1112_Algebra" + scan, "1111 Algebra/"}
                                     << int(Outcome::NoFolder) << QStringList{}
                                     << QStringList{"1111 Algebra/", "11111_Algebra" + scan,
                                                    "1112_Algebra" + scan, "111_Algebra" + scan};
        QTest::newRow("a file named like a folder of the code")
            << QStringList{"1111_notes"} << int(Outcome::NoFolder) << QStringList{}
            << QStringList{"1111_notes"};
    }
    void finds_a_test_folder_by_its_code() {
        QFETCH(QStringList, before);
        QFETCH(int, outcome);
        QFETCH(QStringList, elsewhere);
        QFETCH(QStringList, after);
        WorkingDirectory work;
        QVERIFY(work.ok());
        QVERIFY(make_entries(before));

        const TestFolderSearch search =
            find_test_folder(QStringLiteral("ana"), QStringLiteral("1111"), QStringLiteral("Algebra II"));
        QCOMPARE(int(search.outcome), outcome);
        QCOMPARE(search.folder, kUserFolder + "1111_Algebra II");
        QStringList expected_elsewhere;
        for (const QString& name : elsewhere)
            expected_elsewhere << kUserFolder + name;
        QCOMPARE(search.elsewhere, expected_elsewhere);
        QCOMPARE(entries_below_user_folder(), after);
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
                                      QStringLiteral("Algebra"), QStringLiteral("Algebra II"))),
                 move);
        QCOMPARE(entries_below_user_folder(), after);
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
