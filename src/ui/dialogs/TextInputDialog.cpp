/*
 * Asks the user for one line of text under a read-only prompt. askText builds the dialog, fills in
 * the proposed answer and the prompt, runs it modally and picks what to return from the result
 * code. The ok button stores the typed text in the session's last answer before closing. Escape
 * from any control, the cancel button and reject all end with ModalCancel.
 */
#include "ui/dialogs/TextInputDialog.h"

#include "ui/platform/ModalRun.h"
#include "ui/platform/Widgets.h"
#include "ui/session/CurrentSession.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <memory>

namespace {

constexpr int kEscape = 27;

} // namespace

QString &askTextAnswer()
{
    // The answer is kept in the session object, so confirm can write it and askText can read it
    // after the window is gone.
    return session().lastTextAnswer;
}

TextInputDialog::TextInputDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TextInputDialog"));
    setWindowTitle(QStringLiteral("Vokira : "));
    setFont(designedWindowFont());
    resize(696, 269);

    prompt = new QPlainTextEdit(this);
    prompt->setObjectName(QStringLiteral("prompt"));
    prompt->setGeometry(48, 24, 593, 73);
    prompt->setReadOnly(true);

    answerEdit = new QLineEdit(this);
    answerEdit->setObjectName(QStringLiteral("answerEdit"));
    answerEdit->setGeometry(128, 128, 513, 21);

    okButton = new QPushButton(QStringLiteral("ok"), this);
    okButton->setObjectName(QStringLiteral("okButton"));
    okButton->setGeometry(272, 184, 161, 33);
    okButton->setDefault(true);
    connect(okButton, &QPushButton::clicked, this, [this] { confirm(); });

    cancelButton = new QPushButton(QStringLiteral("annuler"), this);
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    cancelButton->setGeometry(472, 184, 153, 33);
    cancelButton->setAutoDefault(false);
    connect(cancelButton, &QPushButton::clicked, this, [this] { cancel(); });

    onCreated();
}

void TextInputDialog::onCreated()
{
    // The window sees key presses before its controls, so that Escape
    // cancels wherever the focus is.
    installEventFilter(this);
    // All controls exist by now, since the constructor calls this last.
    for (QWidget *control : findChildren<QWidget *>())
        control->installEventFilter(this);
}

void TextInputDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    onShown();
}

void TextInputDialog::onShown()
{
    // Focus goes to the answer field each time the window is shown, after the base class has
    // handled the show.
    answerEdit->setFocus(Qt::OtherFocusReason);
}

bool TextInputDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Escape) {
            onKeyPressed(kEscape);
            // The key is consumed, so neither the control nor the dialog handles Escape a second
            // time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TextInputDialog::onKeyPressed(int key)
{
    if (key == kEscape)
        done(ModalCancel);
}

void TextInputDialog::confirm()
{
    askTextAnswer() = answerEdit->text();
    done(ModalOk);
}

void TextInputDialog::cancel()
{
    done(ModalCancel);
}

void TextInputDialog::reject()
{
    // Closing the window from its frame ends with the same code as the cancel button.
    done(ModalCancel);
}

QString askText(const QString &title, const QString &prompt, const QString &proposed)
{
    auto window = std::make_unique<TextInputDialog>();
    window->setWindowTitle(window->windowTitle() + title);
    window->answerEdit->setText(proposed);
    QString shown = prompt;
    // Windows line ends become single newlines before the prompt is shown.
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    window->prompt->setPlainText(shown);
    const int result = runModal(*window);
    // The field is read before the window is freed. On ModalCancel that text is returned; on any
    // code other than ModalOk and ModalCancel, the proposed text is returned.
    const QString current = window->answerEdit->text();
    window.reset();
    if (result == ModalOk)
        return askTextAnswer();
    if (result == ModalCancel)
        return current;
    return proposed;
}
