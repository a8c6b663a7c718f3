#pragma once
// Looking words up in the installed dictionaries: the merged word list of the
// dictionary page, the incremental search and the nearest word in it, and the
// articles a word has in each dictionary.
#include "study/dict.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <vector>

namespace study {

// The headwords of every dictionary (filter -1), dictionary by dictionary and each in
// its index order, or of dictionary number filter only; sorted without regard to
// letter case, one entry per spelling ignoring case (the spelling met first stays).
// A filter that names no dictionary gives an empty list.
QStringList FillWordList(const std::vector<TDict>& dictionaries, int filter = -1);

// The incremental search of the dictionary page: the index of the first word whose
// beginning equals typed (not trimmed) ignoring case; 0 when typed is empty or no word
// begins so; -1 when the list is empty.
int IncrementalMatch(const QStringList& words, const QString& typed);

// The word a look-up selects in the list for the text typed.
struct TNearestWord {
    bool Changed = false;  // false: the text trimmed is empty, nothing is selected anew
    QString Text;          // the text after shortening (what the edit box shows)
    int Index = -1;        // the word selected (-1: the list is empty)
};
// A word equal to the text (ignoring case) is selected; otherwise the first one that
// begins with it; otherwise the text loses its last character until some word begins
// with it (item 0 when none does at all).
TNearestWord SelectNearestWord(const QStringList& words, const QString& typed);

struct TDictionaryArticle {
    QString Dictionary;  // the dictionary's name
    QString Article;     // its article (not empty)
};
struct TWordArticles {
    // The dictionaries, in catalogue order, that have an article for the word.
    QVector<TDictionaryArticle> Articles;
    // The entry to choose first: the one of the dictionary named filterName, else 0.
    int Preselected = 0;
    // The interface language key of the caption that tells in how many dictionaries
    // the word was found.
    QString FoundKey() const;
    // The same for a look-up of asked that shows the headword shown: when that is not
    // the word asked for (letter case aside), the caption says that the word was not
    // found and which headword is shown instead.
    QString FoundKey(const QString& asked, const QString& shown) const;
};
// The articles of word in every dictionary that has it.
TWordArticles LookUpWord(const std::vector<TDict>& dictionaries, const QString& word,
                         const QString& filterName = QString());

// The article of word in the first dictionary named name ("" when there is none).
QString ArticleIn(const std::vector<TDict>& dictionaries, const QString& name, const QString& word);

}  // namespace study
