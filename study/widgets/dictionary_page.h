#pragma once
// TDictionaryPage: the "Dictionaries" side page — the filter of dictionaries
// (DicFilterCB), the word typed (DicEdit) with its incremental search in the merged
// word list (DicLB), the dictionaries that have an article for the word (DicCB,
// under the caption DicFoundSeveral) and the article (DicBrowser). It looks words up
// itself in the dictionaries it is given (study/word_lookup.h) and tells the window
// through its signals when it wants to be the active page and when a passage link
// of an article is clicked.
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace platform {
class THtmlView;
}

namespace study {

class TDict;

class TDictionaryPage : public QWidget {
    Q_OBJECT

public:
    explicit TDictionaryPage(QWidget* parent = nullptr);

    // The dictionaries looked in, in catalogue order (the page keeps the pointer; the
    // owner tells it again when they change). nullptr: none.
    void SetDictionaries(const std::vector<TDict>* dictionaries);
    // The interface text of a key (the key itself until set).
    std::function<QString(const QString& key)> Text;

    // ---- the page's behaviour ---------------------------------------------------------
    // DicLB from all dictionaries, or from the one the filter chooses; nothing selected.
    void FillWordList();
    bool WordListEmpty() const;
    // Selects the word of DicEdit in DicLB, or its nearest beginning (DicEdit shows
    // the text shortened so far).
    void SelectNearestWord();
    // The single entry point of a look-up: the word into DicEdit, its nearest word
    // selected, the dictionaries that have it in DicCB and the article of the one
    // chosen shown. Asks to become the active page.
    void LookUpWord(const QString& word);
    // The word selected in DicLB ("" when none).
    QString SelectedWord() const;
    // The article of the dictionary chosen in DicCB for the word selected.
    void DicCBChange();
    void DicFilterCBChange();
    void DicEditKeyUp();

signals:
    void pageWanted();                        // DicTab is to become the active page
    void linkClicked(const QString& target);  // a passage link of the article

public:
    // ---- controls (objectName = member name) ----------------------------------------
    QComboBox* DicFilterCB = nullptr;
    QLineEdit* DicEdit = nullptr;
    QListWidget* DicLB = nullptr;
    QLabel* DicFoundSeveral = nullptr;
    QComboBox* DicCB = nullptr;
    platform::THtmlView* DicBrowser = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString FilterName() const;
    const std::vector<TDict>* m_dictionaries = nullptr;
    QStringList m_words;  // what DicLB holds
};

}  // namespace study
