/*
 * Builds test records as flat string lists, where an element's position gives its meaning, and
 * moves whole files to and from bytes. Exam and survey records agree in layout up to element 9. A
 * survey then inserts its number of boxes as element 10, which shifts the captions after it by
 * one, and appends its question texts and subjects.
 */
#include "editor_fixtures.h"

#include <QFile>

namespace editor_test {

namespace {

// The request builders read these flags back with toInt(), so they must be digits and not words
// such as "true".
QString flag(bool on) {
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

QStringList exam_record(int code, int questions, int answers, bool use_id, bool use_code, bool use_group,
                        bool double_file) {
    return {"server",
            QString::number(code),
            QString::number(questions),
            QString::number(answers),
            flag(use_id),
            flag(use_code),
            flag(use_group),
            flag(double_file),
            "physics",
            "1",
            "ID",
            "CoDe",
            "GRouP",
            "Physics exam",
            "Mark one box",
            " ",
            "NamE",
            "SurnamE",
            "DatE",
            "0"};
}

QStringList survey_record(int code, int questions, const QStringList& subjects, int boxes, bool use_id,
                          bool use_code, bool use_group) {
    QStringList record{"server",
                       QString::number(code),
                       QString::number(questions),
                       QString::number(subjects.size()),
                       flag(use_id),
                       flag(use_code),
                       flag(use_group),
                       "0",
                       "course",
                       "2",
                       QString::number(boxes),
                       "ID",
                       "CoDe",
                       "GRouP",
                       "Course survey",
                       "Mark one box",
                       " ",
                       "NamE",
                       "SurnamE",
                       "DatE",
                       "0"};
    // Question texts come before the subjects. With 2 questions and 2 subjects the 21 fixed
    // elements are followed by the questions at 21 and 22 and the subjects at 23 and 24.
    for (int q = 1; q <= questions; ++q)
        record << QStringLiteral("Question %1").arg(q);
    record << subjects;
    return record;
}

QByteArray read_bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write_bytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // WriteOnly truncates an older file. A short write or the -1 of a failed one differs from the
    // size and gives false.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace editor_test
