/*
 * Holds the single Dialogs layer the program talks to, and the scripted layer used when there is
 * no desktop. dialogs() makes the layer on first use, from the factory set by
 * setDefaultDialogsFactory or else a ScriptedDialogs; setDialogs swaps it and hands back the old
 * one. ScriptedDialogs logs each call to calls and pops its answer from answers, treating a
 * missing or wrongly typed answer as a cancel. askForPrinter fills a print request from a
 * PrinterService and stores the user's choice back into it.
 */
#include "ui/platform/Dialogs.h"

#include "core/platform/PrinterService.h"

#include <QTextStream>

namespace {

std::unique_ptr<Dialogs> &layerSlot()
{
    static std::unique_ptr<Dialogs> layer;
    return layer;
}

std::unique_ptr<Dialogs> (*&factorySlot())()
{
    static std::unique_ptr<Dialogs> (*factory)() = nullptr;
    return factory;
}

} // namespace

Dialogs::~Dialogs() = default;

void Dialogs::showMessage(const QString &text)
{
    message({MessageKind::Plain, QString(), text, MessageButton::Ok, 0});
}

MessageButton Dialogs::showMessage(MessageKind kind, const QString &text, MessageButtons buttons,
                                   int helpContext)
{
    return message({kind, QString(), text, buttons, helpContext});
}

void setDefaultDialogsFactory(std::unique_ptr<Dialogs> (*factory)())
{
    factorySlot() = factory;
}

Dialogs &dialogs()
{
    auto &layer = layerSlot();
    // The factory is asked only while no layer exists, so setting a factory after the first call
    // changes nothing until setDialogs(nullptr) clears the layer.
    if (!layer)
        layer = factorySlot() ? factorySlot()() : std::make_unique<ScriptedDialogs>();
    return *layer;
}

std::unique_ptr<Dialogs> setDialogs(std::unique_ptr<Dialogs> layer)
{
    // The returned layer is null if none was made yet. A reference taken earlier from dialogs()
    // now refers to the returned object, which the caller owns.
    std::unique_ptr<Dialogs> previous = std::move(layerSlot());
    layerSlot() = std::move(layer);
    return previous;
}

// ---- ScriptedDialogs

QVariant ScriptedDialogs::nextAnswer()
{
    // Every dialog call takes exactly one answer from the front when any remain, even if its type
    // does not fit that dialog.
    return answers.isEmpty() ? QVariant() : answers.takeFirst();
}

MessageButton ScriptedDialogs::message(const MessageRequest &request)
{
    calls.append({QStringLiteral("message"), request.kind, request.title, request.text,
                  request.buttons, request.helpContext});
    if (echo) {
        *echo << messageKindName(request.kind) << ": " << request.text << Qt::endl;
    }
    const QVariant answer = nextAnswer();
    // The stored type must be MessageButton itself: an int answer is consumed but ignored.
    if (answer.canConvert<MessageButton>() &&
        answer.metaType() == QMetaType::fromType<MessageButton>())
        return answer.value<MessageButton>();
    // Unscripted: the answer that keeps data safe.
    for (MessageButton b : {MessageButton::Ok, MessageButton::Cancel, MessageButton::No,
                            MessageButton::Abort, MessageButton::Yes})
        if (request.buttons.testFlag(b))
            return b;
    // Reached only when the buttons hold none of the five tried above. Otherwise the first one
    // present in that order wins, so Yes|No gives No and Yes|Cancel gives Cancel.
    return MessageButton::None;
}

std::optional<QString> ScriptedDialogs::textAnswer(const QString &dialog, const QString &title,
                                                   const QString &text)
{
    // For file dialogs the recorded text is the starting directory, and only an answer stored as a
    // QString is accepted.
    calls.append({dialog, MessageKind::Plain, title, text, {}, 0});
    const QVariant answer = nextAnswer();
    if (answer.metaType() == QMetaType::fromType<QString>())
        return answer.toString();
    return std::nullopt;
}

std::optional<QString> ScriptedDialogs::openFile(const FileDialogRequest &request)
{
    fileRequests << request;
    return textAnswer(QStringLiteral("openFile"), request.title, request.directory);
}

std::optional<QString> ScriptedDialogs::saveFile(const FileDialogRequest &request)
{
    fileRequests << request;
    return textAnswer(QStringLiteral("saveFile"), request.title, request.directory);
}

std::optional<QString> ScriptedDialogs::openPicture(const FileDialogRequest &request)
{
    fileRequests << request;
    return textAnswer(QStringLiteral("openPicture"), request.title, request.directory);
}

std::optional<QString> ScriptedDialogs::chooseFolder(const QString &title, const QString &start)
{
    return textAnswer(QStringLiteral("chooseFolder"), title, start);
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor &initial, const QList<QColor> &)
{
    // The initial colour goes in the text field as its name, such as "#ff0000".
    calls.append(
        {QStringLiteral("chooseColor"), MessageKind::Plain, QString(), initial.name(), {}, 0});
    const QVariant answer = nextAnswer();
    if (answer.metaType() == QMetaType::fromType<QColor>())
        return answer.value<QColor>();
    return std::nullopt;
}

std::optional<FontChoice> ScriptedDialogs::chooseFont(const FontRequest &request)
{
    fontRequests.append(request);
    calls.append({QStringLiteral("chooseFont"),
                  MessageKind::Plain,
                  QString(),
                  request.font.family(),
                  {},
                  0});
    const QVariant answer = nextAnswer();
    if (answer.metaType() == QMetaType::fromType<FontChoice>())
        return answer.value<FontChoice>();
    return std::nullopt;
}

std::optional<QString> ScriptedDialogs::inputText(const QString &title, const QString &prompt,
                                                  const QString &text)
{
    // The starting text is not recorded; the prompt takes the text field.
    Q_UNUSED(text);
    return textAnswer(QStringLiteral("inputText"), title, prompt);
}

std::optional<PrintChoice> ScriptedDialogs::choosePrinter(const PrintDialogRequest &request)
{
    // Records the current printer's name; an index out of range, such as the default -1, records
    // an empty string.
    calls.append({request.chooseOnly ? QStringLiteral("printerSetup") : QStringLiteral("print"),
                  MessageKind::Plain,
                  QString(),
                  request.printers.value(request.printer),
                  {},
                  0});
    const QVariant answer = nextAnswer();
    if (answer.metaType() == QMetaType::fromType<PrintChoice>())
        return answer.value<PrintChoice>();
    return std::nullopt;
}

QList<ScriptedDialogs::Call> ScriptedDialogs::messages() const
{
    QList<Call> out;
    for (const Call &call : calls)
        if (call.dialog == QLatin1String("message"))
            out.append(call);
    return out;
}

std::optional<PrintChoice> askForPrinter(Dialogs &dialogs, PrinterService &printers,
                                         bool chooseOnly, const QString &title)
{
    PrintDialogRequest request;
    request.printers = printers.installedPrinters();
    request.printer = printers.currentPrinter();
    request.chooseOnly = chooseOnly;
    request.title = title;
    std::optional<PrintChoice> choice = dialogs.choosePrinter(request);
    // On cancel the service keeps its printer, and the copies count goes only to the caller.
    if (choice)
        printers.setCurrentPrinter(choice->printer, choice->outputFile);
    return choice;
}
