/*
 * Implements the program's Dialogs interface with Qt's standard dialogs and the program's own
 * FontDialog. Each call first follows the program language and parents its dialog on the active
 * window. Most calls hold a FocusReturn across the modal run, and a cancelled dialog yields an
 * empty optional. Filters in the program's bar-separated form go through qtFilter, and
 * selectedFilter picks one of them by its one-based index.
 */
#include "ui/platform/QtDialogs.h"

#include "ui/platform/FontDialog.h"
#include "ui/platform/ModalRun.h"
#include "ui/platform/QtLanguage.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>

namespace {

// The earlier version's filters read "description|pattern|..." with patterns
// separated by ";"; Qt wants "description (pattern pattern);;...".
QString qtFilter(const QString &filter)
{
    // "Cartes (*.vk1)|*.vk1;*.vkx|Tous|*.*" becomes "Cartes (*.vk1 *.vkx *.VK1 *.VKX);;Tous
    // (*.*)": the description's own bracketed patterns are removed and rebuilt from the pattern
    // part.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are read two at a time; a trailing description without patterns is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i];
        description.remove(QRegularExpression(QStringLiteral("\\s*\\([^)]*\\)\\s*$")));
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // File systems here tell case apart; old cards are often named
        // "CARTE.VK1", so offer the upper-case spelling too.
        for (const QString &p : QStringList(patterns))
            if (p.toUpper() != p)
                patterns << p.toUpper();
        out << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) +
                   QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

QString selectedFilter(const QString &filter, int index)
{
    // The index is one-based, as in the request. 0 or an index past the end gives an empty filter,
    // which means no preselection.
    const QStringList filters = qtFilter(filter).split(QStringLiteral(";;"));
    return index >= 1 && index <= filters.size() ? filters[index - 1] : QString();
}

QWidget *dialogParent()
{
    // This may be null, and a dialog then opens without a parent.
    return QApplication::activeWindow();
}

// A box without a title of its own carries the application's title. Qt's
// display name is left unset: Qt would end every window's title with it.
QString titleOr(const QString &title)
{
    return title.isEmpty() ? applicationTitle() : title;
}

} // namespace

QString applicationTitle()
{
    return QStringLiteral("édition de cartes de visite");
}

std::unique_ptr<Dialogs> makeQtDialogs()
{
    return std::make_unique<QtDialogs>();
}

// ---- QtDialogs

MessageButton QtDialogs::message(const MessageRequest &request)
{
    followProgramLanguage();
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (request.kind) {
    case MessageKind::Information:
        icon = QMessageBox::Information;
        break;
    case MessageKind::Warning:
        icon = QMessageBox::Warning;
        break;
    case MessageKind::Error:
        icon = QMessageBox::Critical;
        break;
    case MessageKind::Confirmation:
        icon = QMessageBox::Question;
        break;
    case MessageKind::Plain:
        break;
    }
    QMessageBox box(icon, titleOr(request.title), request.text, QMessageBox::NoButton,
                    dialogParent());
    // The table is used both ways: to add the requested buttons and to map the pressed one back.
    const std::pair<MessageButton, QMessageBox::StandardButton> mapping[] = {
        {MessageButton::Ok, QMessageBox::Ok},       {MessageButton::Yes, QMessageBox::Yes},
        {MessageButton::No, QMessageBox::No},       {MessageButton::Cancel, QMessageBox::Cancel},
        {MessageButton::Abort, QMessageBox::Abort},
    };
    // A request with no buttons shows OK alone.
    MessageButtons buttons = request.buttons ? request.buttons : MessageButtons(MessageButton::Ok);
    for (const auto &[ours, theirs] : mapping)
        if (buttons.testFlag(ours))
            box.addButton(theirs);
    FocusReturn focus;
    // exec returns the standard button pressed, which is compared against the table.
    const int pressed = box.exec();
    for (const auto &[ours, theirs] : mapping)
        if (pressed == theirs)
            return ours;
    // Closed with the window's close box: the answer that changes nothing.
    if (buttons.testFlag(MessageButton::Cancel))
        return MessageButton::Cancel;
    // For example, Yes and No closed with the close box gives No; OK alone gives OK.
    if (buttons.testFlag(MessageButton::No))
        return MessageButton::No;
    return buttons.testFlag(MessageButton::Ok) ? MessageButton::Ok : MessageButton::None;
}

std::optional<QString> QtDialogs::openFile(const FileDialogRequest &request)
{
    followProgramLanguage();
    // Passed by pointer to the Qt dialog, which writes back the filter the user chose.
    QString selected = selectedFilter(request.filter, request.filterIndex);
    QString dir = request.directory;
    // A preset name is joined to the directory so the dialog opens with it filled in.
    if (!request.fileName.isEmpty())
        dir = QDir(dir).filePath(request.fileName);
    FocusReturn focus;
    const QString name = QFileDialog::getOpenFileName(dialogParent(), request.title, dir,
                                                      qtFilter(request.filter), &selected);
    // An empty name means the dialog was cancelled.
    if (name.isEmpty())
        return std::nullopt;
    return name;
}

std::optional<QString> QtDialogs::saveFile(const FileDialogRequest &request)
{
    followProgramLanguage();
    QFileDialog dialog(dialogParent(), request.title, request.directory, qtFilter(request.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The program asks its own question about existing files.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // Qt adds this suffix to a name typed without one.
    dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    const QString selected = selectedFilter(request.filter, request.filterIndex);
    if (!selected.isEmpty())
        dialog.selectNameFilter(selected);
    FocusReturn focus;
    // An accepted dialog with no selected file is treated as cancelled too.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::openPicture(const FileDialogRequest &request)
{
    followProgramLanguage();
    return openFile(request);
}

std::optional<QString> QtDialogs::chooseFolder(const QString &title, const QString &start)
{
    followProgramLanguage();
    const QString dir = QFileDialog::getExistingDirectory(dialogParent(), title, start);
    if (dir.isEmpty())
        return std::nullopt;
    return dir;
}

std::optional<QColor> QtDialogs::chooseColor(const QColor &initial, const QList<QColor> &custom)
{
    followProgramLanguage();
    // Only as many slots as Qt has are filled: extra colours are ignored, and slots past the list
    // keep what they held.
    for (int i = 0; i < custom.size() && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, custom[i]);
    const QColor colour = QColorDialog::getColor(initial, dialogParent());
    // An invalid colour means the dialog was cancelled.
    if (!colour.isValid())
        return std::nullopt;
    return colour;
}

std::optional<FontChoice> QtDialogs::chooseFont(const FontRequest &request)
{
    followProgramLanguage();
    FontDialog dialog(request, dialogParent());
    FocusReturn focus;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<QString> QtDialogs::inputText(const QString &title, const QString &prompt,
                                            const QString &text)
{
    followProgramLanguage();
    bool ok = false;
    // ok is false only when the dialog is cancelled, so an accepted empty answer returns an empty
    // string.
    const QString answer =
        QInputDialog::getText(dialogParent(), titleOr(title), prompt, QLineEdit::Normal, text, &ok);
    if (!ok)
        return std::nullopt;
    return answer;
}

std::optional<PrintChoice> QtDialogs::choosePrinter(const PrintDialogRequest &request)
{
    followProgramLanguage();
    // request.printer indexes request.printers; a negative or too large index opens on the
    // system's default printer.
    const QPrinterInfo info = request.printer >= 0 && request.printer < request.printers.size()
                                  ? QPrinterInfo::printerInfo(request.printers[request.printer])
                                  : QPrinterInfo::defaultPrinter();
    QPrinter printer(info, QPrinter::HighResolution);
    QPrintDialog dialog(&printer, dialogParent());
    if (request.chooseOnly) {
        // A choice of printer: nothing is printed, so no copies or pages, and
        // no button that says it prints.
        dialog.setOptions(QAbstractPrintDialog::PrintDialogOptions());
        if (!request.title.isEmpty())
            dialog.setWindowTitle(request.title);
        // The OK button is relabelled with Qt's translated plain "OK", since nothing is printed.
        if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
            if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
                ok->setText(QCoreApplication::translate("QPlatformTheme", "OK"));
    } else {
        // Printing may also go to a file.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile);
    }
    FocusReturn focus;
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    PrintChoice choice;
    // This is -1 when the chosen printer's name is not in the request's list.
    choice.printer = int(request.printers.indexOf(printer.printerName()));
    // A choice of printer alone reports one copy; printing reports at least one.
    choice.copies = request.chooseOnly ? 1 : qMax(1, printer.copyCount());
    // Only PDF output carries a file name.
    if (printer.outputFormat() == QPrinter::PdfFormat)
        choice.outputFile = printer.outputFileName();
    return choice;
}
