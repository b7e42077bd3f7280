#pragma once
// Who a sheet's row belongs to. A row names a pupil when every digit of its ID was read: the pupil is
// the ID with the code and the group, and for a survey the page as well, since a survey's pages of one
// person share the ID. Two rows of one result file are never one pupil scanned again: they are two
// papers (the same paper twice, or an ID misread), which the run's summary and the results window's
// alerts name, and which Combine keeps apart. Rows of different files with one pupil are one pupil
// scanned again.

#include <QString>
#include <QStringList>

// The fields of a row that tell whose sheet it is.
struct PupilFields {
    QString page; // a survey's page id; empty where it is not known (a row rewritten without it)
    QString id;
    QString code;
    QString group;
};

// The fields of a row split at ",".
PupilFields pupil_fields(const QStringList& row_fields);

// The pupil a row names, as one text; empty when it names none: an ID read in part or not at all, or a
// survey's page not known (an unknown page is no page, and never page 0).
QString pupil_key(const PupilFields& fields, bool survey);

// Whether two IDs may be one pupil's: one of them has no digit read, or both are of one length and
// every digit read in both is the same. IDs that disagree in a digit are two pupils, however they
// came to stand for one scan.
bool ids_agree(const QString& a, const QString& b);

// Whether two rows that name no pupil together may still be one pupil's: the same code and group (and
// known page of a survey), and IDs of one length, each with a digit read and at least one read in
// part, that agree in every digit read in both. A partly read ID never joins rows on this alone.
bool may_be_same_pupil(const PupilFields& a, const PupilFields& b, bool survey);
