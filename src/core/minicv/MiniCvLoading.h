#pragma once

#include "core/minicv/MiniCvFile.h"
#include "core/minicv/MiniCvModel.h"

#include <QTextDocument>

#include <array>
#include <memory>
#include <optional>

// A mini-CV read and checked whole, with its zone texts, ready to be shown.
struct LoadedMiniCv
{
    MiniCvRecord record;
    DetectedEncoding encoding = DetectedEncoding::Utf8;
    bool hasMark = true;
    QString path;
    QString folder;
    // Where the zone files and the photo were found; empty when they were
    // not (or none is named).
    std::array<QString, kMiniCvZones> zonePaths;
    QString photo;
    // The zone texts of the files found.
    std::array<std::shared_ptr<QTextDocument>, kMiniCvZones> zones;
    // Elements to switch off because their file is missing: zones 1..4
    // (elements 11..14) and the photo (element 0).
    std::array<bool, kMiniCvElements> uncheck{};
};

// Reads a mini-CV file: the whole file, its zone files and photo are checked
// before anything is given back, each problem told as `mode` says through
// the dialogs and noted among the read messages. Nothing when the read
// stopped: the caller keeps what it shows.
std::optional<LoadedMiniCv> readMiniCvFile(const QString &path, MiniCvReportMode mode);

struct MiniCvWrite
{
    bool written = false;
    QString error; // why nothing was written
};

// Writes the four zone texts as "element\R1<base>.rtf".. and the mini-CV
// naming them to `path`, creating the "element" folder when missing: all of
// them or, when one cannot be written, none. `record.zoneFiles` is set to
// the names written.
MiniCvWrite writeMiniCvFile(MiniCvRecord &record,
                            const std::array<const QTextDocument *, kMiniCvZones> &zones,
                            const QString &path, DetectedEncoding encoding, bool withMark);
