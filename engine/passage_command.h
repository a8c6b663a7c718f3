#pragma once
// A passage command: "go <module> <book> <chapter> <verse> <verse2> [$$$display text]".
//
// Every move to a passage is written in this form: the history, the bookmarks, the
// address box and the module chooser all make one, and the dispatcher reads it back.
// The numbers come in order and each may be left off from the end (a missing one
// takes its default); the display text, when there is one, follows all four numbers
// after "$$$" and is what the history and bookmark lists show.
#include <QString>
#include <optional>

namespace engine {

struct TPassageCommand {
    QString Module;  // a folder name, or a path under the program folder ("\" separates)
    int Book = 1;
    int Chapter = 1;
    int Verse = 1;
    int Verse2 = 0;  // the last verse of a range; 0 for a single verse
    // How many of the numbers (book, chapter, verse, verse2, in that order) the text
    // carries: 2 ends after the chapter, 3 after the verse.
    int Numbers = 4;
    // The text after "$$$"; with one, all four numbers are written whatever Numbers says.
    std::optional<QString> Display = std::nullopt;

    // "go Module Book Chapter [Verse [Verse2]] [$$$Display]". The module and the
    // display text are taken as they are ("%1" in a folder name stays "%1").
    QString Format() const;

    // Splits a "go" command (the first word is not checked). A number field that is
    // missing takes its default; one that is not a number throws EConvertError
    // ("'%s' is not a valid integer value"). Numbers counts the fields present; a
    // "$$$" right after the four numbers gives the (trimmed) display text, any other
    // text there is ignored.
    static TPassageCommand Parse(const QString& command);

    bool operator==(const TPassageCommand&) const = default;
};

}  // namespace engine
