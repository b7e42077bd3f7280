#pragma once
// Whether a shown window blocks every other window of the program (application-modal) or stands
// beside them. Qt takes a new modality of a shown window only once the window is shown again.

class QWidget;

// Lets the other windows take input while window stays open with what it holds: window, and the
// windows it shows as its own children (such as a sheet viewer), stop being application-modal, and
// window goes behind the other windows, off the window that opened it (which would keep it above
// itself), so that what stood under it can be reached.
void let_other_windows_in(QWidget* window);
// Makes window, and the windows it shows as its own children, application-modal again, in front.
void block_other_windows(QWidget* window);
// True while window stands beside the others since let_other_windows_in, until it is blocked again.
bool let_in(const QWidget* window);
