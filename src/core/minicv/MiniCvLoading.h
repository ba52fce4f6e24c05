#pragma once

#include "core/io/BoundedFile.h"
#include "core/minicv/MiniCvFile.h"
#include "core/minicv/MiniCvModel.h"
#include "core/platform/MessageRequest.h"

#include <QImage>
#include <QTextDocument>

#include <array>
#include <functional>
#include <memory>
#include <optional>

// The photo is decoded at most this size a side: its box on the sheet is a
// few centimetres, printed at a few hundred dots per inch.
constexpr int kMiniCvPhotoSide = 2048;
// Larger pictures are not decoded at all, unless their reader can decode
// them scaled down (JPEG).
constexpr int kMiniCvPhotoMaxDecodedSide = 10000;

// Reads and decodes a photo file within those bounds.
PictureRead readMiniCvPhoto(const QString &path);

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
    // The photo's file as read, its type and its picture decoded from those
    // bytes: printing, the page and the editor never open it again by name.
    QByteArray photoBytes;
    QByteArray photoFormat;
    QImage photoPicture;
    // Zone files found but not read (damaged, too long): a copy would hold
    // an empty text in their place.
    std::array<bool, kMiniCvZones> zoneUnread{};
    // The zone texts of the files found.
    std::array<std::shared_ptr<QTextDocument>, kMiniCvZones> zones;
    // Elements to switch off because their file is missing: zones 1..4
    // (elements 11..14) and the photo (element 0).
    std::array<bool, kMiniCvElements> uncheck{};
    // The values read quietly as another (MiniCvReading::replaced).
    QList<int> replaced;
};

// One problem met reading a mini-CV, as the user is to be told it.
struct MiniCvReadProblem
{
    Msg id = Msg::MiniCvFileAnomaly;
    MessageKind kind = MessageKind::Information;
    QString text;
    // OK alone, or OK and Abort where the read may stop there.
    MessageButtons buttons = MessageButton::Ok;
};

// Called for each problem as the read meets it, in order, unless the mode
// is silent: the caller tells the user and gives the answer, OK to go on
// where the problem offers Abort.
using MiniCvProblemAnswer = std::function<MessageButton(const MiniCvReadProblem &)>;

struct MiniCvFileRead
{
    // Nothing when the read stopped: the caller keeps what it shows.
    std::optional<LoadedMiniCv> loaded;
    // Everything met, told or not, in the order met.
    QList<MiniCvReadProblem> problems;
};

// Reads a mini-CV file: the whole file, its zone files and photo are checked
// before anything is given back, each problem kept in the result and
// handed to `answer` as `mode` says. Without `answer` every question is
// taken as answered OK.
MiniCvFileRead readMiniCvFile(const QString &path, MiniCvReportMode mode,
                              const MiniCvProblemAnswer &answer = {});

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
