#pragma once
// lumenvera-cli commentary, xref and compare: a verse's commentaries, its
// cross-references and the verse in every translation, through the logic of the
// commentary, cross-reference and comparison pages.
#include "tools/cli/cli.h"

namespace cli {

// commentary MODULE REF [--commentary NAME]: the entry covering the verse REF names in
// MODULE (a chapter alone: its verse 1) from every commentary in the chooser's order, or
// from the one NAME names (name or folder, letter case ignored), each headed by the
// commentary's name. A commentary without an entry covering the verse (or without the
// chapter) is left out; none at all is a failure. Returns the exit code; a failure is
// thrown (Failure) for Run to report.
int CmdCommentary(const QString& programPath, const QStringList& positional, const QString& commentary,
                  const Writer& out, const Writer& err);

// xref MODULE REF: one line per cross-reference of the verse: its signature in MODULE,
// a tab, its text there.
int CmdXref(const QString& programPath, const QStringList& positional, const Writer& out);

// compare REF [--module MODULE]: one line per translation that has the verse: short
// name, tab, the verse's signature in that translation, tab, its text. REF is read in
// MODULE, else in the first Bible (in the order of the names) that understands it;
// that translation comes first.
int CmdCompare(const QString& programPath, const QStringList& positional, const QString& module, const Writer& out);

// The lines of the usage text that describe these commands.
QString ReferenceUsage();

}  // namespace cli
