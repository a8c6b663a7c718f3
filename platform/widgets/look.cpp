#include "platform/widgets/look.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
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

namespace {

// The colour the shipped drawings are made in; it is replaced by the palette's text
// colour, so that the one set reads on a light and on a dark window alike.
constexpr char kDrawingColour[] = "#3b4a5a";

// Whether the icons come from the desktop's icon theme: only when the desktop names
// one (a session without a desktop gets the shipped set alone, never a mix).
bool DesktopIconTheme()
{
    const QString theme = QIcon::themeName();
    return !theme.isEmpty() && theme != QLatin1String("hicolor");
}

QIcon ShippedIcon(const QString& name)
{
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return QIcon();
    QByteArray svg = file.readAll();
    const QColor ink = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    svg.replace(QByteArray(kDrawingColour), ink.name().toLatin1());
    QIcon icon;
    for (int size : {16, 20, 22, 24, 32, 48}) {
        QImage image;
        QBuffer buffer(&svg);
        QImageReader reader(&buffer, "svg");
        reader.setScaledSize(QSize(size, size));
        if (reader.read(&image))
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

bool IsDark(const QPalette& p)
{
    return p.color(QPalette::Window).lightness() < 128;
}

}  // namespace

QIcon Icon(const QString& themeName, const QString& fallback)
{
    InitLookResources();
    if (!themeName.isEmpty() && DesktopIconTheme()) {
        // the flat (symbolic) drawing of the theme first: it matches the shipped ones
        const QString symbolic = themeName + QStringLiteral("-symbolic");
        if (QIcon::hasThemeIcon(symbolic))
            return QIcon::fromTheme(symbolic);
        if (QIcon::hasThemeIcon(themeName))
            return QIcon::fromTheme(themeName);
    }
    return ShippedIcon(fallback);
}

bool DesktopIsDark()
{
    const QByteArray gtkTheme = qgetenv("GTK_THEME").toLower();
    if (gtkTheme.endsWith(":dark") || gtkTheme.contains("-dark"))
        return true;
    return IsDark(QGuiApplication::palette());
}

void ApplyToApplication(QApplication& app)
{
    InitLookResources();
    // The desktop's light or dark choice, read before the palette below replaces it.
    const bool dark = DesktopIsDark();
    QIcon::setFallbackThemeName(QStringLiteral("hicolor"));

    // Fusion looks the same on every desktop and takes the calm palette below; a desktop
    // theme that brings its own style (and palette) is left alone.
    const QString platformStyle = app.style() ? app.style()->name().toLower() : QString();
    if (platformStyle.isEmpty() || platformStyle == QLatin1String("windows") ||
        platformStyle == QLatin1String("fusion")) {
        app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        app.setPalette(CalmPalette(dark));
    }
    app.setWindowIcon(Icon(QStringLiteral("lumenvera"), QStringLiteral("lumenvera")));
}

QPalette CalmPalette(bool dark)
{
    QPalette p;
    const QColor window = dark ? QColor(0x26, 0x2A, 0x30) : QColor(0xF3, 0xF4, 0xF6);
    const QColor base = dark ? QColor(0x1E, 0x21, 0x26) : QColor(0xFF, 0xFF, 0xFF);
    const QColor text = dark ? QColor(0xE3, 0xE7, 0xEC) : QColor(0x1F, 0x29, 0x33);
    const QColor accent = dark ? QColor(0x5B, 0x9B, 0xD5) : QColor(0x3A, 0x6E, 0x98);
    const QColor button = dark ? QColor(0x30, 0x35, 0x3C) : QColor(0xF7, 0xF8, 0xFA);
    const QColor muted = dark ? QColor(0x7D, 0x86, 0x91) : QColor(0x9A, 0xA3, 0xAD);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, button);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, button);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, Qt::white);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, accent);
    p.setColor(QPalette::ToolTipBase, dark ? QColor(0x33, 0x38, 0x40) : QColor(0xFF, 0xFD, 0xF2));
    p.setColor(QPalette::ToolTipText, text);
    p.setColor(QPalette::PlaceholderText, muted);
    p.setColor(QPalette::Light, dark ? QColor(0x3C, 0x42, 0x4A) : QColor(0xFF, 0xFF, 0xFF));
    p.setColor(QPalette::Midlight, dark ? QColor(0x34, 0x39, 0x40) : QColor(0xE4, 0xE7, 0xEB));
    p.setColor(QPalette::Mid, dark ? QColor(0x4A, 0x51, 0x5A) : QColor(0xC9, 0xCE, 0xD6));
    p.setColor(QPalette::Dark, dark ? QColor(0x15, 0x17, 0x1A) : QColor(0xA9, 0xB0, 0xBA));
    p.setColor(QPalette::Shadow, dark ? QColor(0x0A, 0x0B, 0x0D) : QColor(0x80, 0x86, 0x8E));
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, muted);
    return p;
}

QString StyleSheetFor(const QString& objectName)
{
    // Style sheets go on single widgets that hold no page view: a sheet on a parent
    // of a page view would override the view's own colours. Their colours are the
    // palette's, so that they follow a light or a dark desktop.
    if (objectName == QLatin1String("TitleLabel"))
        return QStringLiteral(
            "QLabel { background: palette(midlight); color: palette(window-text); padding: 6px 12px;"
            " border-bottom: 1px solid palette(mid); }");
    if (objectName == QLatin1String("BibleTabs"))
        return QStringLiteral(
            "QTabBar { background: palette(window); }"
            "QTabBar::tab { padding: 3px 12px; margin: 0 1px 2px 1px; min-width: 48px;"
            "  border: 1px solid palette(mid); border-top: none; border-bottom-left-radius: 4px;"
            "  border-bottom-right-radius: 4px; background: palette(button); color: palette(button-text); }"
            "QTabBar::tab:selected { background: palette(base); color: palette(text); }"
            "QTabBar::tab:hover { background: palette(light); }");
    if (objectName == QLatin1String("MainToolbar"))
        return QStringLiteral("QToolBar { spacing: 2px; padding: 2px 4px; border-bottom: 1px solid palette(mid); }");
    if (objectName == QLatin1String("SearchToolbar"))
        return QStringLiteral(
            "QToolBar { background: palette(alternate-base); border-bottom: 1px solid palette(mid);"
            " padding: 2px 6px; }");
    if (objectName == QLatin1String("GroupBox1"))
        return QStringLiteral(
            "QGroupBox { border: 1px solid palette(mid); border-radius: 5px; margin-top: 10px; padding-top: 4px; }"
            "QGroupBox::title { subcontrol-origin: margin; left: 8px; padding: 0 4px; color: palette(window-text); }");
    if (objectName == QLatin1String("BookmarkLabel") || objectName == QLatin1String("SearchLabel"))
        return QStringLiteral("QLabel { color: palette(window-text); }");
    return QString();
}

}  // namespace platform::look
