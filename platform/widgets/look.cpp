#include "platform/widgets/look.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

// the icons shipped with the program live in a resource of the window library
static void InitLookResources()
{
    static bool done = false;
    if (!done) {
        done = true;
        Q_INIT_RESOURCE(lumenvera);
    }
}

namespace platform::look {

QIcon Icon(const QString& themeName, const QString& fallback)
{
    InitLookResources();
    if (!themeName.isEmpty()) {
        if (QIcon::hasThemeIcon(themeName))
            return QIcon::fromTheme(themeName);
        const QString symbolic = themeName + QStringLiteral("-symbolic");
        if (QIcon::hasThemeIcon(symbolic))
            return QIcon::fromTheme(symbolic);
    }
    return QIcon(QStringLiteral(":/icons/%1.svg").arg(fallback));
}

void ApplyToApplication(QApplication& app)
{
    InitLookResources();
    // Without a desktop session Qt knows no icon theme; take a common one when it is there.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        for (const QString& theme : {QStringLiteral("Adwaita"), QStringLiteral("breeze")}) {
            if (QDir(QStringLiteral("/usr/share/icons/") + theme).exists()) {
                QIcon::setThemeName(theme);
                break;
            }
        }
    }
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));
    app.setWindowIcon(Icon(QStringLiteral("lumenvera"), QStringLiteral("lumenvera")));

    // Fusion looks the same on every desktop and takes the calm palette below; a desktop
    // theme that brings its own style is left alone.
    const QString platformStyle = app.style() ? app.style()->name().toLower() : QString();
    if (platformStyle.isEmpty() || platformStyle == QLatin1String("windows") || platformStyle == QLatin1String("fusion")) {
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette p = app.style()->standardPalette();
        const QColor window(0xF3, 0xF4, 0xF6);
        const QColor base(0xFF, 0xFF, 0xFF);
        const QColor text(0x1F, 0x29, 0x33);
        const QColor accent(0x3A, 0x6E, 0x98);
        p.setColor(QPalette::Window, window);
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Base, base);
        p.setColor(QPalette::AlternateBase, QColor(0xF7, 0xF8, 0xFA));
        p.setColor(QPalette::Text, text);
        p.setColor(QPalette::Button, QColor(0xF7, 0xF8, 0xFA));
        p.setColor(QPalette::ButtonText, text);
        p.setColor(QPalette::Highlight, accent);
        p.setColor(QPalette::HighlightedText, Qt::white);
        p.setColor(QPalette::Link, accent);
        p.setColor(QPalette::ToolTipBase, QColor(0xFF, 0xFD, 0xF2));
        p.setColor(QPalette::ToolTipText, text);
        p.setColor(QPalette::Mid, QColor(0xC9, 0xCE, 0xD6));
        p.setColor(QPalette::Dark, QColor(0xA9, 0xB0, 0xBA));
        p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x9A, 0xA3, 0xAD));
        p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x9A, 0xA3, 0xAD));
        p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x9A, 0xA3, 0xAD));
        app.setPalette(p);
    }
}

QString StyleSheetFor(const QString& objectName)
{
    // Style sheets go on single widgets that hold no page view: a sheet on a parent
    // of a page view would override the view's own colours.
    if (objectName == QLatin1String("TitleLabel"))
        return QStringLiteral("QLabel { background: #E7EDF3; color: #1F2933; padding: 6px 12px;"
                              " border-bottom: 1px solid #C9D3DD; }");
    if (objectName == QLatin1String("BibleTabs"))
        return QStringLiteral(
            "QTabBar { background: #F3F4F6; }"
            "QTabBar::tab { padding: 3px 12px; margin: 0 1px 2px 1px; min-width: 48px;"
            "  border: 1px solid #C9CED6; border-top: none; border-bottom-left-radius: 4px;"
            "  border-bottom-right-radius: 4px; background: #EBEEF2; color: #3B4A5A; }"
            "QTabBar::tab:selected { background: #FFFFFF; color: #1F2933; }"
            "QTabBar::tab:hover { background: #F8FAFC; }");
    if (objectName == QLatin1String("MainToolbar"))
        return QStringLiteral("QToolBar { spacing: 2px; padding: 2px 4px; border-bottom: 1px solid #D5DAE1; }");
    if (objectName == QLatin1String("SearchToolbar"))
        return QStringLiteral("QToolBar { background: #FFF8E1; border-bottom: 1px solid #E8D9A8; padding: 2px 6px; }");
    if (objectName == QLatin1String("GroupBox1"))
        return QStringLiteral(
            "QGroupBox { border: 1px solid #D5DAE1; border-radius: 5px; margin-top: 10px; padding-top: 4px; }"
            "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; color: #3B4A5A; }");
    if (objectName == QLatin1String("BookmarkLabel") || objectName == QLatin1String("SearchLabel"))
        return QStringLiteral("QLabel { color: #4B5866; }");
    return QString();
}

}  // namespace platform::look
