#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>

class QDialog;

// The modal results the program's own windows end with.
enum ModalResult { ModalNone = 0, ModalOk = 1, ModalCancel = 2 };

// Runs one of the program's own windows modally and returns its modal result.
// Tests and unattended runs put a runner of their own in its place, which
// works the window like a user and returns without entering a modal loop.
int runModal(QDialog &window);

using ModalRunner = std::function<int(QDialog &)>;
// An empty runner restores the real one; returns the previous runner.
ModalRunner setModalRunner(ModalRunner runner);

// Gives the keyboard back, when a box or dialog closes, to the window that had
// it, or to the program's first window showing when none had: without a window
// manager nothing else would, and the keys typed next would go nowhere.
class FocusReturn
{
public:
    FocusReturn();
    ~FocusReturn();
    FocusReturn(const FocusReturn &) = delete;
    FocusReturn &operator=(const FocusReturn &) = delete;

private:
    QPointer<QWidget> before;
};
