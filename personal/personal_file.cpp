/*
 * Reads and writes one personal text file as lines, and turns the outcome into what the caller can
 * show the reader. The only state kept between writes is whether a failure has been reported.
 */
#include "personal/personal_file.h"

#include "platform/text_file.h"

#include <QDir>
#include <QFileInfo>

namespace personal {

QStringList TPersonalFile::Read(bool* ok) const
{
    if (ok)
        *ok = true;
    // A missing file is a normal start and leaves ok true; only a file that exists but cannot be
    // read sets it to false.
    if (m_path.isEmpty() || !QFileInfo::exists(m_path))
        return {};
    const std::optional<QStringList> lines = platform::ReadTextLines(m_path);
    if (!lines) {
        if (ok)
            *ok = false;
        return {};
    }
    return *lines;
}

TSaveResult TPersonalFile::Write(const QStringList& lines)
{
    TSaveResult result;
    switch (platform::WriteTextLines(m_path, lines)) {
        case platform::TWriteResult::Ok: m_failureReported = false; return result;
        case platform::TWriteResult::ReadOnly: result.Saved = false; return result;
        case platform::TWriteResult::Failed: break;
    }
    result.Saved = false;
    // The message goes out once per series of failures; a successful write resets the flag. A
    // read-only result gives Saved false without a message.
    if (!m_failureReported) {
        m_failureReported = true;
        result.File = m_path;
        result.Message = QStringLiteral(
                             "%1 could not be written. The change is kept while the program runs; "
                             "it is written again at the next change and when the program ends.")
                             .arg(QDir::toNativeSeparators(m_path));
    }
    return result;
}

}  // namespace personal
