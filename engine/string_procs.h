#pragma once
// Text functions shared by the whole program. Positions count from 1 and 0 means
// "not found"; list indexes count from 0 and -1 means "not found". Wide text is
// QString; 8-bit text (system code page) is QByteArray. "Trimmed" removes every
// character with a code of 32 or below at both ends. A digit is "0".."9" only.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace engine {

// --- trimming -------------------------------------------------------------------
QString TrimText(const QString& text);
QByteArray TrimBytes(const QByteArray& text);

// --- key and value lines, words and separators ----------------------------------
QString KeyOfLine(const QString& line);
QString ValueOfLine(const QString& line);
QString FirstWord(const QString& text);
QString CutFirstWord(QString& text);
QString PartAfterSeparator(const QString& line);

// Text as one line: every CR LF, CR and LF becomes one blank (nothing else changes).
QString LineBreaksToBlanks(QString text);

// --- search and replace ---------------------------------------------------------
bool ReplaceInText(QByteArray& text, const QByteArray& pattern, const QByteArray& replacement, bool all);
bool WideReplaceInText(QString& text, const QString& pattern, const QString& replacement, bool all);
int LastPos(const QString& pattern, const QString& text);
int FindPrefixSorted(const QStringList& list, const QString& key);

// --- numbers and Strong's numbers -----------------------------------------------
QString LeadingDigits(const QString& text);
QByteArray SplitLeadingNumber(QByteArray& text);
QString WideSplitLeadingNumber(QString& text, const QString& defaultNumber);
QString StripStrongs(const QString& text);
// How a number's link names its lexicon: not at all ("s7225", the verse text's
// numbers), or, for the numbers of a lexicon's article, by the letter in front ("H433"
// Hebrew, "G26" Greek), else by the lexicon the article stands in; a Hebrew number's
// link begins with "0", as the interface writes Hebrew numbers ("s0433").
enum class TStrongLinks { Plain, InHebrewArticle, InGreekArticle };
QString StrongsToLinks(const QString& text, bool small, TStrongLinks links = TStrongLinks::Plain);

// --- files, folders and names -----------------------------------------------------
// Whole file with every line ended by CR LF; "" on any failure.
QString LoadTextFile(const QString& fileName);
QByteArray SafeFileName(const QByteArray& name);
QString CapitalizeWord(const QString& word);
QString GetLoginName();
// Folders end with "/" (the program's folder separator).
QString GetTempFolder();
QString GetWindowsFolder();
// Where the file system has no short names the path comes back unchanged.
QByteArray ShortPathName(const QByteArray& path);

// --- colours: value = red | green << 8 | blue << 16 ---------------------------------
int HexDigitValue(QChar c);
// "#RRGGBB" (the first character is not looked at); the text is read as the system
// code page holds it, and one that is then too short to hold a colour gives nullopt.
std::optional<std::uint32_t> ReadHtmlColor(const QString& text);
// ReadHtmlColor, black for text that holds no colour.
std::uint32_t HtmlColorToColor(const QString& text);
QString ColorToHtmlColor(std::uint32_t color);

// --- passage references -----------------------------------------------------------
bool SplitAddress(const QString& text, QString& name, int& chapter, int& verse, int& verse2);

// --- markup filter, patterns, right-to-left text, verses of a page -------------------
QString FilterTags(const QString& text, const QString& filter);
// The text without its footnotes: each "<n>" through the first "</n>" after it, both
// marks included, goes. The removal stops at a "</n>" that comes before any "<n>"
// still there, and at a "<n>" with no "</n>" after it: the rest stays as it is.
// (The same as removing the first note again and again from the start, in one pass:
// marks that meet where a note was taken out count too.)
QString RemoveFootnotes(const QString& text);
QString CompilePattern(const QString& text, int from = 1);
int FindPattern(const QString& text, int start, const QString& pattern, bool caseSensitive, int& length);
QString ReverseText(const QString& text);
QString ReverseRuns(const QString& text);
int VerseAtPosition(const QString& html, int firstVerse, int position);

}  // namespace engine
