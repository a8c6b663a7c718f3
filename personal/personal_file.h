#pragma once
// A file of the reader's own work (memos.ini, bookmarks.ini): read whole at start,
// written whole and atomically after every change, so that a crash or a power cut
// loses nothing that was confirmed. A file that cannot be written is reported once;
// after a write that succeeds again, a later failure is reported anew.
#include <QString>
#include <QStringList>
#include <utility>

namespace personal {

// What became of a write.
struct TSaveResult {
    bool Saved = true;
    // Set once for a file that cannot be written: the text to show the user. Empty when
    // the write succeeded, when the failure was reported already, or when the file is
    // marked read-only (the user's own choice, left alone as the settings do).
    QString Message;
    // The file that was not written (with Message).
    QString File;
};

class TPersonalFile {
public:
    TPersonalFile() = default;
    explicit TPersonalFile(QString path) : m_path(std::move(path)) {}

    const QString& Path() const { return m_path; }
    void SetPath(const QString& path) { m_path = path; }

    // The lines of the file; a missing file gives no lines. ok is false (and no lines
    // come back) when the file is there but cannot be read.
    QStringList Read(bool* ok = nullptr) const;
    // Writes the lines (UTF-16 with byte-order mark, CR LF after each line) through a
    // new file that replaces the old one only when complete.
    TSaveResult Write(const QStringList& lines);

private:
    QString m_path;
    bool m_failureReported = false;
};

}  // namespace personal
