#pragma once
// TMultiLanguage: the key-and-value file of an interface language (".lng" files):
// the lookups of engine::TKeyValueFile (its file format, its saving) and what the
// translation of a form needs on top of them.
//
// Translation of forms (captions, hints, item lists of widgets) is done by
// TranslateForm in prefs/widgets/translate_form.h on top of the lookups here.
#include <QString>
#include <QList>
#include <QStringList>

#include "engine/key_value_file.h"

namespace prefs {

// A line of a loaded file that cannot be read as "key = value".
struct TBrokenLine {
    int Line = 0;  // counted from 1
    QString Text;  // the line as the file has it
};

class TMultiLanguage : public engine::TKeyValueFile {
public:
    TMultiLanguage() : TKeyValueFile(QStringLiteral("TMultiLanguage")) {}

    // Separator of list items in ".Items" values.
    QString Separator = QStringLiteral(",");

    // Blanks the lines that cannot be read as "key = value" and returns them, so that
    // each one costs only its own text: a line without "=" (which would give its whole
    // text as a key with an empty value), and a line of one of integerKeys whose value
    // is not a decimal integer. Blank lines, section lines and comment lines (starting
    // with ";" or "#") are no such lines. The numbering of the lines stays.
    QList<TBrokenLine> SetAsideBrokenLines(const QStringList& integerKeys = {});

    // --- what the translation of a form needs ---------------------------------------
    // True when the file carries the key "CodePage".
    bool HasCodePage() const;
    // The "CodePage" value as a decimal integer (0 when the key is missing). Throws
    // EConvertError when the value is not an integer.
    int CodePage() const;
    // The text a text property receives: as it stands, or, when the file names a
    // code page, reduced to what that code page holds (other characters become "?"),
    // as an 8-bit control of that character set would show it.
    QString PropertyText(const QString& text) const;
    // An ".Items" value split at Separator: each piece trimmed; two separators in a
    // row give an empty item; a trailing separator adds no empty last item. Pieces
    // pass through PropertyText.
    QStringList SplitItems(const QString& text) const;
};

}  // namespace prefs
