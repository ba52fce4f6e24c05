#pragma once

#include "core/catalogue/Problem.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The choice of the file a save writes to, shared by the card, mini-CV and
// frame-text saves: an existing file is never overwritten in place. The new
// content goes to a numbered name (carte.vk1 → carte1.vk1, then carte2.vk1
// ...), which either stays or replaces the existing file once written.
struct TargetNameRequest
{
    QString chosen;        // the name the save dialog gave
    QString defaultSuffix; // the dialog's default extension, without its dot: "vk1"
    // The texts put into question Msg::UnusualExtension about another extension: the
    // extension as shown (".vk1", "\"txt\"") and the word for the kind of
    // file ("texte").
    QString extensionText;
    QString kindWord;
    // Msg::FileExistsOverwrite offers Yes, No and Cancel; the frame texts ask Yes or No.
    bool offerCancel = true;
    // carte5.vk1 gives carte6.vk1 (card and mini-CV files); without it the
    // frame texts append the number: notes5.txt gives notes51.txt.
    bool continueTrailingNumber = true;
    int helpContext = 9;
    // The document's own file, saved again: replaced without the question.
    bool replaceWithoutAsking = false;
    // The files written with a name (a card's frame texts): a name counts as
    // taken when any of them exists, so that a save never overwrites another
    // card's texts without the question.
    std::function<QStringList(const QString &path)> companions;
};

struct TargetName
{
    bool proceed = false;
    QString path;     // where to write
    QString existing; // the file that path replaces once written; empty for a new file
    QString folder;   // path's folder, with its trailing separator
    // The base name for companion files: that of the file being replaced, or
    // that of path.
    QString baseName;
};

// Whether a file of that name is there: the disk's answer, or a test's.
using FileThere = std::function<bool(const QString &path)>;
bool fileThere(const QString &path);

// The first free numbered name for chosen, an existing file; the same
// extension, in the same folder. Empty when every number is taken. A name
// whose companions exist is taken too.
QString numberedName(const QString &chosen, bool continueTrailingNumber,
                     const std::function<QStringList(const QString &)> &companions = {},
                     const FileThere &there = fileThere);

// What a save must ask before its name is decided.
struct SaveNamePlan
{
    // Every numbered name is taken: nothing can be written.
    bool impossible = false;
    // Msg::FileExistsOverwrite when the chosen name is taken (Yes, No and,
    // when offered, Cancel), Msg::UnusualExtension when a new file has
    // another extension than the dialog's (Yes or No); none to ask.
    std::optional<Problem> question;
    bool offersCancel = false;
    // The free numbered name, for a chosen name that is taken.
    QString numbered;
};

SaveNamePlan planSaveName(const TargetNameRequest &request, const FileThere &there = fileThere);

enum class SaveAnswer { Yes, No, Cancel };

// The name a save writes to, once its question (if any) had that answer:
// Yes to a taken name writes to the numbered name, then replaces the chosen
// one; No keeps the numbered name; Cancel, when offered, stops (not offered,
// it counts as No). To an unusual extension anything but Yes stops.
TargetName decideSaveName(const TargetNameRequest &request, const SaveNamePlan &plan,
                          SaveAnswer answer);

struct ReplacedFile
{
    QString path; // the name the new content ends up under
    // Msg::FileNotReplacedStart with both names when the existing file
    // stays: the new one keeps its numbered name.
    std::optional<Problem> problem;
};

// After writing target.path over an existing file: deletes the existing file
// and gives the new one its name.
ReplacedFile replaceExisting(const TargetName &target);

// Why a document cannot be saved as `path`, whose base name is written into
// the document to name its companion files: a line break or a tab would cut
// the document's line, and a backslash is read as a folder separator. Empty
// when it can.
QString unstorableNameReason(const QString &path);
