/*
 * Carries out three main-window commands on the run's card: the print audit, copying the rendered
 * card to the clipboard, and pasting a clipboard picture as the background. When a card window is
 * given, the audit has it measure the icon first and drop its frame selections afterwards.
 */
#include "ui/print/CardOutputCommands.h"

#include "core/base/CardBounds.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/print/CardAudit.h"
#include "core/render/CardRenderer.h"
#include "core/run/RunState.h"
#include "core/state/ProgramState.h"
#include "ui/platform/Dialogs.h"
#include "ui/preview/CardPreviewWindow.h"
#include "ui/session/Session.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

void auditCardForPrinting(RunState &run, CardPreviewWindow *preview)
{
    const CardModel &card = run.card;
    // An icon file's picture sets the icon's width: measured afresh.
    if (preview && !card.iconFile.isEmpty())
        preview->renderIcon();
    const ProgramState &state = run.program;
    // The audit sees only the language, whether a printer is present, and the printer's horizontal
    // scale.
    AuditContext context;
    context.language = state.currentLanguage;
    context.printerPresent = state.printerPresent;
    context.scaleX = run.printerMetrics.scaleX;
    for (const MessageRequest &box : auditCard(card, context))
        dialogs().message(box);
    if (preview)
        preview->clearFrameSelections();
}

void copyCardPictureToClipboard(RunState &run)
{
    CardPictures pictures;
    // Drawn from the model into a fresh CardPictures, with the pasted background passed along.
    const QImage picture = renderCard(run.card, pictures, nullptr, &run.pastedImage);
    QGuiApplication::clipboard()->setImage(picture);
}

bool pasteClipboardPicture(RunState &run)
{
    const QMimeData *offered = QGuiApplication::clipboard()->mimeData();
    QImage picture;
    if (offered && offered->hasImage())
        picture = qvariant_cast<QImage>(offered->imageData());
    // No image on offer, or one that converts to a null QImage, ends here with an error box and
    // leaves the background as it was.
    if (picture.isNull()) {
        dialogs().showMessage(MessageKind::Error, message(Msg::ClipboardPasteFailed),
                              MessageButton::Ok, 9);
        return false;
    }
    // The pattern is drawn instead of a pasted picture, on screen and paper.
    if (!run.card.patternFile.isEmpty()) {
        dialogs().showMessage(
            MessageKind::Information,
            programCaption(ProgramCaption::PasteUnderPattern, run.program.currentLanguage),
            MessageButton::Ok, 9);
        return false;
    }
    // It is stretched over the card anyway: a picture larger than any card
    // only costs memory and time at every repaint.
    if (picture.width() > cardBounds::kMaxSide || picture.height() > cardBounds::kMaxSide)
        picture = picture.scaled(qMin(picture.width(), cardBounds::kMaxSide),
                                 qMin(picture.height(), cardBounds::kMaxSide),
                                 Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    run.pastedImage = picture;
    return true;
}
