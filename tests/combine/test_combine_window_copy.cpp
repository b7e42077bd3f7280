// A day's results, changed by a second window while a teacher corrected a sheet in the first, saved by
// that first window under another name: Combine of the day with that copy, taking every default, keeps
// the corrections of both, each known for a hand correction by the sheets' identity files the copy
// keeps beside it: an ID, a code, a group or an answer corrected by hand, whichever file holds it.

#include "grading_days.h"
#include "results/ui/combine_results.h"
#include "review/table_save.h"
#include "scripted_prompter.h"
#include "test_registry.h"

#include <QDir>
#include <QTest>

using namespace combine_fixtures;
using namespace grading_days;

namespace {

constexpr int kPupils = 3;
const QString kCombined = QStringLiteral("Files correctly combined!!!");

// Answers every box with its default button, the first, unless told otherwise.
class DefaultsPrompter : public scorvo_test::ScriptedPrompter {
public:
    int choose_button(QWidget* parent, const QString& title, const QString& text,
                      const QStringList& buttons) override {
        if (button_choices.isEmpty() && !buttons.isEmpty())
            button_choices.enqueue(buttons.first());
        return ScriptedPrompter::choose_button(parent, title, text, buttons);
    }
};

// What a row holds in a column: an answer as the loader reads it ("C", or " " for a blank), any other
// field as written.
QString held_in(const QString& row, int column) {
    const QString field = row.section(QLatin1Char(','), column, column);
    return column >= 6 ? QString(QLatin1Char(answer_from_field(field))) : field;
}

correction_results* open_window(const QString& result_path) {
    QVector<permutations_answers> keys{the_key()};
    QString path = result_path;
    exam_parameters exam = the_exam();
    QVector<evaluated_person> people;
    auto* window = new correction_results(keys, path, exam, people, 0, nullptr);
    window->show();
    return window;
}

} // namespace

class TestCombineWindowCopy : public QObject, protected DayFolders {
    Q_OBJECT

private slots:
    void initTestCase() {
        QVERIFY(QDir().mkpath(dir.filePath("scans")));
        for (int pupil = 1; pupil <= kPupils; ++pupil)
            QVERIFY(write_pupil_scan(scans("scans") + scan_name(pupil), pupil, unsigned(pupil)));
    }

    void the_day_and_its_copy_keep_every_correction() {
        DefaultsPrompter prompter;
        const QString day = grade(scans("scans"), new_day());
        QVERIFY(!day.isEmpty());
        const QString copy = proposed_table_copy(day);
        {
            QPointer<correction_results> mine = open_window(day);
            QPointer<correction_results> other = open_window(day);
            // Pupil 3 left question 4 blank: set to D in the second window, saved in the day's file.
            correct_answer(other, 3, 4, 3);
            QCOMPARE(answer_in(result_row(day, 3), 4), 'D');
            // Pupil 2 left question 3 blank: set to C in the first, saved under another name.
            prompter.button_choices << "Save under another name";
            prompter.file_answers << copy;
            correct_answer(mine, 2, 3, 2);
            QCOMPARE(prompter.file_dirs, QStringList{copy});
            QCOMPARE(answer_in(result_row(copy, 2), 3), 'C');
            QCOMPARE(answer_in(result_row(day, 2), 3), ' ');
            QVERIFY(mine->close());
            QVERIFY(other->close());
            delete mine.data();
            delete other.data();
        }

        const QString output = combine(prompter, {day, copy}, {});
        QCOMPARE(prompter.last_text(), kCombined);
        // One question, the rule, answered by its default; no correction is asked about.
        QCOMPARE(prompter.buttons_shown.size(), 1);
        const QString question = prompter.messages.at(0).text;
        QVERIFY2(!question.contains("another version's reading"), qPrintable(question));
        QCOMPARE(result_rows(output).size(), kPupils);
        QCOMPARE(answer_in(result_row(output, 2), 3), 'C');
        QCOMPARE(answer_in(result_row(output, 3), 4), 'D');
        QCOMPARE(answer_in(result_row(output, 1), 1), 'A');
    }

    // The copy holds a hand correction of pupil 2 that the day does not; combined as file 1 or as
    // file 2, every default taken, the combined row keeps it. An ID that differs in a digit is asked
    // about (two pupils may stand behind one copied identity file), with the hand value the default.
    void a_hand_correction_in_either_file_is_kept_by_default_data() {
        QTest::addColumn<QString>("field"); // "ID", "code", "group" or "answer"
        QTest::addColumn<int>("hand_file"); // the file of the combine that holds the correction
        QTest::addColumn<int>("column");    // of the result row
        QTest::addColumn<QString>("hand_value");
        for (const int file : {1, 2}) {
            const QByteArray in = " in file " + QByteArray::number(file);
            QTest::newRow("ID" + in) << "ID" << file << 1 << "20260012";
            QTest::newRow("code" + in) << "code" << file << 4 << "3";
            QTest::newRow("group" + in) << "group" << file << 5 << "02";
            QTest::newRow("answer" + in) << "answer" << file << 8 << "C"; // question 3
        }
    }
    void a_hand_correction_in_either_file_is_kept_by_default() {
        QFETCH(QString, field);
        QFETCH(int, hand_file);
        QFETCH(int, column);
        QFETCH(QString, hand_value);
        DefaultsPrompter prompter;
        const QString day = grade(scans("scans"), new_day());
        QVERIFY(!day.isEmpty());
        const QString copy = proposed_table_copy(day);
        const QString as_read = held_in(result_row(day, 2), column);
        QVERIFY(as_read != hand_value);
        {
            QPointer<correction_results> mine = open_window(day);
            QPointer<correction_results> other = open_window(day);
            correct_answer(other, 3, 4, 3);
            prompter.button_choices << "Save under another name";
            prompter.file_answers << copy;
            if (field == "answer")
                correct_answer(mine, 2, 3, 2);
            else
                correct_identity(mine, 2, field, hand_value);
            QCOMPARE(prompter.file_dirs, QStringList{copy});
            QCOMPARE(held_in(scan_row(copy, 2), column), hand_value);
            QCOMPARE(held_in(scan_row(day, 2), column), as_read);
            QVERIFY(mine->close());
            QVERIFY(other->close());
            delete mine.data();
            delete other.data();
        }

        const QStringList files = hand_file == 1 ? QStringList{copy, day} : QStringList{day, copy};
        const QString output = combine(prompter, files, {});
        QCOMPARE(prompter.last_text(), kCombined);
        QCOMPARE(result_rows(output).size(), kPupils);
        QCOMPARE(held_in(scan_row(output, 2), column), hand_value);
        QCOMPARE(answer_in(scan_row(output, 3), 4), 'D');
        if (field == "ID") {
            QCOMPARE(prompter.buttons_shown.size(), 2);
            const QString asked = prompter.messages.at(1).text;
            QVERIFY2(asked.contains(QStringLiteral("ID: %1 in file %2 (as read), %3 in file %4 (by hand)")
                                        .arg(as_read)
                                        .arg(3 - hand_file)
                                        .arg(hand_value)
                                        .arg(hand_file)) ||
                         asked.contains(QStringLiteral("ID: %1 in file %2 (by hand), %3 in file %4 (as read)")
                                            .arg(hand_value)
                                            .arg(hand_file)
                                            .arg(as_read)
                                            .arg(3 - hand_file)),
                     qPrintable(asked));
            QCOMPARE(prompter.buttons_shown.at(1).value(0),
                     QStringLiteral("Values of file %1").arg(hand_file));
        }
    }
};

SCORVO_TEST_CLASS(TestCombineWindowCopy)
#include "test_combine_window_copy.moc"
