#pragma once
// The settings block at the head of a result file: the engine's default block, the results window's
// block written from a settings value, and the reader that fills the value back from a file.

#include "model/test_records.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>
#include <iosfwd>

class QTextStream;

// The discarded questions of one version (one answer key), named by its code and group texts.
struct str_discard_questions {
    QString code;  // one decimal digit
    QString group; // two decimal digits, "00" to "99"
    QStringList discarded_questions;
    QStringList evaluated_questions;
};

constexpr int kLetterGroups = 11;

// The marks 0 to 10 as texts, the pool a new block starts with.
QStringList default_mark_pool();

// Everything the settings block carries about marking and display, apart from the discard records.
struct MarkingSettings {
    bool display_marks = true;
    int decimals = 2; // 2 or 3
    double correct_score = 1.0;
    double wrong_score = 0.33;
    double blank_score = 0.0;
    bool use_threshold_mark = true;
    double threshold = 5.0;
    QString text_approved = QStringLiteral("Pass");
    QString text_failed = QStringLiteral("Failed");
    bool numeric = true;
    double max_mark = 10.0;
    bool qualitative = false;
    // As read, not limited: the window clamps its spin box but shows groups by this number.
    int num_qualitative = 1;
    QStringList mark_pool = default_mark_pool();
    QVector<QStringList> letter_groups = QVector<QStringList>(kLetterGroups);
    QStringList letter_texts = QStringList(QVector<QString>(kLetterGroups));
};

// One record per answer key in key order: every question evaluated, none discarded.
QVector<str_discard_questions> make_discard_records(const QVector<permutations_answers>& keys,
                                                    int num_questions);
// The group of a discard record: two digits, "0" in front below 10.
QString discard_group_text(int group);

// Writes the default block of a new result file (28 lines, "TEST RESULTS:" last) into out.
void write_results_header(std::ostream& out, const QString& test_code, const QString& question_count,
                          const QString& answer_count);

// Writes the window's block: the settings, then one "PERMUTATION:" line per discard record.
void write_settings_block(QTextStream& out, const QString& test_code, const QString& question_count,
                          const QString& answer_count, const MarkingSettings& settings,
                          const QVector<str_discard_questions>& records);

// A number of the block: "." always, at most six significant digits, no trailing zeros.
QString block_number_text(double value);
// Reads a number of the block: with "." first, then with the user's decimal separator; else 0.
double read_block_number(const QString& text);

struct SettingsBlockInfo {
    // Lines from the first up to and including the first line "TEST RESULTS:" (every line when none).
    uint32_t header_lines = 0;
    bool has_results_line = false;
};

// Applies the key lines of a block to settings and records; lines that name no key are passed over.
void apply_settings_lines(const QStringList& lines, MarkingSettings& settings,
                          QVector<str_discard_questions>& records);

// Reads the block of the file at path into settings and records (keys missing from the block leave
// their values as given). False when the file cannot be opened; nothing is changed then.
bool read_settings_block(const QString& path, MarkingSettings& settings,
                         QVector<str_discard_questions>& records, SettingsBlockInfo& info);

// The text a results window passes to its discard editor to show a record: code, "|", group.
QString discard_record_key(const str_discard_questions& record);
