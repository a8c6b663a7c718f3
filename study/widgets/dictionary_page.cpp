/*
 * Looks words up in a set of dictionaries and shows the article of one of them. Typing only moves
 * the selection in the word list; Enter, a double click or a word link goes through LookUpWord,
 * which selects the nearest listed word, lists the dictionaries that have it and lets DicCBChange
 * load the article. The selected row is the shared state: the later steps read the word from it,
 * not from the edit. The word list is made late, at the first showing or the first look-up,
 * whichever comes first.
 */
#include "study/widgets/dictionary_page.h"

#include "platform/widgets/html_view.h"
#include "platform/widgets/named.h"
#include "study/dict.h"
#include "study/word_lookup.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QSplitter>
#include <QVBoxLayout>

using platform::Named;

namespace study {

namespace {

QVBoxLayout* Column(QWidget* owner, int margin)
{
    auto* l = new QVBoxLayout(owner);
    l->setContentsMargins(margin, margin, margin, margin);
    l->setSpacing(6);
    return l;
}

bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

}  // namespace

TDictionaryPage::TDictionaryPage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DicTab"));
    Text = [](const QString& key) { return key; };
    auto* page = Column(this, 6);
    DicFilterCB = Named(new QComboBox, "DicFilterCB");
    DicEdit = Named(new QLineEdit, "DicEdit");
    DicEdit->setClearButtonEnabled(true);
    DicLB = Named(new QListWidget, "DicLB");
    DicLB->setUniformItemSizes(true);
    DicFoundSeveral = Named(new QLabel(tr("found in several dictionaries")), "DicFoundSeveral");
    DicCB = Named(new QComboBox, "DicCB");
    DicBrowser = Named(new platform::THtmlView, "DicBrowser");

    auto* split = Named(new QSplitter(Qt::Vertical), "DicSplitter");
    split->setChildrenCollapsible(false);
    auto* upper = new QWidget;
    auto* u = Column(upper, 0);
    u->addWidget(DicFilterCB);
    u->addWidget(DicEdit);
    u->addWidget(DicLB, 1);
    auto* lower = new QWidget;
    auto* l = Column(lower, 0);
    l->addWidget(DicFoundSeveral);
    l->addWidget(DicCB);
    l->addWidget(DicBrowser, 1);
    split->addWidget(upper);
    split->addWidget(lower);
    split->setSizes({260, 440});
    page->addWidget(split);

    DicEdit->installEventFilter(this);
    DicLB->installEventFilter(this);
    installEventFilter(this);  // the list is made when the page is first shown
    connect(DicLB, &QListWidget::itemDoubleClicked, this, [this] {
        if (DicLB->currentRow() >= 0)
            LookUpWord(SelectedWord());
    });
    // The activated signal comes from the reader's choice alone, so filling or selecting in code
    // does not run these slots; LookUpWord therefore calls DicCBChange itself.
    connect(DicFilterCB, qOverload<int>(&QComboBox::activated), this, &TDictionaryPage::DicFilterCBChange);
    connect(DicCB, qOverload<int>(&QComboBox::activated), this, &TDictionaryPage::DicCBChange);
    DicBrowser->OnHotSpotClick = [this](platform::THtmlView&, const QString& target, bool& handled) {
        handled = true;
        // an article's link to another headword (<a href="word:FAITH IN CHRIST">) is
        // looked up here; every other link names a passage
        const QString& t = target;
        static const QString wordLink = QStringLiteral("word:");
        if (t.startsWith(wordLink, Qt::CaseInsensitive))
            LookUpWord(t.mid(wordLink.size()));
        else
            emit linkClicked(t);
    };
    DicBrowser->OnMouseDouble = [this](platform::THtmlView& view, const QPoint&) {
        LookUpWord(view.SelText().trimmed());
    };
}

void TDictionaryPage::SetDictionaries(const std::vector<TDict>* dictionaries)
{
    // Only the pointer changes here. The vector must stay alive while it is set, and DicLB keeps
    // its former words until FillWordList runs again.
    m_dictionaries = dictionaries;
}

bool TDictionaryPage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Show) {
        // the dictionaries' headwords are read and listed when the reader first sees them
        if (m_words.isEmpty() && m_dictionaries && !m_dictionaries->empty())
            FillWordList();
        return QWidget::eventFilter(watched, event);
    }
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Returning true ends the key press here, so the edit does not handle Enter as well.
        if (watched == DicEdit && IsEnter(key)) {
            LookUpWord(DicEdit->text());
            return true;
        }
        if (watched == DicLB && IsEnter(key)) {
            if (DicLB->currentRow() >= 0)
                LookUpWord(SelectedWord());
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease && watched == DicEdit) {
        // The search waits for the release because this filter sees a key press before the edit
        // does, when the text still lacks the new character. Enter is left out: its press has
        // already run the look-up.
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!IsEnter(key))
            DicEditKeyUp();
    }
    return QWidget::eventFilter(watched, event);
}

void TDictionaryPage::FillWordList()
{
    const int filter = DicFilterCB->currentIndex();
    // Row 0 of the filter stands for all dictionaries, so row 3 means dictionary 2, and -1 is
    // passed when none is chosen; the rows must follow the order of the vector. The study:: prefix
    // is needed, since the bare name would find this method.
    m_words = m_dictionaries ? study::FillWordList(*m_dictionaries, filter > 0 ? filter - 1 : -1) : QStringList();
    DicLB->setUpdatesEnabled(false);
    DicLB->clear();
    DicLB->addItems(m_words);
    // With no row selected, SelectedWord is "" and DicCBChange leaves the article alone.
    DicLB->setCurrentRow(-1);
    DicLB->setUpdatesEnabled(true);
}

bool TDictionaryPage::WordListEmpty() const
{
    return m_words.isEmpty();
}

void TDictionaryPage::DicFilterCBChange()
{
    // the article shown and DicCB stay as they are
    FillWordList();
}

void TDictionaryPage::DicEditKeyUp()
{
    // Text that matches nothing leaves the previous row selected.
    const int index = IncrementalMatch(m_words, DicEdit->text());
    if (index >= 0)
        DicLB->setCurrentRow(index);
}

void TDictionaryPage::SelectNearestWord()
{
    const TNearestWord n = study::SelectNearestWord(m_words, DicEdit->text());
    if (!n.Changed)
        return;
    // setText puts the cursor at the end and drops the undo history, so it is skipped when the
    // text is already right.
    if (DicEdit->text() != n.Text)
        DicEdit->setText(n.Text);
    if (n.Index >= 0)
        DicLB->setCurrentRow(n.Index);
}

QString TDictionaryPage::SelectedWord() const
{
    // Rows of DicLB and indexes of m_words must correspond; FillWordList is the one place that
    // sets both.
    const int row = DicLB->currentRow();
    return row >= 0 && row < m_words.size() ? m_words.at(row) : QString();
}

QString TDictionaryPage::FilterName() const
{
    return DicFilterCB->currentIndex() > 0 ? DicFilterCB->currentText() : QString();
}

void TDictionaryPage::LookUpWord(const QString& word)
{
    if (word.trimmed().isEmpty())
        return;
    // If the window shows the page at once, the Show event has already filled the list and the
    // check below finds nothing to do.
    emit pageWanted();
    // dictionaries there but no list yet (the page not yet opened): the list first
    if (m_words.isEmpty() && m_dictionaries && !m_dictionaries->empty())
        FillWordList();
    // SelectNearestWord takes its word from DicEdit and may shorten it there, hence the text is
    // set before the call and again after it.
    DicEdit->setText(word);
    SelectNearestWord();
    // the word stays as the reader typed it; the caption says what is shown instead
    DicEdit->setText(word);

    const TWordArticles found =
        m_dictionaries ? study::LookUpWord(*m_dictionaries, SelectedWord(), FilterName()) : TWordArticles();
    {
        // Listeners to DicCB hear nothing of the refill; the article is loaded once, at the end,
        // when the list and its selection are complete.
        const QSignalBlocker block(DicCB);
        DicCB->clear();
        for (const TDictionaryArticle& a : found.Articles)
            DicCB->addItem(a.Dictionary);
        if (DicCB->count() > 0)
            DicCB->setCurrentIndex(found.Preselected);
    }
    DicCB->setEnabled(DicCB->count() != 1);
    const QString key = found.FoundKey(word, SelectedWord());
    QString caption = Text(key);
    if (key == QLatin1String("WordNotFoundNearest")) {
        // The first "%s" takes the word typed and those after it the word selected: "%s: see %s"
        // with "abcd" typed and "abc" selected gives "abcd: see abc".
        const qsizetype first = caption.indexOf(QStringLiteral("%s"));
        if (first >= 0)
            caption.replace(first, 2, word.trimmed());
        caption.replace(QStringLiteral("%s"), SelectedWord());
    }
    DicFoundSeveral->setText(caption);
    // When no dictionary has the word, the article shown before stays in DicBrowser and only the
    // caption changes.
    if (DicCB->count() > 0)
        DicCBChange();
}

void TDictionaryPage::DicCBChange()
{
    const QString word = SelectedWord();
    if (!word.isEmpty()) {
        // no word selected (after a change of the filter): the article stays
        const QString article = m_dictionaries ? ArticleIn(*m_dictionaries, DicCB->currentText(), word) : QString();
        DicBrowser->LoadText(article);
    }
    // A look-up that finds an article emits this a second time, so the receiver must accept
    // repeats.
    emit pageWanted();
}

}  // namespace study
