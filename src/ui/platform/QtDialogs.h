#pragma once

#include "ui/platform/Dialogs.h"

#include <memory>

// The real dialogs of the desktop.
class QtDialogs : public Dialogs
{
public:
    MessageButton message(const MessageRequest &request) override;
    std::optional<QString> openFile(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;
    std::optional<QString> openPicture(const FileDialogRequest &request) override;
    std::optional<QString> chooseFolder(const QString &title, const QString &start) override;
    std::optional<QColor> chooseColor(const QColor &initial, const QList<QColor> &custom) override;
    std::optional<FontChoice> chooseFont(const FontRequest &request) override;
    std::optional<QString> inputText(const QString &title, const QString &prompt,
                                     const QString &text) override;
    std::optional<PrintChoice> choosePrinter(const PrintDialogRequest &request) override;
};

std::unique_ptr<Dialogs> makeQtDialogs();

// The application's title, "édition de cartes de visite": the title of the
// boxes that have none of their own.
QString applicationTitle();
