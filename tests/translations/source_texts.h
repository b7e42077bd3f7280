#pragma once
// The texts the program's sources pass through the translator, with their contexts: what lupdate
// extracts from the sources and forms, and what it cannot place, the texts handed to a file's own
// translating helper (`tr_text("...")` over `QCoreApplication::translate("context", text)`) or
// to a class alias that declares its context (`using T = StatisticsTexts; T::tr("...")`).

#include "catalogue.h"

namespace scorvo_test {

struct SourceTexts {
    QVector<CatalogueMessage> messages; // context, source, comment, numerus; no translation
    QString error;                      // empty when every source folder was read
};

// Runs lupdate over `folders` (under `root`) into a temporary catalogue and reads it back.
SourceTexts lupdate_texts(const QString& lupdate, const QString& root, const QStringList& folders);

// Reads the C++ files under `folders` for the two kinds of call that lupdate cannot place.
SourceTexts helper_texts(const QString& root, const QStringList& folders);

// The literal of a C++ string concatenation ("a" "b\n"), with its escapes undone.
QString cpp_literal_text(const QString& literals);

} // namespace scorvo_test
