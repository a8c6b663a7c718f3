#pragma once
// lumenvera-cli pdf: the chapter page, as the window shows it, printed to a PDF file
// through the HTML view's own printing; no display is needed.
#include "tools/cli/cli.h"

namespace cli {

// pdf MODULE REFERENCE FILE.pdf, with the parallel column of parallelModule when it is
// not empty; returns the exit code. A failure is thrown (Failure, ELumenveraError) for
// Run to report. Needs a QApplication (see NeedsWidgets).
int CmdPdf(const QString& programPath, const QStringList& positional, const QString& parallelModule, const Writer& out,
           const Writer& err);

// Before such an application is made: with no display at hand (and no platform chosen
// by QT_QPA_PLATFORM) the pages are rendered off screen.
void ChooseOffscreenWithoutDisplay();

}  // namespace cli
