#pragma once
// Paths that come from data (descriptors, commands, settings): "\" and "/" are
// both folder separators, and names inside the program folders are matched without
// regard to letter case. Inside the program, folders are written with "/" and end
// with "/".
#include <QString>

namespace platform {

// Turns every "\" into "/".
QString NormalizeSeparators(const QString& path);
// The folder with a final "/" (empty stays empty).
QString WithTrailingSlash(const QString& folder);
// Joins base (a folder) and a relative path from data, then finds each component of
// the relative part on disk ignoring letter case. Components that exist in the exact
// case are taken as they are; a missing component is kept as written (so the result
// names where the file would be). Never leaves base: ".." components and absolute
// relative parts are kept literally and resolved by the caller's own check.
QString ResolveCaseInsensitive(const QString& base, const QString& relative);
// True when path (after resolving "." and "..") lies inside folder.
bool IsInsideFolder(const QString& path, const QString& folder);
// The folder part of a file path, with a trailing "/".
QString FolderOf(const QString& filePath);
// The last folder name of a folder path ("a/b/Kjv/" -> "Kjv").
QString LastFolderName(const QString& folderPath);

}  // namespace platform
