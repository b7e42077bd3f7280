/*
 * Makes the contents of a demo account: synthetic scans of a test, and the answer keys and people
 * that go with them. write_demo_scans leaves the truth of the sheets in a DemoScans, and the two
 * row builders read that truth, so keys and people fit the sheets in the images. store_demo_tests
 * then signs in, defines the exam and the survey and uploads the rows, which the caller has to
 * build first.
 */
#include "demo_account.h"

#include "app/server_protocol.h"
#include "live_server.h"
#include "synth_corpus.h"
#include "synth_sheet.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

namespace scorvo_tour {

namespace {

bool fail(QString* error, const QString& why) {
    if (error)
        *error = why;
    return false;
}

// Guards the toInt() calls below, which give 0 for a text that is not a number; an empty text
// fails as well.
bool all_digits(const QString& text) {
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!c.isDigit())
            return false;
    return true;
}

QVector<omr_synth::TruthRow> corrected_rows(const DemoScans& scans) {
    QVector<omr_synth::TruthRow> rows;
    for (const omr_synth::TruthRow& row : scans.truth)
        if (row.expected == omr_synth::kExpectCorrected)
            rows << row;
    return rows;
}

// Sends one line and waits for the test list that answers it; a notice the server sent first is its
// refusal.
bool send_definition(scorvo_test::SignedInClient& client, const QString& line, QString* error) {
    // Messages left from an earlier exchange are dropped, so that none is taken for the answer to
    // this line.
    client.messages.clear();
    if (!client.connection.send(line))
        return fail(error, QStringLiteral("the link to the server is down"));
    const QString notice = client.next(kCmdValidation);
    if (!notice.isEmpty())
        return fail(error, QStringLiteral("the server refused a test: ") + notice);
    client.next(kCmdUserExams);
    return true;
}

// Stores rows and asks for them back: the server answers a stored list only with the list.
bool send_rows(scorvo_test::SignedInClient& client, const QString& line, const QString& request,
               const QString& reply, QString* error) {
    client.messages.clear();
    if (!client.connection.send(line) || !client.connection.send(request))
        return fail(error, QStringLiteral("the link to the server is down"));
    const QString rows = client.next(reply);
    // An empty reply, the word NULL and a text starting with < all count as a refusal, and the
    // text goes into the error.
    if (rows.isEmpty() || rows == QStringLiteral("NULL") || rows.startsWith(QLatin1Char('<')))
        return fail(error, QStringLiteral("the server did not keep the rows: ") + rows);
    return true;
}

} // namespace

DemoTest demo_exam() {
    DemoTest test;
    // The code below repeats the one in this record: store_demo_tests defines the exam from the
    // record but uploads its rows under test.code, so the two must agree.
    test.record =
        QStringLiteral("2718;;;40;;;5;;;1;;;1;;;1;;;0;;;Smoke;;;1;;;ID;;;CODE;;;GROUP;;;Smoke test;;; ;;; "
                       ";;;Name;;;Surname;;;Date;;;0");
    test.code = QStringLiteral("2718");
    test.name = QStringLiteral("Smoke");
    test.seed = 14;
    test.smoke_sheets = 18;
    return test;
}

DemoTest demo_survey() {
    DemoTest test;
    test.record = omr_synth::default_survey_record();
    test.code = QStringLiteral("1300");
    test.name = QStringLiteral("Opinion");
    test.survey = true;
    test.seed = 15;
    test.smoke_sheets = 8;
    return test;
}

bool write_demo_scans(const DemoTest& test, int count, bool defects, const QString& folder, DemoScans& scans,
                      QString* error) {
    omr_synth::CorpusSettings settings;
    settings.seed = test.seed;
    settings.count = count;
    settings.other_test_share = defects ? 0.12 : 0.0;
    settings.missing_mark_share = defects ? 0.12 : 0.0;
    settings.fixed[QStringLiteral("dpi")] = 150;
    // This folder is deleted on return, so the images are copied out of it and scans.images names
    // the copies.
    QTemporaryDir corpus;
    if (!omr_synth::write_corpus(settings, test.record, corpus.path(), error))
        return false;
    if (!omr_synth::read_truth(QDir(corpus.path()).filePath(omr_synth::kTruthFileName), scans.truth, error))
        return false;
    if (!QDir().mkpath(folder))
        return fail(error, QStringLiteral("cannot create ") + folder);
    for (const omr_synth::TruthRow& row : scans.truth) {
        const QString target = QDir(folder).filePath(row.image);
        // QFile::copy does not overwrite, so an image left by an earlier run has to go first.
        QFile::remove(target);
        if (!QFile::copy(QDir(corpus.path()).filePath(row.image), target))
            return fail(error, QStringLiteral("cannot write ") + target);
        // Appended, not replaced: the list should come in empty, and after a failure it holds the
        // images copied so far.
        scans.images << target;
    }
    return true;
}

QStringList demo_answer_key_rows(const DemoScans& scans) {
    QStringList rows;
    QSet<QString> versions;
    for (const omr_synth::TruthRow& sheet : corrected_rows(scans)) {
        if (!all_digits(sheet.code) || !all_digits(sheet.group))
            continue;
        // Going through toInt() makes 01 and 1 the same group: code 2718 with group 01 gives
        // 2718/1. Later sheets of that version are skipped, so the first one's answers become the
        // key.
        const QString version =
            QString::number(sheet.code.toInt()) + QLatin1Char('/') + QString::number(sheet.group.toInt());
        if (versions.contains(version))
            continue;
        versions.insert(version);
        QStringList answers;
        // An answer that is empty, longer than one character or ? becomes A: the answers B, ?, AC
        // and an empty one give B, A, A, A.
        for (const QString& answer : sheet.answers)
            answers << (answer.size() == 1 && answer != QStringLiteral("?") ? answer : QStringLiteral("A"));
        rows << answer_key_row(QString::number(sheet.code.toInt()), QString::number(sheet.group.toInt()),
                               answers);
    }
    return rows;
}

QStringList demo_people_rows(const DemoScans& scans) {
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Luis"), QStringLiteral("Marta")};
    const QStringList surnames{QStringLiteral("García"), QStringLiteral("Pérez"), QStringLiteral("Sánchez")};
    QStringList rows;
    for (const omr_synth::TruthRow& sheet : corrected_rows(scans)) {
        // One person for each name, so at most three rows, and fewer when fewer sheets have an id,
        // code and group all in digits.
        if (rows.size() == names.size())
            break;
        if (!all_digits(sheet.id) || !all_digits(sheet.code) || !all_digits(sheet.group))
            continue;
        // The rows made so far pick the name, so a skipped sheet uses none up. The id is passed on
        // as text with its leading zeros, while code and group lose theirs.
        const int k = rows.size();
        rows << person_row({names.at(k), surnames.at(k), sheet.id, QString::number(sheet.code.toInt()),
                            QString::number(sheet.group.toInt()), QStringLiteral("2026-06-15"),
                            names.at(k).toLower() + QStringLiteral("@school.example")});
    }
    return rows;
}

bool store_demo_tests(quint16 port, const DemoAccount& account, const QStringList& key_rows,
                      const QStringList& people_rows, QString* error) {
    scorvo_test::SignedInClient client;
    if (!client.sign_in(port, account.user, account.password))
        return fail(error, QStringLiteral("the server refused the demo account"));
    omr_synth::SynthTest exam;
    omr_synth::SynthTest survey;
    // Both records are parsed before anything is sent to be stored, so one that does not parse
    // leaves the account's tests as they were.
    if (!omr_synth::parse_synth_test(demo_exam().record, exam, error) ||
        !omr_synth::parse_synth_test(demo_survey().record, survey, error))
        return false;
    const QString code = demo_exam().code;
    // The chain stops at the first step that fails, with its reason in error. The exam is defined
    // before the rows that are stored under its code; the survey gets a definition only.
    const bool stored =
        send_definition(client, exam_definition_request(account.user, exam.exam, false), error) &&
        send_definition(client, survey_definition_request(account.user, survey.survey_record, false),
                        error) &&
        send_rows(client, answers_upload_request(account.user, code, key_rows),
                  answers_request(account.user, code), kCmdUserExAns, error) &&
        send_rows(client, names_upload_request(account.user, code, people_rows),
                  names_request(account.user, code), kCmdUserExNam, error);
    client.connection.disconnect();
    return stored;
}

} // namespace scorvo_tour
