/*
 * Shows HTML pages in a text browser and lets the window decide what a clicked link does. Settings
 * are plain fields that reach the widget through ApplyDefaults, which should run before a page is
 * loaded.
 */
#pragma once
// Stand-in for the program's HTML view until the platform view is in place: a
// QTextBrowser with the defaults and operations the window uses.
#include <QColor>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>
#include <functional>

class THtmlView : public QTextBrowser {
public:
    explicit THtmlView(QWidget* parent = nullptr) : QTextBrowser(parent)
    {
        // Stops QTextBrowser from following links itself; anchorClicked is still emitted.
        setOpenLinks(false);
        connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
            bool handled = false;
            const QString target = url.toString(QUrl::PrettyDecoded);
            if (OnHotSpotClick)
                OnHotSpotClick(target, handled);
            // Only a target within the page is followed here, and only if the callback left
            // handled false: #12 scrolls to anchor 12.
            if (!handled && target.startsWith(QLatin1Char('#')))
                scrollToAnchor(target.mid(1));
        });
    }

    QString DefFontName = QStringLiteral("Times New Roman");
    int DefFontSize = 12;
    QColor DefFontColor = Qt::black;
    QColor DefBackground = Qt::white;
    QColor DefHotSpotColor = Qt::blue;
    int CharSet = 1;
    bool Underline = true;
    std::function<void(const QString& target, bool& handled)> OnHotSpotClick;

    void ApplyDefaults()
    {
        QFont f(DefFontName);
        f.setPointSize(DefFontSize);
        setFont(f);
        QPalette p = palette();
        p.setColor(QPalette::Base, DefBackground);
        p.setColor(QPalette::Text, DefFontColor);
        p.setColor(QPalette::Link, DefHotSpotColor);
        setPalette(p);
        // Qt applies a default style sheet only to HTML set afterwards, so a page already loaded
        // keeps its link style.
        document()->setDefaultStyleSheet(
            QStringLiteral("a { color: %1; text-decoration: %2; }")
                .arg(DefHotSpotColor.name(), Underline ? QStringLiteral("underline") : QStringLiteral("none")));
    }
    void SetBase(const QString& folder) { setSearchPaths({folder}); m_base = folder; }
    QString Base() const { return m_base; }
    void LoadFromString(const QString& html)
    {
        document()->setDefaultFont(font());
        setHtml(html);
        verticalScrollBar()->setValue(0);
    }
    void LoadStrings(const QStringList& lines) { LoadFromString(lines.join(QStringLiteral("\r\n"))); }
    bool PositionTo(const QString& anchor)
    {
        // The anchor may be given with or without its leading #.
        scrollToAnchor(anchor.startsWith(QLatin1Char('#')) ? anchor.mid(1) : anchor);
        return true;
    }
    // Qt separates paragraphs in this text with U+2029, not with a newline.
    QString SelText() const { return textCursor().selectedText(); }

private:
    QString m_base;
};
