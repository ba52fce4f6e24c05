#include "core/catalogue/ProgramCaptions.h"

#include "core/catalogue/MessageCatalogue.h"

namespace {

struct CaptionRow
{
    ProgramCaption caption;
    const char *fr;
    const char *en;
    const char *de;
};

const CaptionRow kCaptions[] = {
    {ProgramCaption::ExportPdf, "Exporter en PDF…", "Export as PDF…", "Als PDF exportieren…"},
    {ProgramCaption::SheetLayout, "Disposition des cartes…", "Card layout…", "Kartenanordnung…"},
    {ProgramCaption::PrinterCalibration, "Étalonnage de l'imprimante…", "Printer calibration…",
     "Drucker kalibrieren…"},
    {ProgramCaption::PrintFailed,
     "L'impression n'a pas pu se faire : ", "Printing failed: ", "Der Druck ist fehlgeschlagen: "},
    {ProgramCaption::PdfFailed, "Le fichier PDF n'a pas pu être écrit : ",
     "The PDF file could not be written: ", "Die PDF-Datei konnte nicht geschrieben werden: "},
    {ProgramCaption::CardTopSlider, "deplacement vertical de a carte",
     "vertical position of the card", "senkrechte Lage der Karte"},
    {ProgramCaption::IconPreview, "icône de la carte", "icon of the card", "Symbol der Karte"},
    {ProgramCaption::IconOverBackgroundPreview, "icône sur le fond de la carte",
     "icon over the card's background", "Symbol auf dem Kartenhintergrund"},
    {ProgramCaption::PasteUnderPattern,
     "La carte a un motif : l'image du presse-papier ne peut pas s'y voir. Retirez le motif "
     "avant de la copier.",
     "The card has a pattern: the clipboard's picture cannot show on it. Remove the pattern "
     "before pasting it.",
     "Die Karte hat ein Muster: das Bild der Zwischenablage ist darauf nicht zu sehen. Entfernen "
     "Sie das Muster vor dem Einfuegen."},
    {ProgramCaption::MiniCvFontLabel, "FONT :", "FONT:", "SCHRIFT:"},
    {ProgramCaption::BrowserOpenFailed, "Le navigateur n'a pas pu ouvrir : ",
     "The browser could not open: ", "Der Browser konnte nicht oeffnen: "},
    {ProgramCaption::BrowserTypeMenu, "Browser", "Browser type", "Browsertyp"},
    {ProgramCaption::BrowserTypeTitle, "Propriétés de conversion html",
     "HTML conversion properties", "Eigenschaften der HTML-Umwandlung"},
    {ProgramCaption::BrowserTypePrompt,
     "Veuillez sélectionner le type de browser : nombre de 1 à 6\r\n\r\n"
     "1: default - 2: chrome - 3: IE5 plus\r\n4: Mozilla 5 - 5: Edge - 6: Opera",
     "Please choose the type of browser: a number from 1 to 6\r\n\r\n"
     "1: default - 2: chrome - 3: IE5 plus\r\n4: Mozilla 5 - 5: Edge - 6: Opera",
     "Bitte wählen Sie den Browsertyp: eine Zahl von 1 bis 6\r\n\r\n"
     "1: Standard - 2: chrome - 3: IE5 plus\r\n4: Mozilla 5 - 5: Edge - 6: Opera"},
    {ProgramCaption::Undo, "Annuler", "Undo", "Rückgängig"},
    {ProgramCaption::Redo, "Rétablir", "Redo", "Wiederherstellen"},
    {ProgramCaption::QuickSave, "Enregistrer", "Save to its file", "In ihre Datei speichern"},
    {ProgramCaption::RecentFiles, "Fichiers récents", "Recent files", "Zuletzt geöffnet"},
    {ProgramCaption::RecentFileMissing, "Ce fichier n'existe plus ; il est retiré de la liste : ",
     "This file no longer exists; it is taken off the list: ",
     "Diese Datei gibt es nicht mehr; sie wird aus der Liste genommen: "},
    {ProgramCaption::SavedStatus, "Enregistré : ", "Saved: ", "Gespeichert: "},
    {ProgramCaption::PdfWrittenStatus, "PDF écrit : ", "PDF written: ", "PDF geschrieben: "},
    {ProgramCaption::SaveChangesQuestion, " : voulez-vous les sauvegarder ?",
     " : do you want to save them?", " : moechten Sie sie speichern?"},
};

} // namespace

QString programCaption(ProgramCaption caption, const QString &language)
{
    for (const CaptionRow &row : kCaptions) {
        if (row.caption != caption)
            continue;
        const int lang = languageIndex(language);
        return QString::fromUtf8(lang == 1 ? row.en : lang == 2 ? row.de : row.fr);
    }
    return QString();
}
