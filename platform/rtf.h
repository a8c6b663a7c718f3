#pragma once
// Rich text (RTF) on a small model of its own: paragraphs of runs, each run with bold,
// italic, underline, colour, font (name and character set) and size. The writer gives
// RTF that word processors read; the reader takes any RTF a word processor writes and
// keeps of it what the model holds — text, paragraphs, line breaks, tabs and the
// character formats above. Whatever it cannot show (pictures, objects, fields'
// instructions, headers, styles, unknown destinations, binary data) it leaves out;
// malformed input never makes it fail.
#include <QByteArray>
#include <QList>
#include <QString>
#include <cstdint>

namespace platform {

struct TRtfRun {
    QString Text;  // "\n" is a line break within the paragraph, "\t" a tab
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool HasColor = false;
    std::uint32_t Color = 0;  // red | green << 8 | blue << 16, when HasColor
    QString FontName;         // "" : the document's default font
    int FontCharset = 1;      // Windows character set of the font (1: default)
    int FontSize = 0;         // points; 0: the default size

    // Same format (everything but the text).
    bool SameFormat(const TRtfRun& other) const;
    bool operator==(const TRtfRun& other) const { return Text == other.Text && SameFormat(other); }
};

struct TRtfParagraph {
    QList<TRtfRun> Runs;
    QString PlainText() const;
    bool operator==(const TRtfParagraph& other) const { return Runs == other.Runs; }
};

struct TRtfDocument {
    QList<TRtfParagraph> Paragraphs;
    // The text of the paragraphs joined by "\n".
    QString PlainText() const;
    bool operator==(const TRtfDocument& other) const { return Paragraphs == other.Paragraphs; }
};

// True when bytes begin (after blanks and line breaks) with "{\rtf".
bool LooksLikeRtf(const QByteArray& bytes);

// The document as RTF (7-bit text; characters beyond ASCII as \uN with a "?" fallback).
QByteArray WriteRtf(const TRtfDocument& document);

// Reads RTF. Adjacent text of the same format is one run; a trailing empty paragraph
// (the \par after the last one) is dropped. Never throws; any input gives a document.
TRtfDocument ReadRtf(const QByteArray& bytes);

// Plain text as a document: one paragraph per line (CR LF, CR or LF), runs unformatted.
TRtfDocument PlainTextDocument(const QString& text);

}  // namespace platform
