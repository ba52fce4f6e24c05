#pragma once

#include "core/card/CardModel.h"
#include "core/catalogue/MessageIds.h"
#include "core/text/Encodings.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>

// The mini-CV file (.vk4): three header lines, then 36 labelled values
// numbered 0 to 35, CR LF. The four text zones live in RTF files in the
// folder "element" beside it, the file holds their relative names.

constexpr int kMiniCvValues = 36;
constexpr int kMiniCvFields = 11; // values 2 to 12
constexpr int kMiniCvZones = 4;

// The label of value n, byte for byte as the earlier version wrote it (the
// double blanks of 21 to 28 and the trailing blank of 15 to 18 and 29
// included).
QString miniCvLabel(int value);

struct MiniCvFont
{
    QString name;
    int size = 9;
    Colour color = 0;
    QString style = QStringLiteral("000"); // bold, italic, strike-out: '0'/'1'
    bool operator==(const MiniCvFont &) const = default;
};

// A mini-CV as the file holds it.
struct MiniCvRecord
{
    MiniCvRecord();

    // The sixteen element states, '0'/'1'/'2'.
    QString elements;
    int civility = -1; // 0 "Mme", 1 "Mlle", 2 "Mr", -1 none
    // Prénom, nom, âge, nationalité, situation familiale, téléphone fixe,
    // portable, e-mail, adresse 1, adresse 2, site internet.
    std::array<QString, kMiniCvFields> fields;
    int vehicle = -1; // 0 "oui", 1 "non", -1 none
    QString licence = QStringLiteral("00000");
    // As stored: ".\element\R1<base>.rtf".
    std::array<QString, kMiniCvZones> zoneFiles;
    int widthPercent = 100;
    int heightPercent = 100;
    MiniCvFont labelFont;
    MiniCvFont fieldFont;
    QString photoPath; // as stored
    // The window colour; only a number above 100 is a colour to apply.
    qint64 backgroundColor = 0;
    std::array<QString, kMiniCvZones> zoneTitles;
    QString language = QStringLiteral("fr");

    bool backgroundApplies() const { return backgroundColor > 100 && backgroundColor <= 0xFFFFFF; }
    bool operator==(const MiniCvRecord &) const = default;
};

// The per cent the print options offer; any other stored value reads as 100.
constexpr int kMinPrintPercent = 95;
constexpr int kMaxPrintPercent = 105;

// What the reader found wrong. `value` is the value's number (0..35) or -1;
// `file` 1..4 for a zone file, 5 for the photo.
struct MiniCvProblem
{
    Msg id = Msg::MiniCvFileAnomaly;
    int value = -1;
    int file = 0;
    // Shown but never stopping the read (the language falls back to "fr").
    bool notice = false;
    bool operator==(const MiniCvProblem &) const = default;
};

// The text a problem is shown with; the language notice is French whatever
// the language.
QString miniCvProblemText(const MiniCvProblem &problem);

struct MiniCvReading
{
    // False when the bytes are no text or their header is not a mini-CV's:
    // nothing of them is to be applied.
    bool isMiniCv = false;
    MiniCvRecord record;
    // In the order of the values; each damaged value reads as the record's
    // default.
    QList<MiniCvProblem> problems;
    DetectedEncoding encoding = DetectedEncoding::Utf8;
    bool hasMark = true;
    // Values read as another than the file holds without a message (a
    // number out of its range, bytes that are no text in the file's
    // encoding), by number: the editor takes them quietly, a check tells.
    QList<int> replaced;
};

// Parses the whole file: every problem is found before anything is applied.
MiniCvReading readMiniCvBytes(QByteArrayView bytes);

// The file's bytes: UTF-8 with a mark for a new file, else the encoding the
// file was read in (a Windows-1252 file goes back as UTF-8 without mark).
// Control characters in values are written as blanks, so that no value can
// shift the ones after it.
QByteArray composeMiniCvFile(const MiniCvRecord &record,
                             DetectedEncoding encoding = DetectedEncoding::Utf8,
                             bool withMark = true);

// ".\element\R<zone><base>.rtf", zone 1..4, and its place in `folder`.
QString zoneRelativeName(int zone, const QString &baseName);
QString zoneAbsoluteName(int zone, const QString &folder, const QString &baseName);

// How the reader's problems are told: 0 each with OK and Abort, Abort stops;
// 1 the first with OK, and the read stops; 2 the first stops, silently.
enum class MiniCvReportMode { Interactive = 0, StopAtFirst = 1, Silent = 2 };
