#pragma once
// The files of Lumenvera's formats as the importer writes them: module descriptors
// and book files, dictionary index and article files, cross-reference files and the
// list of favourite modules.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include "tools/import/markup.h"

namespace lvimport {

// One entry of a chapter: its verse number and its HTML (may be empty).
struct Entry {
    int verse = 0;
    QString html;
};

// One book of a module: book number (1 to 66) and, per chapter, its entries.
struct Book {
    int book = 0;
    QList<QList<Entry>> chapters;
};

struct ModuleInfo {
    QString name;       // BibleName
    QString shortName;  // BibleShortName
    QString copyright;
    bool strongs = false;
    int codePage = 1252;
    int charset = 0;
    bool rightToLeft = false;
    QString htmlFilter;  // tags the module adds to the markup filter
    QString alphabet;    // the letters of words in a search; "" for the program's default
    // the books' names and abbreviations in the module's language (66 each, book 1
    // first); empty for the English ones
    QStringList bookNames;
    QStringList bookShortNames;
};

// setup.ini: UTF-8 with byte-order mark, CR LF.
QByteArray DescriptorFile(const ModuleInfo& info, const QList<Book>& books);
// A book file: UTF-8 with byte-order mark; "<h4>Book n" per chapter, "<p>v text" per entry.
// name: the book's name in the module's language ("" for the English one).
QByteArray BookFile(const Book& book, const QString& name = QString());

// copyright.htm: the module's name, its about text (SWORD's RTF-like "\par" breaks
// kept) and the facts given as (label, value) pairs, the empty ones left out.
QByteArray CopyrightPage(const QString& name, const QString& about, const QList<QPair<QString, QString>>& facts);

// Windows code page and font character set for a module language ("en", "ru", "el").
void CodePageForLanguage(const QString& lang, int* codePage, int* charset);
// The letters a search of a text in the language takes as parts of words: the 26
// Latin letters in both cases followed by the language's own letters that the code
// page holds; "" for a language whose letters are the Latin ones alone or unknown.
QString AlphabetForLanguage(const QString& lang, int codePage);

struct Article {
    QString headword;
    QString html;
};
struct DictionaryFiles {
    QByteArray index;     // ".idx"
    QByteArray articles;  // ".htm"
    int cut = 0;          // articles shortened to fit the size limit
};
constexpr int kArticleLimit = 65536;
// Index and article files: articles in Windows-1252 with character references, each
// with its heading "<h4>headword</h4>"; the index in Windows-1252, or in UTF-8 with a
// byte-order mark when a headword does not fit that code page.
DictionaryFiles MakeDictionary(const QString& name, const QList<Article>& articles);

// Cross-reference files: for each book with references "NN_name.ini" (Windows-1252)
// with a section per chapter and one "verse = references" line per verse.
// Keys of refs: verse positions (book, chapter, verse) in English numbering.
QMap<QString, QByteArray> CrossReferenceFiles(const QMap<Passage, QList<Passage>>& refs);

// hotlist.txt: one module name a line (UTF-8 with byte-order mark, CR LF).
QByteArray HotlistFile(const QStringList& names);

}  // namespace lvimport
