#include "results/run_placing.h"

#include "model/regular_file.h"
#include "results/file_lock.h"
#include "results/graded_sheet.h"
#include "results/merge_plan.h"
#include "results/result_file.h"
#include "results/text_lines.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QSet>
#include <QSysInfo>
#include <QThread>
#include <cstdio>
#include <limits>
#include <optional>

namespace {

// Marks the placing list: not the mark of an unfinished copy, so that it is never cleared as one.
const QString kPlacingMark = QStringLiteral(".~placing");

// Marks an earlier identity file set aside while a placing puts the new result file in place: neither
// an unfinished copy's mark nor a list's, so that only the placing that set it aside puts it back or
// removes it.
const QString kAsideMark = QStringLiteral(".~earlier");

// How long a reader waits for a run that is placing its files right now before it gives up.
constexpr int kLivePlacingWaitMs = 10'000;

// What a file is: its size and the digest of its bytes.
struct FileMark {
    qint64 size = -1;
    QByteArray digest; // hexadecimal
    bool operator==(const FileMark& other) const { return size == other.size && digest == other.digest; }
};

// One line of a placing list: a file of the run by its name in the folder and what it is.
struct ListedFile {
    QString name;
    FileMark mark;
};

// The mark of the regular file at path itself (never what a link leads to); empty when there is none.
FileMark mark_of(const QString& path) {
    if (!is_replaceable_place(path) || !QFileInfo(path).isFile())
        return {};
    QFile file;
    if (open_regular_file(path, std::numeric_limits<qint64>::max(), file) != FileFit::kFits)
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return {};
    return FileMark{file.size(), hash.result().toHex()};
}

bool is_marked(const QString& path, const FileMark& mark) {
    if (mark.size < 0 || QFileInfo(path).size() != mark.size)
        return false;
    return mark_of(path) == mark;
}

// A listed name is a plain file name of the folder, never a path out of it.
bool is_plain_name(const QString& name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

QString list_path_of(const QString& result_path) {
    const QFileInfo result(result_path);
    return result.dir().filePath(QLatin1Char('.') + result.fileName() + kPlacingMark);
}

// The result file a placing list speaks for: its name without the leading "." and the mark.
QString listed_result_name(const QString& list_name) {
    return list_name.mid(1, list_name.size() - 1 - kPlacingMark.size());
}

QString aside_path_of(const QString& path) {
    const QFileInfo file(path);
    return file.dir().filePath(QLatin1Char('.') + file.fileName() + kAsideMark);
}

bool rename_entry(const QString& from, const QString& to) {
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// Sets the file at path aside under its hidden name, in one step.
bool set_aside(const QString& path) {
    const QString aside = aside_path_of(path);
    const QFileInfo there(aside);
    if ((there.exists() || there.isSymLink()) && !QFile::remove(aside))
        return false;
    return rename_entry(path, aside);
}

// Puts back the file set aside for path where nothing took its name; removes it otherwise.
void put_back(const QString& path) {
    const QString aside = aside_path_of(path);
    const QFileInfo set(aside);
    if (!set.isFile() || set.isSymLink())
        return;
    const QFileInfo there(path);
    if ((there.exists() || there.isSymLink()) || !rename_entry(aside, path))
        QFile::remove(aside);
}

void remove_aside(const QString& path) {
    const QString aside = aside_path_of(path);
    if (QFileInfo(aside).isFile())
        QFile::remove(aside);
}

QByteArray list_line(const QString& name, const FileMark& mark) {
    return mark.digest + ' ' + QByteArray::number(mark.size) + ' ' + QFile::encodeName(name) + '\n';
}

// The list's last line: the digest of every line before it, so that a list cut short or changed since
// it was written is known as such.
const QByteArray kListEnd = QByteArrayLiteral("end ");

QByteArray sha256_hex(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

QByteArray whole_list(const QByteArray& lines) {
    return lines + kListEnd + sha256_hex(lines) + '\n';
}

// The files a list names, the result file first, with what every file is; none when the list is not
// whole as this program wrote it: its last line missing or not the digest of the lines before, a line
// that is not a file's, or a name that is not a plain file name of the folder.
std::optional<QList<ListedFile>> read_list(const QByteArray& bytes) {
    const qsizetype end = bytes.lastIndexOf('\n', bytes.size() - 2) + 1;
    const QByteArray lines = bytes.left(end);
    if (!bytes.endsWith('\n') || bytes.mid(end) != kListEnd + sha256_hex(lines) + '\n')
        return std::nullopt;
    QList<ListedFile> files;
    for (const QByteArray& line : lines.split('\n')) {
        if (line.isEmpty())
            continue;
        const int first = line.indexOf(' ');
        const int second = first < 0 ? -1 : line.indexOf(' ', first + 1);
        bool number = false;
        const qint64 size = second < 0 ? -1 : line.mid(first + 1, second - first - 1).toLongLong(&number);
        if (second < 0 || !number || size < 0 || first == 0)
            return std::nullopt;
        const QString name = QFile::decodeName(line.mid(second + 1));
        if (!is_plain_name(name))
            return std::nullopt;
        files << ListedFile{name, FileMark{size, line.left(first)}};
    }
    if (files.isEmpty())
        return std::nullopt;
    return files;
}

// The lock file a run holds its results folder by: not the mark of an unfinished copy nor a list's.
const QString kHoldName = QStringLiteral(".correction.~running");

QString hold_path_of(const QString& results_folder) {
    return QDir(results_folder).filePath(kHoldName);
}

// A lock file a run or another writer left behind goes, whoever made it: nobody holds it. One this
// account cannot open stays: it is waited for and named by the next writer's hold.
void remove_stale_hold(const QString& results_folder) {
    FileLock lock;
    if (lock.take(hold_path_of(results_folder), false, 0) == FileLock::kTaken)
        lock.remove();
}

// Whether every listed copy could take its file's place now: the place free or a regular file that can
// be removed.
// The first entry in the way is named in `in_the_way`.
bool copies_can_be_placed(const QDir& folder, const QList<ListedFile>& sheet_files, QString& in_the_way) {
    for (const ListedFile& listed : sheet_files) {
        const QString path = folder.filePath(listed.name);
        if (is_marked(unfinished_copy_path(path), listed.mark) &&
            (!is_replaceable_place(path) || !is_removable(path))) {
            in_the_way = path;
            return false;
        }
    }
    return true;
}

// Finishes or clears the placing one list speaks for.
LeftPlacing settle_list(const QDir& folder, const QString& list_path) {
    // A placing a run is making now is waited for; the list is read from the very file locked, never
    // again by its name, which the next run may have given to its own list meanwhile.
    FileLock lock;
    switch (lock.take(list_path, false, kLivePlacingWaitMs)) {
    case FileLock::kWouldWait:
    case FileLock::kGaveUp:
        return LeftPlacing{LeftPlacing::kRunning, {}, list_path};
    case FileLock::kGone:
        return LeftPlacing{}; // the run that held it finished meanwhile
    case FileLock::kCannotOpen:
    case FileLock::kNotAFile:
        return LeftPlacing{LeftPlacing::kUnreadable, {}, list_path};
    case FileLock::kTaken:
        break;
    }
    const std::optional<QByteArray> bytes = lock.bytes(kLargestTextFileBytes);
    const std::optional<QList<ListedFile>> listed = bytes ? read_list(*bytes) : std::nullopt;
    const QString result_name = listed_result_name(QFileInfo(list_path).fileName());
    // A list that does not say whole what its files are cannot tell what the killed run placed: the
    // folder is left to a run, and the earlier files are never taken to stand.
    if (!listed || listed->first().name != result_name)
        return LeftPlacing{LeftPlacing::kDamaged, {}, list_path};
    QList<ListedFile> files = *listed;
    const QString result_path = folder.filePath(result_name);
    const FileMark result_mark = files.takeFirst().mark;
    if (is_marked(result_path, result_mark)) {
        // The run's new result file stands: its sheets' files follow it.
        LeftPlacing cannot_finish{LeftPlacing::kCannotFinish, {}, list_path};
        if (!copies_can_be_placed(folder, files, cannot_finish.in_the_way))
            return cannot_finish;
        for (const ListedFile& listed_file : files) {
            const QString path = folder.filePath(listed_file.name);
            if (is_marked(unfinished_copy_path(path), listed_file.mark) &&
                put_in_place(unfinished_copy_path(path), path) != SaveOutcome::kSaved &&
                cannot_finish.in_the_way.isEmpty())
                cannot_finish.in_the_way = path;
        }
        if (!cannot_finish.in_the_way.isEmpty())
            return cannot_finish;
        for (const ListedFile& listed_file : files)
            remove_aside(folder.filePath(listed_file.name));
        if (!QFile::remove(list_path))
            return LeftPlacing{LeftPlacing::kCannotFinish, {}, list_path, list_path};
        remove_stale_hold(folder.path());
        return LeftPlacing{LeftPlacing::kFinished, lock.modified(), list_path};
    }
    // The earlier result file stands, whole: the run's copies go, whatever else bears their names stays.
    for (const ListedFile& listed_file : files) {
        const QString copy = unfinished_copy_path(folder.filePath(listed_file.name));
        if (is_marked(copy, listed_file.mark))
            QFile::remove(copy);
    }
    if (is_marked(unfinished_copy_path(result_path), result_mark))
        QFile::remove(unfinished_copy_path(result_path));
    // The earlier identity files set aside go back beside the earlier rows.
    for (const ListedFile& listed_file : files)
        put_back(folder.filePath(listed_file.name));
    QFile::remove(list_path);
    remove_stale_hold(folder.path());
    return LeftPlacing{};
}

// The sheets the rows of the result file at result_path name, each by its files beside it; none when
// there is no such file or it cannot be read.
QVector<GradedSheet> sheets_of_rows(const QString& result_path) {
    InputRows read;
    if (!read_result_file_rows(result_path, read))
        return {};
    const QString folder = QFileInfo(result_path).absolutePath() + QLatin1Char('/');
    QVector<GradedSheet> sheets;
    for (const InputRow& row : read.rows)
        if (is_plain_sheet_name(row.name))
            sheets << GradedSheet{folder, row.name};
    return sheets;
}

// Takes away the files of the earlier rows' sheets that no sheet of the new rows has: pictures, box
// files and identity files left with no row. Only the files the earlier rows name go; the paths of
// those that stay.
QStringList remove_rowless_files(const QVector<GradedSheet>& earlier,
                                 const std::vector<PlacingSheet>& sheets) {
    QSet<QString> kept;
    for (const PlacingSheet& sheet : sheets)
        for (const PlacingFile& file : sheet.files)
            kept.insert(QFileInfo(file.path).absoluteFilePath());
    QStringList left;
    for (const GradedSheet& sheet : earlier) {
        const QFileInfo identity(sheet.identity_path());
        if (kept.contains(identity.absoluteFilePath()) ||
            kept.contains(QFileInfo(sheet.image_path()).absoluteFilePath()))
            continue;
        left << remove_sheet_files(sheet);
    }
    return left;
}

void tell(const std::function<void(const QString&)>& changed, const QString& path) {
    if (changed)
        changed(path);
}

} // namespace

RunPlacing::RunPlacing(const QString& result_path) : result_path_(result_path) {}

QString RunPlacing::list_path() const {
    return list_path_of(result_path_);
}

PlacingCheck RunPlacing::check(const std::vector<PlacingSheet>& sheets) const {
    PlacingCheck check;
    for (size_t index = 0; index < sheets.size(); ++index) {
        bool kept = false;
        for (const PlacingFile& file : sheets[index].files) {
            if (!is_replaceable_place(file.path))
                check.in_the_way << file.path;
            else if (!is_removable(file.path))
                kept = true;
        }
        if (kept)
            check.kept_sheets.push_back(int(index));
    }
    for (const QString& path : {result_path_, list_path()}) {
        if (!is_replaceable_place(path))
            check.in_the_way << path;
        else if (!is_removable(path))
            check.cannot_change << path;
    }
    return check;
}

PlacingReport RunPlacing::place(UnfinishedCopy& result, std::vector<PlacingSheet>& sheets,
                                const std::function<void(const QString&)>& changed) const {
    PlacingReport report;
    report.check = check(sheets);
    if (!report.check.passed()) {
        report.stop = PlacingReport::kRefused;
        return report;
    }
    // The list says what every file is, read back from the whole copies about to be placed.
    bool marked = true;
    const auto line_of = [&marked](const QString& path, const QString& copy_path) {
        const FileMark mark = mark_of(copy_path);
        marked = marked && mark.size >= 0;
        return list_line(QFileInfo(path).fileName(), mark);
    };
    QByteArray list = line_of(result_path_, result.copy_path());
    for (const PlacingSheet& sheet : sheets)
        for (const PlacingFile& file : sheet.files)
            if (file.copy)
                list += line_of(file.path, file.copy->copy_path());
    UnfinishedCopy list_copy(list_path());
    FileLock lock;
    SaveOutcome listed = marked ? list_copy.create() : SaveOutcome::kFailed;
    // Every account's reader reads the list, whatever the umask.
    if (listed == SaveOutcome::kSaved)
        list_copy.file().setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                        QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (listed == SaveOutcome::kSaved && lock.take(list_copy.copy_path(), false, 0) != FileLock::kTaken)
        listed = SaveOutcome::kFailed;
    if (listed == SaveOutcome::kSaved)
        listed = list_copy.write(whole_list(list));
    if (listed == SaveOutcome::kSaved)
        listed = list_copy.finish();
    if (listed == SaveOutcome::kSaved)
        listed = list_copy.put_in_place();
    if (listed != SaveOutcome::kSaved) {
        report.stop = PlacingReport::kListNotWritten;
        report.failure = listed;
        return report;
    }
    tell(changed, list_path());
    // The sheets of the rows about to be replaced, read while their result file stands.
    const QVector<GradedSheet> earlier_sheets = sheets_of_rows(result_path_);
    // The earlier identity files are set aside, not removed, until the new result file is in place: a
    // placing that stops puts them back, and the day keeps every file of its rows.
    QStringList set_aside_files;
    const auto put_back_all = [&] {
        for (const QString& path : set_aside_files)
            put_back(path);
    };
    for (size_t index = 0; index < sheets.size(); ++index) {
        const QString& identity = sheets[index].earlier_identity;
        const QFileInfo there(identity);
        if (identity.isEmpty() || (!there.exists() && !there.isSymLink())) {
            tell(changed, identity);
            continue;
        }
        if (!set_aside(identity)) {
            put_back_all();
            QFile::remove(list_path());
            report.stop = PlacingReport::kEarlierFileStays;
            report.sheet = int(index);
            return report;
        }
        set_aside_files << identity;
        tell(changed, identity);
    }
    if (const SaveOutcome placed = result.put_in_place(); placed != SaveOutcome::kSaved) {
        put_back_all();
        QFile::remove(list_path());
        report.stop = PlacingReport::kResultNotPlaced;
        report.failure = placed;
        return report;
    }
    tell(changed, result_path_);
    for (PlacingSheet& sheet : sheets) {
        for (const PlacingFile& file : sheet.files) {
            if (!file.copy || file.copy->put_in_place() != SaveOutcome::kSaved)
                report.unplaced << file.path;
            tell(changed, file.path);
        }
    }
    // What this placing, or one of its sheets' killed before it, set aside is the earlier results'.
    for (const PlacingSheet& sheet : sheets)
        if (!sheet.earlier_identity.isEmpty())
            remove_aside(sheet.earlier_identity);
    report.rowless = remove_rowless_files(earlier_sheets, sheets);
    QFile::remove(list_path());
    tell(changed, list_path());
    return report;
}

LeftPlacing settle_result_placing(const QString& result_path) {
    const QFileInfo result(result_path);
    return settle_list(result.dir(), list_path_of(result_path));
}

LeftPlacing settle_left_placing(const QString& results_folder) {
    const QDir folder(results_folder);
    LeftPlacing left;
    // Every entry at a list's name, whatever it is: one that cannot be read is never taken for none.
    const QStringList lists = folder.entryList({QStringLiteral(".*") + kPlacingMark},
                                               QDir::AllEntries | QDir::Hidden | QDir::System);
    for (const QString& list : lists) {
        const LeftPlacing settled = settle_list(folder, folder.filePath(list));
        if (settled.state > left.state) {
            left.state = settled.state;
            left.list = settled.list;
            left.in_the_way = settled.in_the_way;
        }
        if (settled.state == LeftPlacing::kFinished)
            left.cut_short_at = settled.cut_short_at;
    }
    return left;
}

LeftPlacing clear_left_run_files(const QString& results_folder) {
    remove_stale_hold(results_folder);
    const LeftPlacing left = settle_left_placing(results_folder);
    // The copies of a placing under way, or of one still to be finished, are what it places.
    if (left.state == LeftPlacing::kRunning || left.state == LeftPlacing::kCannotFinish)
        return left;
    const QDir folder(results_folder);
    for (const QFileInfo& info : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoSymLinks))
        if (is_unfinished_copy_name(info.fileName()))
            QFile::remove(info.filePath());
    return left;
}

QString FolderHold::path_in(const QString& results_folder) {
    return hold_path_of(results_folder);
}

FolderHold::Taken FolderHold::take(const QString& results_folder, const QByteArray& holder, int wait_ms,
                                   const std::function<bool(const QByteArray&)>& keep_waiting) {
    release();
    path_ = hold_path_of(results_folder);
    other_.clear();
    unreadable_ = false;
    const QDeadlineTimer deadline(wait_ms);
    for (;;) {
        const int left = int(qMax<qint64>(0, deadline.remainingTime()));
        switch (lock_.take(path_, true, left, keep_waiting)) {
        case FileLock::kNotAFile:
            return kInTheWay;
        case FileLock::kGone:
            return kNotHeld;
        case FileLock::kWouldWait:
            other_ = lock_.other_bytes();
            return kHeldElsewhere;
        case FileLock::kGaveUp:
            return kGaveUp;
        case FileLock::kCannotOpen:
            // Another account's lock that this one cannot open is a hold all the same: it is waited
            // for while it stands, and named once the wait is over.
            while (QFileInfo(path_).isFile()) {
                if (deadline.hasExpired()) {
                    unreadable_ = true;
                    return kHeldElsewhere;
                }
                if (keep_waiting && !keep_waiting(QByteArray()))
                    return kGaveUp;
                QThread::msleep(100);
            }
            continue;
        case FileLock::kTaken:
            break;
        }
        if (lock_.own()) {
            lock_.write(holder);
            held_ = true;
            return kHeld;
        }
        // Another account's lock file that nobody holds (its writer ended or was killed) goes, and this
        // writer makes its own, which every account can read; one that cannot go is held as it stands.
        if (!lock_.remove()) {
            held_ = true;
            return kHeld;
        }
        lock_.release();
    }
}

QString hold_in_the_way_text(const QString& results_folder) {
    return QCoreApplication::translate(
               "QObject", "%1 is a link, a folder or a pipe where a correction keeps its hold on "
                          "the folder, so nothing was written there. Please, move it out of the "
                          "folder.")
        .arg(QDir::toNativeSeparators(hold_path_of(results_folder)));
}

QString FolderHold::holder_told() const {
    if (!unreadable_)
        return told(other_);
    return QCoreApplication::translate(
               "QObject", "a correction of another account, whose lock file %1 this account cannot read "
                          "(if no correction is running there, one was cut short and left it: the account "
                          "that made it, or an administrator, may remove it)")
        .arg(QDir::toNativeSeparators(path_));
}

QByteArray FolderHold::words_of(const QString& test_code) {
    return "test " + test_code.toUtf8() + "\nbegun " +
           QDateTime::currentDateTime().toString(Qt::ISODate).toUtf8() + "\ncomputer " +
           QSysInfo::machineHostName().toUtf8() + "\nprocess " +
           QByteArray::number(QCoreApplication::applicationPid()) + '\n';
}

QString FolderHold::told(const QByteArray& words) {
    QMap<QByteArray, QString> said;
    for (const QByteArray& line : words.split('\n')) {
        const int space = line.indexOf(' ');
        if (space > 0)
            said.insert(line.left(space), QString::fromUtf8(line.mid(space + 1)));
    }
    const QDateTime begun = QDateTime::fromString(said.value("begun"), Qt::ISODate);
    if (said.value("test").isEmpty() || !begun.isValid())
        return QCoreApplication::translate("QObject", "another correction");
    return QCoreApplication::translate("QObject", "the correction of test %1 begun at %2 on the computer %3")
        .arg(said.value("test"), QLocale().toString(begun.time(), QLocale::LongFormat),
             said.value("computer"));
}

void FolderHold::release() {
    // Removed while it is held, and only while the name is still the file held.
    if (held_)
        lock_.remove();
    held_ = false;
    lock_.release();
}

QString left_placing_refusal(LeftPlacing::State state, const QString& result_path) {
    const QFileInfo result(result_path);
    const QString folder = QDir::toNativeSeparators(result.absolutePath());
    const QString list = QDir::toNativeSeparators(list_path_of(result.absoluteFilePath()));
    QString test = result.fileName();
    if (test.endsWith(kResultFileSuffix))
        test.chop(kResultFileSuffix.size());
    switch (state) {
    case LeftPlacing::kNone:
    case LeftPlacing::kFinished:
        return QString();
    case LeftPlacing::kRunning:
        return QCoreApplication::translate(
                   "QObject", "A correction is still writing its results in %1; open them again in a moment.")
            .arg(folder);
    case LeftPlacing::kDamaged:
        return QCoreApplication::translate(
                   "QObject", "A correction was cut short while it put its results in %1, and the list of "
                              "what it was putting in place, %2, cannot be read whole, so what it left "
                              "cannot be finished. The results of test %3 there are not read until test %3 "
                              "is corrected into this folder again.")
            .arg(folder, list, test);
    case LeftPlacing::kUnreadable:
        return QCoreApplication::translate(
                   "QObject", "%1 stands where a correction of test %2 keeps the list of what it puts in "
                              "place, and it cannot be read: it is a link, a pipe or a folder, or a file you "
                              "have no right to read. The results of test %2 in %3 are not read until it is "
                              "moved out of the folder or can be read.")
            .arg(list, test, folder);
    case LeftPlacing::kCannotFinish:
        break;
    }
    return QCoreApplication::translate(
               "QObject", "A correction was cut short while it put its results in %1, and what "
                          "it left cannot be finished now: a file or folder there cannot be "
                          "changed. The results are not read until it is finished. Please, check "
                          "that you have the right to change the folder and its files, and open "
                          "them again.")
        .arg(folder);
}

QString left_placing_stops_run(const LeftPlacing& left) {
    const QFileInfo list(left.list);
    QString test = listed_result_name(list.fileName());
    if (test.endsWith(kResultFileSuffix))
        test.chop(kResultFileSuffix.size());
    const QString entry = QDir::toNativeSeparators(left.in_the_way.isEmpty() ? left.list : left.in_the_way);
    return QCoreApplication::translate(
               "QObject", "A correction of test %1 was cut short while it put its results in %2, and what it "
                          "left cannot be finished now: %3 stands in the way or cannot be changed (the list "
                          "of what it puts in place is %4). This correction did not start, and nothing of it "
                          "was written. Please, move %3 out of the folder, or get the right to change it, "
                          "and correct the tests again.")
        .arg(test, QDir::toNativeSeparators(list.absolutePath()), entry, QDir::toNativeSeparators(left.list));
}

QString left_placing_notice(const LeftPlacing& left, const QString& results_folder) {
    if (left.state != LeftPlacing::kFinished)
        return QString();
    return QCoreApplication::translate("QObject",
                                       "A correction cut short on %1 while it put its results in %2 "
                                       "was finished: its results are shown.")
        .arg(QLocale().toString(left.cut_short_at, QLocale::ShortFormat),
             QDir::toNativeSeparators(results_folder));
}
