/*
 * Looks up a test version's record of evaluated and discarded questions, replaces its two lists,
 * and answers whether a question is discarded. Storing goes through find_discard_record, which
 * compares texts exactly, while is_question_discarded compares values, so group "5" and group "05"
 * differ for the first and agree for the second.
 */
#include "results/discard_questions.h"

namespace {

bool decimal_value(const QString& text, int& value) {
    bool ok = false;
    value = text.toInt(&ok, 10);
    return ok;
}

} // namespace

DiscardVersion discard_version_of(const QString& text) {
    return DiscardVersion{text.left(1), text.right(2)};
}

QString discard_chooser_text(const permutations_answers& key) {
    const QString group = key.group >= 0 && key.group < 10 ? QStringLiteral(" | 0") : QStringLiteral(" | ");
    return QString::number(key.code) + group + QString::number(key.group);
}

int find_discard_record(const QVector<str_discard_questions>& records, const DiscardVersion& version) {
    for (int i = 0; i < records.size(); ++i) {
        if (records.at(i).code == version.code && records.at(i).group == version.group)
            return i;
    }
    return -1;
}

bool store_discard_lists(QVector<str_discard_questions>& records, const DiscardVersion& version,
                         const QStringList& evaluated, const QStringList& discarded) {
    // The lookup comes before either list is touched, so an unknown version leaves the records as
    // they were.
    const int i = find_discard_record(records, version);
    if (i < 0)
        return false;
    records[i].evaluated_questions = evaluated;
    records[i].discarded_questions = discarded;
    return true;
}

bool is_question_discarded(const QVector<str_discard_questions>& records, int key_code, int key_group,
                           int question) {
    for (const str_discard_questions& r : records) {
        int code = 0;
        int group = 0;
        // A record whose code or group is no number is passed over, and the search goes on through
        // later records of the same version.
        if (!decimal_value(r.code, code) || !decimal_value(r.group, group) || code != key_code ||
            group != key_group)
            continue;
        for (const QString& text : r.discarded_questions) {
            int number = 0;
            // For question 4 both "5" and "05" match.
            if (decimal_value(text, number) && number == question + 1)
                return true;
        }
    }
    return false;
}
