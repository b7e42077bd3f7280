#pragma once
// The corrected image of a row a merge keeps with answers taken from other rows (hand corrections
// carried over, or the values of the file the teacher chose): the image of the row it comes with,
// ringed as the results window rings a hand change of each of those answers, so that what the merged
// file keeps and what its image shows are one.

#include "results/graded_sheet.h"
#include "results/result_file_fit.h"

#include <QByteArray>
#include <QStringList>

struct RedrawnImage {
    enum Outcome {
        Unchanged, // the rows hold the same answers: the image stays as it lies
        Redrawn,
        NoBoxes,   // the box file is missing, or does not list the boxes of the test's answers
        NoImage,   // the image cannot be read
        NotEncoded // the ringed image cannot be encoded
    };
    Outcome outcome = Unchanged;
    QByteArray jpeg; // Redrawn: the ringed image as the one writer of annotated images encodes it
    bool shows_row() const { return outcome == Unchanged || outcome == Redrawn; }
};

// The sheet's image with a ring change for every answer the kept row holds other than the row the
// image comes with (both split at ","); ID, code and group changes are not drawn, as the results
// window draws none. The test tells the boxes of each answer: an exam's options per question and,
// from the box file's length, whether each question has a second row of boxes; a survey's boxes per
// subject, or where not known, as the box file's length tells them.
RedrawnImage redraw_sheet_image(const GradedSheet& sheet, const QStringList& image_row,
                                const QStringList& kept_row, const TestShape& test);
