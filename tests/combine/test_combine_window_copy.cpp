// A day's results, changed by a second window while a teacher corrected a sheet in the first, saved by
// that first window under another name: Combine of the day with that copy, taking every default, keeps
// the corrections of both, each known for a hand correction by the sheets' identity files the copy
// keeps beside it.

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
};

SCORVO_TEST_CLASS(TestCombineWindowCopy)
#include "test_combine_window_copy.moc"
