#pragma once
// The CSV files of the editors: reading a file's lines whatever its encoding, guessing the column
// delimiter, splitting a line into its fields, and writing an exported table safely.

#include <QString>
#include <QStringList>
#include <optional>

// The file's lines in order, line ends removed (CR LF, LF or CR alone), empty lines kept. Bytes that
// start with a UTF-16 byte-order mark are read as UTF-16 of that byte order; others as UTF-8 (a
// leading byte-order mark is dropped) unless they are not valid UTF-8, in which case they are read
// as Latin-1. Nothing when the file cannot be opened.
std::optional<QStringList> read_csv_lines(const QString& path);
// The decoding step of read_csv_lines, for bytes already in hand.
QStringList decode_csv_lines(const QByteArray& bytes);

// The delimiter that most lines of 10 characters or more seem to use: ";" or a tab when that
// delimiter gives two or more fields per counted line on average (the mean cut to a whole number);
// when both do, the one with more fields, ";" on a tie; otherwise an empty text.
QString guess_csv_delimiter(const QStringList& lines);

// The fields of a line split at every occurrence of delimiter (exact match, empty fields kept, no
// quoting). An empty delimiter splits nothing: no fields at all.
QStringList split_csv_fields(const QString& line, const QString& delimiter);

// The same, except that a field beginning with a quotation mark runs to its closing mark (two marks
// in a row inside stand for one) and keeps any delimiter it holds: the fields quoted_csv_field
// writes come back whole. A delimiter holding a quotation mark splits as split_csv_fields does.
QStringList split_quoted_csv_fields(const QString& line, const QString& delimiter);
// A field as split_quoted_csv_fields reads it back: quoted, its quotation marks doubled, when it holds
// the delimiter or a quotation mark; unchanged otherwise.
QString quoted_csv_field(const QString& text, const QString& delimiter);

// The cell text without its control characters (NUL and the other C0 and C1 codes, DEL) but the tab,
// which the import dialog offers as a delimiter and keeps inside a cell split at another one: what a
// cell imported from a file keeps, since the server's lines cannot carry them.
QString without_control_characters(const QString& cell);
QStringList without_control_characters(const QStringList& cells);

// Writes the lines, each ended by a line feed, as UTF-8 without a byte-order mark. The file is
// replaced only when every byte was written; false otherwise (the old file, if any, stays).
bool write_csv_lines(const QString& path, const QStringList& lines);
