#pragma once
// The one owner of the moment a correction run changes its results folder: the places its files go are
// checked, its hidden placing list is written, its files are put in place in an order that keeps the
// folder whole at every step, and what a run killed on the way left is finished or cleared. The list
// says what every file it speaks for is (its size and the digest of its bytes), so that the files the
// run placed, or still has to, are known by their content and never by a name another writer uses too
// (the results window saves through the same unfinished copy names).

#include "model/save_file.h"
#include "results/file_lock.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

// One file of a sheet the run places: where it goes and its whole copy written aside (none when it
// could not be written).
struct PlacingFile {
    QString path;
    UnfinishedCopy* copy = nullptr;
};

// A sheet the run places: its earlier identity file, taken away before the result file takes its place,
// and its files (image, box file, identity file), put in place after it in this order.
struct PlacingSheet {
    QString earlier_identity;
    std::vector<PlacingFile> files;
};

// What the checks before anything changes found: every place a file goes must be free, or hold a
// regular file this user can remove. Nothing is placed unless all three lists are empty.
struct PlacingCheck {
    QStringList in_the_way;       // a link, a folder, a pipe or a device where a file goes
    QStringList cannot_change;    // the result file or the list's own place: a file that cannot be removed
    std::vector<int> kept_sheets; // sheets (by index) whose earlier image, box or identity file cannot go
    bool passed() const { return in_the_way.isEmpty() && cannot_change.isEmpty() && kept_sheets.empty(); }
};

// How a placing ended.
struct PlacingReport {
    enum Stop {
        kPlaced,           // the result file took its place; `unplaced` names the sheet files that did not
        kRefused,          // a check failed (`check`): nothing changed
        kListNotWritten,   // the placing list could not be written: nothing changed
        kEarlierFileStays, // a sheet's earlier identity file could not be taken away: the result file stays
        kResultNotPlaced,  // the result file could not take its place
    };
    Stop stop = kPlaced;
    SaveOutcome failure = SaveOutcome::kSaved; // kListNotWritten, kResultNotPlaced: why
    PlacingCheck check;
    int sheet = -1;       // kEarlierFileStays: the sheet's index
    QStringList unplaced; // kPlaced: sheet files not put in place
    // kPlaced: files of the earlier rows' sheets that no new row has, which could not be taken away.
    QStringList rowless;
};

// A writer's hold on a results folder: a run's, from before it writes its first copy until its placing
// ends, and the results window's or Combine's while they write there. A lock file in the folder, readable
// by every account, held by the process (a writer killed lets it go) and removed when it is let go. A
// second writer waits a few seconds for it, then does not write; it is told who holds it by what the
// holder wrote into it. A lock file that stands is a hold whoever made it: one this account cannot open
// is waited for and named. Readers do not take it: they wait for a placing's list.
class FolderHold {
public:
    enum Taken {
        kHeld,
        kHeldElsewhere, // another writer held it all the wait: `holder_told` says which
        kInTheWay,      // a link, a folder, a pipe or a device stands at its name
        kNotHeld,       // the lock file cannot be made (a folder that cannot be written): nothing to hold
        kGaveUp,        // the waiting was ended by `keep_waiting`
    };
    FolderHold() = default;
    ~FolderHold() { release(); }
    FolderHold(const FolderHold&) = delete;
    FolderHold& operator=(const FolderHold&) = delete;

    // The lock file of the folder.
    static QString path_in(const QString& results_folder);
    // Takes the folder's hold for the run told by `holder` (what another run is shown), waiting up to
    // wait_ms while another run holds it; `keep_waiting` is asked every tenth of a second with the other
    // run's words, and ends the wait when it answers false.
    Taken take(const QString& results_folder, const QByteArray& holder, int wait_ms,
               const std::function<bool(const QByteArray& other)>& keep_waiting = {});
    // What the run that holds the folder wrote into the lock file (kHeldElsewhere).
    QByteArray holder() const { return other_; }
    // Who holds the folder, as another writer is told it (kHeldElsewhere): told(holder()), or the lock
    // file named where this account cannot read it.
    QString holder_told() const;
    // What a run of the test of that code writes into the lock file: the test, when it began, the
    // computer and the process.
    static QByteArray words_of(const QString& test_code);
    // Those words as another run is told them (context "QObject"): "the correction of test 1234 begun at
    // 10:02:07 on the computer aula-3"; "another correction" when they cannot be read.
    static QString told(const QByteArray& words);
    void release();

private:
    FileLock lock_;
    bool held_ = false;
    bool unreadable_ = false;
    QString path_;
    QByteArray other_;
};

// How long a run waits for another that holds its results folder.
inline constexpr int kFolderHoldWaitMs = 10'000;

// What a writer other than a run says where a link, a folder or a pipe stands at the lock file's name
// of results_folder (context "QObject").
QString hold_in_the_way_text(const QString& results_folder);

class RunPlacing {
public:
    // The placing of a run whose result file goes at result_path.
    explicit RunPlacing(const QString& result_path);

    // The hidden list a run writes before it changes anything, beside the result file.
    QString list_path() const;

    // Checks every place the run changes: each sheet's image, box and identity file, the result file and
    // the list's own name.
    PlacingCheck check(const std::vector<PlacingSheet>& sheets) const;

    // Checks, then puts everything in place: the list first, so that a kill is finished or cleared by the
    // next reader of the folder; each sheet's earlier identity file, so that no row of the new file stands
    // beside another scan's identity; the result file, whole, in one step; each sheet's files over its
    // earlier ones; the files of the earlier rows' sheets that no new row has (and only those) taken
    // away; the list removed. `changed` is told of every change with its path but those removals. Up to the
    // result file nothing placed is new, and after it every row is the new file's.
    PlacingReport place(UnfinishedCopy& result, std::vector<PlacingSheet>& sheets,
                        const std::function<void(const QString& path)>& changed) const;

private:
    QString result_path_;
};

// What a reader or a run found of the placings left in a results folder, and what became of them. The
// states are in the order of their weight: a folder of several lists is told by the heaviest.
struct LeftPlacing {
    enum State {
        kNone,     // nothing was left, or what was left is cleared: the earlier results stand
        kFinished, // a killed run's placing was finished here: its results stand now
        // A placing list that cannot be read whole (cut short, its digest not that of its lines, over the
        // size bound, or naming a path out of the folder): what the killed run placed is not known, so the
        // folder is not read until a run places its own results over it.
        kDamaged,
        // Something that cannot be opened and read stands at a placing list's name: a link, a pipe, a
        // folder or a file this account cannot read. What a run placed is not known: as kDamaged.
        kUnreadable,
        kRunning,      // a run is placing its results there now: read the folder again in a moment
        kCannotFinish, // a killed run's placing cannot be finished now: a file or folder cannot be changed
    };
    State state = kNone;
    QDateTime cut_short_at; // kFinished: when the run that was cut short began to place its results
    QString list;           // the heaviest list's path
    QString in_the_way;     // kCannotFinish: the entry that cannot be changed
    // Whether the folder's results may be read.
    bool readable() const { return state == kNone || state == kFinished; }
};

// Finishes or clears the placing a killed run of one test left for the result file at result_path, as
// settle_left_placing does for every list: what another test's list says is that test's alone. Only a
// list that does not exist counts as none.
LeftPlacing settle_result_placing(const QString& result_path);

// Finishes or clears every placing a killed run left in the folder: where the file at the result file's
// name is the run's new result file, byte for byte, the listed copies that are still the run's are put in
// place; otherwise the run's copies are removed and the earlier files stand. A placing a run is making
// now is waited for a few seconds; a list is read from the very file that was locked, never again by its
// name, which the next run may have given to its own list meanwhile.
LeftPlacing settle_left_placing(const QString& results_folder);

// What a run does first: removes the lock file of a killed run that held the folder (never one held),
// settles a left placing, then removes every unfinished copy from the folder and
// leaves every other file as it is, however like a file of the run its name is (a teacher's
// "….qz.backup" or "….jpg.151226"). The copies stay where a placing is running or cannot be finished, and
// the run must not go on (kRunning, kCannotFinish); a damaged list stays until the run's own placing
// takes its place, so that a run that places nothing leaves the folder refused as it found it.
LeftPlacing clear_left_run_files(const QString& results_folder);

// Why a reader does not read the result file at result_path, whose own placing stays (context
// "QObject"): the list and the test are named where the list is at fault. Empty when it is readable.
QString left_placing_refusal(LeftPlacing::State state, const QString& result_path);
// Why a run does not start into a folder where a killed run's placing cannot be finished (kCannotFinish),
// naming that run's test, its list and the entry in the way (context "QObject").
QString left_placing_stops_run(const LeftPlacing& left);
// What the reader that finished a killed run's placing says, once (context "QObject"); empty when it
// finished none.
QString left_placing_notice(const LeftPlacing& left, const QString& results_folder);
