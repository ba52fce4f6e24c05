#pragma once

#include <QString>
#include <QStringList>

// The cards and mini-CVs opened or saved last, newest first, kept in the
// per-user store beside the working folders.
constexpr int kMaxRecentFiles = 10;

QStringList recentFiles();
// Puts the file first (by its absolute name), once, and keeps the newest
// kMaxRecentFiles.
void addRecentFile(const QString &path);
void removeRecentFile(const QString &path);
