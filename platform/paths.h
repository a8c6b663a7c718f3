#pragma once
// Paths that come from data (descriptors, commands, settings): "\" and "/" are
// both folder separators, and names inside the program folders are matched without
// regard to letter case. Inside the program, folders are written with "/" and end
// with "/".
#include <QString>

namespace platform {

// Turns every "\" into "/".
QString NormalizeSeparators(const QString& path);
// The folder with "/" separators and a final "/" (empty stays empty).
QString WithTrailingSlash(const QString& folder);
// Joins base (a folder) and a relative path from data, then finds each component of
// the relative part on disk ignoring letter case. Components that exist in the exact
// case are taken as they are; a missing component is kept as written, and so is all
// that follows it (so the result names where the file would be). Empty and "."
// components are dropped, so a relative part written as an absolute path is taken
// under base. Never searches outside base: from the first ".." on, the rest is kept
// as written and left to the caller's own check (IsInsideFolder).
QString ResolveCaseInsensitive(const QString& base, const QString& relative);
// True when path lies inside folder as written: separators and "." and ".." are
// cleaned, nothing on the disk is looked at. For names the program builds itself from
// a module's name or descriptor.
bool IsInsideFolder(const QString& path, const QString& folder);
// True when path lies inside folder, both taken where they really lead: symbolic
// links and ".." are resolved as the file system resolves them (so a link inside the
// folder that points out of it leads out). A path below a missing folder is judged
// as written; one whose first missing part is a broken symbolic link is not inside.
// For anything a page or a link names.
bool IsReallyInsideFolder(const QString& path, const QString& folder);
// True when a file name (without any "#anchor") names an HTML page: ".htm" or ".html",
// in any letter case.
bool IsHtmlFileName(const QString& name);
// The folder part of a file path, with a trailing "/" ("" when it names no folder).
QString FolderOf(const QString& filePath);
// The last folder name of a folder path ("a/b/Kjv/" -> "Kjv").
QString LastFolderName(const QString& folderPath);

}  // namespace platform
