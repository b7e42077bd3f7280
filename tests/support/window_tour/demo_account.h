#pragma once
// The demo account: the smoke corpus's exam and survey as a teacher's tests on a test server, with
// answer keys and people that fit their scans, and the scans themselves.

#include "truth_table.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace scorvo_tour {

struct DemoTest {
    QString record; // the definition's fields joined by ";;;"
    QString code;
    QString name;
    bool survey = false;
    unsigned seed = 0; // of its scans in the smoke corpus
    int smoke_sheets = 0;
};

// 40 questions of 5 answers with ID, code and group; 4 questions on 3 subjects.
DemoTest demo_exam();
DemoTest demo_survey();

struct DemoScans {
    QStringList images; // paths of the scans, in the corpus's order
    QVector<omr_synth::TruthRow> truth;
};

// Draws the first `count` scans of the test's smoke corpus into `folder` (made when missing), only
// the images. `defects` keeps the corpus's sheets of another test and its sheets without a corner
// mark; without it every sheet is one to correct.
bool write_demo_scans(const DemoTest& test, int count, bool defects, const QString& folder, DemoScans& scans,
                      QString* error);

// The exam's answer keys as the server keeps their rows: one per code and group that the corrected
// scans mark, with the answers of its first sheet (a blank or double mark keyed as "A").
QStringList demo_answer_key_rows(const DemoScans& scans);
// Three people, each holding the ID, code and group of one corrected scan.
QStringList demo_people_rows(const DemoScans& scans);

struct DemoAccount {
    QString user = QStringLiteral("demo");
    QString password = QStringLiteral("demo-password");
};

// Signs in to the server at `port` as the account and stores both tests, the exam's keys and its
// people, as the program's own windows would send them. False with `error` set when the server did not
// take them.
bool store_demo_tests(quint16 port, const DemoAccount& account, const QStringList& key_rows,
                      const QStringList& people_rows, QString* error);

} // namespace scorvo_tour
