#include "editors/csv_file.h"

#include "model/regular_file.h"

#include <limits>

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace {

// Lines shorter than this are not counted by the delimiter guess.
constexpr int kCountedLineLength = 10;
// A mean field count of at least this many fields makes a delimiter likely.
constexpr int kLikelyFieldCount = 2;

int fields_at(const QString& line, QChar delimiter) {
    return line.contains(delimiter) ? int(line.count(delimiter)) + 1 : 0;
}

// What is not UTF-8 is read as Windows' Western code page, which spreadsheets write as "CSV":
// Latin-1 but for 0x80-0x9F, where it keeps the euro sign, curly quotes, dashes and the ellipsis that
// Latin-1 would turn into control characters (the five bytes it leaves unused stay so).
QString from_windows_1252(const QByteArray& bytes) {
    static const char16_t kHigh[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                       0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                       0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                       0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};
    QString text = QString::fromLatin1(bytes);
    for (QChar& c : text)
        if (c.unicode() >= 0x80 && c.unicode() <= 0x9F)
            c = QChar(kHigh[c.unicode() - 0x80]);
    return text;
}

// The length of the well-formed UTF-8 sequence that starts at bytes[at], 0 when none does: no
// overlong forms, no surrogates, nothing above U+10FFFF.
int utf8_sequence_length(const QByteArray& bytes, qsizetype at) {
    const auto byte = [&](qsizetype i) { return i < bytes.size() ? uchar(bytes.at(i)) : 0u; };
    const uint lead = byte(at);
    if (lead < 0x80)
        return 1;
    int length = 0;
    uint low = 0x80;
    uint high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (byte(at + 1) < low || byte(at + 1) > high)
        return 0;
    for (int i = 2; i < length; ++i)
        if (byte(at + i) < 0x80 || byte(at + i) > 0xBF)
            return 0;
    return length;
}

// A file's text and the lines holding bytes that are not UTF-8.
struct DecodedText {
    QString text;
    QList<int> foreign_lines; // counted from 1, each once
    bool any_utf8 = false;    // a character beyond ASCII was read as UTF-8
};

// UTF-8 wherever the bytes are well-formed UTF-8; each byte that is not is read on its own as a
// character of Windows' Western code page, so that one stray byte changes one character only.
DecodedText decode_utf8_or_windows_text(const QByteArray& bytes) {
    DecodedText decoded;
    decoded.text.reserve(bytes.size());
    int line = 1;
    qsizetype at = 0;
    while (at < bytes.size()) {
        const char c = bytes.at(at);
        // Line ends as decode_csv_lines counts them: CR LF, LF, or CR alone.
        if (c == '\n' || (c == '\r' && (at + 1 >= bytes.size() || bytes.at(at + 1) != '\n')))
            ++line;
        if (uchar(c) < 0x80) {
            decoded.text += QLatin1Char(c);
            ++at;
            continue;
        }
        const int length = utf8_sequence_length(bytes, at);
        if (length == 0) {
            decoded.text += from_windows_1252(bytes.mid(at, 1));
            if (decoded.foreign_lines.isEmpty() || decoded.foreign_lines.last() != line)
                decoded.foreign_lines << line;
            ++at;
            continue;
        }
        decoded.text += QString::fromUtf8(bytes.constData() + at, length);
        decoded.any_utf8 = true;
        at += length;
    }
    return decoded;
}

// UTF-16 with its byte-order mark (what spreadsheets write as "Unicode text"), else UTF-8 (a leading
// byte-order mark dropped) with a stray byte read from Windows' Western code page. A file with no
// UTF-8 beyond ASCII at all is a Windows file: its bytes are no stray ones.
DecodedText decode_csv_text(const QByteArray& bytes) {
    DecodedText decoded;
    const bool utf16_le = bytes.startsWith("\xFF\xFE");
    if (utf16_le || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(utf16_le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        decoded.text = utf16.decode(bytes.mid(2));
        return decoded;
    }
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    decoded = decode_utf8_or_windows_text(body);
    if (!decoded.any_utf8)
        decoded.foreign_lines.clear();
    return decoded;
}

QStringList split_lines(QString text) {
    if (text.isEmpty())
        return {};
    // Line ends of every platform: CR LF, LF, and CR alone (older Mac spreadsheets).
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // A final line end does not start another line.
    if (text.endsWith(QLatin1Char('\n')))
        lines.removeLast();
    return lines;
}

} // namespace

DecodedCsv decode_csv_file(const QByteArray& bytes) {
    DecodedText text = decode_csv_text(bytes);
    DecodedCsv decoded;
    decoded.lines = split_lines(std::move(text.text));
    decoded.foreign_byte_lines = std::move(text.foreign_lines);
    return decoded;
}

QStringList decode_csv_lines(const QByteArray& bytes) {
    return decode_csv_file(bytes).lines;
}

std::optional<DecodedCsv> read_csv_file(const QString& path) {
    const FileBytes file = read_regular_file(path, std::numeric_limits<qint64>::max());
    if (file.fit != FileFit::kFits)
        return std::nullopt;
    return decode_csv_file(file.bytes);
}

std::optional<QStringList> read_csv_lines(const QString& path) {
    const std::optional<DecodedCsv> decoded = read_csv_file(path);
    if (!decoded)
        return std::nullopt;
    return decoded->lines;
}

QString guess_csv_delimiter(const QStringList& lines) {
    long long semicolon_fields = 0;
    long long tab_fields = 0;
    long long counted = 0;
    for (const QString& line : lines) {
        if (line.size() < kCountedLineLength)
            continue;
        ++counted;
        semicolon_fields += fields_at(line, QLatin1Char(';'));
        tab_fields += fields_at(line, QLatin1Char('\t'));
    }
    if (counted == 0)
        return QString();
    const long long semicolon_mean = semicolon_fields / counted;
    const long long tab_mean = tab_fields / counted;
    const bool semicolon_likely = semicolon_mean >= kLikelyFieldCount;
    const bool tab_likely = tab_mean >= kLikelyFieldCount;
    if (semicolon_likely && (!tab_likely || semicolon_mean >= tab_mean))
        return QStringLiteral(";");
    if (tab_likely)
        return QStringLiteral("\t");
    return QString();
}

QStringList split_csv_fields(const QString& line, const QString& delimiter) {
    if (delimiter.isEmpty())
        return {};
    return line.split(delimiter, Qt::KeepEmptyParts, Qt::CaseSensitive);
}

QStringList split_quoted_csv_fields(const QString& line, const QString& delimiter) {
    const QChar quote = QLatin1Char('"');
    if (delimiter.isEmpty() || delimiter.contains(quote))
        return split_csv_fields(line, delimiter);
    QStringList fields;
    QString field;
    bool field_start = true;
    bool quoted = false;
    qsizetype i = 0;
    while (i < line.size()) {
        const QChar c = line.at(i);
        if (quoted) {
            if (c == quote && i + 1 < line.size() && line.at(i + 1) == quote) {
                field += quote;
                i += 2;
            } else {
                if (c == quote)
                    quoted = false;
                else
                    field += c;
                ++i;
            }
        } else if (field_start && c == quote) {
            quoted = true;
            field_start = false;
            ++i;
        } else if (line.mid(i, delimiter.size()) == delimiter) {
            fields << field;
            field.clear();
            field_start = true;
            i += delimiter.size();
        } else {
            field += c;
            field_start = false;
            ++i;
        }
    }
    fields << field;
    return fields;
}

QString quoted_csv_field(const QString& text, const QString& delimiter) {
    const QChar quote = QLatin1Char('"');
    if (!text.contains(quote) && (delimiter.isEmpty() || !text.contains(delimiter)))
        return text;
    QString doubled = text;
    doubled.replace(quote, QStringLiteral("\"\""));
    return quote + doubled + quote;
}

QString without_control_characters(const QString& cell) {
    QString kept;
    kept.reserve(cell.size());
    for (const QChar c : cell)
        if (c.category() != QChar::Other_Control || c == QLatin1Char('\t'))
            kept += c;
    return kept;
}

QStringList without_control_characters(const QStringList& cells) {
    QStringList kept;
    kept.reserve(cells.size());
    for (const QString& cell : cells)
        kept << without_control_characters(cell);
    return kept;
}

bool write_csv_lines(const QString& path, const QStringList& lines) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    if (file.write(bytes) != bytes.size() || !file.flush() || file.error() != QFileDevice::NoError) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
