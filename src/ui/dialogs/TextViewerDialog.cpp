/*
 * Builds a fixed-layout, read-only rich-text viewer with both scroll bars always on and an ok
 * button that ends the dialog with ModalOk, the result code of the program's modal runner. The
 * caller fills the pane before showing the dialog.
 */
#include "ui/dialogs/TextViewerDialog.h"

#include "ui/platform/Widgets.h"

#include "ui/platform/ModalRun.h"
#include "ui/platform/RichEdit.h"

#include <QPushButton>

TextViewerDialog::TextViewerDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TextViewerDialog"));
    setWindowTitle(QStringLiteral("Vokira : mini-cv"));
    setFont(designedWindowFont());
    resize(696, 311);

    viewer = new RichEdit(this);
    viewer->setObjectName(QStringLiteral("viewer"));
    viewer->setGeometry(32, 48, 625, 153);
    viewer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewer->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    viewer->setReadOnly(true);

    okButton = new QPushButton(QStringLiteral("ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(296, 232, 81, 33);
    // As the default button, ok also answers Enter.
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, [this] { confirm(); });
}

void TextViewerDialog::confirm()
{
    done(ModalOk);
}
