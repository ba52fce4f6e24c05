#pragma once

#include <QDialog>

class QPushButton;
class RichEdit;

// The text viewer in which the mini-CV editor shows what it found in a text,
// such as the tab stops of a zone. The caller fills it and shows it modally.
class TextViewerDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TextViewerDialog(QWidget *parent = nullptr);

    RichEdit *viewer = nullptr;
    QPushButton *okButton = nullptr;

    void confirm();
};
