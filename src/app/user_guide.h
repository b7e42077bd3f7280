#pragma once
// The user guide as the build installs it beside the program: a web page per language with their
// shared pictures.

#include <QString>

// The guide in the language of `language_code` ("es", or a locale name such as "es_ES"):
// "<program folder>/manual/user-guide.<language>.html" where the build made one, else the English
// "<program folder>/manual/user-guide.html".
QString user_guide_path(const QString& language_code);
