/*
 * Writes and reads the block of marking settings that stands above the rows of a result file. Both
 * writers take their lines from one builder, so a fresh header and a rewritten block have the same
 * layout and differ only in their settings and discard lines. Reading goes the other way: the
 * lines up to the results line are cut at their first colon and applied over the settings and
 * discard records the caller passes in. Those records must therefore exist before reading, since a
 * line only fills records already there.
 */
#include "results/settings_block.h"

#include "model/global_settings.h"
#include "results/text_lines.h"

#include <QLocale>
#include <QTextStream>
#include <ostream>

namespace {

const QString kResultsLine = QStringLiteral("TEST RESULTS:");

// The discard lines go between their heading and the blank line before the results line, so that
// the reader, which stops at the results line, still meets them. Lines without a colon, such as
// STYLE, are plain headings that the reader skips.
QStringList block_lines(const QString& test_code, const QString& question_count, const QString& answer_count,
                        const MarkingSettings& s, const QStringList& discard_lines) {
    auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    QStringList groups;
    // A group that is missing from the settings is written as an empty field, because the reader
    // tells the groups apart by position alone.
    for (int k = 0; k < kLetterGroups; ++k)
        groups << s.letter_groups.value(k).join(QLatin1Char(','));
    QStringList texts;
    for (int k = 0; k < kLetterGroups; ++k) {
        QString text = s.letter_texts.value(k);
        // A ";" would split the text in two when it is read back.
        text.replace(QLatin1Char(';'), QLatin1Char(','));
        texts << text;
    }
    QStringList lines;
    lines << QStringLiteral("%YAML:1.0") << QStringLiteral("TEST_CODE:") + test_code
          << QStringLiteral("NUM_QUESTIONS:") + question_count
          << QStringLiteral("NUM_ANSWERS:") + answer_count << QString()
          << QStringLiteral("DISPLAY_MARKS_IN_TEST:") + flag(s.display_marks)
          << QStringLiteral("RECOMPUTE_MARKS") << QStringLiteral("PUNCTUATION")
          << QStringLiteral("DECIMALS:") + (s.decimals == 2 ? QStringLiteral("2") : QStringLiteral("3"))
          << QStringLiteral("CORRECT_SCORE:") + block_number_text(s.correct_score)
          << QStringLiteral("WRONG_SCORE:") + block_number_text(s.wrong_score)
          << QStringLiteral("BLANK_SCORE:") + block_number_text(s.blank_score)
          << QStringLiteral("USE_THRESHOLD_MARK:") + flag(s.use_threshold_mark)
          << QStringLiteral("THRESHOLD:") + block_number_text(s.threshold)
          << QStringLiteral("TEXT_APPROVED:") + s.text_approved
          << QStringLiteral("TEXT_FAILED:") + s.text_failed << QStringLiteral("STYLE")
          << QStringLiteral("NUMERIC:") + flag(s.numeric)
          << QStringLiteral("MAX_MARK:") + block_number_text(s.max_mark)
          << QStringLiteral("QUALITATIVE:") + flag(s.qualitative)
          << QStringLiteral("NUM_QUALITATIVE:") + QString::number(s.num_qualitative)
          << QStringLiteral("MARK_QUALITATIVE:") + s.mark_pool.join(QLatin1Char(';'))
          << QStringLiteral("CORRESPONDENCE_QUALITATIVE:") + groups.join(QLatin1Char(';'))
          << QStringLiteral("CORRESPONDENCE_TEXT:") + texts.join(QLatin1Char(';'))
          << QStringLiteral("DISCARD_QUESTIONS:");
    lines << discard_lines;
    lines << QString() << kResultsLine;
    return lines;
}

// A list field of a discard line: one empty text is an empty list, otherwise every piece counts.
QStringList discard_list(const QString& field) {
    // Splitting an empty text would give one empty piece, which would count as a question without
    // a number.
    if (field.isEmpty())
        return {};
    return field.split(QLatin1Char(';'));
}

// Text that is no whole decimal number, or one too large for an int, gives 0: both "5.0" and an
// empty value do.
int read_block_int(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok, 10);
    return ok ? value : 0;
}

} // namespace

QStringList default_mark_pool() {
    QStringList pool;
    for (int i = 0; i <= 10; ++i)
        pool << QString::number(i);
    return pool;
}

// Group 3 becomes "03" and group 12 stays "12". The two places matter because the reader takes the
// last two characters of a record's key as the group.
QString discard_group_text(int group) {
    return group >= 0 && group < 10 ? QStringLiteral("0") + QString::number(group) : QString::number(group);
}

// Each key starts with every question from 1 to num_questions evaluated and none discarded. With
// num_questions at 0 the record is still made, with both lists empty.
QVector<str_discard_questions> make_discard_records(const QVector<permutations_answers>& keys,
                                                    int num_questions) {
    QVector<str_discard_questions> records;
    for (const permutations_answers& key : keys) {
        str_discard_questions record;
        record.code = QString::number(key.code);
        record.group = discard_group_text(key.group);
        for (int q = 1; q <= num_questions; ++q)
            record.evaluated_questions << QString::number(q);
        records << record;
    }
    return records;
}

// Code 1 and group 3 give "1|03", the form that the PERMUTATION branch of apply_settings_lines
// takes apart again; the two must change together.
QString discard_record_key(const str_discard_questions& record) {
    return record.code + QLatin1Char('|') + record.group;
}

// Six significant digits are kept and the decimal sign is a point whatever the user's locale: a
// third is written as "0.333333", and 1234567 as "1.23457e+06". Digits beyond those are lost when
// the block is read back.
QString block_number_text(double value) {
    return QString::number(value, 'g', 6);
}

// Tries the point first, then decimal_separator turned into a point, then the user's locale; the
// first that reads the whole text wins. With "," as the separator, "0,333" fails the first try and
// becomes 0.333 in the second. Text that none of them reads gives 0, which the caller cannot tell
// from a written zero.
double read_block_number(const QString& text) {
    // Without this the C locale takes "," as a thousands separator: "0,333" would read as 333.
    QLocale c_locale = QLocale::c();
    c_locale.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    double value = c_locale.toDouble(text, &ok);
    if (ok)
        return value;
    if (!decimal_separator.isEmpty() && decimal_separator != QLatin1String(".")) {
        QString dotted = text;
        dotted.replace(decimal_separator, QStringLiteral("."));
        value = c_locale.toDouble(dotted, &ok);
        if (ok)
            return value;
    }
    // Grouping is refused here too, so that a separator of thousands in the user's locale is not
    // dropped silently from the number.
    QLocale user_locale;
    user_locale.setNumberOptions(QLocale::RejectGroupSeparator);
    value = user_locale.toDouble(text, &ok);
    return ok ? value : 0.0;
}

// Writes the block with default settings and one discard line for all codes and groups, since no
// records are known here. For "3" questions that line is "PERMUTATION_ALL:1;2;3:", whose last
// colon leaves the discarded list empty.
void write_results_header(std::ostream& out, const QString& test_code, const QString& question_count,
                          const QString& answer_count) {
    bool ok = false;
    const int n = question_count.toInt(&ok, 10);
    QStringList all;
    // A question count that is not a number leaves ok false and the list empty, while the text
    // itself is still written as it came.
    for (int i = 1; ok && i <= n; ++i)
        all << QString::number(i);
    const QString discard_line = QStringLiteral("PERMUTATION_ALL:") + all.join(QLatin1Char(';')) + ':';
    const QStringList lines =
        block_lines(test_code, question_count, answer_count, MarkingSettings(), QStringList{discard_line});
    for (const QString& line : lines)
        out << line.toUtf8().constData() << '\n' << std::flush;
}

// Writes one line for each record, so that every code and group keeps its own lists. Code 1, group
// 03 with question 3 discarded out of four may read "PERMUTATION:1|03:1;2;4:3".
void write_settings_block(QTextStream& out, const QString& test_code, const QString& question_count,
                          const QString& answer_count, const MarkingSettings& settings,
                          const QVector<str_discard_questions>& records) {
    QStringList discard_lines;
    for (const str_discard_questions& r : records) {
        discard_lines << QStringLiteral("PERMUTATION:") + discard_record_key(r) + ':' +
                             r.evaluated_questions.join(QLatin1Char(';')) + ':' +
                             r.discarded_questions.join(QLatin1Char(';'));
    }
    for (const QString& line : block_lines(test_code, question_count, answer_count, settings, discard_lines))
        out << line << '\n';
}

// A setting whose key is absent keeps the value the caller passed in, and unknown keys are
// skipped. Lines are applied in order, so a repeated key takes its last value, and a
// PERMUTATION_ALL line after a PERMUTATION line overwrites it.
void apply_settings_lines(const QStringList& lines, MarkingSettings& s,
                          QVector<str_discard_questions>& records) {
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        const int colon = line.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString key = line.left(colon);
        // Everything after the first ":" is the value, so a ":" typed into a text survives.
        const QString value = line.mid(colon + 1);
        const bool on = value == QLatin1String("1");
        if (key == QLatin1String("DISPLAY_MARKS_IN_TEST")) {
            s.display_marks = on;
        } else if (key == QLatin1String("DECIMALS")) {
            s.decimals = value == QLatin1String("2") ? 2 : 3;
        } else if (key == QLatin1String("CORRECT_SCORE")) {
            s.correct_score = read_block_number(value);
        } else if (key == QLatin1String("WRONG_SCORE")) {
            s.wrong_score = read_block_number(value);
        } else if (key == QLatin1String("BLANK_SCORE")) {
            s.blank_score = read_block_number(value);
        } else if (key == QLatin1String("USE_THRESHOLD_MARK")) {
            s.use_threshold_mark = on;
        } else if (key == QLatin1String("THRESHOLD")) {
            s.threshold = read_block_number(value);
        } else if (key == QLatin1String("TEXT_APPROVED")) {
            s.text_approved = value;
        } else if (key == QLatin1String("TEXT_FAILED")) {
            s.text_failed = value;
        } else if (key == QLatin1String("NUMERIC")) {
            s.numeric = on;
        } else if (key == QLatin1String("MAX_MARK")) {
            s.max_mark = read_block_number(value);
        } else if (key == QLatin1String("QUALITATIVE")) {
            s.qualitative = on;
        } else if (key == QLatin1String("NUM_QUALITATIVE")) {
            s.num_qualitative = read_block_int(value);
        } else if (key == QLatin1String("MARK_QUALITATIVE")) {
            // The pool is replaced, not added to. Blank pieces are dropped, so "9; 10;" gives two
            // marks and an empty value leaves the pool empty.
            s.mark_pool.clear();
            for (const QString& field : value.split(QLatin1Char(';'))) {
                if (!field.trimmed().isEmpty())
                    s.mark_pool << field.trimmed();
            }
        } else if (key == QLatin1String("CORRESPONDENCE_QUALITATIVE")) {
            // All groups are emptied first, so those the line does not reach end up empty; fields
            // beyond kLetterGroups are ignored.
            s.letter_groups = QVector<QStringList>(kLetterGroups);
            const QStringList fields = value.split(QLatin1Char(';'));
            for (int k = 0; k < kLetterGroups && k < fields.size(); ++k) {
                for (const QString& piece : fields.at(k).trimmed().split(QLatin1Char(','))) {
                    if (!piece.isEmpty())
                        s.letter_groups[k] << piece;
                }
            }
        } else if (key == QLatin1String("CORRESPONDENCE_TEXT")) {
            const QStringList fields = value.split(QLatin1Char(';'));
            // Unlike the letter groups, texts the line does not reach keep what they held; the
            // list is only lengthened so that the indexes below exist.
            while (s.letter_texts.size() < kLetterGroups)
                s.letter_texts << QString();
            for (int k = 0; k < kLetterGroups && k < fields.size(); ++k)
                s.letter_texts[k] = fields.at(k);
        } else if (key == QLatin1String("PERMUTATION_ALL")) {
            // The value holds the evaluated and the discarded list, parted by a colon. With fewer
            // than two fields the line is skipped and the records stay as they were.
            const QStringList fields = value.split(QLatin1Char(':'));
            if (fields.size() < 2)
                continue;
            for (str_discard_questions& r : records) {
                r.evaluated_questions = discard_list(fields.at(0));
                r.discarded_questions = discard_list(fields.at(1));
            }
        } else if (key == QLatin1String("PERMUTATION")) {
            const QStringList fields = value.split(QLatin1Char(':'));
            if (fields.size() < 3 || fields.at(0).isEmpty())
                continue;
            // From "1|03" this takes code "1" and group "03", which must equal a record's texts
            // exactly; group "3" would not match. A line that matches no record is dropped, and no
            // record is added for it.
            const QString code = fields.at(0).left(1);
            const QString group = fields.at(0).right(2);
            for (str_discard_questions& r : records) {
                if (r.code == code && r.group == group) {
                    r.evaluated_questions = discard_list(fields.at(1));
                    r.discarded_questions = discard_list(fields.at(2));
                }
            }
        }
    }
}

// When the lines cannot be read, settings, records and info are left untouched. Settings are not
// reset on success either, so a caller who wants defaults for absent keys must pass them in.
bool read_settings_block(const QString& path, MarkingSettings& settings,
                         QVector<str_discard_questions>& records, SettingsBlockInfo& info) {
    QStringList lines;
    if (!read_text_lines(path, lines))
        return false;
    info = SettingsBlockInfo();
    for (const QString& line : lines) {
        // The results line is counted too, so header_lines is also the index of the first line
        // after it: if it is the fifth line, the rows begin at index 5. Without a results line the
        // count covers the whole file, and every line is then applied.
        ++info.header_lines;
        if (line == kResultsLine) {
            info.has_results_line = true;
            break;
        }
    }
    // The rows after the block name no key, so only the block itself is applied.
    apply_settings_lines(lines.mid(0, int(info.header_lines)), settings, records);
    return true;
}
