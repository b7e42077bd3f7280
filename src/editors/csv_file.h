#pragma once
// The CSV files of the editors: reading a file's lines whatever its encoding, guessing the column
// delimiter, splitting a line into its fields, and writing an exported table safely.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What a CSV file's bytes read as.
struct DecodedCsv {
    // The file's lines in order, line ends removed (CR LF, LF or CR alone), empty lines kept.
    QStringList lines;
    // The lines (counted from 1, in order) of a UTF-8 file that hold bytes which are not UTF-8: each
    // such byte was read on its own as a character of Windows' Western code page (windows-1252).
    // Empty for a file that is all UTF-8, for UTF-16, and for a file with no UTF-8 beyond ASCII.
    QList<int> foreign_byte_lines;
};

// Bytes that start with a UTF-16 byte-order mark are read as UTF-16 of that byte order. Others are
// read as UTF-8 (a leading byte-order mark is dropped) wherever they are well-formed UTF-8, and each
// byte that is not is read on its own as a character of windows-1252 (Latin-1 but for 0x80-0x9F,
// which hold the euro sign, curly quotes, dashes and the like), so that a stray byte changes one
// character only, and a Windows file without any UTF-8 reads whole as windows-1252.
DecodedCsv decode_csv_file(const QByteArray& bytes);
// The same read from a file; nothing when the file cannot be opened.
std::optional<DecodedCsv> read_csv_file(const QString& path);
// The lines alone of decode_csv_file and read_csv_file.
QStringList decode_csv_lines(const QByteArray& bytes);
std::optional<QStringList> read_csv_lines(const QString& path);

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
