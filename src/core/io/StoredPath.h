#pragma once

#include <QString>

// Paths that a card or a mini-CV file stores for its companion files (texts,
// pictures). The earlier Windows version wrote them with "\" and a drive
// letter, on a system whose names ignore case; files made here and copied
// there, or the other way round, must find their companions on both.

// A stored path looked for from `folder`, the storing file's own: the stored
// place (either separator, relative to `folder`), else the same place with
// each folder and file name matched without regard to case, else its file
// name beside the storing file and in its "element" folder, exactly then
// without regard to case. A drive letter names no place here: such a path is
// only looked for by its name. Only a regular file that the document may
// read (mayReadReferencedFile) is found. Empty when nowhere.
QString findStoredFile(const QString &stored, const QString &folder);

// The stored place as this system names it ("\" taken as "/", a relative
// path joined to `folder`), whether or not something is there: what a
// message names when the file cannot be found.
QString placedStoredPath(const QString &stored, const QString &folder);

// A stored path that starts from the storing file's folder: neither rooted
// nor with a drive letter.
bool isRelativeStoredPath(const QString &stored);

// The path of `file` as a file in `folder` stores it: relative
// (".\element\photo.png") when it lies in that folder or below, so the two
// can be moved together, else absolute.
QString pathToStore(const QString &file, const QString &folder);
