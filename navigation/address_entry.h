#pragma once
// Address entry: typed references, the book and chapter lists, the previous, next
// and random passage moves. Each gives the command the dispatcher carries out.
#include <QString>
#include <QStringList>
#include <functional>

namespace engine {
class TBible;
}

namespace navigation {

// What a typed address becomes.
struct TTypedAddress {
    // The single references the text was split into (the items of LinksCB). Empty
    // when the text named none; the passage list then keeps its items.
    QStringList Links;
    bool ShowLinks = false;   // two or more references
    QString EditText;         // what the address box shows afterwards
    QString Command;          // what goes to the dispatcher ("" for a blank text)
    bool Understood = false;  // the first reference names a book of the module
};

// Splits a typed text into references and makes the command for the first one. A
// number position that holds text throws EConvertError.
TTypedAddress ParseTypedAddress(const engine::TBible& book, const QString& text);

// The command for one reference: the passage command when the module knows the book
// name, else the text itself (which the dispatcher does not move on). The chapter is
// read as it is shown to the reader ("0" is the first chapter of a module whose
// chapters start at 0).
QString ReferenceCommand(const engine::TBible& book, const QString& reference);

// "go %s %d %d" for a row of the book list and a row of the chapter list.
QString ChooserCommand(const engine::TBible& book, int bookRow, int chapterRow);

// The chapter before and after the one open, across book boundaries; "" at the
// first chapter of the first book and the last chapter of the last book.
QString PrevChapterCommand(const engine::TBible& book);
QString NextChapterCommand(const engine::TBible& book);

// A uniform random passage: book, chapter and verse. random(n) gives 0..n-1
// (the default draws from the system's generator).
using TRandomFn = std::function<int(int n)>;
QString RandomPassageCommand(engine::TBible& book, const TRandomFn& random = {});

// The text the quick navigation box starts with: the chapter, or the range of verses
// the page shows.
QString QuickNavigationText(const engine::TBible& book, int firstShownVerse, int lastShownVerse);

}  // namespace navigation
