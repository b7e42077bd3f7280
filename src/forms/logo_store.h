#pragma once
// The logo store "user/logos/" of the working directory, shared by every user of the installation:
// a test names its logo only by the file name.

#include <QString>
#include <QStringList>

// A test's logo name this short (the blank of "no logo" among them) stands for no logo.
constexpr int kShortestLogoName = 5;

// Appends to names the store's entries that end in ".jpeg", ".png", ".bmp", ".gif" or ".jpg"
// (exactly these lower-case endings), sorted without regard to letter case. Nothing when the
// store is missing.
void list_logo_files(QStringList& names);

enum class LogoStoreResult { Stored, NotAnImage, NotWritten };

// Reads the image at source_path as 8-bit colour and writes it into the store under the source's
// file name, in the format its extension names, replacing a logo of that name. stored_name gets
// the file name.
LogoStoreResult store_logo(const QString& source_path, QString* stored_name = nullptr);

// Deletes the logo of that name from the store; false when it is not a plain name or not deleted.
bool remove_logo(const QString& name);
