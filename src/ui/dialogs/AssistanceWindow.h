#pragma once

#include <QDialog>
#include <QPageLayout>

#include <functional>

class QPushButton;
class QRadioButton;
class QTextEdit;

// The assistance window: the built-in help text, which can be printed.
class AssistanceWindow : public QDialog
{
    Q_OBJECT

public:
    explicit AssistanceWindow(QWidget *parent = nullptr);

    QTextEdit *helpText = nullptr;
    QPushButton *okButton = nullptr;
    QPushButton *printButton = nullptr;
    QPushButton *quitButton = nullptr;
    QRadioButton *portraitButton = nullptr;
    QRadioButton *landscapeButton = nullptr;

    // Clears the text and puts in the help in `language`, title first.
    void fillHelpText(const QString &language);
    // The size the controls' places are proportional to.
    void rememberSize();
    QSize rememberedSize() const { return remembered; }

    QPageLayout::Orientation printOrientation() const { return orientation; }

    void onResized();
    void closeHelp();
    void printHelp();
    void quitProgram();
    void choosePortrait();
    void chooseLandscape();

signals:
    // "fin programme": the window has closed, the rest of the program is for
    // whoever opened it to end.
    void programEndAsked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyOrientation();

    QSize remembered;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

// The "&Assistance" command: the help window in `language`, shown modally and
// freed when it closes; `endProgram` runs when the user ends the program from it.
void showAssistance(const QString &language, const std::function<void()> &endProgram);
