#pragma once
// The pass and fail texts of a result file as the results window shows them: the engine writes its
// defaults in English ("Pass", "Failed"), which show in the user's language; a text the teacher
// typed shows as typed. What the file holds is kept unless the teacher changes the text.

#include <QString>

// The text shown for a stored one: default_text ("Pass") shows as translated_default ("Apto").
QString shown_verdict_text(const QString& stored, const QString& default_text,
                           const QString& translated_default);

// The text to store for a shown one: what the file held while it still shows as it was read, else the
// text as shown.
QString stored_verdict_text(const QString& shown, const QString& stored_before, const QString& default_text,
                            const QString& translated_default);
