/*
 * Tests an account name against one rule after another and returns the reason of the first it
 * breaks, so a name with several faults is given one.
 */
#include "user_names.h"

QString user_name_problem(const QByteArray& name) {
    if (name.trimmed().isEmpty())
        return QStringLiteral("the name is empty");
    if (name.size() > 64)
        return QStringLiteral("the name is longer than 64 characters");
    for (const char c : name) {
        // Where char is signed, a letter such as 0xE9 would be negative and pass for a control
        // character below 0x20.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || (byte >= 0x80 && byte < 0xa0))
            return QStringLiteral("the name holds a control character");
    }
    if (name.contains("---"))
        return QStringLiteral("the name holds \"---\"");
    if (name.contains(";;;"))
        return QStringLiteral("the name holds \";;;\"");
    if (name.contains('/') || name.contains('\\'))
        return QStringLiteral("the name holds a slash");
    if (name.contains("..") || name == ".")
        return QStringLiteral("the name holds \"..\"");
    // With "---" behind it, "ann-" would read "ann----", and a split at the first "---" would give
    // "ann".
    if (name.endsWith('-'))
        return QStringLiteral("the name ends with \"-\"");
    return {};
}
