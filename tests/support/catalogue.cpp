/*
 * Reads a translation catalogue with a forward-only XML reader into a flat list of messages.
 * read_catalogue checks the root element, read_context passes the context's name down, and
 * read_message and read_translation fill one message. They share one reader, so each must stop at
 * the end tag of its own element, or the caller's loop would lose its place.
 */
#include "catalogue.h"

#include <QFile>
#include <QXmlStreamReader>

namespace scorvo_test {

// The separator keeps different splits apart: "A" with "BC" and "AB" with "C" give different keys.
// XML 1.0 does not allow this character in a text, so it cannot come from the file.
QString CatalogueMessage::key() const {
    return context + QChar(4) + source + QChar(4) + comment;
}

QString CatalogueMessage::where() const {
    QString text = context + QStringLiteral(": \"") + source + QLatin1Char('"');
    if (!comment.isEmpty())
        text += QStringLiteral(" (") + comment + QLatin1Char(')');
    // Escaping line breaks keeps a failure message on one line.
    return text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
}

namespace {

void read_translation(QXmlStreamReader& xml, CatalogueMessage& message) {
    // The attributes belong to the start tag, so they must be read before the reader moves on.
    message.type = xml.attributes().value(QStringLiteral("type")).toString();
    // readElementText consumes the end tag of each plural form, so the loop runs on to the end of
    // the translation itself. A broken or cut-off file leaves through atEnd().
    while (xml.readNext() != QXmlStreamReader::EndElement || xml.name() != QStringLiteral("translation")) {
        if (xml.atEnd())
            return;
        if (xml.isStartElement() && xml.name() == QStringLiteral("numerusform"))
            message.numerus_forms << xml.readElementText();
        else if (xml.isCharacters())
            message.translation += xml.text();
    }
}

CatalogueMessage read_message(QXmlStreamReader& xml, const QString& context) {
    CatalogueMessage message;
    message.context = context;
    message.numerus = xml.attributes().value(QStringLiteral("numerus")) == QStringLiteral("yes");
    while (xml.readNextStartElement()) {
        if (xml.name() == QStringLiteral("source"))
            message.source = xml.readElementText();
        else if (xml.name() == QStringLiteral("comment"))
            message.comment = xml.readElementText();
        else if (xml.name() == QStringLiteral("translation"))
            read_translation(xml, message);
        else
            xml.skipCurrentElement();
    }
    // With plural forms, the text gathered so far includes the line breaks and indentation between
    // the form elements, which are no translation.
    if (!message.numerus_forms.isEmpty())
        message.translation.clear();
    return message;
}

// A message gets the name read so far, so the name element has to precede the messages in its
// block.
void read_context(QXmlStreamReader& xml, Catalogue& catalogue) {
    QString name;
    while (xml.readNextStartElement()) {
        if (xml.name() == QStringLiteral("name")) {
            name = xml.readElementText();
            catalogue.contexts << name;
        } else if (xml.name() == QStringLiteral("message")) {
            catalogue.messages << read_message(xml, name);
        } else {
            xml.skipCurrentElement();
        }
    }
}

} // namespace

Catalogue read_catalogue(const QString& path) {
    Catalogue catalogue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        catalogue.error = QStringLiteral("cannot open ") + path;
        return catalogue;
    }
    QXmlStreamReader xml(&file);
    if (!xml.readNextStartElement() || xml.name() != QStringLiteral("TS")) {
        catalogue.error = path + QStringLiteral(" is not a translation catalogue");
        return catalogue;
    }
    catalogue.language = xml.attributes().value(QStringLiteral("language")).toString();
    while (xml.readNextStartElement()) {
        if (xml.name() == QStringLiteral("context"))
            read_context(xml, catalogue);
        else
            xml.skipCurrentElement();
    }
    // Messages read before the fault stay in the list, so a caller must check the error before
    // relying on them.
    if (xml.hasError())
        catalogue.error =
            QStringLiteral("%1, line %2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
    return catalogue;
}

} // namespace scorvo_test
