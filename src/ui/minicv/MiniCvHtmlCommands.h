#pragma once

#include "core/minicv/MiniCvHtml.h"

#include <QString>

#include <functional>

class MiniCvEditorWindow;
class QUrl;

// What the HTML commands keep for the run; nothing of it is saved.
struct MiniCvHtmlState
{
    // 0 until the user sets it; see effectiveHtmlFactor.
    float factor = 0;
    // The family chosen with "Browser": the page is the same for every
    // browser, so the choice is kept and used nowhere.
    int browserFamily = 0;
    // The exported page's file name, without its folder: the folder is the
    // export folder of the moment.
    QString exportName = QStringLiteral("zovozodi-export.html");
};

// The sheet's visible controls as they stand.
HtmlSheet htmlSheetOf(const MiniCvEditorWindow &editor);

// Opens a written page in the desktop's browser; tests put their own here so
// that no browser starts.
std::function<bool(const QUrl &)> &htmlPageOpener();
// The folder previews are written into, removed when the program ends.
QString htmlPreviewFolder();

// "explorer": the page into the preview folder, then into the browser.
void previewHtml(MiniCvEditorWindow &editor);
// "exporter": the page into the export folder, asking for a name when one of
// that name is there already.
void exportHtml(MiniCvEditorWindow &editor);
// "chemin d'exportation"
void chooseExportFolder(MiniCvEditorWindow &editor);
// "facteur agrandissement"
void askHtmlFactor(MiniCvEditorWindow &editor);
// "Browser"
void askBrowserFamily(MiniCvEditorWindow &editor);
