/*
 * Edits a set of font-list option flags owned by the caller, through seven check boxes each tied
 * to one flag. A click on a box writes that flag into the caller's options at once, so the ok
 * button only accepts the dialog and closing undoes nothing. onShown sets each box from the
 * current flags, both before the modal run and whenever the window is shown.
 */
#include "ui/dialogs/FontListOptionsDialog.h"

#include "core/state/ProgramState.h"
#include "ui/platform/ModalRun.h"
#include "ui/session/Session.h"

#include <QCheckBox>
#include <QPushButton>

FontListOptionsDialog::FontListOptionsDialog(FontListOptions &fontOptions, QWidget *parent)
    : QDialog(parent)
    , options(fontOptions)
{
    setObjectName(QStringLiteral("FontListOptionsDialog"));
    setWindowTitle(message(Msg::FontSelectionOptions));
    setFixedSize(230, 250);
    trueTypeBox =
        optionBox("trueTypeBox", QStringLiteral("True Type"), FontListOption::TrueType, 10);
    wysiwygBox = optionBox("wysiwygBox", QStringLiteral("Wysiwyg"), FontListOption::Wysiwyg, 36);
    ansiBox = optionBox("ansiBox", QStringLiteral("Ansi"), FontListOption::Ansi, 62);
    oemBox = optionBox("oemBox", QStringLiteral("OEM"), FontListOption::NoOem, 88);
    vectorBox = optionBox("vectorBox", QStringLiteral("Vectoriel"), FontListOption::NoVector, 114);
    forceExistsBox = optionBox("forceExistsBox", QStringLiteral("Force Exists"),
                               FontListOption::ForceExists, 140);
    limitSizeBox =
        optionBox("limitSizeBox", QStringLiteral("Limit Size"), FontListOption::LimitSize, 166);
    okButton = new QPushButton(QStringLiteral("ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(75, 206, 80, 28);
    connect(okButton, &QPushButton::clicked, this, [this] { confirm(); });
}

QCheckBox *FontListOptionsDialog::optionBox(const char *name, const QString &caption,
                                            FontListOption option, int top)
{
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(20, top, 190, 22);
    connect(box, &QCheckBox::clicked, this,
            [this, option](bool checked) { options.setFlag(option, checked); });
    boxes.append({box, option});
    return box;
}

void FontListOptionsDialog::onShown()
{
    // Each box was paired with its flag by optionBox, so the boxes always show the flags as they
    // stand now, including changes made elsewhere.
    for (const auto &[box, option] : boxes)
        box->setChecked(options.testFlag(option));
}

void FontListOptionsDialog::showEvent(QShowEvent *event)
{
    onShown();
    QDialog::showEvent(event);
}

void FontListOptionsDialog::confirm()
{
    accept();
}

void showFontListOptions(FontListOptions &options, QWidget *parent)
{
    FontListOptionsDialog window(options, parent);
    // A runner that never shows the window still sees the boxes as they open.
    window.onShown();
    runModal(window);
}
