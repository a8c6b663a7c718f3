#pragma once
// The "system code page": the 8-bit character set in which paths, pages and the
// 8-bit text of the program are held, as Windows picks its ANSI code page from
// the user's locale. Conversions between wide text (QString) and 8-bit text
// (QByteArray) go through here.
#include <QByteArray>
#include <QString>
#include <cstddef>

namespace platform {

// The code page numbers of the Unicode forms.
constexpr int Utf8CodePage = 65001;
constexpr int Utf16LeCodePage = 1200;
constexpr int Utf16BeCodePage = 1201;

// The code page in effect: the override when one is set (SetSystemCodePage or the
// environment variable LUMENVERA_CODEPAGE), else the one the user's locale implies
// (Russian -> 1251, Greek -> 1253, Western languages -> 1252, ...).
int SystemCodePage();
// Sets (cp > 0) or clears (cp <= 0) the override.
void SetSystemCodePage(int cp);
// The ANSI code page Windows would pick for a locale name such as "ru_RU" or "el".
int CodePageForLocale(const QString& localeName);
// Windows character-set number (DesiredFontCharset, Charset) -> code page;
// 1 (DEFAULT_CHARSET) and unknown numbers give the system code page.
int CodePageForCharset(int charset);
// "windows-1251", "utf-8", ... for a code page number.
QByteArray CodePageName(int codePage);

// 8-bit text in the given code page -> wide text. Never fails; bytes the code page
// does not define become U+FFFD, but for those that the code page passes through as
// control characters (0x81 in 1252 is U+0081, as on Windows), so every byte of a
// single-byte code page survives a round trip. A code page number the program
// cannot convert with (and 0) stands for 1252 (and the system code page).
QString Decode(const QByteArray& bytes, int codePage);
// Wide text -> 8-bit text in the given code page; characters the code page cannot
// hold become '?'.
QByteArray Encode(const QString& text, int codePage);
inline QString FromSystem(const QByteArray& bytes)
{
    return Decode(bytes, SystemCodePage());
}
inline QByteArray ToSystem(const QString& text)
{
    return Encode(text, SystemCodePage());
}

// Lower and upper case of 8-bit text by the rules of its code page (only letters
// that the code page holds change).
QByteArray LowerBytes(const QByteArray& bytes, int codePage);
QByteArray UpperBytes(const QByteArray& bytes, int codePage);

// Text without its accents: every letter that decomposes into a base letter and
// combining marks becomes the base letter ("JEHOVÁ" -> "JEHOVA", "ὁ" -> "ο"); the
// combining marks of the text go. Other characters stay.
QString FoldAccents(const QString& text);
// The same for 8-bit text of a code page; in a single-byte code page only letters
// whose base letter the code page holds change, so the length stays.
QByteArray FoldAccentBytes(const QByteArray& bytes, int codePage);

// How many code pages the conversion caches hold: only numbers that name a code page
// are kept, whatever numbers files name.
std::size_t CachedCodePageCount();

// True for the code pages whose characters are one byte each.
bool IsSingleByteCodePage(int codePage);

// Fast single-byte tables for hot loops (search). For a single-byte code page,
// decode[b] is the character of byte b; encode maps a UTF-16 unit to its byte
// (0 for "cannot hold"; byte 0 itself is only ever U+0000). Multi-byte code pages
// return nullptr.
struct TSingleByteTable {
    int codePage = 0;
    char16_t decode[256] = {};
    unsigned char encode[65536] = {};
    unsigned char lower[256] = {};
    unsigned char upper[256] = {};
    unsigned char base[256] = {};  // the byte of the letter without its accent (FoldAccents)
};
const TSingleByteTable* SingleByteTableFor(int codePage);

}  // namespace platform
