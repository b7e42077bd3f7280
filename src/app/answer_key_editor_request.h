#pragma once
// What the main window hands the answer-key editor when the server's keys of the current test
// arrive: everything as copies, so that the editor never points into the main window's lists.

#include "model/test_records.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class ClientConnection;
class QWidget;

struct AnswerKeyEditorRequest {
    // The test's record as the main window keeps it: element 0 the server's own field (or the
    // user's folder), then the definition's fields in order.
    QStringList test_record;
    QList<permutations_answers> keys; // the test's keys as last received ("USER_EX_ANS")
    // That reply's payload: the editor's Save checks that the server keeps these rows still.
    std::optional<QString> stored_rows;
    QString exam_code; // the test code, as the upload line carries it
    int use_code = 0;
    int use_group = 0;
    int num_questions = 0;
    int n = 0; // exam: answers per question; survey: number of subjects
    QString user;
    ClientConnection* connection = nullptr; // the main window's link; not owned
    QWidget* parent = nullptr;              // the window the editor is centred on
};
