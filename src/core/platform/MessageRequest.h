#pragma once

// A message box as a routine of the core describes it (what kind, which
// buttons), for the windows to show and the batch tool to print; the core
// itself shows nothing.

#include <QFlags>
#include <QString>

enum class MessageKind { Plain, Information, Warning, Error, Confirmation };

enum class MessageButton {
    None = 0,
    Ok = 1,
    Cancel = 2,
    Yes = 4,
    No = 8,
    Abort = 16,
};
Q_DECLARE_FLAGS(MessageButtons, MessageButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(MessageButtons)

QString messageKindName(MessageKind kind);
QString messageButtonName(MessageButton button);

struct MessageRequest
{
    MessageKind kind = MessageKind::Plain;
    QString title;
    QString text;
    MessageButtons buttons = MessageButton::Ok;
    int helpContext = 0;
};
