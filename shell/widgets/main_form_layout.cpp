// Creation and layout of the main window's controls. Captions here are the English
// texts of the form; the interface language replaces them.
#include "shell/widgets/main_form.h"
#include "platform/widgets/named.h"

using platform::THtmlView;

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>

#include "navigation/widgets/main_view.h"
#include "navigation/widgets/navigation_page.h"
#include "navigation/widgets/search_page.h"
#include "personal/widgets/print_preview.h"
#include "personal/widgets/memo_page.h"
#include "study/widgets/dictionary_page.h"
#include "study/widgets/strong_page.h"
#include "study/widgets/comments_page.h"
#include "study/widgets/xref_page.h"
#include <QSystemTrayIcon>
#include <QResizeEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/widgets/look.h"

#include <initializer_list>

using navigation::TMainView;
using navigation::TNavigationPage;
using navigation::TSearchPage;
using platform::Named;

namespace shell {

namespace {

// The tabs of the side pages show each page's icon and name: the name beside the icon
// when all of them fit in the panel's width that way, else under it (on two lines
// when the tab is narrow, cut with "..." when even that is too little).
class TPageTabBar : public QTabBar {
public:
    using QTabBar::QTabBar;

    // Space on each side of a tab's contents; the size hints count it twice across and twice down.
    static constexpr int kPad = 6;
    // Space between the icon and the name when they stand side by side.
    static constexpr int kGap = 4;

    // True while the names fit beside the icons.
    bool NamesBeside() const
    {
        // With 20 pixel icons a tab needs 20 + 4 + 12 = 36 pixels besides its name, so seven tabs
        // take 252. In a panel 340 wide the names may then add up to 88 pixels before they move
        // under the icons.
        int total = 0;
        for (int i = 0; i < count(); ++i)
            total += BesideWidth(i);
        return total <= AvailableWidth();
    }

protected:
    // Has two modes, chosen by NamesBeside for the whole bar and never for a single tab, so that
    // paintEvent, which asks the same question, draws what was measured here.
    QSize tabSizeHint(int index) const override
    {
        const QFontMetrics fm = fontMetrics();
        if (NamesBeside())
            return QSize(BesideWidth(index), std::max(iconSize().height(), fm.height()) + 2 * kPad);
        // Under the icons the tabs share the width equally: 340 over seven tabs gives 48 each, the
        // remainder dropped. A tab never gets narrower than its icon with padding, 32 pixels for a
        // 20 pixel icon. The inner maximum avoids a division by zero while the bar is empty.
        const int width = std::max(iconSize().width() + 2 * kPad, AvailableWidth() / std::max(count(), 1));
        return QSize(width, UnderHeight());
    }
    // Lets a tab shrink to its icon and padding. The height stays that of the full hint, so
    // squeezing does not change the height of the bar.
    QSize minimumTabSizeHint(int index) const override
    {
        return QSize(iconSize().width() + 2 * kPad, tabSizeHint(index).height());
    }

    // The style draws only the tab's shape; icon and name are placed here, because the stock label
    // has no layout with the name on two lines under the icon.
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        const bool beside = NamesBeside();
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab option;
            initStyleOption(&option, i);
            // Name and icon are copied out before the option is emptied; the shape is then drawn
            // from an option that holds neither.
            const QString name = option.text;
            const QIcon icon = option.icon;
            option.text.clear();
            option.icon = QIcon();
            painter.drawControl(QStyle::CE_TabBarTabShape, option);

            // Half the padding is taken off on each side here, 3 pixels, which leaves long names a
            // little more room than the full padding would.
            const QRect r = option.rect.adjusted(kPad / 2, kPad / 2, -kPad / 2, -kPad / 2);
            const QIcon::Mode mode = isTabEnabled(i) ? QIcon::Normal : QIcon::Disabled;
            // Asking for the pixmap at the screen's pixel ratio keeps the icon sharp on a scaled
            // display.
            const QPixmap pixmap = icon.pixmap(iconSize(), devicePixelRatio(), mode);
            const QColor ink =
                palette().color(isTabEnabled(i) ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
            painter.setPen(ink);
            QFont font = painter.font();
            // Only the current tab is drawn bold, yet BesideWidth measures every name in bold, so
            // a tab keeps its width when it is selected.
            font.setBold(i == currentIndex());
            painter.setFont(font);
            const QFontMetrics fm(font);
            if (beside) {
                const int textWidth = fm.horizontalAdvance(name);
                // Centres icon and name together. BesideWidth includes 12 pixels of padding that
                // are not drawn, so they are added back. For a tab 100 wide with a name of 40, r
                // is 94 and BesideWidth 76, so the contents start (94 - 76 + 12) / 2 = 15 pixels
                // in. The lower bound of 0 keeps the icon inside a tab that is too narrow.
                const int left = r.left() + std::max(0, (r.width() - BesideWidth(i) + 2 * kPad) / 2);
                painter.drawPixmap(left, r.center().y() - iconSize().height() / 2, pixmap);
                // Two pixels wider than the measured name, since drawing into a rectangle cuts off
                // what passes its edge.
                const QRect text(left + iconSize().width() + kGap, r.top(), textWidth + 2, r.height());
                painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, name);
            } else {
                painter.drawPixmap(r.center().x() - iconSize().width() / 2, r.top(), pixmap);
                // Measured with the font set above, so the bold name of the current tab may break
                // or be cut where the same name in normal weight is not.
                const QStringList lines = NameLines(name, fm, r.width());
                // The first line starts 2 pixels under the icon, the same gap that UnderHeight
                // reserves.
                int y = r.top() + iconSize().height() + 2;
                for (const QString& line : lines) {
                    painter.drawText(QRect(r.left(), y, r.width(), fm.height()), Qt::AlignHCenter | Qt::AlignTop, line);
                    y += fm.height();
                }
            }
        }
    }

private:
    // The parent's width, not the bar's own: the bar's width follows from the tab sizes, and
    // measuring against it would make the choice of layout depend on its own result. The bar's own
    // width serves only while it has no parent.
    int AvailableWidth() const { return parentWidget() ? parentWidget()->width() : width(); }

    // The width one tab needs with its name beside the icon: icon, gap, name in bold and padding
    // on both sides.
    int BesideWidth(int index) const
    {
        QFont bold = font();
        bold.setBold(true);
        return iconSize().width() + kGap + QFontMetrics(bold).horizontalAdvance(tabText(index)) + 2 * kPad;
    }
    // Always leaves room for two lines of text, so the bar's height does not depend on whether a
    // name breaks. With a 20 pixel icon and lines of 15 it is 6 + 20 + 2 + 30 + 6 = 64.
    int UnderHeight() const { return kPad + iconSize().height() + 2 + 2 * fontMetrics().height() + kPad; }

public:
    // A name laid out on at most two lines of the given width: broken after a blank or
    // a hyphen, the rest cut with "...".
    static QStringList NameLines(const QString& name, const QFontMetrics& fm, int width)
    {
        // A blank or hyphen stays at the end of its piece, so joining the pieces gives the name
        // back unchanged: "Cross-references" becomes "Cross-" and "references".
        QStringList pieces;
        QString piece;
        for (const QChar c : name) {
            piece += c;
            if (c == QLatin1Char(' ') || c == QLatin1Char('-')) {
                pieces << piece;
                piece.clear();
            }
        }
        // The last piece usually ends without a blank or hyphen and would be lost without this.
        if (!piece.isEmpty())
            pieces << piece;
        QString first;
        int used = 0;
        while (used < pieces.size()) {
            const QString longer = first + pieces[used];
            // The first piece is taken even when it is too wide, so the first line is not left
            // empty; it is cut with "..." further down. The text is measured trimmed, since a
            // blank at the line's end needs no room.
            if (!first.isEmpty() && fm.horizontalAdvance(longer.trimmed()) > width)
                break;
            first = longer;
            ++used;
        }
        // There is at least this one line, an empty one for an empty name. If "Cross-references"
        // does not fit but each half does, the result is "Cross-" and then "references".
        QStringList lines{fm.elidedText(first.trimmed(), Qt::ElideRight, width)};
        // Everything that did not go on the first line goes on the second, however many pieces
        // that is.
        const QString rest = pieces.mid(used).join(QString()).trimmed();
        if (!rest.isEmpty())
            lines << fm.elidedText(rest, Qt::ElideRight, width);
        return lines;
    }
};

// A tab widget whose tabs name their pages (TPageTabBar); the tabs are laid out again
// when the width changes, since that decides where the names go.
class TPageTabs : public QTabWidget {
public:
    // A tab widget must be given its bar before the first page is added, hence the constructor;
    // the widget then owns the bar.
    TPageTabs() { setTabBar(new TPageTabBar); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        if (event->size().width() != event->oldSize().width())
            tabBar()->setIconSize(tabBar()->iconSize());
        // Comes last, so that the base class places the bar with the new hints. The widget already
        // has its new width here, which is what AvailableWidth reads.
        QTabWidget::resizeEvent(event);
    }
};

}  // namespace

// Each page's name (its caption, which the interface language sets) is also its
// tab's hint.
void TMainForm::ShowPageNamesAsHints()
{
    // Copies the captions as they are at the moment, so it has to be called again after they
    // change: CreateControls does so when the pages are in, and ApplyLanguage after translating
    // the window.
    for (int i = 0; i < MainPages->count(); ++i)
        MainPages->setTabToolTip(i, MainPages->tabText(i));
}

// The action belongs to the window but is not yet in any menu, toolbar or widget, and until it is,
// its shortcut does nothing. An empty icon text leaves it without an icon.
QAction* TMainForm::NewAction(const char* name, const QString& text, const QString& icon)
{
    auto* a = new QAction(text, this);
    a->setObjectName(QString::fromLatin1(name));
    if (!icon.isEmpty()) {
        // The icon text holds two names with a bar between them: "edit-copy|copy" asks for
        // Icon("edit-copy", "copy"). Without a bar the position is -1, for which left() returns
        // the whole text, so both names are the same.
        const int bar = icon.indexOf(QLatin1Char('|'));
        a->setIcon(platform::look::Icon(icon.left(bar), bar < 0 ? icon : icon.mid(bar + 1)));
    }
    return a;
}

// The order matters. CreateToolbars adds to the View menu made by CreateMenus, and ActionOf
// returns actions from the menus, the toolbar and the popup menus, so all three must exist before
// the shortcuts are given out.
void TMainForm::CreateControls()
{
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Lumenvera"));

    CreateMenus();
    CreateToolbars();
    CreatePopupMenus();
    // the keys the menu items show, from the window's table of keys
    for (const shell::TWindowKey& key : shell::WindowKeys()) {
        // Entries that are not to be shown, and those for which ActionOf has no action, are passed
        // over and get no shortcut here.
        if (QAction* action = key.Shown ? ActionOf(key.Action, key.Index) : nullptr)
            action->setShortcut(QKeySequence(key.Key | key.Modifiers));
    }

    m_client = new QWidget(this);
    auto* clientLayout = new QVBoxLayout(m_client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);

    Splitter1 = Named(new QSplitter(Qt::Horizontal), "Splitter1");
    // Dragging the handle stops at a page's minimum width instead of folding the page away.
    Splitter1->setChildrenCollapsible(false);
    Splitter1->setHandleWidth(5);

    MainPages = Named(new TPageTabs, "MainPages");
    MainPages->setDocumentMode(true);
    // Without scroll buttons all the tabs have to share the panel's width, which is why the bar's
    // minimum size hint goes down to the bare icon.
    MainPages->setUsesScrollButtons(false);
    MainPages->tabBar()->setExpanding(true);
    MainPages->setIconSize(QSize(20, 20));
    MainPages->setMinimumWidth(100);
    NavigationPage = new TNavigationPage;
    MainPages->addTab(NavigationPage, tr("Go"));
    SearchTab = new TSearchPage;
    MainPages->addTab(SearchTab, tr("Search"));
    MainPages->addTab(CreateDictionaryPage(), tr("Dictionaries"));
    MainPages->addTab(CreateStrongPage(), tr("Strong's"));
    MainPages->addTab(CreateCommentsPage(), tr("Commentaries"));
    MainPages->addTab(CreateXRefPage(), tr("Cross-references"));
    MainPages->addTab(CreateMemoPage(), tr("Notepad"));
    MainPages->setCurrentWidget(NavigationPage);
    // The icons stand in the order in which the pages were added above, and the loop below runs
    // over the pages, not over this array. A page added, removed or moved needs the same change
    // here, or the index picks a wrong icon or runs past the end.
    const QIcon pageIcons[] = {
        platform::look::Icon(QStringLiteral("go-jump"), QStringLiteral("go")),
        platform::look::Icon(QStringLiteral("edit-find"), QStringLiteral("find")),
        platform::look::Icon(QStringLiteral("accessories-dictionary"), QStringLiteral("dictionary")),
        platform::look::Icon(QStringLiteral("format-text-bold"), QStringLiteral("strong")),
        platform::look::Icon(QStringLiteral("accessories-text-editor"), QStringLiteral("comments")),
        platform::look::Icon(QStringLiteral("insert-link"), QStringLiteral("xref")),
        platform::look::Icon(QStringLiteral("document-edit"), QStringLiteral("notepad"))};
    for (int i = 0; i < MainPages->count(); ++i)
        MainPages->setTabIcon(i, pageIcons[i]);
    ShowPageNamesAsHints();

    Splitter1->addWidget(MainPages);
    MainView = new TMainView;
    Splitter1->addWidget(MainView);
    // When the window is resized, the side pages keep their width and the main view takes the
    // difference.
    Splitter1->setStretchFactor(0, 0);
    Splitter1->setStretchFactor(1, 1);
    Splitter1->setSizes({340, 900});
    clientLayout->addWidget(Splitter1);

    // The preview shares the client area with the splitter; while it is hidden, the layout gives
    // it no room.
    CreatePreview();
    clientLayout->addWidget(PreviewBox);
    setCentralWidget(m_client);
    // The style sheet is looked up by object name, which CreateToolbars has already set.
    MainToolbar->setStyleSheet(platform::look::StyleSheetFor(MainToolbar->objectName()));

    TRE = Named(new QTextEdit(this), "TRE");
    TRE->hide();
    // the tray icon is made when the window first goes to the tray (EnsureTrayIcon)
}

// Builds the menu bar in the order shown on screen. The language menu is left empty, and the ten
// favourites get no captions here.
void TMainForm::CreateMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu"));

    miFile = Named(bar->addMenu(tr("&File")), "miFile");
    miOpen = NewAction("miOpen", tr("Open File..."), QStringLiteral("document-open|open"));
    miSave = NewAction("miSave", tr("Save to File..."), QStringLiteral("document-save|save"));
    miPrint = NewAction("miPrint", tr("Print..."), QStringLiteral("document-print|print"));
    miPrintPreview = NewAction("miPrintPreview", tr("Print Preview"), QStringLiteral("document-print-preview|preview"));
    miExit = NewAction("miExit", tr("Exit"), QStringLiteral("application-exit|exit"));
    // Set by hand, because ActionOf has no case that returns miExit and the table of keys
    // therefore cannot reach it.
    miExit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    miFile->addActions({miOpen, miSave});
    miFile->addSeparator();
    miFile->addActions({miPrint, miPrintPreview});
    miFile->addSeparator();
    miFile->addAction(miExit);

    miEdit = Named(bar->addMenu(tr("&Edit")), "miEdit");
    miCopy = NewAction("miCopy", tr("Copy"), QStringLiteral("edit-copy|copy"));
    miCopyOptions = NewAction("miCopyOptions", tr("Copy Options..."));
    miEdit->addActions({miCopy, miCopyOptions});

    miGo = Named(bar->addMenu(tr("&Go")), "miGo");
    miOpenPassage = NewAction("miOpenPassage", tr("Edit a passage"), QStringLiteral("go-jump|go"));
    miQuickNav = NewAction("miQuickNav", tr("Quick navigation box"));
    miQuickSearch = NewAction("miQuickSearch", tr("Quick search box"));
    miRandomPassage = NewAction("miRandomPassage", tr("Random passage"));
    miGo->addActions({miOpenPassage, miQuickNav, miQuickSearch, miRandomPassage});

    miView = Named(bar->addMenu(tr("&View")), "miView");
    miToggle = NewAction("miToggle", tr("Show or Hide the Side Pages"), QStringLiteral("view-sidetree|sidepages"));
    miSearch = NewAction("miSearch", tr("Search"), QStringLiteral("edit-find|find"));
    miDic = NewAction("miDic", tr("Dictionaries"));
    miStrong = NewAction("miStrong", tr("Strong's Lexicon"));
    miComments = NewAction("miComments", tr("Commentaries"));
    miXref = NewAction("miXref", tr("Cross-references"));
    miNotepad = NewAction("miNotepad", tr("Notepad"));
    miSound = NewAction("miSound", tr("Listen to sound recording, if exists"));
    miView->addAction(miToggle);
    miView->addSeparator();
    miView->addActions({miSearch, miDic, miStrong, miComments, miXref, miNotepad});
    miView->addSeparator();
    miView->addAction(miSound);

    miFavorites = Named(bar->addMenu(tr("F&avorite Modules")), "miFavorites");
    miHotKey = NewAction("miHotKey", tr("Select your favorites"));
    miFavorites->addAction(miHotKey);
    miFavorites->addSeparator();
    for (int k = 0; k < 10; ++k) {
        // The names follow the digit keys: index 0 is "miHot1", index 8 is "miHot9" and index 9 is
        // "miHot0".
        const QByteArray name = "miHot" + QByteArray::number((k + 1) % 10);
        miHot[k] = NewAction(name.constData(), QString());
        miFavorites->addAction(miHot[k]);
    }

    miService = Named(bar->addMenu(tr("&Options")), "miService");
    miOptions = NewAction("miOptions", tr("Options..."), QStringLiteral("preferences-system|options"));
    miFontConfig = NewAction("miFontConfig", tr("Main Window Text"));
    miRefFontConfig = NewAction("miRefFontConfig", tr("Reference Window Text"));
    miDialogFontConfig = NewAction("miDialogFontConfig", tr("Dialog Boxes and Choices"));
    miBGConfig = NewAction("miBGConfig", tr("Select Background Color"));
    miHrefConfig = NewAction("miHrefConfig", tr("Select Hyperlink Color"));
    miFoundTextConfig = NewAction("miFoundTextConfig", tr("Select Color for Found Text and Memos"));
    miService->addAction(miOptions);
    miService->addSeparator();
    miService->addActions({miFontConfig, miRefFontConfig, miDialogFontConfig});
    miService->addSeparator();
    miService->addActions({miBGConfig, miHrefConfig, miFoundTextConfig});
    miService->addSeparator();
    miLanguage = Named(miService->addMenu(tr("Language")), "miLanguage");
    m_languageGroup = new QActionGroup(this);
    // In an exclusive group the click itself would decide which item is checked, even if the
    // language could not be applied; CheckLanguageItems sets the checks instead.
    m_languageGroup->setExclusive(false);  // the checks follow the applied file

    miHelpMenu = Named(bar->addMenu(tr("&Help")), "miHelpMenu");
    miHelp = NewAction("miHelp", tr("User manual"), QStringLiteral("help-contents|help"));
    miAbout = NewAction("miAbout", tr("About this program"), QStringLiteral("help-about|about"));
    miHelpMenu->addActions({miHelp, miAbout});
}

// Finds the action that can carry a key as its shortcut. A null result is normal and callers have
// to expect it. The index counts only for favourites. There is no default case, so a compiler that
// checks switches can point out an action added to the enumeration but not here.
QAction* TMainForm::ActionOf(shell::TWindowAction action, int index) const
{
    using A = shell::TWindowAction;
    switch (action) {
        // An index outside the ten favourites gives null instead of reading past the array.
        case A::Favorite: return index >= 0 && index < int(miHot.size()) ? miHot[index] : nullptr;
        case A::QuickSearch: return miQuickSearch;
        case A::QuickNavigation: return miQuickNav;
        case A::Sound: return miSound;
        case A::MemosToggle: return miMemosToggle;
        case A::Open: return miOpen;
        // The print button and the menu's Print item are separate actions, as are the two for the
        // preview, so each can have a shortcut of its own.
        case A::PrintButton: return PrintButton;
        case A::RandomPassage: return miRandomPassage;
        case A::Save: return miSave;
        case A::ToggleSidePages: return miToggle;
        case A::PreviewButton: return PreviewButton;
        case A::CopyPassage: return miCopy;
        case A::PrintPreview: return miPrintPreview;
        case A::CopyOptions: return miCopyOptions;
        case A::Help: return miHelp;
        case A::OpenPassage: return miOpenPassage;
        case A::Search: return miSearch;
        case A::Dictionary: return miDic;
        case A::Strong: return miStrong;
        case A::Commentary: return miComments;
        case A::CrossReferences: return miXref;
        case A::Notepad: return miNotepad;
        case A::HotKey: return miHotKey;
        case A::Options: return miOptions;
        case A::Print: return miPrint;
        case A::Back: return BackButton;
        case A::Forward: return ForwardButton;
        // These keys have no action to show them. The two that depend on the page's end or start
        // are carried out by RunViewKey, which first checks whether the key has scrolled the view.
        case A::Copy:
        case A::NextChapter:
        case A::PrevChapter:
        case A::NextChapterAtEnd:
        case A::PrevChapterAtStart: return nullptr;
    }
    return nullptr;
}

// Needs the View menu, to which the parallel text menu is added at the end.
void TMainForm::CreateToolbars()
{
    MainToolbar = Named(new QToolBar(tr("Main toolbar")), "MainToolbar");
    MainToolbar->setMovable(false);
    MainToolbar->setFloatable(false);
    MainToolbar->setIconSize(QSize(22, 22));
    MainToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    addToolBar(Qt::TopToolBarArea, MainToolbar);

    ToggleButton = NewAction("ToggleButton", tr("Side pages"), QStringLiteral("view-sidetree|sidepages"));
    BackButton = NewAction("BackButton", tr("Back"), QStringLiteral("go-previous|back"));
    ForwardButton = NewAction("ForwardButton", tr("Forward"), QStringLiteral("go-next|forward"));
    PrevChapterButton = NewAction("PrevChapterButton", tr("Previous chapter"), QStringLiteral("go-up|chapter-prev"));
    NextChapterButton = NewAction("NextChapterButton", tr("Next chapter"), QStringLiteral("go-down|chapter-next"));
    CopyButton = NewAction("CopyButton", tr("Copy"), QStringLiteral("edit-copy|copy"));
    PrintButton = NewAction("PrintButton", tr("Print"), QStringLiteral("document-print|print"));
    PreviewButton = NewAction("PreviewButton", tr("Print preview"), QStringLiteral("document-print-preview|preview"));
    StrongNumbersButton = NewAction("StrongNumbersButton", tr("Strong's numbers"), QStringLiteral("strong|strong"));
    StrongNumbersButton->setCheckable(true);
    MemosButton = NewAction("MemosButton", tr("Memos"), QStringLiteral("memos|memos"));
    MemosButton->setCheckable(true);
    SoundButton = NewAction("SoundButton", tr("Listen"), QStringLiteral("audio-volume-high|sound"));
    SatelliteButton = NewAction("SatelliteButton", tr("Parallel text"), QStringLiteral("satellite|satellite"));
    CopyrightButton = NewAction("CopyrightButton", tr("Copyright"), QStringLiteral("copyright|copyright"));
    HelpButton = NewAction("HelpButton", tr("Help"), QStringLiteral("help-contents|help"));
    // A disabled action also ignores its shortcut, so the keys for back and forward do nothing
    // either until these are enabled.
    BackButton->setEnabled(false);
    ForwardButton->setEnabled(false);

    LinksCB = Named(new QComboBox, "LinksCB");
    LinksCB->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Keeps the box about 14 characters wide even when its entries are short or there are none.
    LinksCB->setMinimumContentsLength(14);

    MainToolbar->addAction(ToggleButton);
    MainToolbar->addSeparator();
    MainToolbar->addActions({BackButton, ForwardButton});
    MainToolbar->addSeparator();
    MainToolbar->addActions({PrevChapterButton, NextChapterButton});
    // A widget in a toolbar is shown and hidden through the action that addWidget returns, not
    // through its own visibility, so that action is kept.
    m_linksCBAction = MainToolbar->addWidget(LinksCB);
    m_linksCBAction->setVisible(false);
    MainToolbar->addSeparator();
    MainToolbar->addActions({CopyButton, PrintButton, PreviewButton});
    MainToolbar->addSeparator();
    MainToolbar->addActions({StrongNumbersButton, MemosButton, SoundButton});
    MainToolbar->addSeparator();
    MainToolbar->addActions({SatelliteButton, CopyrightButton, HelpButton});

    // the parallel text is chosen from the toolbar button's menu and from the View menu
    SatelliteMenu = Named(new QMenu(tr("Parallel text"), this), "SatelliteMenu");
    SatelliteMenu->setIcon(SatelliteButton->icon());
    m_satelliteGroup = new QActionGroup(this);
    // At most one parallel text can be checked at a time.
    m_satelliteGroup->setExclusive(true);
    SatelliteButton->setMenu(SatelliteMenu);
    miView->addSeparator();
    // Both places hold the same menu object, so its items and their checks agree without being
    // copied.
    miView->addMenu(SatelliteMenu);
    // The toolbar has a button for the action only after the action was added, so this cannot move
    // further up. Instant popup opens the menu on a plain click; by default the button would have
    // to be held down.
    if (auto* b = qobject_cast<QToolButton*>(MainToolbar->widgetForAction(SatelliteButton)))
        b->setPopupMode(QToolButton::InstantPopup);
}

// Like the four page methods after it, keeps the new page in a member for the other handlers and
// returns it for addTab, which makes the tab widget its owner.
QWidget* TMainForm::CreateDictionaryPage()
{
    DicTab = new study::TDictionaryPage;
    return DicTab;
}

QWidget* TMainForm::CreateStrongPage()
{
    StrongTab = new study::TStrongPage;
    return StrongTab;
}

QWidget* TMainForm::CreateCommentsPage()
{
    CommentsTab = new study::TCommentsPage;
    return CommentsTab;
}

QWidget* TMainForm::CreateXRefPage()
{
    XRefTab = new study::TXRefPage;
    return XRefTab;
}

QWidget* TMainForm::CreateMemoPage()
{
    MemoTab = new personal::TMemoPage;
    return MemoTab;
}

void TMainForm::CreatePreview()
{
    PreviewBox = new personal::TPrintPreview;
    // A widget hidden explicitly stays hidden when its window is shown, so the preview does not
    // appear at the start. It has no parent until CreateControls puts it into the client layout.
    PreviewBox->hide();
}

// Makes miMemosToggle, which ActionOf returns, so it has to run before CreateControls hands out
// the shortcuts.
void TMainForm::CreatePopupMenus()
{
    BrowserPopupMenu = Named(new QMenu(this), "BrowserPopupMenu");
    miSearchWord = NewAction("miSearchWord", tr("Search for the selected word"));
    miSearchWindow = NewAction("miSearchWindow", tr("Find in this page"));
    miSearchWindow->setCheckable(true);
    miCompare = NewAction("miCompare", tr("Compare translations"));
    miCopySelection = NewAction("miCopySelection", tr("Copy"));
    miCopySelection->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // The menu shows the key, while the narrow context keeps this action from claiming Ctrl+C for
    // the whole window.
    miCopySelection->setShortcutContext(Qt::WidgetShortcut);
    // The captions of the copy, bookmark and memo items are starting texts. On a chapter,
    // BrowserPopupMenuPopup reads them back each time the menu opens and replaces them with ones
    // that name the verses.
    miCopyPassage = NewAction("miCopyPassage", tr("Copy passage"));
    miCopyVerse = NewAction("miCopyVerse", tr("Copy verse"));
    miAddBookmark = NewAction("miAddBookmark", tr("Add bookmark"));
    miAddMemo = NewAction("miAddMemo", tr("Add memo"));
    miMemosToggle = NewAction("miMemosToggle", tr("Show memos"));
    miMemosToggle->setCheckable(true);
    BrowserPopupMenu->addActions({miSearchWord, miSearchWindow, miCompare});
    BrowserPopupMenu->addSeparator();
    BrowserPopupMenu->addActions({miCopySelection, miCopyPassage, miCopyVerse});
    BrowserPopupMenu->addSeparator();
    BrowserPopupMenu->addActions({miAddBookmark, miAddMemo});
    BrowserPopupMenu->addSeparator();
    BrowserPopupMenu->addAction(miMemosToggle);
    // the memo switch is a window-wide key
    addAction(miMemosToggle);

    // Stays empty here; it only has to exist before something fills it.
    HistoryPopupMenu = Named(new QMenu(this), "HistoryPopupMenu");

    // the edit context menu MemoPopupMenu is the notepad page's

    RefPopupMenu = Named(new QMenu(this), "RefPopupMenu");
    // These are actions of their own, apart from miCopy and miPrint, so the reference menu can be
    // connected to different handlers.
    miRefCopy = NewAction("miRefCopy", tr("Copy"), QStringLiteral("edit-copy|copy"));
    miRefPrint = NewAction("miRefPrint", tr("Print..."), QStringLiteral("document-print|print"));
    RefPopupMenu->addActions({miRefCopy, miRefPrint});
}

}  // namespace shell
