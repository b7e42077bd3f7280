/*
 * Checks how server replies are parsed into answer keys and evaluated people. Rows are parted by
 * "|" and cells by "+++"; Qt Test runs a checking slot once for every row of the _data slot of the
 * same name, and the slot fetches its columns by name. Both parsers add to a list passed in, so
 * the table runs start with an empty one and compare the results in order. A code or group whose
 * flag is not 1 comes out as -1000.
 */
#include "app/server_payloads.h"
#include "test_registry.h"

#include <QTest>

class TestServerPayloads : public QObject {
    Q_OBJECT
private slots:
    void answer_keys_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<int>("use_code");
        QTest::addColumn<int>("use_group");
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QList<int>>("groups");
        QTest::addColumn<QList<QByteArray>>("answers");
        using Ints = QList<int>;
        using Keys = QList<QByteArray>;
        QTest::newRow("empty payload") << "" << 1 << 1 << Ints{} << Ints{} << Keys{};
        QTest::newRow("both flags") << "1+++2+++A;C;B" << 1 << 1 << Ints{1} << Ints{2} << Keys{"ACB"};
        QTest::newRow("no code flag") << "1+++2+++A;C;B" << 0 << 1 << Ints{-1000} << Ints{2} << Keys{"ACB"};
        // The flag counts only when it is 1: with 2 both numbers come out as -1000, though the
        // cells hold 1 and 2.
        QTest::newRow("flag 2 is not set")
            << "1+++2+++A" << 2 << 2 << Ints{-1000} << Ints{-1000} << Keys{"A"};
        // An empty answer keeps its place as a zero byte, so B stays at index 2. The length 3 is
        // given because a plain literal would end at that byte.
        QTest::newRow("empty answer")
            << "1+++2+++A;;B" << 1 << 1 << Ints{1} << Ints{2} << Keys{QByteArray("A\0B", 3)};
        // Text that is no number gives 0 when the flag is on; the group, switched off, gives
        // -1000.
        QTest::newRow("code not a number") << "x+++2+++A" << 1 << 0 << Ints{0} << Ints{-1000} << Keys{"A"};
        QTest::newRow("first letter only") << "3+++04+++AB;C" << 1 << 1 << Ints{3} << Ints{4} << Keys{"AC"};
        QTest::newRow("two rows in order")
            << "1+++0+++A|2+++0+++B" << 1 << 1 << Ints{1, 2} << Ints{0, 0} << Keys{"A", "B"};
        QTest::newRow("NULL reply") << "NULL" << 1 << 1 << Ints{} << Ints{} << Keys{};
        // Two cells are too few for a key: the row is dropped and the next one still gives code 3
        // and group 4.
        QTest::newRow("short row passed over")
            << "1+++2|3+++4+++C" << 1 << 1 << Ints{3} << Ints{4} << Keys{"C"};
    }
    void answer_keys() {
        QFETCH(QString, payload);
        QFETCH(int, use_code);
        QFETCH(int, use_group);
        QFETCH(QList<int>, codes);
        QFETCH(QList<int>, groups);
        QFETCH(QList<QByteArray>, answers);
        QList<permutations_answers> keys;
        parse_permutations(payload, use_code, use_group, keys);
        // A failed QCOMPARE leaves the slot, so the at(i) calls below stay in range.
        QCOMPARE(keys.size(), codes.size());
        for (int i = 0; i < keys.size(); ++i) {
            QCOMPARE(keys.at(i).code, codes.at(i));
            QCOMPARE(keys.at(i).group, groups.at(i));
            QCOMPARE(keys.at(i).answers, answers.at(i));
        }
    }

    void answer_keys_are_appended() {
        // The list starts with one default entry; a size of 2 afterwards shows that parsing did
        // not clear it.
        QList<permutations_answers> keys(1);
        parse_permutations("1+++1+++A", 1, 1, keys);
        QCOMPARE(keys.size(), 2);
    }

    void people_data() {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<int>("use_code");
        QTest::addColumn<int>("use_group");
        QTest::addColumn<QList<QStringList>>("texts"); // name, surname, id, date, mail
        QTest::addColumn<QList<int>>("codes");
        QTest::addColumn<QList<int>>("groups");
        using Rows = QList<QStringList>;
        using Ints = QList<int>;
        QTest::newRow("empty payload") << "" << 1 << 1 << Rows{} << Ints{} << Ints{};
        QTest::newRow("one person") << "Ana+++Ruiz+++123+++1+++02+++2024+++a@b" << 1 << 1
                                    << Rows{{"Ana", "Ruiz", "123", "2024", "a@b"}} << Ints{1} << Ints{2};
        // Blank and dot cells are not trimmed or replaced. Unlike in the answer keys, a code of
        // "x" gives -1000 here, not 0.
        QTest::newRow("cells kept as received")
            << " +++.+++ +++x+++ +++ +++ " << 1 << 1 << Rows{{" ", ".", " ", " ", " "}} << Ints{-1000}
            << Ints{-1000};
        // The six plus signs are two separators around an empty code cell, so 5 is still read as
        // the group.
        QTest::newRow("empty code cell") << "a+++b+++c++++++5+++d+++e" << 1 << 1
                                         << Rows{{"a", "b", "c", "d", "e"}} << Ints{-1000} << Ints{5};
        QTest::newRow("flags off") << "a+++b+++c+++1+++2+++d+++e" << 0 << 0 << Rows{{"a", "b", "c", "d", "e"}}
                                   << Ints{-1000} << Ints{-1000};
        QTest::newRow("Latin-1 text")
            << QString::fromUtf8("Jos\u00e9+++N\u00fa\u00f1ez+++1+++1+++1+++d+++m") << 1 << 1
            << Rows{{QString::fromUtf8("Jos\u00e9"), QString::fromUtf8("N\u00fa\u00f1ez"), "1", "d", "m"}}
            << Ints{1} << Ints{1};
        QTest::newRow("two people") << "a+++b+++1+++1+++1+++d+++m|c+++d+++2+++2+++3+++e+++n" << 1 << 1
                                    << Rows{{"a", "b", "1", "d", "m"}, {"c", "d", "2", "e", "n"}}
                                    << Ints{1, 2} << Ints{1, 3};
        QTest::newRow("NULL reply") << "NULL" << 1 << 1 << Rows{} << Ints{} << Ints{};
        QTest::newRow("short row passed over") << "a+++b+++c|a+++b+++c+++1+++1+++d+++m" << 1 << 1
                                               << Rows{{"a", "b", "c", "d", "m"}} << Ints{1} << Ints{1};
    }
    void people() {
        QFETCH(QString, payload);
        QFETCH(int, use_code);
        QFETCH(int, use_group);
        QFETCH(QList<QStringList>, texts);
        QFETCH(QList<int>, codes);
        QFETCH(QList<int>, groups);
        QList<evaluated_person> persons;
        parse_names(payload, use_code, use_group, persons);
        QCOMPARE(persons.size(), texts.size());
        for (int i = 0; i < persons.size(); ++i) {
            const evaluated_person& p = persons.at(i);
            // The extra parentheses keep the commas inside the braces from parting the macro's
            // arguments.
            QCOMPARE((QStringList{p.name, p.surname, p.id, p.date, p.mail}), texts.at(i));
            QCOMPARE(p.code, codes.at(i));
            QCOMPARE(p.group, groups.at(i));
        }
    }
};

SCORVO_TEST_CLASS(TestServerPayloads)
#include "test_server_payloads.moc"
