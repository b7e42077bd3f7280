#pragma once
// Sheets of one result file that hold the same complete ID on the same page: the same paper scanned
// twice, or an ID misread. The run's summary and the results window's alerts name them, so that two
// rows of one pupil are never counted unseen.

#include <QString>
#include <QStringList>
#include <QVector>

struct SheetOfId {
    QString name; // the sheet's file name
    QString id;
    QString page; // a survey's page id; an exam's "0" (or empty, as the results window writes it)
};

struct SharedId {
    QString id;
    QStringList names; // in the order met, two or more
};

// The complete IDs held by more than one sheet of the same page, in the order first met; an ID read in
// part is never counted, since it may be several pupils'.
QVector<SharedId> sheets_sharing_ids(const QVector<SheetOfId>& sheets);

// "2 sheet(s) share a complete ID with another sheet (the same paper scanned twice, or an ID misread):
// 12345678: a.png, b.png." in the user's language; empty when none do.
QString shared_ids_text(const QVector<SharedId>& shared);
