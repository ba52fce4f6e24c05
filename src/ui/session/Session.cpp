/*
 * Keeps a chain of live Sessions through one file-level pointer: each constructor makes itself the
 * current one and each destructor tears down its windows, then hands back the one made before it.
 * Every free function reaches its field through session().
 */
#include "ui/session/CurrentSession.h"

#include "ui/platform/Dialogs.h"

namespace {

// The newest live Session; each one remembers the one before it.
Session *current = nullptr;

} // namespace

Session::Session()
    : previous(current)
{
    current = this;
}

Session::~Session()
{
    // Runs before current is restored, so when this is the newest Session, session() still reaches
    // it while its windows go.
    destroyWindows();
    current = previous;
}

void Session::closeWindows()
{
    // The newest first: the main window before the card window it was
    // made for.
    for (auto window = keptWindows.rbegin(); window != keptWindows.rend(); ++window)
        (*window)->close();
}

void Session::destroyWindows()
{
    // Emptied before any delete, so the list is already clear while windows are destroyed. A
    // QPointer whose window already closed itself yields null, and deleting null does nothing.
    const QList<QPointer<QWidget>> about = std::exchange(aboutWindows, {});
    for (const QPointer<QWidget> &window : about)
        delete window.data();
    // Popped one at a time because vector::clear leaves the destruction order unspecified.
    while (!keptWindows.empty())
        keptWindows.pop_back();
    windows = AppWindows();
}

Session &session()
{
    Q_ASSERT_X(current, "session", "no Session was made for this run");
    return *current;
}

AppWindows &appWindows()
{
    return session().windows;
}

PreviewState &previewState()
{
    return session().previewState;
}

AppearanceState &appearanceState()
{
    return session().appearanceState;
}

FrameTextState &frameTextState()
{
    return session().frameTextState;
}

bool hasCommandLineArgument()
{
    return session().commandLineArgument;
}

void closeAllWindows()
{
    session().closeWindows();
}

void destroyWindows()
{
    session().destroyWindows();
}

void onExceptionHandler(const QString &what)
{
    dialogs().showMessage(message(Msg::UnexpectedError));
    dialogs().showMessage(MessageKind::Error, what, MessageButton::Ok, 0);
}
