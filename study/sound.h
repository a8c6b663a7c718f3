#pragma once
// Recorded readings: the names under which the recording of a chapter is looked for.
#include <QStringList>

namespace engine {
class TBible;
}

namespace study {

// The four candidate names, relative and with "\" as the folder separator, of the
// recording of the chapter module shows (CurBook, CurChapter), in the order they are
// tried: under the module's SoundDirectory when it names one, else under "Sounds";
// the book of the common numbering with at least two digits, then the chapter with at
// least three digits (".wav", ".mp3") and with at least two (".wav", ".mp3"). Empty
// when module is not a Bible translation.
QStringList SoundCandidates(const engine::TBible& module);

}  // namespace study
