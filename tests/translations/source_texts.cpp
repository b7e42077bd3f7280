/*
 * Collects translatable texts from a source tree in two passes that return the same SourceTexts
 * shape. The first runs lupdate into a temporary catalogue, reads it back and drops messages with
 * an empty context. The second scans .cpp and .h files with regular expressions: it gathers
 * context-declaring classes from the whole tree, then goes file by file, matching calls to that
 * file's translating functions and class aliases. Literals captured from those calls pass through
 * cpp_literal_text to become a message's source. The passes share no state, so a caller wanting
 * both joins the results itself.
 */
#include "source_texts.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace scorvo_test {

namespace {

// One or more adjacent string literals.
const QString kLiterals = QStringLiteral(R"re(((?:"(?:[^"\\]|\\.)*"\s*)+))re");

QStringList cpp_files(const QString& root, const QStringList& folders) {
    QStringList files;
    for (const QString& folder : folders) {
        QDirIterator it(QDir(root).filePath(folder), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
    }
    files.sort();
    return files;
}

// A file that cannot be opened reads as empty text, so the patterns run over it match nothing.
QString read_text(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

CatalogueMessage text_message(const QString& context, const QString& literals) {
    CatalogueMessage message;
    message.context = context;
    message.source = cpp_literal_text(literals);
    return message;
}

// Helpers of the form `QString name(const char* text) { return QCoreApplication::translate("ctx", text); }`.
QHash<QString, QString> translating_helpers(const QString& code) {
    // The \2 back reference demands that the function pass on its own parameter; a body that
    // translates anything else is not taken for a helper.
    static const QRegularExpression helper(
        QStringLiteral(R"re(QString\s+(\w+)\s*\(\s*const\s+char\s*\*\s*(\w+)\s*\)\s*\{\s*return\s+)re"
                       R"re(QCoreApplication::translate\(\s*"(\w*)"\s*,\s*\2\s*\)\s*;)re"));
    QHash<QString, QString> helpers;
    for (auto it = helper.globalMatch(code); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        helpers.insert(match.captured(1), match.captured(3));
    }
    return helpers;
}

// Classes that declare their translation context, from every file: name → context.
QHash<QString, QString> declared_contexts(const QStringList& files) {
    // [^{}]* stops at the first brace inside the class, so the macro has to come before any inline
    // method body to be found.
    static const QRegularExpression declared(
        QStringLiteral(R"re((?:class|struct)\s+(\w+)\s*\{[^{}]*Q_DECLARE_TR_FUNCTIONS\(\s*(\w+)\s*\))re"));
    QHash<QString, QString> contexts;
    for (const QString& path : files) {
        const QString code = read_text(path);
        for (auto it = declared.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            contexts.insert(match.captured(1), match.captured(2));
        }
    }
    return contexts;
}

} // namespace

QString cpp_literal_text(const QString& literals) {
    QString text;
    bool inside = false;
    for (int i = 0; i < literals.size(); ++i) {
        const QChar c = literals.at(i);
        if (c == QLatin1Char('"')) {
            // An escaped quote does not get here: the branch below takes the backslash and the
            // character after it in one step, so this toggle sees string delimiters alone.
            inside = !inside;
        } else if (inside && c == QLatin1Char('\\') && i + 1 < literals.size()) {
            const QChar next = literals.at(++i);
            if (next == QLatin1Char('n'))
                text += QLatin1Char('\n');
            else if (next == QLatin1Char('t'))
                text += QLatin1Char('\t');
            else
                text += next;
        } else if (inside) {
            text += c;
        }
    }
    return text;
}

SourceTexts lupdate_texts(const QString& lupdate, const QString& root, const QStringList& folders) {
    SourceTexts texts;
    QTemporaryDir dir;
    const QString output = dir.filePath(QStringLiteral("extracted.ts"));
    QStringList arguments{QStringLiteral("-silent"), QStringLiteral("-no-obsolete"),
                          QStringLiteral("-locations"), QStringLiteral("none")};
    for (const QString& folder : folders)
        arguments << QDir(root).filePath(folder);
    arguments << QStringLiteral("-ts") << output;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(lupdate, arguments);
    // Waits up to two minutes. The exit status and code mean something only once the process has
    // finished, so they are tested after the wait.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        texts.error = QStringLiteral("lupdate (%1) did not run: %2").arg(lupdate, process.errorString());
        return texts;
    }
    const Catalogue extracted = read_catalogue(output);
    texts.error = extracted.error;
    // Texts lupdate could not give a context to are found by helper_texts.
    for (const CatalogueMessage& message : extracted.messages)
        if (!message.context.isEmpty())
            texts.messages << message;
    return texts;
}

SourceTexts helper_texts(const QString& root, const QStringList& folders) {
    SourceTexts texts;
    const QStringList files = cpp_files(root, folders);
    if (files.isEmpty())
        texts.error = QStringLiteral("no source file under ") + root;
    // Collected from all files before the main loop, because an alias in one file may name a class
    // declared in another.
    const QHash<QString, QString> classes = declared_contexts(files);
    static const QRegularExpression alias(QStringLiteral(R"re(using\s+(\w+)\s*=\s*(\w+)\s*;)re"));

    for (const QString& path : files) {
        const QString code = read_text(path);
        const QHash<QString, QString> helpers = translating_helpers(code);
        for (auto helper = helpers.cbegin(); helper != helpers.cend(); ++helper) {
            // The lookbehind rejects longer names and qualified or member calls: with a helper
            // named tr, neither T::tr("x") nor w->tr("x") counts. Helpers are looked up per file,
            // so two files may use one name for different contexts.
            const QRegularExpression call(QStringLiteral(R"re((?<![\w:.>])%1\s*\(\s*)re").arg(helper.key()) +
                                          kLiterals + QStringLiteral(R"re(\))re"));
            for (auto it = call.globalMatch(code); it.hasNext();)
                texts.messages << text_message(helper.value(), it.next().captured(1));
        }
        for (auto it = alias.globalMatch(code); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (!classes.contains(match.captured(2)))
                continue;
            // Either a comma or a closing bracket may follow the literals, so calls with further
            // arguments match too.
            const QRegularExpression call(QStringLiteral(R"re(\b%1::tr\(\s*)re").arg(match.captured(1)) +
                                          kLiterals + QStringLiteral(R"re([,)])re"));
            for (auto calls = call.globalMatch(code); calls.hasNext();)
                texts.messages << text_message(classes.value(match.captured(2)), calls.next().captured(1));
        }
    }
    return texts;
}

} // namespace scorvo_test
