#include "shell/settings.h"

#include "engine/errors.h"
#include "engine/string_procs.h"
#include "platform/paths.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using engine::ColorToHtmlColor;
using engine::ELumenveraError;
using engine::InvalidIntegerError;
using engine::ReadHtmlColor;
using engine::TCopyOptions;
using engine::TCopyReference;
using engine::TryStrToInt;
using prefs::TMultiLanguage;
using prefs::TViewSettings;

namespace shell {

const std::array<QString, 3> BuiltInFavorites = {
    QStringLiteral("Русский Синодальный текст (с номерами Стронга)"),
    QStringLiteral("Greek Westcott-Hort"),
    QStringLiteral("Символ Веры"),
};

namespace {

const char* const kHotKeys[10] = {"HotAddress1", "HotAddress2", "HotAddress3", "HotAddress4", "HotAddress5",
                                  "HotAddress6", "HotAddress7", "HotAddress8", "HotAddress9", "HotAddress0"};

void Report(TSession& state, const QString& message)
{
    if (!state.Messages.contains(message))
        state.Messages.append(message);
}

// Which screen measure a window measure is stored relative to.
struct TScale {
    int TScreenSize::*Screen;
    int Scale;
};
constexpr TScale kHorizontal{&TScreenSize::Width, HorizontalScale};
constexpr TScale kVertical{&TScreenSize::Height, VerticalScale};

// Every key of setup.ini, walked by the loading and by the saving alike: the order is
// the order in which a first save appends the keys. io is a SettingsReader or a
// SettingsWriter: each call names a key, the value in the session and the default.
template <class Io>
void WalkSettings(Io& io, TSession& state)
{
    TViewSettings& s = state.Settings;
    const TViewSettings d;  // the defaults
    io.WindowMeasure("MainFormWidth", s.MainFormWidth, kHorizontal);
    io.WindowMeasure("MainFormHeight", s.MainFormHeight, kVertical);
    io.WindowMeasure("MainFormLeft", s.MainFormLeft, kHorizontal);
    io.WindowMeasure("MainFormTop", s.MainFormTop, kVertical);
    io.Bool("MainFormMaximized", s.MainFormMaximized, false);
    // a width, but scaled by the screen's height
    io.Measure("MainPagesWidth", s.MainPagesWidth, kVertical);
    io.Measure("Panel2Height", s.Panel2Height, kVertical);
    io.Text("DefFontName", s.DefFontName, d.DefFontName);
    io.Int("DefFontSize", s.DefFontSize, d.DefFontSize);
    io.Color("DefFontColor", s.DefFontColor, d.DefFontColor, s.Chosen.DefFontColor);
    io.Int("Charset", s.Charset, d.Charset);
    io.Text("RefFontName", s.RefFontName, d.RefFontName);
    io.Int("RefFontSize", s.RefFontSize, d.RefFontSize);
    io.Color("RefFontColor", s.RefFontColor, d.RefFontColor, s.Chosen.RefFontColor);
    io.Color("DefBackground", s.DefBackground, d.DefBackground, s.Chosen.DefBackground);
    io.Color("DefHotSpotColor", s.DefHotSpotColor, d.DefHotSpotColor, s.Chosen.DefHotSpotColor);
    io.ChosenText("SelTextColor", s.SelTextColor, d.SelTextColor, s.Chosen.SelTextColor);
    for (int k = 0; k < 10; ++k)
        io.Text(kHotKeys[k], state.Favorites[k], QString());
    io.Bool("HrefUnderline", s.HrefUnderline, d.HrefUnderline);
    TCopyOptions& c = s.CopyOptions;
    const TCopyOptions& dc = d.CopyOptions;
    io.Bool("CopyOptionsCopyVerseNumbers", c.CopyVerseNumbers, dc.CopyVerseNumbers);
    io.Bool("CopyOptionsCopyFontParams", c.CopyFontParams, dc.CopyFontParams);
    io.Bool("CopyOptionsAddReference", c.AddReference, dc.AddReference);
    io.Reference("CopyOptionsAddReferenceRadio", c.Reference, dc.Reference);
    io.Bool("CopyOptionsAddLineBreaks", c.AddLineBreaks, dc.AddLineBreaks);
    io.Bool("CopyOptionsAddModuleName", c.AddModuleName, dc.AddModuleName);
    io.Int("ConfigFormHotKeyChoiceItemIndex", s.ConfigFormHotKeyChoiceItemIndex, d.ConfigFormHotKeyChoiceItemIndex);
    io.Bool("MinimizeToTray", s.MinimizeToTray, d.MinimizeToTray);
    io.Satellite("SatelliteBible", state);
    io.Text("LastAddress", state.LastAddress, QString());
    io.Text("LastLanguageFile", state.LastLanguageFile, QString());
    io.Text("SecondPath", state.SecondPath, QString());
    io.Text("MainFormFontName", s.MainFormFontName, d.MainFormFontName);
    io.Int("MainFormFontSize", s.MainFormFontSize, d.MainFormFontSize);
    io.Int("MainFormFontCharset", s.MainFormFontCharset, d.MainFormFontCharset);
    io.Text("SaveDirectory", s.SaveDirectory, d.SaveDirectory);
}

class SettingsReader {
public:
    SettingsReader(TSession& state, const TMultiLanguage& file, TScreenSize screen)
        : m_state(state), m_file(file), m_screen(screen)
    {
    }

    void Text(const char* key, QString& value, const QString& def) const { value = ReadText(key, def); }
    void Int(const char* key, int& value, int def) const { value = ReadInt(key, def); }
    void Bool(const char* key, bool& value, bool def) const
    {
        value = ReadText(key, def ? QStringLiteral("1") : QStringLiteral("0")) == QStringLiteral("1");
    }
    void Measure(const char* key, int& pixels, TScale scale) const
    {
        pixels = ScaleToPixels(ReadInt(key, 0), m_screen.*scale.Screen, scale.Scale);
    }
    void WindowMeasure(const char* key, int& pixels, TScale scale) const { Measure(key, pixels, scale); }
    // A page colour: the one stored, which counts as chosen; the default when the value
    // is empty (the colour follows the desktop), missing, or holds no colour (a damaged
    // file).
    void Color(const char* key, std::uint32_t& value, std::uint32_t def, bool& chosen) const
    {
        const std::optional<std::uint32_t> color = ReadHtmlColor(ReadText(key, QString()));
        chosen = color.has_value();
        value = color.value_or(def);
    }
    // A text that is chosen when it is not empty; the default otherwise.
    void ChosenText(const char* key, QString& value, const QString& def, bool& chosen) const
    {
        const QString text = ReadText(key, QString()).trimmed();
        chosen = !text.isEmpty();
        value = chosen ? text : def;
    }
    // A place of the reference outside 0..2 counts as the default.
    void Reference(const char* key, TCopyReference& value, TCopyReference def) const
    {
        const int radio = ReadInt(key, int(def));
        value = radio >= 0 && radio <= 2 ? TCopyReference(radio) : def;
    }
    void Satellite(const char* key, TSession& state) const { state.SatelliteBible = ReadText(key, QString()); }

private:
    QString ReadText(const char* key, const QString& def) const
    {
        return m_file.ReadValueDef(QString::fromLatin1(key), def);
    }
    int ReadInt(const char* key, int def) const
    {
        const QString value = ReadText(key, QString::number(def));
        int out = def;
        if (!TryStrToInt(value, out)) {
            Report(m_state, InvalidSettingMessage(QString::fromLatin1(key), m_file.FileName, value, def));
            if (!m_state.InvalidSettingKeys.contains(QString::fromLatin1(key)))
                m_state.InvalidSettingKeys.append(QString::fromLatin1(key));
            return def;
        }
        return out;
    }

    TSession& m_state;
    const TMultiLanguage& m_file;
    TScreenSize m_screen;
};

class SettingsWriter {
public:
    SettingsWriter(const TSession& state, TMultiLanguage& file, TScreenSize screen)
        : m_state(state), m_file(file), m_screen(screen)
    {
    }

    void Text(const char* key, const QString& value, const QString&) { Write(key, value); }
    void Int(const char* key, int value, int) { Write(key, QString::number(value)); }
    void Bool(const char* key, bool value, bool) { Write(key, value ? QStringLiteral("1") : QStringLiteral("0")); }
    void Measure(const char* key, int pixels, TScale scale)
    {
        Int(key, ScaleToStored(pixels, m_screen.*scale.Screen, scale.Scale), 0);
    }
    // The window's own measures are written only for a window of normal size, so that
    // a maximized one keeps the size saved before; a measure that was not a number goes
    // back to its default all the same, so it is not reported again.
    void WindowMeasure(const char* key, int pixels, TScale scale)
    {
        if (!m_state.Settings.MainFormMaximized)
            Measure(key, pixels, scale);
        else if (m_state.InvalidSettingKeys.contains(QString::fromLatin1(key)))
            Int(key, 0, 0);
    }
    // A colour the reader did not choose is stored empty: it follows the desktop.
    void Color(const char* key, std::uint32_t value, std::uint32_t, bool chosen)
    {
        Write(key, chosen ? ColorToHtmlColor(value) : QString());
    }
    void ChosenText(const char* key, const QString& value, const QString&, bool chosen)
    {
        Write(key, chosen ? value : QString());
    }
    void Reference(const char* key, TCopyReference value, TCopyReference) { Int(key, int(value), 0); }
    // The parallel-text choice: written only when an item of its menu is checked.
    void Satellite(const char* key, const TSession& state)
    {
        const int checked = state.SatelliteChecked;
        if (checked >= 0 && checked < state.SatelliteMenu.size())
            Write(key, checked == 0 ? QString() : state.SatelliteMenu.at(checked));
    }

private:
    void Write(const char* key, const QString& value) { m_file.WriteValue(QString::fromLatin1(key), value); }

    const TSession& m_state;
    TMultiLanguage& m_file;
    TScreenSize m_screen;
};

// A file of a program or user folder, found without regard to letter case.
QString FileIn(const QString& folder, const QString& name)
{
    return platform::ResolveCaseInsensitive(folder, name);
}

// The lines of a list file; empty when it is missing, reported when unreadable.
QStringList ReadList(TSession& state, const QString& path)
{
    if (!QFileInfo::exists(path))
        return {};
    auto lines = platform::ReadTextLines(path);
    if (!lines) {
        Report(state, QStringLiteral("Error loading file %1").arg(path));
        return {};
    }
    return *lines;
}

// The lines of a list of the user folder. A file that cannot be read is left alone:
// the list goes on in a file beside it, and the user is told.
QStringList ReadUserList(TSession& state, const QString& name)
{
    state.ListsSetAside.remove(name);
    const QString path = FileIn(state.UserPath, name);
    if (!QFileInfo::exists(path))
        return {};
    if (auto lines = platform::ReadTextLines(path))
        return *lines;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot >= 0 ? name.left(dot) : name;
    const QString extension = dot >= 0 ? name.mid(dot) : QString();
    for (int n = 1; n < 100; ++n) {
        const QString beside = FileIn(
            state.UserPath, stem + QStringLiteral(".new") + (n > 1 ? QString::number(n) : QString()) + extension);
        std::optional<QStringList> lines;
        if (QFileInfo::exists(beside) && !(lines = platform::ReadTextLines(beside)))
            continue;  // not readable either: never written over
        state.ListsSetAside.insert(name, beside);
        Report(state, QStringLiteral("%1 could not be read. It is left as it was, and the list is kept in %2 "
                                     "from now on.")
                          .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(beside)));
        return lines.value_or(QStringList());
    }
    Report(state, QStringLiteral("Error loading file %1").arg(path));
    return {};
}

}  // namespace

const QString NotepadFileName = QStringLiteral("notepad.rtf");

QStringList UserFileNames()
{
    return {QStringLiteral("setup.ini"), QStringLiteral("memos.ini"), QStringLiteral("bookmarks.ini"),
            QStringLiteral("history.ini"), NotepadFileName};
}

QString ListFilePath(const TSession& state, const QString& name)
{
    const auto it = state.ListsSetAside.constFind(name);
    return it != state.ListsSetAside.constEnd() ? it.value() : FileIn(state.UserPath, name);
}

QString InvalidSettingMessage(const QString& key, const QString& file, const QString& value, int def)
{
    return QStringLiteral("%1 in %2: %3 The default %4 is used and saved at exit.")
        .arg(key, QDir::toNativeSeparators(file), InvalidIntegerError(value).Message() + QLatin1Char('.'))
        .arg(def);
}

QString UnsavedFilesMessage(const QStringList& files)
{
    QStringList lines;
    for (const QString& file : files) {
        const QFileInfo info(file);
        const QFileInfo folder(info.absolutePath());
        QString why;
        if (!folder.exists())
            why = QStringLiteral("the folder %1 does not exist and could not be made")
                      .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
        else if (!folder.isDir())
            why = QStringLiteral("%1 is a file, not a folder").arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
        else if (info.isDir())
            why = QStringLiteral("a folder of that name stands in its place");
        else if (!folder.isWritable())
            why = QStringLiteral("the folder %1 cannot be written to")
                      .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
        else if (info.exists() && !QFile(file).open(QIODevice::ReadOnly))
            why = QStringLiteral("the file cannot be read, so it was left as it was");
        else
            why = QStringLiteral("the file could not be written");
        lines.append(QStringLiteral("%1: %2.").arg(QDir::toNativeSeparators(file), why));
    }
    return QStringLiteral("These files were not saved, and what changed in them since the start is lost:\n") +
           lines.join(QLatin1Char('\n'));
}

int ScaleToStored(int pixels, int screen, int scale)
{
    if (screen <= 0)
        return 0;
    return int(qint64(pixels) * scale / screen);
}

int ScaleToPixels(int stored, int screen, int scale)
{
    // Storing divides down; dividing down once more on the way back would take a pixel
    // off at every start (the window shrinks and creeps, a splitter drifts). Rounding to
    // the nearest pixel gives back what was stored as long as the screen measure is
    // below the scale, which every real screen is.
    const qint64 product = qint64(stored) * screen;
    const qint64 half = scale / 2;
    return int(product >= 0 ? (product + half) / scale : -((-product + half) / scale));
}

void LoadSettings(TSession& state, TScreenSize screen)
{
    state.InvalidSettingKeys.clear();
    TMultiLanguage file;
    try {
        file.LoadIniFile(FileIn(state.UserPath, QStringLiteral("setup.ini")));
    } catch (const ELumenveraError& e) {
        Report(state, e.Message());
        file.Strings.clear();
    }
    const SettingsReader reader(state, file, screen);
    WalkSettings(reader, state);

    if (state.Favorites[0].isEmpty()) {
        const QString hotlist = FileIn(state.ProgramPath, QStringLiteral("hotlist.txt"));
        if (QFileInfo::exists(hotlist)) {
            const QStringList lines = ReadList(state, hotlist);
            for (int k = 0; k < 10 && k < lines.size(); ++k)
                state.Favorites[k] = lines.at(k);
        } else {
            for (int k = 0; k < 3; ++k)
                state.Favorites[k] = BuiltInFavorites[k];
        }
    }

    state.BookmarkList = ReadUserList(state, QStringLiteral("bookmarks.ini"));
    state.MemoList.Assign(ReadUserList(state, QStringLiteral("memos.ini")));
    state.History.Assign(ReadUserList(state, QStringLiteral("history.ini")));
}

QStringList SaveSettings(TSession& state, TScreenSize screen)
{
    QStringList failed;
    auto save = [&failed](const QString& path, platform::TWriteResult result) {
        if (result == platform::TWriteResult::Failed)
            failed.append(path);
    };

    TMultiLanguage file;
    bool readable = true;
    try {
        file.LoadIniFile(FileIn(state.UserPath, QStringLiteral("setup.ini")));
    } catch (const ELumenveraError&) {
        readable = false;  // never replace a file whose lines could not be read
    }
    if (readable) {
        SettingsWriter writer(state, file, screen);
        WalkSettings(writer, state);
        save(file.FileName, file.SaveIniFile());
    } else {
        failed.append(file.FileName);
    }

    QStringList kept = state.History.Entries();
    kept.removeIf([](const QString& entry) {
        return entry.startsWith(QStringLiteral("file")) && entry.contains(QStringLiteral("***"));
    });
    state.History.Assign(kept);
    const QString history = ListFilePath(state, QStringLiteral("history.ini"));
    save(history, platform::WriteTextLines(history, state.History.Entries()));
    const QString bookmarks = ListFilePath(state, QStringLiteral("bookmarks.ini"));
    save(bookmarks, platform::WriteTextLines(bookmarks, state.BookmarkList));
    const QString memos = ListFilePath(state, QStringLiteral("memos.ini"));
    save(memos, platform::WriteTextLines(memos, state.MemoList.Lines()));
    return failed;
}

}  // namespace shell
