/*
 * Shared captioning for the entry group boxes: catalogue rows become captions, and each reset box
 * gets an empty caption, a tip and an accessible name.
 */
#include "ui/main/EntryGroupPanel.h"

#include "core/catalogue/MessageCatalogue.h"

#include <QCheckBox>

void EntryGroupPanel::showCaptions(std::initializer_list<std::pair<int, QObject *>> rows,
                                   const QString &language)
{
    for (const auto &[row, control] : rows)
        if (control)
            setControlCaption(control, lookupMessage(language, row));
}

void EntryGroupPanel::labelResetBox(QCheckBox *box, int entryRow, const QString &language)
{
    const QString reset = lookupMessage(language, Msg::Reset);
    box->setText(QString());
    box->setToolTip(reset);
    // French sets a space before the colon; English and German do not.
    const QString colon =
        language == QLatin1String("fr") ? QStringLiteral(" : ") : QStringLiteral(": ");
    // Example in French: the reset word, " : ", then the entry's caption.
    box->setAccessibleName(reset + colon + lookupMessage(language, entryRow));
}
