/*
 * Copies what the editor's sheet widget shows into a MiniCvSheet. snapshotSheet sets the sheet's
 * size, background and scale factors, then addControl walks the widget tree from the sheet down.
 * Each widget becomes one control chosen by its Qt type, carrying its geometry in sheet
 * coordinates, font, colours and state. Only panels are descended into, and hidden children are
 * skipped.
 */
#include "ui/minicv/MiniCvSnapshot.h"

#include "core/minicv/MiniCvModel.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/platform/RichEdit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextDocument>

namespace {

// Gives an invalid QColor when the widget paints no background of its own, so a transparent
// control is told apart from a filled one.
QColor filled(const QWidget *widget, QPalette::ColorRole role)
{
    return widget->autoFillBackground() ? widget->palette().color(role) : QColor();
}

void addControl(const MiniCvEditorWindow &editor, const QWidget *widget, MiniCvSheet &sheet)
{
    SheetControl c;
    c.name = widget->objectName();
    c.hint = widget->toolTip();
    // The top-left is mapped into sheet coordinates through every parent between them: a label at
    // (10,5) inside a panel at (20,30) gets (30,35), and the sheet itself gets (0,0).
    c.rect = QRect(widget->mapTo(editor.sheet, QPoint(0, 0)), widget->size());
    c.font = fontInPixels(widget->font(), widget->logicalDpiY());
    c.foreground = widget->palette().color(QPalette::WindowText);
    bool descend = false;
    // The tests run in order and the first match wins. QLabel derives from QFrame, so labels must
    // be tested before the panel case or they would be recorded as panels.
    if (auto *zone = qobject_cast<const RichEdit *>(widget)) {
        c.kind = SheetControlKind::Zone;
        c.background = zone->palette().color(QPalette::Base);
        c.foreground = zone->palette().color(QPalette::Text);
        c.border = zone->frameShape() == QFrame::Box;
        // The clone has no parent and is owned by the snapshot, so later typing in the zone leaves
        // the recorded text as it was.
        c.document = std::shared_ptr<const QTextDocument>(zone->document()->clone());
    } else if (auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        c.kind = SheetControlKind::Edit;
        c.text = edit->text();
        c.background = edit->palette().color(QPalette::Base);
        c.foreground = edit->palette().color(QPalette::Text);
        c.border = edit->hasFrame();
        c.alignment = edit->alignment();
    } else if (auto *radio = qobject_cast<const QRadioButton *>(widget)) {
        c.kind = SheetControlKind::Radio;
        c.text = radio->text();
        c.checked = radio->isChecked();
        c.background = filled(widget, QPalette::Window);
    } else if (auto *box = qobject_cast<const QCheckBox *>(widget)) {
        c.kind = SheetControlKind::Check;
        c.text = box->text();
        c.checked = box->isChecked();
        c.background = filled(widget, QPalette::Window);
    } else if (widget == editor.photo) {
        c.kind = SheetControlKind::Image;
        c.image = editor.photoPicture();
        // Without a picture the photo adds no control at all, not even its background.
        if (c.image.isNull())
            return;
        c.background = toQColor(editor.document.backgroundColour());
        c.imageRect = photoPlacement(c.image.size(), c.rect.size()).translated(c.rect.topLeft());
    } else if (auto *label = qobject_cast<const QLabel *>(widget)) {
        c.kind = SheetControlKind::Label;
        c.text = label->text();
        c.alignment = label->alignment();
        c.wordWrap = label->wordWrap();
        c.background = filled(widget, QPalette::Window);
    } else if (auto *frame = qobject_cast<const QFrame *>(widget)) {
        c.kind = SheetControlKind::Panel;
        c.background = filled(widget, QPalette::Window);
        c.border = frame->frameShape() != QFrame::NoFrame;
        descend = true;
    } else {
        return;
    }
    // A parent is appended before its children, so the list runs from the sheet down in
    // widget-tree order.
    sheet.controls << c;
    if (!descend)
        return;
    for (const QObject *child : widget->children()) {
        auto *w = qobject_cast<const QWidget *>(child);
        if (w && !w->isHidden())
            addControl(editor, w, sheet);
    }
}

} // namespace

MiniCvSheet snapshotSheet(const MiniCvEditorWindow &editor)
{
    MiniCvSheet sheet;
    sheet.size = editor.sheet->size();
    sheet.background = editor.sheet->palette().color(QPalette::Window);
    sheet.widthFactor = editor.document.widthPercent() / 100.0;
    sheet.heightFactor = editor.document.heightPercent() / 100.0;
    addControl(editor, editor.sheet, sheet);
    return sheet;
}
