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
using engine::TryStrToInt;
using engine::TCopyOptions;
using engine::TCopyReference;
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

class SettingsReader {
public:
    SettingsReader(TSession& state, const TMultiLanguage& file) : m_state(state), m_file(file) {}

    QString Text(const char* key, const QString& def) const
    {
        return m_file.ReadValueDef(QString::fromLatin1(key), def);
    }
    int Int(const char* key, int def) const
    {
        const QString value = m_file.ReadValueDef(QString::fromLatin1(key), QString::number(def));
        int out = def;
        if (!TryStrToInt(value, out)) {
            Report(m_state, InvalidSettingMessage(QString::fromLatin1(key), m_file.FileName, value, def));
            if (!m_state.InvalidSettingKeys.contains(QString::fromLatin1(key)))
                m_state.InvalidSettingKeys.append(QString::fromLatin1(key));
            return def;
        }
        return out;
    }
    bool Bool(const char* key, bool def) const
    {
        return m_file.ReadValueDef(QString::fromLatin1(key), def ? QStringLiteral("1") : QStringLiteral("0")) ==
               QStringLiteral("1");
    }
    // A page colour: the one stored, which counts as chosen; the default when the value
    // is empty (the colour follows the desktop), missing, or holds no colour (a damaged
    // file).
    std::uint32_t Color(const char* key, std::uint32_t def, bool& chosen) const
    {
        const std::optional<std::uint32_t> color = ReadHtmlColor(Text(key, QString()));
        chosen = color.has_value();
        return color.value_or(def);
    }

private:
    TSession& m_state;
    const TMultiLanguage& m_file;
};

class SettingsWriter {
public:
    explicit SettingsWriter(TMultiLanguage& file) : m_file(file) {}
    void Text(const char* key, const QString& value) { m_file.WriteValue(QString::fromLatin1(key), value); }
    void Int(const char* key, int value) { Text(key, QString::number(value)); }
    void Bool(const char* key, bool value) { Text(key, value ? QStringLiteral("1") : QStringLiteral("0")); }
    // A colour the reader did not choose is stored empty: it follows the desktop.
    void Color(const char* key, std::uint32_t value, bool chosen)
    {
        Text(key, chosen ? ColorToHtmlColor(value) : QString());
    }

private:
    TMultiLanguage& m_file;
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
    const SettingsReader r(state, file);
    TViewSettings& s = state.Settings;

    s.MainFormWidth = ScaleToPixels(r.Int("MainFormWidth", 0), screen.Width, HorizontalScale);
    s.MainFormHeight = ScaleToPixels(r.Int("MainFormHeight", 0), screen.Height, VerticalScale);
    s.MainFormLeft = ScaleToPixels(r.Int("MainFormLeft", 0), screen.Width, HorizontalScale);
    s.MainFormTop = ScaleToPixels(r.Int("MainFormTop", 0), screen.Height, VerticalScale);
    s.MainFormMaximized = r.Bool("MainFormMaximized", false);
    s.MainPagesWidth = ScaleToPixels(r.Int("MainPagesWidth", 0), screen.Height, VerticalScale);
    s.Panel2Height = ScaleToPixels(r.Int("Panel2Height", 0), screen.Height, VerticalScale);

    const TViewSettings d;  // the defaults
    s.MainFormFontName = r.Text("MainFormFontName", d.MainFormFontName);
    s.MainFormFontCharset = r.Int("MainFormFontCharset", d.MainFormFontCharset);
    s.MainFormFontSize = r.Int("MainFormFontSize", d.MainFormFontSize);

    s.DefFontName = r.Text("DefFontName", d.DefFontName);
    s.DefFontSize = r.Int("DefFontSize", d.DefFontSize);
    s.DefFontColor = r.Color("DefFontColor", d.DefFontColor, s.Chosen.DefFontColor);
    s.Charset = r.Int("Charset", d.Charset);
    s.DefBackground = r.Color("DefBackground", d.DefBackground, s.Chosen.DefBackground);
    s.DefHotSpotColor = r.Color("DefHotSpotColor", d.DefHotSpotColor, s.Chosen.DefHotSpotColor);

    s.RefFontName = r.Text("RefFontName", d.RefFontName);
    s.RefFontSize = r.Int("RefFontSize", d.RefFontSize);
    s.RefFontColor = r.Color("RefFontColor", d.RefFontColor, s.Chosen.RefFontColor);

    state.LastLanguageFile = r.Text("LastLanguageFile", QString());
    state.LastAddress = r.Text("LastAddress", QString());
    state.SecondPath = r.Text("SecondPath", QString());
    state.SatelliteBible = r.Text("SatelliteBible", QString());

    for (int k = 0; k < 10; ++k)
        state.Favorites[k] = r.Text(kHotKeys[k], QString());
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

    s.SaveDirectory = r.Text("SaveDirectory", d.SaveDirectory);
    const QString selTextColor = r.Text("SelTextColor", QString()).trimmed();
    s.Chosen.SelTextColor = !selTextColor.isEmpty();
    s.SelTextColor = s.Chosen.SelTextColor ? selTextColor : d.SelTextColor;
    s.HrefUnderline = r.Bool("HrefUnderline", d.HrefUnderline);

    state.BookmarkList = ReadUserList(state, QStringLiteral("bookmarks.ini"));
    state.MemoList.Assign(ReadUserList(state, QStringLiteral("memos.ini")));
    state.History.Assign(ReadUserList(state, QStringLiteral("history.ini")));

    TCopyOptions& c = s.CopyOptions;
    const TCopyOptions& dc = d.CopyOptions;
    c.CopyVerseNumbers = r.Bool("CopyOptionsCopyVerseNumbers", dc.CopyVerseNumbers);
    c.CopyFontParams = r.Bool("CopyOptionsCopyFontParams", dc.CopyFontParams);
    c.AddReference = r.Bool("CopyOptionsAddReference", dc.AddReference);
    // a place of the reference outside 0..2 counts as the default
    const int radio = r.Int("CopyOptionsAddReferenceRadio", int(dc.Reference));
    c.Reference = radio >= 0 && radio <= 2 ? TCopyReference(radio) : dc.Reference;
    c.AddLineBreaks = r.Bool("CopyOptionsAddLineBreaks", dc.AddLineBreaks);
    c.AddModuleName = r.Bool("CopyOptionsAddModuleName", dc.AddModuleName);
    s.ConfigFormHotKeyChoiceItemIndex = r.Int("ConfigFormHotKeyChoiceItemIndex", d.ConfigFormHotKeyChoiceItemIndex);
    s.MinimizeToTray = r.Bool("MinimizeToTray", d.MinimizeToTray);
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
        SettingsWriter w(file);
        const TViewSettings& s = state.Settings;
        if (s.MainFormMaximized) {
            w.Bool("MainFormMaximized", true);
            // the measures saved earlier stay for the normal size, except one that was
            // not a number: its default goes back, so it is not reported again
            for (const char* key : {"MainFormWidth", "MainFormHeight", "MainFormLeft", "MainFormTop"})
                if (state.InvalidSettingKeys.contains(QString::fromLatin1(key)))
                    w.Int(key, 0);
        } else {
            w.Int("MainFormWidth", ScaleToStored(s.MainFormWidth, screen.Width, HorizontalScale));
            w.Int("MainFormHeight", ScaleToStored(s.MainFormHeight, screen.Height, VerticalScale));
            w.Int("MainFormLeft", ScaleToStored(s.MainFormLeft, screen.Width, HorizontalScale));
            w.Int("MainFormTop", ScaleToStored(s.MainFormTop, screen.Height, VerticalScale));
            w.Bool("MainFormMaximized", false);
        }
        w.Int("MainPagesWidth", ScaleToStored(s.MainPagesWidth, screen.Height, VerticalScale));
        w.Int("Panel2Height", ScaleToStored(s.Panel2Height, screen.Height, VerticalScale));
        w.Text("DefFontName", s.DefFontName);
        w.Int("DefFontSize", s.DefFontSize);
        w.Color("DefFontColor", s.DefFontColor, s.Chosen.DefFontColor);
        w.Int("Charset", s.Charset);
        w.Text("RefFontName", s.RefFontName);
        w.Int("RefFontSize", s.RefFontSize);
        w.Color("RefFontColor", s.RefFontColor, s.Chosen.RefFontColor);
        w.Color("DefBackground", s.DefBackground, s.Chosen.DefBackground);
        w.Color("DefHotSpotColor", s.DefHotSpotColor, s.Chosen.DefHotSpotColor);
        w.Text("SelTextColor", s.Chosen.SelTextColor ? s.SelTextColor : QString());
        for (int k = 0; k < 10; ++k)
            w.Text(kHotKeys[k], state.Favorites[k]);
        w.Bool("HrefUnderline", s.HrefUnderline);
        const TCopyOptions& c = s.CopyOptions;
        w.Bool("CopyOptionsCopyVerseNumbers", c.CopyVerseNumbers);
        w.Bool("CopyOptionsCopyFontParams", c.CopyFontParams);
        w.Bool("CopyOptionsAddReference", c.AddReference);
        w.Int("CopyOptionsAddReferenceRadio", int(c.Reference));
        w.Bool("CopyOptionsAddLineBreaks", c.AddLineBreaks);
        w.Bool("CopyOptionsAddModuleName", c.AddModuleName);
        w.Int("ConfigFormHotKeyChoiceItemIndex", s.ConfigFormHotKeyChoiceItemIndex);
        w.Bool("MinimizeToTray", s.MinimizeToTray);

        // the parallel-text choice: written only when an item of its menu is checked
        const int checked = state.SatelliteChecked;
        if (checked >= 0 && checked < state.SatelliteMenu.size())
            w.Text("SatelliteBible", checked == 0 ? QString() : state.SatelliteMenu.at(checked));

        w.Text("LastAddress", state.LastAddress);
        w.Text("LastLanguageFile", state.LastLanguageFile);
        w.Text("SecondPath", state.SecondPath);
        w.Text("MainFormFontName", s.MainFormFontName);
        w.Int("MainFormFontSize", s.MainFormFontSize);
        w.Int("MainFormFontCharset", s.MainFormFontCharset);
        w.Text("SaveDirectory", s.SaveDirectory);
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
