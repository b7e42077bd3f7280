#include "editors/csv_file.h"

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

// A file that is not UTF-8 is read as Windows' Western code page, which spreadsheets write as "CSV":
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

// UTF-16 with its byte-order mark (what spreadsheets write as "Unicode text"), else UTF-8 (a leading
// byte-order mark dropped), else Windows' Western code page.
QString decode_csv_text(const QByteArray& bytes) {
    const bool utf16_le = bytes.startsWith("\xFF\xFE");
    if (utf16_le || bytes.startsWith("\xFE\xFF")) {
        QStringDecoder utf16(utf16_le ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE,
                             QStringDecoder::Flag::Stateless);
        return utf16.decode(bytes.mid(2));
    }
    QByteArray body = bytes;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(body);
    if (utf8.hasError())
        text = from_windows_1252(body);
    return text;
}

} // namespace

QStringList decode_csv_lines(const QByteArray& bytes) {
    QString text = decode_csv_text(bytes);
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

std::optional<QStringList> read_csv_lines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return decode_csv_lines(file.readAll());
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
