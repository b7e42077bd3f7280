#pragma once
// A translation catalogue (.ts file) read as its messages, in file order, for the checks of the
// catalogues against each other and against the texts the sources translate.

#include <QString>
#include <QStringList>
#include <QVector>

namespace scorvo_test {

struct CatalogueMessage {
    QString context;
    QString source;
    QString comment; // the disambiguation, empty for none
    QString translation;
    QStringList numerus_forms; // filled for a message with plural forms
    bool numerus = false;
    QString type; // "unfinished", "vanished", "obsolete" or empty for a finished translation

    // Context, source and disambiguation: what the program looks a translation up by.
    QString key() const;
    // "context: source", for failure messages.
    QString where() const;
};

struct Catalogue {
    QString language;
    QStringList contexts; // in file order, a context as often as it has a block
    QVector<CatalogueMessage> messages;
    QString error; // empty when the file was read whole
};

Catalogue read_catalogue(const QString& path);

} // namespace scorvo_test
