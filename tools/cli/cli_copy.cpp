/*
 * Prints a passage as copied text, either plain or as RTF. CmdCopy hands over to Copy, which turns
 * the option words into settings with ParseOptions, checks the number of arguments, opens the
 * passage and builds the text for its range of verses. A wrong option is thus reported before any
 * module is loaded. IsCopyOption tells Dispatch which words to collect for this command and has to
 * know the same names as ParseOptions.
 */
#include "tools/cli/cli_copy.h"

#include "engine/bible.h"
#include "engine/errors.h"
#include "personal/copy_text.h"
#include "shell/session.h"
#include "platform/paths.h"

#include <QFileInfo>
#include <algorithm>
#include <exception>

using engine::TBible;
using personal::BuildCopyRtf;
using personal::BuildCopyText;
using personal::CopyFont;
using personal::TCopyFont;
using personal::TCopyOptions;
using personal::TCopyReference;
using prefs::TViewSettings;

namespace cli {

namespace {

// strongs stands apart from the options because BuildCopyText takes it as an argument of its own.
struct CopyArgs {
    TCopyOptions options;
    bool strongs = false;  // Strong's numbers shown
};

// --name and --no-name of a yes/no option.
bool Switch(const QString& argument, const char* name, bool& value)
{
    // The result tells whether the argument was this option, not whether it is on. For the name
    // "line-breaks", "--no-line-breaks" sets value to false and returns true; any other word
    // leaves value as it was.
    const QString on = QStringLiteral("--") + QLatin1String(name);
    const QString off = QStringLiteral("--no-") + QLatin1String(name);
    if (argument == on) {
        value = true;
        return true;
    }
    if (argument == off) {
        value = false;
        return true;
    }
    return false;
}

// The "=" belongs to the prefix, so a bare "--reference" is not taken as a copy option.
const QString kReference = QStringLiteral("--reference=");

// Options apply in the order given and the last one wins: "--line-breaks --no-line-breaks" ends
// with line breaks off.
CopyArgs ParseOptions(const QStringList& arguments)
{
    CopyArgs args;  // the options start as a first start of the program has them
    TCopyOptions& o = args.options;
    for (const QString& a : arguments) {
        // The chain stops at the first name that matches, so one argument changes at most one
        // setting.
        if (Switch(a, "verse-numbers", o.CopyVerseNumbers) || Switch(a, "font-params", o.CopyFontParams) ||
            Switch(a, "line-breaks", o.AddLineBreaks) || Switch(a, "module-name", o.AddModuleName) ||
            Switch(a, "strongs", args.strongs))
            continue;
        if (a.startsWith(kReference)) {
            const QString value = a.mid(kReference.size());
            // Set before the value is read, so that a place given after "none" turns the reference
            // on again; "none" takes it back below.
            o.AddReference = true;
            if (value == QLatin1String("short-begin"))
                o.Reference = TCopyReference::ShortEachVerse;
            else if (value == QLatin1String("short-end"))
                o.Reference = TCopyReference::ShortAtEnd;
            else if (value == QLatin1String("full-end"))
                o.Reference = TCopyReference::FullAtEnd;
            else if (value == QLatin1String("none"))
                o.AddReference = false;
            else
                Fail(
                    QStringLiteral("--reference takes short-begin, short-end, full-end or none, not \"%1\"").arg(value),
                    ExitUsage);
            continue;
        }
        // Dispatch passes on only words that IsCopyOption accepts, so from there this catches a
        // name listed in that function but not handled here.
        Fail(QStringLiteral("unknown option %1 (see lumenvera-cli --help)").arg(a), ExitUsage);
    }
    return args;
}

int Copy(const QString& programPath, const QStringList& positional, const QStringList& options, const Writer& out)
{
    const CopyArgs args = ParseOptions(options);
    if (positional.size() != 2)
        Fail(QStringLiteral("copy needs MODULE and REFERENCE (see lumenvera-cli --help)"), ExitUsage);

    TBible bible;
    const TPassageVerses verses = OpenPassage(bible, programPath, positional[0], positional[1]);
    const QString text = BuildCopyText(bible, verses.first, verses.last, args.options, args.strongs);
    // The RTF is printed instead of the plain text, though it is built from that same text.
    if (args.options.CopyFontParams) {
        // the rich text that goes on the clipboard beside the plain text
        const TViewSettings view;
        // The font name, size and character set passed in come from a settings object made just
        // above, since this command opens no session.
        const TCopyFont font = CopyFont(bible, view.DefFontName, view.DefFontSize, view.Charset);
        // Latin-1 maps each byte to the character of the same value, so the RTF bytes are carried
        // over one for one. No line end is changed or added, unlike in the plain text below.
        out(QString::fromLatin1(BuildCopyRtf(text, font)));
        return ExitOk;
    }
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Adds the last line break only where it is lacking. An empty text prints as one empty line.
    if (!shown.endsWith(QLatin1Char('\n')))
        shown += QLatin1Char('\n');
    out(shown);
    return ExitOk;
}

}  // namespace

// The names must match the Switch calls in ParseOptions: one missing here is refused by Dispatch
// as unknown before it gets there.
bool IsCopyOption(const QString& a)
{
    for (const char* name : {"verse-numbers", "font-params", "line-breaks", "module-name", "strongs"}) {
        if (a == QStringLiteral("--") + QLatin1String(name) || a == QStringLiteral("--no-") + QLatin1String(name))
            return true;
    }
    // Only the prefix is tested. A wrong value passes on to ParseOptions, whose message lists the
    // values allowed.
    return a.startsWith(kReference);
}

int CmdCopy(const QString& programPath, const QStringList& positional, const QStringList& options, const Writer& out,
            const Writer&)
{
    // a failure goes up to Run, which reports it
    return Copy(programPath, positional, options, out);
}

// The defaults named here are those of TCopyOptions and, for strongs, of CopyArgs; a change there
// has to be repeated in this text.
QString CopyUsage()
{
    return QStringLiteral(
        "  lumenvera-cli [--program-path DIR] copy MODULE REFERENCE [options]\n"
        "      the text that copying the passage puts on the clipboard (line breaks as \\n)\n"
        "      --[no-]verse-numbers  each verse starts with its number (default: on)\n"
        "      --reference=WHERE     short-begin (short reference at each verse), short-end (default),\n"
        "                            full-end, or none\n"
        "      --[no-]line-breaks    one line per verse (default: on)\n"
        "      --[no-]module-name    the module's short name before the reference (default: off)\n"
        "      --[no-]font-params    print the rich text (RTF) with the module's font instead\n"
        "      --[no-]strongs        Strong's numbers shown (default: hidden)\n");
}

}  // namespace cli
