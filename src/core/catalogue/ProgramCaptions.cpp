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
    {ProgramCaption::Undo, "Annuler", "Undo", "Rückgängig"},
    {ProgramCaption::Redo, "Rétablir", "Redo", "Wiederherstellen"},
    {ProgramCaption::QuickSave, "Enregistrer", "Save to its file", "In ihre Datei speichern"},
    {ProgramCaption::RecentFiles, "Fichiers récents", "Recent files", "Zuletzt geöffnet"},
    {ProgramCaption::RecentFileMissing, "Ce fichier n'existe plus ; il est retiré de la liste : ",
     "This file no longer exists; it is taken off the list: ",
     "Diese Datei gibt es nicht mehr; sie wird aus der Liste genommen: "},
    {ProgramCaption::SavedStatus, "Enregistré : ", "Saved: ", "Gespeichert: "},
    {ProgramCaption::PdfWrittenStatus, "PDF écrit : ", "PDF written: ", "PDF geschrieben: "},
    {ProgramCaption::ZoomStatus, "Zoom : %1 %", "Zoom: %1%", "Zoom: %1 %"},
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
