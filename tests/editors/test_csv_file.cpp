/*
 * Checks the path of a CSV file from raw bytes to clean cells, and back to disk. Bytes are first
 * decoded into lines, whatever their encoding or line ends; a delimiter is then guessed from those
 * lines, each line is split by it, and control characters are taken out of the cells. Most checks
 * are tables: a function ending in _data fills the rows, and the test of the same name runs once
 * per row. The file checks work in temporary folders, so they share no state.
 */
#include "editor_fixtures.h"
#include "editors/csv_file.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace editor_test;

class TestCsvFile : public QObject {
    Q_OBJECT
private slots:
    void decodes_lines_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty file") << QByteArray() << QStringList();
        // A line end closes a line and does not open another, so the last "\n" adds no empty line,
        // while the doubled one in the middle does.
        QTest::newRow("final line end") << QByteArray("a;b\n\nc\n") << QStringList{"a;b", "", "c"};
        QTest::newRow("no final line end") << QByteArray("a\nb") << QStringList{"a", "b"};
        QTest::newRow("windows line ends") << QByteArray("a;b\r\n\r\nc\r\n") << QStringList{"a;b", "", "c"};
        // The literal is cut before "ez" because a hex escape takes in every hex digit after it,
        // and "e" is one. The three leading bytes are the byte-order mark, which must not end up
        // in the first field.
        QTest::newRow("UTF-8 with byte-order mark") << QByteArray("\xEF\xBB\xBFN\xC3\xBA\xC3\xB1"
                                                                  "ez;1\n")
                                                    << QStringList{QString::fromUtf8("Núñez;1")};
        QTest::newRow("Latin-1") << QByteArray("N\xFA\xF1"
                                               "ez;1\nPe\xF1"
                                               "a\n")
                                 << QStringList{QString::fromUtf8("Núñez;1"), QString::fromUtf8("Peña")};
        // In Latin-1 the bytes 0x80, 0x93, 0x94 and 0x96 are control characters; only the Windows
        // code page gives the euro, the quotes and the dash.
        QTest::newRow("Windows code page: dash, curly quotes, euro")
            << QByteArray("Smith\x96Jones;\x93"
                          "Ana\x94;5 \x80\n")
            << QStringList{QString::fromUtf8("Smith–Jones;“Ana”;5 €")};
        QTest::newRow("blank lines only") << QByteArray("\n\n") << QStringList{"", ""};
        QTest::newRow("carriage returns alone") << QByteArray("a;b\r\rc\r") << QStringList{"a;b", "", "c"};
        // The length is passed because the text holds zero bytes, at which the constructor would
        // otherwise stop. The cut before "1" keeps "\0" and "1" apart, as "\01" would be a single
        // octal escape.
        QTest::newRow("UTF-16, little end first") << QByteArray("\xFF\xFEN\0\xFA\0;\0"
                                                                "1\0\r\0\n\0x\0",
                                                                16)
                                                  << QStringList{QString::fromUtf8("Nú;1"), "x"};
        QTest::newRow("UTF-16, big end first") << QByteArray("\xFE\xFF\0N\0\xFA\0;\0"
                                                             "1\0\n",
                                                             12)
                                               << QStringList{QString::fromUtf8("Nú;1")};
    }
    void decodes_lines() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QCOMPARE(decode_csv_lines(bytes), lines);
    }

    // A UTF-8 file with a byte from a Windows program in it: that byte alone is read as the Windows
    // character, and the lines holding such bytes are named.
    void reads_a_stray_byte_as_one_character_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QList<int>>("foreign_lines");
        QTest::newRow("one Windows byte among UTF-8")
            << QByteArray("Jos\xC3\xA9;Ruiz\nNu\xF1"
                          "ez;Mar\xC3\xAD"
                          "a\n")
            << QStringList{QString::fromUtf8("José;Ruiz"), QString::fromUtf8("Nuñez;María")} << QList<int>{2};
        QTest::newRow("windows line ends, bytes on two lines")
            << QByteArray("\xEF\xBB\xBF\xC3\xB1\r\nPe\xF1"
                          "a\r\n\r\n5 \x80 \xE2\x82\xAC\r\n")
            << QStringList{QString::fromUtf8("ñ"), QString::fromUtf8("Peña"), "", QString::fromUtf8("5 € €")}
            << QList<int>{2, 4};
        QTest::newRow("carriage returns alone")
            << QByteArray("\xC3\xA9\r\xE9\r") << QStringList{QString::fromUtf8("é"), QString::fromUtf8("é")}
            << QList<int>{2};
        QTest::newRow("a cut sequence, an overlong form, a surrogate")
            << QByteArray("\xC3\xA9 \xC3;\xC0\xAF;\xED\xA0\x80")
            << QStringList{QString::fromUtf8("é Ã;À¯;í\u00A0€")} << QList<int>{1};
        QTest::newRow("four-byte UTF-8 and a byte beside it")
            << QByteArray("\xF0\x9F\x98\x80\xF0") << QStringList{QString::fromUtf8("😀ð")} << QList<int>{1};
        QTest::newRow("all UTF-8") << QByteArray("Jos\xC3\xA9\n") << QStringList{QString::fromUtf8("José")}
                                   << QList<int>{};
        // With no valid multi-byte sequence in it, the file is taken as a Windows file as a whole,
        // so its bytes are not strays and no line is named.
        QTest::newRow("a Windows file: no UTF-8 beyond ASCII")
            << QByteArray("Jos\xE9\nPe\xF1"
                          "a\n")
            << QStringList{QString::fromUtf8("José"), QString::fromUtf8("Peña")} << QList<int>{};
    }
    void reads_a_stray_byte_as_one_character() {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        QFETCH(QList<int>, foreign_lines);
        const DecodedCsv decoded = decode_csv_file(bytes);
        QCOMPARE(decoded.lines, lines);
        QCOMPARE(decoded.foreign_byte_lines, foreign_lines);
        // Both entry points have to give the same lines; the shorter one only leaves out the list
        // of foreign lines.
        QCOMPARE(decode_csv_lines(bytes), lines);
    }

    void reads_a_file_and_refuses_a_missing_one() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QString::fromUtf8("clave ñ.csv"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("x;y\n");
        file.close();
        QCOMPARE(read_csv_lines(path), std::optional<QStringList>(QStringList{"x;y"}));
        // A file that cannot be read gives an empty optional, which callers can tell from an empty
        // file, whose list simply has no lines.
        QVERIFY(!read_csv_lines(dir.filePath("missing.csv")).has_value());
    }

    void guesses_the_delimiter_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("delimiter");
        // An exported key table: the title counts 0 fields, the empty line is not counted, the
        // other three lines 5 fields each, so the mean is 3.
        QTest::newRow("exported key table") << QStringList{"Permutations for Test ID: 42", "",
                                                           "Code;Group;Q1;Q2;Q3", "1;03;A;B;C", "2;03;C;A;B"}
                                            << ";";
        // Both lines have 8 characters, so they give no guess although each holds three ";".
        QTest::newRow("lines under 10 characters") << QStringList{"1;03;A;B", "2;03;C;A"} << "";
        QTest::newRow("tab separated") << QStringList{"1\t03\tA\tB\tC", "2\t04\tC\tA\tB"} << "\t";
        // At 12 characters a line is long enough, and then one delimiter per line is sufficient.
        QTest::newRow("one ';' per line") << QStringList{"0123456789;x", "abcdefghij;y"} << ";";
        QTest::newRow("no delimiter") << QStringList{"just some text here", "and more text"} << "";
        QTest::newRow("no lines") << QStringList() << "";
        QTest::newRow("both, more tabs") << QStringList{"a;b\tc\td\te\tf", "g;h\ti\tj\tk\tl"} << "\t";
        QTest::newRow("both, more ';'") << QStringList{"a;b;c;d;e\tf", "g;h;i;j;k\tl"} << ";";
        // Two ";" and two tabs on each line: an even count goes to ";".
        QTest::newRow("both, a tie") << QStringList{"aa;bb;cc\tdd\tee", "ff;gg;hh\tii\tjj"} << ";";
        // The counts of the last line alone do not decide: most lines use tabs.
        QTest::newRow("last line with ';'")
            << QStringList{"a\tb\tc\td\te", "f\tg\th\ti\tj", "k\tl\tm\tn;o;p"} << "\t";
    }
    void guesses_the_delimiter() {
        QFETCH(QStringList, lines);
        QFETCH(QString, delimiter);
        QCOMPARE(guess_csv_delimiter(lines), delimiter);
    }

    void splits_fields_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("delimiter");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("empty fields kept") << "1;;A;"
                                           << ";" << QStringList{"1", "", "A", ""};
        // Quotes are ordinary characters here, so a ";" between them still splits and the quotes
        // stay in the fields.
        QTest::newRow("no quoting") << "\"a;b\";c"
                                    << ";" << QStringList{"\"a", "b\"", "c"};
        // The delimiter is matched as a whole string: ", " splits after the 1, but the bare comma
        // before "x" does not.
        QTest::newRow("typed delimiter") << "1, 2,x"
                                         << ", " << QStringList{"1", "2,x"};
        // An empty delimiter gives no fields at all, whereas QString::split would cut between the
        // characters.
        QTest::newRow("empty delimiter") << "1;2"
                                         << "" << QStringList();
    }
    void splits_fields() {
        QFETCH(QString, line);
        QFETCH(QString, delimiter);
        QFETCH(QStringList, fields);
        QCOMPARE(split_csv_fields(line, delimiter), fields);
    }

    void drops_control_characters_from_cells_data() {
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("kept");
        // The explicit size of 4 carries the NUL into the string; without it the text would end at
        // "An".
        QTest::newRow("NUL") << QString::fromLatin1("An\0a", 4) << "Ana";
        QTest::newRow("C0, DEL and C1") << QString::fromLatin1("\x01P\x1b"
                                                               "az\x7f\x85")
                                        << "Paz";
        QTest::newRow("carriage return") << "Ruiz\r"
                                         << "Ruiz";
        QTest::newRow("tab kept") << "a\tb"
                                  << "a\tb";
        QTest::newRow("letters and blanks")
            << QString::fromUtf8("Jos\u00e9 O'Neil ") << QString::fromUtf8("Jos\u00e9 O'Neil ");
    }
    void drops_control_characters_from_cells() {
        QFETCH(QString, cell);
        QFETCH(QString, kept);
        QCOMPARE(without_control_characters(cell), kept);
        // The list form cleans each cell and keeps their number and order.
        QCOMPARE(without_control_characters(QStringList{cell, "x"}), (QStringList{kept, "x"}));
    }

    void writes_utf8_lines() {
        QTemporaryDir dir;
        const QString path = dir.filePath("keys.csv");
        QVERIFY(write_csv_lines(path, {QString::fromUtf8("Permutations for Test ID: ñ"), "", "a;b"}));
        // The file is UTF-8 without a byte-order mark, and every line, the last and the empty one
        // included, ends in a single "\n".
        QCOMPARE(read_bytes(path), QByteArray("Permutations for Test ID: \xC3\xB1\n\na;b\n"));
        QCOMPARE(read_csv_lines(path)->size(), 3);
    }

    void a_file_that_cannot_be_written_is_reported() {
        QTemporaryDir dir;
        // Parent folders that do not exist are not created; the write fails instead.
        QVERIFY(!write_csv_lines(dir.filePath("no/such/folder/keys.csv"), {"a"}));
        // A folder in the way of the file.
        QVERIFY(QDir(dir.path()).mkdir("taken.csv"));
        QVERIFY(!write_csv_lines(dir.filePath("taken.csv"), {"a"}));
    }
};

SCORVO_TEST_CLASS(TestCsvFile)
#include "test_csv_file.moc"
