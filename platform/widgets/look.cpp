#include "platform/widgets/look.h"

#include <QApplication>
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QIconEngine>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <iterator>
#include <map>
#include <optional>
#include <tuple>
#include <utility>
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

// The sizes a shipped drawing is made in, smallest first.
constexpr int kShippedSizes[] = {16, 20, 22, 24, 32, 48};

// A shipped drawing, drawn when a size of it is first shown and kept from then on: a
// window holds many icons, most of them in menus and dialogs not open yet, and each
// comes in six sizes. A request is served as by a set of the six drawn sizes: the
// smallest one that is not smaller, scaled down to fit, else the largest.
class TShippedIconEngine final : public QIconEngine {
public:
    explicit TShippedIconEngine(QByteArray svg) : m_svg(std::move(svg)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        (void)state;
        if (size.isEmpty())
            return QPixmap();
        const int drawn = DrawnSize(size);
        QSize fit(drawn, drawn);
        fit.scale(size, Qt::KeepAspectRatio);
        const auto key = std::make_tuple(fit.width(), fit.height(), int(mode));
        if (const auto it = m_pixmaps.find(key); it != m_pixmaps.end())
            return it->second;
        QPixmap pm = Drawn(drawn);
        if (!pm.isNull() && pm.size() != fit)
            pm = pm.scaled(fit, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (!pm.isNull() && mode != QIcon::Normal) {
            QStyleOption option(0);
            option.palette = QGuiApplication::palette();
            if (QApplication::style())
                pm = QApplication::style()->generatedIconPixmap(mode, pm, &option);
        }
        m_pixmaps.emplace(key, pm);
        return pm;
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPixmap pm = pixmap(rect.size(), mode, state);
        if (pm.isNull())
            return;
        // centred in the rectangle, as a set of drawn sizes is painted
        const QRect at(rect.x() + (rect.width() - pm.width()) / 2, rect.y() + (rect.height() - pm.height()) / 2,
                       pm.width(), pm.height());
        painter->drawPixmap(at, pm);
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override
    {
        const int drawn = DrawnSize(size);
        QSize fit(drawn, drawn);
        if (fit.width() > size.width() || fit.height() > size.height())
            fit.scale(size, Qt::KeepAspectRatio);
        return fit;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int s : kShippedSizes)
            sizes.append(QSize(s, s));
        return sizes;
    }

    QIconEngine* clone() const override { return new TShippedIconEngine(m_svg); }
    QString key() const override { return QStringLiteral("LumenveraShipped"); }
    bool isNull() override { return m_svg.isEmpty(); }

private:
    static int DrawnSize(const QSize& size)
    {
        const int wanted = qMax(size.width(), size.height());
        for (int s : kShippedSizes)
            if (s >= wanted)
                return s;
        return kShippedSizes[std::size(kShippedSizes) - 1];
    }

    QPixmap Drawn(int size)
    {
        if (const auto it = m_drawn.find(size); it != m_drawn.end())
            return it->second;
        QImage image;
        QBuffer buffer(&m_svg);
        QImageReader reader(&buffer, "svg");
        reader.setScaledSize(QSize(size, size));
        QPixmap pm;
        if (reader.read(&image))
            pm = QPixmap::fromImage(std::move(image));
        m_drawn.emplace(size, pm);
        return pm;
    }

    QByteArray m_svg;
    std::map<int, QPixmap> m_drawn;
    std::map<std::tuple<int, int, int>, QPixmap> m_pixmaps;
};

QIcon ShippedIcon(const QString& name)
{
    QFile file(QStringLiteral(":/icons/%1.svg").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        return QIcon();
    QByteArray svg = file.readAll();
    const QColor ink = QGuiApplication::palette().color(QPalette::Active, QPalette::WindowText);
    svg.replace(QByteArray(kDrawingColour), ink.name().toLatin1());
    return QIcon(new TShippedIconEngine(std::move(svg)));
}

// A stock icon of a style, fetched from it when it is first drawn or measured. The
// first stock icon fetched makes Qt load every image format it has (the menu bar
// fetches one it shows only when the window is too narrow for its menus).
class TStockIconEngine final : public QIconEngine {
public:
    TStockIconEngine(QStyle* style, QStyle::StandardPixmap which, const QStyleOption* option)
        : m_style(style), m_which(which)
    {
        if (option)
            m_option = *option;
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Resolved().pixmap(size, mode, state);
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        Resolved().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return Resolved().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return Resolved().availableSizes(mode, state);
    }
    // the styles have an icon for every stock name the widgets ask for
    bool isNull() override { return m_resolved ? m_icon.isNull() : m_style.isNull(); }
    QIconEngine* clone() const override { return new TStockIconEngine(*this); }
    QString key() const override { return QStringLiteral("LumenveraStock"); }
    void virtual_hook(int id, void* data) override
    {
        if (id == QIconEngine::ScaledPixmapHook) {
            auto& arg = *static_cast<QIconEngine::ScaledPixmapArgument*>(data);
            arg.pixmap = Resolved().pixmap(arg.size / arg.scale, arg.scale, arg.mode, arg.state);
            return;
        }
        QIconEngine::virtual_hook(id, data);
    }

private:
    const QIcon& Resolved()
    {
        if (!m_resolved) {
            m_resolved = true;
            if (m_style)
                m_icon = m_style->standardIcon(m_which, m_option ? &*m_option : nullptr);
        }
        return m_icon;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_which;
    std::optional<QStyleOption> m_option;  // its direction and palette
    bool m_resolved = false;
    QIcon m_icon;
};

// The application's style: its base style with the stock icons fetched when first used.
class TLookStyle final : public QProxyStyle {
public:
    explicit TLookStyle(QStyle* base) : QProxyStyle(base) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        (void)widget;  // the base styles read the direction and the colours from the option
        return QIcon(new TStockIconEngine(baseStyle(), which, option));
    }
};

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
        app.setStyle(new TLookStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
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
