/*
 * Turns a message kind or a single button into a fixed English name, so a message request can be
 * written out as text where no window shows it.
 */
#include "core/platform/MessageRequest.h"

QString messageKindName(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Information:
        return QStringLiteral("information");
    case MessageKind::Warning:
        return QStringLiteral("warning");
    case MessageKind::Error:
        return QStringLiteral("error");
    case MessageKind::Confirmation:
        return QStringLiteral("confirmation");
    // Plain falls to the generic name below, as does any value outside the listed kinds.
    case MessageKind::Plain:
        break;
    }
    return QStringLiteral("message");
}

QString messageButtonName(MessageButton button)
{
    switch (button) {
    case MessageButton::Ok:
        return QStringLiteral("OK");
    case MessageButton::Cancel:
        return QStringLiteral("Cancel");
    case MessageButton::Yes:
        return QStringLiteral("Yes");
    case MessageButton::No:
        return QStringLiteral("No");
    case MessageButton::Abort:
        return QStringLiteral("Abort");
    // None gets the fallback name, and so does a value that combines several button flags, since
    // it matches no single case.
    case MessageButton::None:
        break;
    }
    return QStringLiteral("None");
}
