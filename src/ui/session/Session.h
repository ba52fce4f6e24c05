#pragma once

#include "core/run/RunState.h"
#include "ui/session/WindowStates.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class MainWindow;
class CardPreviewWindow;

// The windows that live for the run; each exists once created.
struct AppWindows
{
    MainWindow *mainWindow = nullptr;
    CardPreviewWindow *preview = nullptr;
    QWidget *miniCvEditor = nullptr;
};

// One run of the desktop program: the run state, what the windows keep
// between commands, and the windows themselves. The program makes one for
// its run and each test a fresh one; while it lives it is the session in
// use (ui/session/CurrentSession.h), and when it goes its windows go first, then its state.
class Session
{
public:
    Session();
    ~Session();
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;

    RunState run;
    PreviewState previewState;
    AppearanceState appearanceState;
    FrameTextState frameTextState;
    // The program was started with an argument.
    bool commandLineArgument = false;
    // The answer taken at the text input window's last "ok".
    QString lastTextAnswer;
    // The about windows open now; they close themselves.
    QList<QPointer<QWidget>> aboutWindows;
    AppWindows windows;
    // What the mini-CV editor asks of the main window, which it cannot reach
    // itself (the main window opens the editor, not the other way round).
    // The program's start sets them, the only place that knows both.
    struct MainWindowHooks
    {
        // Brings it back; made first when `make` is true and it does not
        // exist yet.
        std::function<void(bool make)> show;
        std::function<void()> hide;
        // Its commands enabled as the card, the printer and the editor allow.
        std::function<void()> refreshCommands;
        // Asks about the card's unsaved changes before the whole program
        // ends; false when the user keeps it running.
        std::function<bool()> confirmLeavingCard;
    } mainWindowHooks;

    // Takes a new window into the session's keeping; the session deletes
    // it, the last kept first.
    template <class Window> Window *keep(std::unique_ptr<Window> window)
    {
        Window *kept = window.get();
        keptWindows.push_back(std::move(window));
        return kept;
    }

    // Closes every window of the run, as the end of the program does.
    void closeWindows();
    // Deletes every window, the about windows too.
    void destroyWindows();

private:
    std::vector<std::unique_ptr<QWidget>> keptWindows;
    Session *previous = nullptr;
};

// Message 142 then the error's text, for an error that ends a command.
void onExceptionHandler(const QString &what);
