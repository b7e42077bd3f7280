#pragma once
// A rollback journal as another account could build it from a copy of the database with accounts of its
// own: played back by SQLite into whatever database it lies beside, it leaves that copy's pages there.

#include <QByteArray>
#include <QtEndian>

// The journal that turns any database into `copy` (the bytes of a database file): one record for each
// of its pages, the database cut to its size. Empty when `copy` is no database.
inline QByteArray journal_turning_into(const QByteArray& copy) {
    if (copy.size() < 100)
        return {};
    const quint32 stored = qFromBigEndian<quint16>(copy.constData() + 16);
    const quint32 page_size = stored == 1 ? 65536 : stored;
    if (page_size < 512 || copy.size() % page_size != 0)
        return {};
    const quint32 pages = quint32(copy.size()) / page_size;
    constexpr quint32 kSector = 512;
    const auto put = [](QByteArray& bytes, quint32 value) {
        char word[4];
        qToBigEndian(value, word);
        bytes.append(word, 4);
    };
    // The header: the magic, the records, the checksum's seed (0), the pages before, sector and page size.
    QByteArray journal = QByteArray::fromHex("d9d505f920a163d7");
    put(journal, pages);
    put(journal, 0);
    put(journal, pages);
    put(journal, kSector);
    put(journal, page_size);
    journal.resize(kSector, '\0');
    for (quint32 page = 1; page <= pages; ++page) {
        const char* data = copy.constData() + qsizetype(page - 1) * page_size;
        put(journal, page);
        journal.append(data, page_size);
        quint32 checksum = 0; // SQLite's: a byte every 200, from the page's end
        for (qint64 at = qint64(page_size) - 200; at > 0; at -= 200)
            checksum += quint8(data[at]);
        put(journal, checksum);
    }
    return journal;
}
