#pragma once
// lumenvera-cli lookup and strong: a word in every dictionary of the program folder,
// a number in the Strong's lexicons, through the logic of the dictionary and
// Strong's pages.
#include "tools/cli/cli.h"

namespace cli {

// lookup WORD: the article of WORD from every dictionary that has it, each headed by
// "<dictionary name>: <headword>"; where none has it, the articles of the headword
// the dictionary page would select (the word shortened until a headword begins with
// it). Returns the exit code; a failure is thrown (Failure) for Run to report.
int CmdLookup(const QString& programPath, const QStringList& positional, const Writer& out);

// strong NUMBER: the lexicon article of a number, headed by "<lexicon name>: <key>".
// 07225 and H7225 are Hebrew, 7225 and G7225 Greek.
int CmdStrong(const QString& programPath, const QStringList& positional, const Writer& out);

// The lines of the usage text that describe these commands.
QString StudyUsage();

}  // namespace cli
