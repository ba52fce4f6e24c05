#pragma once

#include "core/text/Encodings.h"

#include <QString>

class QTextDocument;
class Session;

// What a rich text is loaded into or saved from: one of the mini-CV's four
// zones or one of the card's two frames.
enum class TextTarget { MiniCvZone1, MiniCvZone2, MiniCvZone3, MiniCvZone4, Frame1, Frame2 };

// The editor of a text target (none for the mini-CV's zones while the mini-CV
// editor does not exist).
QTextDocument *richTextTarget(Session &context, TextTarget target);

// Loads a frame's or zone's file: RTF for an ".rtf" name, plain text in the
// encoding it is found to be in otherwise. A missing file shows Msg::FileNotFound
// as an error and leaves the target as it was; a file that cannot be read
// shows why. True when the target holds the file's text.
bool loadRichText(Session &context, TextTarget target, const QString &path);

// Saves a frame or zone as RTF with its header declared UTF-8, and clears its
// modification mark. False when nothing could be written, for the caller's
// message. With verbose set (the mini-CV's verbose mode), a header that could
// not be rewritten is reported.
bool saveRichText(Session &context, TextTarget target, const QString &path, bool verbose = false);
