#pragma once
// Sheets of one result file that are one pupil's (same_pupil.h): the same paper scanned twice, or an
// ID misread. The run's summary and the results window's alerts name them, so that two rows of one
// pupil are never counted unseen.

#include "results/same_pupil.h"

#include <QString>
#include <QStringList>
#include <QVector>

struct SheetOfId {
    QString name; // the sheet's file name
    PupilFields pupil;
};

struct SharedId {
    QString id;
    QStringList names; // in the order met, two or more
};

// The pupils held by more than one sheet, in the order first met; a sheet that names no pupil (an ID
// read in part, a survey page not known) is never counted.
QVector<SharedId> sheets_sharing_ids(const QVector<SheetOfId>& sheets, bool survey);

// "1 complete ID(s) on more than one sheet, 2 sheets in all (the same paper scanned twice, or an ID
// misread): 12345678: a.png, b.png." in the user's language, the first pupils and their first sheets named
// and the rest counted (every pupil and sheet named when `whole`, as a file that keeps the record does);
// empty when none do.
QString shared_ids_text(const QVector<SharedId>& shared, bool whole = false);
