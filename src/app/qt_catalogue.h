#pragma once
// Qt's own texts (standard buttons, file and progress dialogs) in the interface's language, from the
// catalogues that the system's Qt installs ("qtbase_<language>.qm").

#include <QString>

// Puts Qt's catalogue of language ("es", "es_ES") in place of the one in force. Without one for that
// language, Qt's own English texts show. True when a catalogue was found.
bool use_qt_catalogue(const QString& language);
