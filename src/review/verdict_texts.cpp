/*
 * Swaps a stored default for its translation by exact, case-sensitive comparison, and undoes the
 * swap on storing.
 */
#include "review/verdict_texts.h"

QString shown_verdict_text(const QString& stored, const QString& default_text,
                           const QString& translated_default) {
    return stored == default_text ? translated_default : stored;
}

QString stored_verdict_text(const QString& shown, const QString& stored_before, const QString& default_text,
                            const QString& translated_default) {
    // With "Pass" stored and "Apto" still shown, "Pass" is kept; an edit to "Good" stores "Good".
    return shown == shown_verdict_text(stored_before, default_text, translated_default) ? stored_before
                                                                                        : shown;
}
