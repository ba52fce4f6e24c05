/*
 * Keeps one Qt translator installed for the program's current language. followProgramLanguage
 * compares the wanted language with the one recorded as installed, drops the old translator, then
 * loads Qt's own "qtbase_" translation for the new language. If loading fails, the program falls
 * back to Qt's built-in English.
 */
#include "ui/platform/QtLanguage.h"

#include "core/state/ProgramState.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {

// QPointer turns to null if the translator, owned by the application object, is deleted elsewhere.
QPointer<QTranslator> installed;
QString installedLanguage = QStringLiteral("en");

} // namespace

void followProgramLanguage()
{
    QCoreApplication *app = QCoreApplication::instance();
    const QString language = programState().currentLanguage;
    if (!app || language == installedLanguage)
        return;
    if (installed) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
    }
    // Reset before loading, so a failed load is recorded as English and the same language is tried
    // again at the next call.
    installedLanguage = QStringLiteral("en");
    // Qt speaks English by itself; a language whose translation is missing
    // stays in English rather than failing.
    if (language == QLatin1String("en"))
        return;
    auto *translator = new QTranslator(app);
    if (!translator->load(QStringLiteral("qtbase_") + language,
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
    installed = translator;
    installedLanguage = language;
}
