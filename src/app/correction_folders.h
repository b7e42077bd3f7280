#pragma once
// The folders a correction of a test is run between, as the main window's correction panel names
// them: today's results folder, named by the date, and the folder texts the panel's fields hold.

#include <QDate>
#include <QString>
#include <functional>

// Day, month and year without leading zeros: 5 March 2014 gives "5_3_2014".
QString date_folder_name(const QDate& date);

// Today's local date by the program's clock.
QDate clock_today();
// Sets the clock that clock_today reads; an empty function restores the system's.
void set_clock_hook(std::function<QDate()> clock);

// A folder as a field of the correction panel holds it: "/" separators and a final "/", so that file
// names can be appended to it. Empty for an empty folder.
QString folder_field_text(const QString& folder);
