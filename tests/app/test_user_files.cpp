// The files kept for the users in the working directory: folder names, preferences, credentials.

#include "app/credential_cipher.h"
#include "app/user_files.h"
#include "file_modes.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray read_all(const QString& path) {
    // A file that cannot be opened and an empty one both give empty bytes, so callers that need to
    // tell them apart must check in another way.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write_all(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // Opening for writing creates the file or empties an existing one. A short write counts as a
    // failure.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

class TestUserFiles : public QObject {
    Q_OBJECT
private slots:
    void safe_path_component_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("component");
        QTest::newRow("plain") << "ana"
                               << "ana";
        QTest::newRow("blanks kept") << " ana maria "
                                     << " ana maria ";
        QTest::newRow("accents kept") << QString::fromUtf8("Jos\u00e9") << QString::fromUtf8("Jos\u00e9");
        QTest::newRow("slash") << "a/b"
                               << "a_b";
        QTest::newRow("backslash") << "a\\b"
                                   << "a_b";
        // A pair of dots is replaced wherever it stands, one underscore for each dot, so the
        // length stays the same.
        QTest::newRow("parent") << ".."
                                << "__";
        // Two pairs of dots and two slashes make six underscores before "etc", and no step up to a
        // parent folder is left.
        QTest::newRow("climbing") << "../../etc"
                                  << "______etc";
        QTest::newRow("dots inside") << "a..b"
                                     << "a__b";
        // A single dot is replaced only at the start of the name; "a.b" below keeps its dot.
        QTest::newRow("leading dot") << ".hidden"
                                     << "_hidden";
        QTest::newRow("one dot") << "."
                                 << "_";
        // The line feed, the tab and the delete character 0x7f each become one underscore.
        QTest::newRow("control") << QString("a\nb\tc") + QChar(0x7f) << "a_b_c_";
        QTest::newRow("dot after start") << "a.b"
                                         << "a.b";
    }
    void safe_path_component() {
        QFETCH(QString, name);
        QFETCH(QString, component);
        // The leading `::` is needed because this slot has the same name as the function and would
        // hide it.
        QCOMPARE(::safe_path_component(name), component);
        QCOMPARE(user_tests_folder(name), "user/my_tests/" + component);
        // The preferences file lies directly in the working directory, while the tests go into a
        // folder under `user/my_tests`. Both use the cleaned name.
        QCOMPARE(user_config_file(name), component + ".conf");
    }

    void user_folder_is_made_with_its_parents() {
        QTemporaryDir dir;
        const QString old = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const bool made = make_user_tests_folder(QStringLiteral("../ana"));
        // The folder exists by now, and the second call must still succeed, as it does for a user
        // who signs in again.
        const bool again = make_user_tests_folder(QStringLiteral("../ana"));
        // The old directory is restored before the checks, because a failed `QVERIFY` leaves the
        // slot at once and would strand later tests in a temporary folder that is gone.
        QDir::setCurrent(old);
        QVERIFY(made);
        QVERIFY(again);
        // ".." gives two underscores and the slash a third, so "../ana" becomes "___ana" and stays
        // inside `my_tests`.
        QVERIFY(QFileInfo(dir.filePath("user/my_tests/___ana")).isDir());
    }

    // Under the usual file-creation mask, which would leave them open to every user of the computer.
    void user_folder_and_preferences_are_readable_by_their_owner_only() {
        using scorvo_test::file_mode;
        // It must be in place before any folder or file is made, because the modes checked below
        // depend on it. The name keeps the object alive to the end of the slot; an unnamed one
        // would end on this line.
        const scorvo_test::UsualUmask mask;
        QTemporaryDir dir;
        const QString old = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path()));
        const bool made = make_user_tests_folder(QStringLiteral("ana"));
        // A folder an earlier version made open to everyone is closed at the next sign-in.
        const bool bob_made = QDir().mkpath(QStringLiteral("user/my_tests/bob")) &&
                              make_user_tests_folder(QStringLiteral("bob"));
        QDir::setCurrent(old);
        QVERIFY(made);
        QVERIFY(bob_made);
        // The parent folders are checked too: making only the last folder private would leave the
        // names of the users listed for others.
        for (const char* folder : {"user", "user/my_tests", "user/my_tests/ana", "user/my_tests/bob"})
            QCOMPARE(file_mode(dir.filePath(folder)), 0700);

        const QString conf = dir.filePath("ana.conf");
        QVERIFY(write_user_config_file(conf, "en", 2, ","));
        QCOMPARE(file_mode(conf), 0600);
        // One written by an earlier version is closed when it is next written.
        QVERIFY(write_all(dir.filePath("bob.conf"), "en\n0\n."));
        // This confirms that the file starts out open, so the 0600 found after the next write
        // shows that an existing file is closed, not just a new one.
        QCOMPARE(file_mode(dir.filePath("bob.conf")), 0644);
        QVERIFY(write_user_config_file(dir.filePath("bob.conf"), "es", 1, "."));
        QCOMPARE(file_mode(dir.filePath("bob.conf")), 0600);
        QCOMPARE(*read_user_config_file(dir.filePath("bob.conf")), (QStringList{"es", "1", "."}));
    }

    void user_config_round_trip() {
        QTemporaryDir dir;
        const QString path = dir.filePath("ana.conf");
        // With no file the result is an empty optional, which differs from a file with empty
        // values. The `*` used below is valid only because the file has been written by then.
        QVERIFY(!read_user_config_file(path));
        QVERIFY(write_user_config_file(path, "en", 2, ","));
        // The three values are separated by line feeds with none after the last, and the number is
        // stored as text.
        QCOMPARE(read_all(path), QByteArray("en\n2\n,"));
        QCOMPARE(*read_user_config_file(path), (QStringList{"en", "2", ","}));
        QVERIFY(write_user_config_file(path, "", 0, "."));
        // An empty first value still takes up its line, so the other two keep their places when
        // read back.
        QCOMPARE(*read_user_config_file(path), (QStringList{"", "0", "."}));
    }

    void files_that_cannot_be_written_are_reported() {
        QTemporaryDir dir;
        QVERIFY(!write_user_config_file(dir.filePath("missing/ana.conf"), "en", 1, "."));
        // A folder with the file's name makes opening it for writing fail without relying on
        // permissions, which would not stop an administrator.
        QVERIFY(QDir(dir.path()).mkdir("cre.c"));
        QVERIFY(!write_credentials(dir.filePath("cre.c"), "ana", "pw"));
    }

    void credentials_round_trip_readable_by_the_owner_only() {
        QTemporaryDir dir;
        const QString path = dir.filePath("cre.c");
        QVERIFY(!read_credentials(path));
        // The accented letter and the blank show that the password survives the change to bytes
        // and back.
        const QString password = QString::fromUtf8("p\u00e4ss word");
        QVERIFY(write_credentials(path, " ana ", password));
        // Qt reports the rights of the owner and of the current user separately, so both pairs are
        // expected. Any right for the group or others would fail the comparison.
        QCOMPARE(QFile::permissions(path), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ReadUser | QFileDevice::WriteUser);
        const QByteArray text = read_all(path);
        // The enciphered text is one line, and the line feed that separates name and password
        // inside it does not show.
        QVERIFY(!text.contains('\n'));
        QVERIFY(!text.contains("ana"));
        const std::optional<RememberedCredentials> read = read_credentials(path);
        // The checks on `read` below use `->`, so this line has to stop the test first if nothing
        // was read.
        QVERIFY(read && read->readable);
        QCOMPARE(read->user, " ana ");
        QCOMPARE(read->password, password);

        // A file broken into lines still reads.
        QVERIFY(write_all(path, text.left(10) + "\n" + text.mid(10) + "\n"));
        // The line feed after the tenth character and the one at the end must be skipped before
        // deciphering.
        QCOMPARE(read_credentials(path)->password, password);
    }

    void credentials_that_do_not_decipher() {
        QTemporaryDir dir;
        const QString path = dir.filePath("cre.c");
        // Damaged, and written under another key.
        QVERIFY(write_all(path, "not a record"));
        std::optional<RememberedCredentials> read = read_credentials(path);
        // There are three outcomes: no file gives an empty optional, a file that does not decipher
        // gives a value with `readable` false, and a good one gives the name and password.
        QVERIFY(read);
        QVERIFY(!read->readable);
        // Flipping the lowest bit gives a key that differs in a single bit. The text enciphered
        // with it is well formed, so the key alone makes it unreadable.
        CredentialCipher other(credential_key ^ 1);
        QVERIFY(write_all(path, other.encrypt_text(QStringLiteral("ana\npw")).toLatin1()));
        QVERIFY(!read_credentials(path)->readable);
        // A name without the line feed before a password.
        CredentialCipher cipher(credential_key);
        // The key is right here, but the text has no line feed to end the name, so it cannot be
        // split and counts as unreadable too.
        QVERIFY(write_all(path, cipher.encrypt_text(QStringLiteral("ana")).toLatin1()));
        QVERIFY(!read_credentials(path)->readable);
    }
};

SCORVO_TEST_CLASS(TestUserFiles)
#include "test_user_files.moc"
