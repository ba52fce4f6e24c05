/*
 * Keeps one replaceable modal runner in a function-local static and runs dialogs through it,
 * falling back to exec() under FocusReturn when it is empty. FocusReturn hands activation back on
 * destruction.
 */
#include "ui/platform/ModalRun.h"

#include <QApplication>
#include <QDialog>

namespace {

ModalRunner &runnerSlot()
{
    static ModalRunner runner;
    return runner;
}

} // namespace

int runModal(QDialog &window)
{
    if (const ModalRunner &runner = runnerSlot())
        return runner(window);
    FocusReturn focus;
    return window.exec();
}

ModalRunner setModalRunner(ModalRunner runner)
{
    // The caller gets the old runner back, and the slot holds the new one, empty or not.
    ModalRunner previous = std::move(runnerSlot());
    runnerSlot() = std::move(runner);
    return previous;
}

FocusReturn::FocusReturn()
    : before(QApplication::activeWindow())
{}

FocusReturn::~FocusReturn()
{
    QWidget *target = before;
    // When the remembered window is gone or hidden, the first visible plain top-level window is
    // used instead.
    if (!target || !target->isVisible()) {
        target = nullptr;
        const auto windows = QApplication::topLevelWidgets();
        for (QWidget *window : windows)
            if (window->isVisible() && window->windowType() == Qt::Window) {
                target = window;
                break;
            }
    }
    // The box itself may still count as active while it is being taken down.
    const QWidget *active = QApplication::activeWindow();
    if (target && (!active || !active->isVisible()))
        target->activateWindow();
}
