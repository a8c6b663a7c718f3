/*
 * Builds one merged word list from the dictionaries, finds a place in it for typed text, and
 * collects the articles of a word. The two searches take the list as an argument and scan it from
 * the front, so the lowest matching index wins. Articles come straight from each dictionary's own
 * look-up, not through that list. Nothing is kept between calls.
 */
#include "study/word_lookup.h"

#include "engine/sorted_string_list.h"

namespace study {

QStringList FillWordList(const std::vector<TDict>& dictionaries, int filter)
{
    engine::TSortedStringList list;
    for (int i = 0; i < int(dictionaries.size()); ++i) {
        if (filter >= 0 && i != filter)
            continue;
        for (const TDict::Entry& entry : dictionaries[std::size_t(i)].Words())
            list.Add(entry.word);
    }
    return list.Lines();
}

namespace {

bool BeginsWith(const QString& word, const QString& text)
{
    return word.startsWith(text, Qt::CaseInsensitive);
}

}  // namespace

int IncrementalMatch(const QStringList& words, const QString& typed)
{
    if (words.isEmpty())
        return -1;
    if (typed.isEmpty())
        return 0;
    for (int i = 0; i < words.size(); ++i) {
        if (BeginsWith(words.at(i), typed))
            return i;
    }
    return 0;
}

TNearestWord SelectNearestWord(const QStringList& words, const QString& typed)
{
    TNearestWord r;
    QString t = typed.trimmed();
    if (t.isEmpty()) {
        r.Text = typed;
        return r;
    }
    r.Changed = true;
    if (words.isEmpty()) {
        r.Text = t;
        return r;
    }
    // Item 0 stays selected if shortening uses up the whole text; Text is then empty while Changed
    // is true.
    r.Index = 0;
    while (!t.isEmpty()) {
        r.Text = t;
        // Equal words get a full pass of their own before prefixes, so an equal word wins even
        // over an earlier one that merely begins with the text.
        for (int i = 0; i < words.size(); ++i) {
            if (words.at(i).compare(t, Qt::CaseInsensitive) == 0) {
                r.Index = i;
                return r;
            }
        }
        for (int i = 0; i < words.size(); ++i) {
            if (BeginsWith(words.at(i), t)) {
                r.Index = i;
                return r;
            }
        }
        t.chop(1);
        // Shortening can bare a space: "in t" becomes "in ", which must be trimmed to "in" to
        // equal that word.
        t = t.trimmed();
    }
    r.Text = t;
    return r;
}

QString TWordArticles::FoundKey() const
{
    return Articles.size() == 1 ? QStringLiteral("FoundInOneDictionary") : QStringLiteral("FoundInSeveralDictionaries");
}

QString TWordArticles::FoundKey(const QString& asked, const QString& shown) const
{
    if (shown.trimmed().compare(asked.trimmed(), Qt::CaseInsensitive) != 0)
        return QStringLiteral("WordNotFoundNearest");
    return FoundKey();
}

TWordArticles LookUpWord(const std::vector<TDict>& dictionaries, const QString& word, const QString& filterName)
{
    TWordArticles r;
    if (word.trimmed().isEmpty())
        return r;
    for (const TDict& dictionary : dictionaries) {
        const QString article = dictionary.Lookup(word);
        if (article.isEmpty())
            continue;
        r.Articles.append(TDictionaryArticle{dictionary.Name, article});
        // The index counts articles, not dictionaries: if only dictionaries 0 and 2 have the word
        // and 2 is the filter, this gives 1.
        if (!filterName.isEmpty() && dictionary.Name == filterName)
            r.Preselected = int(r.Articles.size()) - 1;
    }
    return r;
}

QString ArticleIn(const std::vector<TDict>& dictionaries, const QString& name, const QString& word)
{
    for (const TDict& dictionary : dictionaries) {
        if (dictionary.Name == name)
            return dictionary.Lookup(word);
    }
    return QString();
}

}  // namespace study
