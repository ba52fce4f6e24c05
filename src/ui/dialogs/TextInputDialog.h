#pragma once

#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The input dialog: asks the user for one line of text.
class TextInputDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TextInputDialog(QWidget *parent = nullptr);

    QPlainTextEdit *prompt = nullptr;
    QLineEdit *answerEdit = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *cancelButton = nullptr;

    void onCreated();
    void onShown();
    void onKeyPressed(int key);
    void confirm();
    void cancel();

    // Escape and the close box end the dialog as "annuler" does.
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
};

// Asks for one line of text in TextInputDialog, titled "Vokira : " and the title.
// "ok" gives the text as it was when clicked, "annuler", Escape and the close
// box the text of the entry as it stands; any other end gives the proposed
// answer back.
QString askText(const QString &title, const QString &prompt, const QString &proposed);

// The answer taken at the last "ok", for the whole program.
QString &askTextAnswer();
