/*
 * Holds the fixed truth the test checks against and works out marks from it. Keys and answers come
 * from small formulas rather than chance, so each run gives the same sheets. exam_sheets joins
 * answer_keys and people into fillings, score counts a filling against a key, and mark turns those
 * counts into a number.
 */
#include "road_truth.h"

namespace endtoend {
namespace {

QString letter(int option) {
    return QString(QChar(char('A' + option)));
}

// key_letters(3, 1) takes options 1, 4, 2, 0, 3 and starts again, so it repeats BECAD;
// key_letters(2, 3) repeats DACEB. Neither step shares a factor with kOptions, so five questions
// in a row use five different letters.
QString key_letters(int step, int shift) {
    QString letters;
    for (int q = 0; q < kQuestions; ++q)
        letters += letter((q * step + shift) % kOptions);
    return letters;
}

// Sheet s answers most questions right, some wrong and leaves a few blank, differently on every sheet.
QStringList pupil_answers(const QString& key, int sheet) {
    QStringList answers;
    for (int q = 0; q < kQuestions; ++q) {
        // draw runs from 0 to 9: below 4 + sheet is right, 9 is blank, the rest is wrong. Question
        // 1 draws 0, 3, 6 and 9 on sheets 0 to 3: right, right, wrong, blank. A wrong letter lies
        // 1 to 3 places past the right one, so among five options it cannot wrap round to it.
        const int draw = (q * 7 + sheet * 13 + (q * q) % 5) % 10;
        const int right = key.at(q).unicode() - 'A';
        if (draw < 4 + sheet)
            answers << letter(right);
        else if (draw < 9)
            answers << letter((right + 1 + q % 3) % kOptions);
        else
            answers << QString();
    }
    return answers;
}

} // namespace

QList<Version> answer_keys() {
    return {{QStringLiteral("1"), QStringLiteral("01"), key_letters(3, 1)},
            {QStringLiteral("2"), QStringLiteral("02"), key_letters(2, 3)}};
}

QList<Person> people() {
    return {{QStringLiteral("Luc\u00eda"), QStringLiteral("P\u00e9rez G\u00f3mez"),
             QStringLiteral("12345678"), QStringLiteral("1"), QStringLiteral("01")},
            {QStringLiteral("Marc"), QStringLiteral("Soler"), QStringLiteral("23456789"), QStringLiteral("2"),
             QStringLiteral("02")},
            {QStringLiteral("Ana"), QStringLiteral("Ruiz"), QStringLiteral("34567890"), QStringLiteral("1"),
             QStringLiteral("01")}};
}

QList<ExamSheet> exam_sheets() {
    const QList<Version> keys = answer_keys();
    const QList<Person> persons = people();
    QList<ExamSheet> sheets;
    // One resolution per person: a new person needs a new entry here.
    const int dpis[] = {200, 300, 200};
    for (int p = 0; p < persons.size(); ++p) {
        ExamSheet sheet;
        const Person& person = persons.at(p);
        sheet.scan_name = QStringLiteral("scan_%1.jpg").arg(p + 1);
        sheet.person_id = person.id;
        sheet.dpi = dpis[p];
        sheet.id = person.id;
        sheet.code = person.code;
        sheet.group = person.group;
        // Keys are found by position, so version code n must stand at index n - 1 in
        // answer_keys().
        const QString& key = keys.at(person.code.toInt() - 1).answers;
        sheet.filling.answers = pupil_answers(key, p);
        sheets << sheet;
    }
    // A pupil with no personalised sheet writes the ID and version on the blank template.
    ExamSheet blank;
    blank.scan_name = QStringLiteral("scan_4.jpg");
    blank.dpi = 300;
    blank.id = QStringLiteral("45678901");
    blank.code = QStringLiteral("2");
    blank.group = QStringLiteral("02");
    blank.filling.id = blank.id;
    blank.filling.code = blank.code;
    blank.filling.group = blank.group;
    blank.filling.answers = pupil_answers(keys.at(1).answers, 3);
    sheets << blank;
    return sheets;
}

Score score(const QStringList& answers, const QString& key, const QSet<int>& discarded) {
    Score s;
    for (int q = 0; q < kQuestions; ++q) {
        if (discarded.contains(q + 1))
            continue;
        // value() gives an empty text past the end, so a short list counts as blank.
        const QString answer = answers.value(q);
        if (answer.isEmpty())
            ++s.blank;
        else if (answer == key.at(q))
            ++s.correct;
        else
            ++s.wrong;
    }
    return s;
}

double mark(const Score& s, double right_score, double wrong_deduct, double blank_deduct, double max_mark) {
    const int counted = s.correct + s.wrong + s.blank;
    // At least one question must be counted. With 20 right, 15 wrong and 5 blank, weights 1, 0.25
    // and 0 and a max_mark of 10, step is 0.25 and the mark 5 - 0.9375 = 4.0625.
    const double step = 10.0 / counted;
    const double out_of_ten =
        step * right_score * s.correct - step * wrong_deduct * s.wrong - step * blank_deduct * s.blank;
    return max_mark * out_of_ten / 10.0;
}

QStringList survey_questions() {
    return {QStringLiteral("Clases claras"), QStringLiteral("Material \u00fatil"), QStringLiteral("Ritmo")};
}

QStringList survey_subjects() {
    return {QStringLiteral("F\u00edsica"), QStringLiteral("Historia")};
}

QList<QList<QStringList>> survey_answers() {
    return {{{"A", "C"}, {"B", ""}, {"D", "A"}}, {{"C", "C"}, {"A", "B"}, {"", "D"}}};
}

} // namespace endtoend
