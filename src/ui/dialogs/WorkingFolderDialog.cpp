/*
 * Provides a folder field (a line edit with a "..." browse button) and a small modal dialog that
 * holds one such field with ok and cancel. runDirectoryChooser fills the field, runs the dialog
 * through the program's modal runner, and returns the field's text only when the result is
 * Accepted. chooseWorkingDirectory then stores that folder in StartDirectories and in the
 * settings, or marks the directory invalid and falls back to the default folder. Every edit of the
 * field, typed or browsed, raises DirectoryEdit::changed, which the dialog connects to
 * folderChanged.
 */
#include "ui/dialogs/WorkingFolderDialog.h"

#include "ui/platform/SaveSteps.h"
#include "ui/platform/Widgets.h"

#include "ui/platform/ModalRun.h"

#include "core/run/RunState.h"
#include "core/settings/Settings.h"
#include "ui/platform/Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

DirectoryEdit::DirectoryEdit(QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    // With no margins and no spacing, the button sits flush against the edit and the pair fills
    // exactly the geometry given to the widget.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    edit = new QLineEdit(this);
    edit->setObjectName(QStringLiteral("edit"));
    button = new QToolButton(this);
    button->setObjectName(QStringLiteral("button"));
    button->setText(QStringLiteral("..."));
    button->setFixedWidth(23);
    // Stretch 1 gives the edit all the width left after the button's fixed 23 pixels.
    layout->addWidget(edit, 1);
    layout->addWidget(button);
    connect(button, &QToolButton::clicked, this, &DirectoryEdit::browse);
    connect(edit, &QLineEdit::textChanged, this, [this](const QString &folder) {
        // The field is narrow: the whole path shows on hovering.
        edit->setToolTip(folder);
        emit changed();
    });
}

QString DirectoryEdit::text() const
{
    return edit->text();
}

void DirectoryEdit::setText(const QString &folder)
{
    edit->setText(folder);
    // Moving the cursor back to 0 makes a long path show its start rather than its tail.
    edit->setCursorPosition(0);
}

void DirectoryEdit::browse()
{
    const QString current = text();
    // The folder dialog opens on the field's folder only when that text names an existing
    // directory; empty or stale text starts at the default working folder instead.
    const QString start = QFileInfo(current).isDir() ? current : defaultWorkingFolder();
    if (const auto chosen = dialogs().chooseFolder(window()->windowTitle(), start))
        setText(QDir::toNativeSeparators(*chosen));
}

WorkingFolderDialog::WorkingFolderDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("WorkingFolderDialog"));
    setWindowTitle(QStringLiteral("Vokira"));
    setFont(designedWindowFont());
    setFixedSize(277, 239);

    folderEdit = new DirectoryEdit(this);
    folderEdit->setObjectName(QStringLiteral("folderEdit"));
    folderEdit->setGeometry(16, 24, 145, 21);
    connect(folderEdit, &DirectoryEdit::changed, this, &WorkingFolderDialog::folderChanged);

    cancelButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogCancelButton),
                                   QStringLiteral("cancel"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(192, 136, 65, 25);
    // With auto-default off, Enter still triggers ok even while cancel has focus.
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, &WorkingFolderDialog::cancel);

    okButton = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                               QStringLiteral("ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(192, 176, 65, 25);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, &WorkingFolderDialog::confirm);
}

void WorkingFolderDialog::folderChanged() {}

void WorkingFolderDialog::confirm()
{
    done(QDialog::Accepted);
}

void WorkingFolderDialog::cancel()
{
    done(QDialog::Rejected);
}

int WorkingFolderDialog::runModal()
{
    return ::runModal(*this);
}

std::optional<QString> runDirectoryChooser(const QString &folder)
{
    WorkingFolderDialog chooser;
    chooser.folderEdit->setText(folder);
    // Any result other than Accepted, including cancel, gives no folder.
    if (chooser.runModal() != QDialog::Accepted)
        return std::nullopt;
    return chooser.folderEdit->text();
}

void chooseWorkingDirectory(StartDirectories &dirs)
{
    if (const auto chosen = runDirectoryChooser(dirs.parameterDirectory)) {
        dirs.parameterDirectory = *chosen;
        dirs.parameterDirectoryValid = true;
        writeSetting(WorkingDirectory::Parameters, *chosen);
    } else {
        // The flag marks the fallback folder as not chosen by the user, and the stored setting
        // keeps its earlier value.
        dirs.parameterDirectoryValid = false;
        dirs.parameterDirectory = defaultWorkingFolder();
    }
}
