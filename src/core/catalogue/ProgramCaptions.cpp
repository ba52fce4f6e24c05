/*
 * Gives the program's own captions and messages, those the catalogue has no row for, in each
 * language of the program's languages list. A fixed table pairs each ProgramCaption with one text
 * per language, in the order of that list. Both lookups scan the table for the caption's row and
 * hand its texts to the column helpers of ProgramLanguages.h: programCaption returns the chosen
 * language's text, and programCaptionGiven says whether that language has one. A caption with no
 * row, such as Count, yields an empty string and false. Texts with "%1"… come back unfilled; the
 * caller fills them with QString::arg.
 */
#include "core/catalogue/ProgramCaptions.h"

#include "core/catalogue/ProgramLanguages.h"

namespace {

// One caption's texts. The array has kLanguageCount slots, and the column helpers pick a slot by
// the language's place in the list. A row that lists fewer initialisers than kLanguageCount leaves
// its last slots as null pointers.
struct CaptionRow
{
    // The key both lookups compare against. It is never used as an index, so rows may stand in any
    // order. SaveChangesQuestion and CardFileNumberUnreadable, for instance, sit elsewhere than in
    // the enum.
    ProgramCaption caption;
    // In each language of the list, in its order.
    const char *texts[kLanguageCount];
};

// Each ProgramCaption except Count has exactly one row here. A new enumerator needs a row as well,
// or both lookups treat it as absent. If a caption were listed twice, only its first row would
// ever be found. A text with numbered places ("%1"…"%9") keeps the same numbers in every language,
// since the caller fills the places the same way whatever the language. For example, SheetSummary
// takes nine values for the paper, columns, rows, card size, first margins and pitch. The texts
// are UTF-8 literals with accented letters, and some include "\r\n" line breaks that reach the
// shown text unchanged.
const CaptionRow kCaptions[] = {
    {ProgramCaption::ExportPdf, {"Exporter en PDF…", "Export as PDF…", "Als PDF exportieren…"}},
    {ProgramCaption::SheetLayout, {"Disposition des cartes…", "Card layout…", "Kartenanordnung…"}},
    {ProgramCaption::PrinterCalibration,
     {"Étalonnage de l'imprimante…", "Printer calibration…", "Drucker kalibrieren…"}},
    {ProgramCaption::PrintFailed,
     {"L'impression n'a pas pu se faire : ", "Printing failed: ",
      "Der Druck ist fehlgeschlagen: "}},
    {ProgramCaption::PdfFailed,
     {"Le fichier PDF n'a pas pu être écrit : ", "The PDF file could not be written: ",
      "Die PDF-Datei konnte nicht geschrieben werden: "}},
    {ProgramCaption::CardTopSlider,
     {"déplacement vertical de la carte", "vertical position of the card",
      "senkrechte Lage der Karte"}},
    {ProgramCaption::IconPreview, {"icône de la carte", "icon of the card", "Symbol der Karte"}},
    {ProgramCaption::IconOverBackgroundPreview,
     {"icône sur le fond de la carte", "icon over the card's background",
      "Symbol auf dem Kartenhintergrund"}},
    {ProgramCaption::PasteUnderPattern,
     {"La carte a un motif : l'image du presse-papier ne peut pas s'y voir. Retirez le motif "
      "avant de la copier.",
      "The card has a pattern: the clipboard's picture cannot show on it. Remove the pattern "
      "before pasting it.",
      "Die Karte hat ein Muster: das Bild der Zwischenablage ist darauf nicht zu sehen. Entfernen "
      "Sie das Muster vor dem Einfuegen."}},
    {ProgramCaption::MiniCvFontLabel, {"FONT :", "FONT:", "SCHRIFT:"}},
    {ProgramCaption::BrowserOpenFailed,
     {"Le navigateur n'a pas pu ouvrir : ", "The browser could not open: ",
      "Der Browser konnte nicht oeffnen: "}},
    {ProgramCaption::BrowserTypeMenu, {"Browser", "Browser type", "Browsertyp"}},
    {ProgramCaption::BrowserTypeTitle,
     {"Propriétés de conversion html", "HTML conversion properties",
      "Eigenschaften der HTML-Umwandlung"}},
    {ProgramCaption::BrowserTypePrompt,
     {"Veuillez sélectionner le type de browser : nombre de 1 à 6\r\n\r\n"
      "1: default - 2: chrome - 3: IE5 plus\r\n4: Mozilla 5 - 5: Edge - 6: Opera",
      "Please choose the type of browser: a number from 1 to 6\r\n\r\n"
      "1: default - 2: chrome - 3: IE5 plus\r\n4: Mozilla 5 - 5: Edge - 6: Opera",
      "Bitte wählen Sie den Browsertyp: eine Zahl von 1 bis 6\r\n\r\n"
      "1: Standard - 2: chrome - 3: IE5 plus\r\n4: Mozilla 5 - 5: Edge - 6: Opera"}},
    {ProgramCaption::Undo, {"Annuler", "Undo", "Rückgängig"}},
    {ProgramCaption::Redo, {"Rétablir", "Redo", "Wiederherstellen"}},
    {ProgramCaption::QuickSave, {"Enregistrer", "Save to its file", "In ihre Datei speichern"}},
    {ProgramCaption::RecentFiles, {"Fichiers récents", "Recent files", "Zuletzt geöffnet"}},
    {ProgramCaption::RecentFileMissing,
     {"Ce fichier n'existe plus ; il est retiré de la liste : ",
      "This file no longer exists; it is taken off the list: ",
      "Diese Datei gibt es nicht mehr; sie wird aus der Liste genommen: "}},
    {ProgramCaption::SavedStatus, {"Enregistré : ", "Saved: ", "Gespeichert: "}},
    {ProgramCaption::PdfWrittenStatus, {"PDF écrit : ", "PDF written: ", "PDF geschrieben: "}},
    {ProgramCaption::ZoomStatus, {"Zoom : %1 %", "Zoom: %1%", "Zoom: %1 %"}},
    {ProgramCaption::SaveChangesQuestion,
     {" : voulez-vous les sauvegarder ?", " : do you want to save them?",
      " : moechten Sie sie speichern?"}},
    {ProgramCaption::SheetLayoutTitle,
     {"Vokira : disposition des cartes", "Vokira : card layout", "Vokira : Kartenanordnung"}},
    {ProgramCaption::SheetPreview,
     {"Aperçu de la feuille", "Preview of the sheet", "Vorschau des Bogens"}},
    {ProgramCaption::LayoutField, {"Disposition :", "Layout:", "Anordnung:"}},
    {ProgramCaption::PlacementField, {"Placement :", "Placement:", "Platzierung:"}},
    {ProgramCaption::CentredOnSheet,
     {"centrée sur la feuille", "centred on the sheet", "auf dem Bogen zentriert"}},
    {ProgramCaption::MeasuresGiven, {"cotes données", "measures given", "angegebene Maße"}},
    {ProgramCaption::PaperField, {"Papier :", "Paper:", "Papier:"}},
    {ProgramCaption::LandscapePaper,
     {"feuille à l'italienne", "landscape sheet", "Bogen im Querformat"}},
    {ProgramCaption::UnitField, {"Unité :", "Unit:", "Einheit:"}},
    {ProgramCaption::Millimetres, {"millimètres", "millimetres", "Millimeter"}},
    {ProgramCaption::Inches, {"pouces", "inches", "Zoll"}},
    {ProgramCaption::ColumnsField, {"Colonnes :", "Columns:", "Spalten:"}},
    {ProgramCaption::RowsField, {"Rangées :", "Rows:", "Reihen:"}},
    {ProgramCaption::AsManyAsFit,
     {"autant que possible", "as many as fit", "so viele wie möglich"}},
    {ProgramCaption::CardWidthField,
     {"Largeur d'une carte :", "Width of a card:", "Breite einer Karte:"}},
    {ProgramCaption::CardHeightField,
     {"Hauteur d'une carte :", "Height of a card:", "Höhe einer Karte:"}},
    {ProgramCaption::CardsOwnSize, {"celle de la carte", "the card's own", "die der Karte"}},
    {ProgramCaption::FirstLeftField,
     {"Marge gauche de la 1re carte :", "Left margin of the 1st card:",
      "Linker Rand der 1. Karte:"}},
    {ProgramCaption::FirstTopField,
     {"Marge haute de la 1re carte :", "Top margin of the 1st card:", "Oberer Rand der 1. Karte:"}},
    {ProgramCaption::PitchXField,
     {"Pas horizontal :", "Horizontal pitch:", "Waagerechter Abstand:"}},
    {ProgramCaption::PitchYField, {"Pas vertical :", "Vertical pitch:", "Senkrechter Abstand:"}},
    {ProgramCaption::GapField,
     {"Écart entre cartes :", "Gap between cards:", "Lücke zwischen den Karten:"}},
    {ProgramCaption::NameField, {"Nom :", "Name:", "Name:"}},
    {ProgramCaption::SaveLayout,
     {"Enregistrer la disposition", "Save the layout", "Anordnung speichern"}},
    {ProgramCaption::RemoveLayout,
     {"Supprimer la disposition", "Remove the layout", "Anordnung löschen"}},
    {ProgramCaption::StartAtField,
     {"Commencer à la carte :", "Start at card:", "Beginnen bei Karte:"}},
    {ProgramCaption::CropMarks, {"traits de coupe", "crop marks", "Schnittmarken"}},
    {ProgramCaption::ProgramMark, {"marque du programme", "program mark", "Programmzeichen"}},
    {ProgramCaption::BleedField,
     {"Fond perdu (export PDF) :", "Bleed (PDF export):", "Beschnittzugabe (PDF-Export):"}},
    {ProgramCaption::UnnamedLayout, {"disposition personnelle", "own layout", "eigene Anordnung"}},
    {ProgramCaption::LayoutNotSaved,
     {"La disposition ne peut être enregistrée : donnez-lui un nom qui n'est pas celui d'une "
      "disposition fournie.",
      "The layout cannot be saved: give it a name that is not one of the layouts provided.",
      "Die Anordnung kann nicht gespeichert werden: geben Sie ihr einen Namen, den keine "
      "mitgelieferte Anordnung trägt."}},
    {ProgramCaption::LayoutHoldsNoCard,
     {"Aucune carte ne tient sur la feuille : chaque carte doit mesurer au moins 1 mm de côté et "
      "se trouver sur le papier.",
      "No card fits the sheet: each card must be at least 1 mm a side and lie on the paper.",
      "Keine Karte passt auf das Blatt: jede Karte muss mindestens 1 mm breit und hoch sein und "
      "auf dem Papier liegen."}},
    {ProgramCaption::DialogOk, {"OK", "OK", "OK"}},
    {ProgramCaption::DialogCancel, {"Annuler", "Cancel", "Abbrechen"}},
    {ProgramCaption::CalibrationTitle,
     {"Vokira : étalonnage de l'imprimante", "Vokira : printer calibration",
      "Vokira : Drucker kalibrieren"}},
    {ProgramCaption::CalibrationNotice,
     {"Imprimez la page, mesurez la croix : elle doit être à 30 mm des bords gauche et haut. "
      "Entrez le déplacement à appliquer (vers la droite et vers le bas positifs) et, si les "
      "graduations sont trop longues ou trop courtes, l'échelle.",
      "Print the page and measure the cross: it should be 30 mm from the left and top edges. Enter "
      "the shift to apply (right and down are positive) and, if the graduations are too long or "
      "too short, the scale.",
      "Drucken Sie die Seite und messen Sie das Kreuz: es sollte 30 mm vom linken und oberen Rand "
      "entfernt sein. Geben Sie die nötige Verschiebung ein (nach rechts und nach unten positiv) "
      "und, wenn die Skalen zu lang oder zu kurz sind, den Maßstab."}},
    {ProgramCaption::PrinterField, {"Imprimante :", "Printer:", "Drucker:"}},
    {ProgramCaption::OffsetXField,
     {"Décalage horizontal :", "Horizontal offset:", "Waagerechte Verschiebung:"}},
    {ProgramCaption::OffsetYField,
     {"Décalage vertical :", "Vertical offset:", "Senkrechte Verschiebung:"}},
    {ProgramCaption::ScaleXField,
     {"Échelle horizontale :", "Horizontal scale:", "Waagerechter Maßstab:"}},
    {ProgramCaption::ScaleYField,
     {"Échelle verticale :", "Vertical scale:", "Senkrechter Maßstab:"}},
    {ProgramCaption::PrintCalibrationPage,
     {"Imprimer la page d'étalonnage", "Print the calibration page", "Kalibrierseite drucken"}},
    {ProgramCaption::CalibrationJob,
     {"Vokira : étalonnage", "Vokira : calibration", "Vokira : Kalibrierung"}},
    {ProgramCaption::VectorPictureLeftOut,
     {"L'image %1 renvoie à d'autres fichiers, qui ne sont pas dessinés : %2",
      "The picture %1 refers to other files, which are not drawn: %2",
      "Das Bild %1 verweist auf andere Dateien, die nicht gezeichnet werden: %2"}},
    {ProgramCaption::VectorPictureTooLarge,
     {"L'image %1 n'est pas dessinée : un dessin de plus de %2 Mo",
      "The picture %1 is not drawn: a drawing of more than %2 MB",
      "Das Bild %1 wird nicht gezeichnet: eine Zeichnung von mehr als %2 MB"}},
    {ProgramCaption::VectorPictureTooComplex,
     {"L'image %1 n'est pas dessinée : plus de %2 éléments ou de %3 niveaux imbriqués",
      "The picture %1 is not drawn: more than %2 elements or %3 nested levels",
      "Das Bild %1 wird nicht gezeichnet: mehr als %2 Elemente oder %3 verschachtelte Ebenen"}},
    {ProgramCaption::CardFileNumberUnreadable,
     {"Vokira : anomalie fichier. Ligne « %1 » : « %2 » n'est pas un nombre que la carte peut "
      "prendre.",
      "Vokira : file anomaly. Line \"%1\": \"%2\" is not a number the card can take.",
      "Vokira : Dateifehler. Zeile „%1“: „%2“ ist keine Zahl, die die Karte nehmen kann."}},
    {ProgramCaption::VectorPictureTooCostly,
     {"L'image %1 n'est pas dessinée : elle repeint sa surface plus de %2 fois",
      "The picture %1 is not drawn: it paints over its area more than %2 times",
      "Das Bild %1 wird nicht gezeichnet: es übermalt seine Fläche mehr als %2-mal"}},
    {ProgramCaption::BleedCutBetweenCards,
     {"Fond perdu : les %1 mm sont donnés aux bords extérieurs de la feuille ; entre les cartes, "
      "trop proches, il n'en reste que %2 mm.",
      "Bleed: the %1 mm are given at the sheet's outer edges; between the cards, which lie too "
      "close, only %2 mm are left.",
      "Beschnittzugabe: die %1 mm gibt es an den Außenrändern des Bogens; zwischen den Karten, "
      "die zu dicht liegen, bleiben nur %2 mm."}},
    {ProgramCaption::DesignLayoutName,
     {"disposition d'origine", "original layout", "ursprüngliche Anordnung"}},
    {ProgramCaption::CardPerPageLayoutName,
     {"une carte par page", "one card a page", "eine Karte pro Seite"}},
    {ProgramCaption::CentredLayoutName, {"%1 centré", "%1 centred", "%1 zentriert"}},
    {ProgramCaption::SheetSummary,
     {"%1 : %2 × %3 cartes de %4 × %5 mm, la première à %6 mm du bord gauche et %7 mm du haut, "
      "au pas de %8 × %9 mm",
      "%1: %2 × %3 cards of %4 × %5 mm, the first %6 mm from the left edge and %7 mm from the "
      "top, at a pitch of %8 × %9 mm",
      "%1: %2 × %3 Karten zu %4 × %5 mm, die erste %6 mm vom linken und %7 mm vom oberen Rand, "
      "im Abstand von %8 × %9 mm"}},
    {ProgramCaption::PaperOfSize,
     {"page de %1 × %2 mm", "page of %1 × %2 mm", "Seite von %1 × %2 mm"}},
    {ProgramCaption::PatternTiledWhenSmall, {"dim", "auto", "auto"}},
    {ProgramCaption::PatternTiled, {"brush", "tile", "Kachel"}},
    {ProgramCaption::PatternStretched, {"stretch", "stretch", "dehnen"}},
    {ProgramCaption::FillStyleFill, {"fill", "fill", "füllen"}},
    {ProgramCaption::FillStyleFlood, {"flood", "flood", "fluten"}},
    {ProgramCaption::MiniCvAddressLine,
     {"Adresse, ligne %1", "Address, line %1", "Adresse, Zeile %1"}},
    {ProgramCaption::HtmlNotWritten,
     {"Le fichier HTML n'a pas pu être écrit à l'endroit suivant : %1\n%2",
      "The HTML file could not be written to the following place: %1\n%2",
      "Die HTML-Datei konnte an folgender Stelle nicht geschrieben werden: %1\n%2"}},
    {ProgramCaption::NoTemporaryFolder,
     {"aucun dossier temporaire", "no temporary folder", "kein temporärer Ordner"}},
};

} // namespace

// Answers for the first row whose caption matches, using captionColumnGiven on that row's texts.
// If no row matches, as for Count, the answer is false with no language consulted.
bool programCaptionGiven(ProgramCaption caption, const QString &language)
{
    // A linear scan over roughly ninety rows, stopping at the first match. The table is small and
    // the lookups are rare, so no index is kept.
    for (const CaptionRow &row : kCaptions)
        if (row.caption == caption)
            return captionColumnGiven(row.texts, language);
    // Reached only when the caption has no row, for instance Count, the enum's size marker.
    return false;
}

// Returns the caption's text in the given language, with any "%1"… places left for the caller. For
// example, ZoomStatus in English is "Zoom: %1%", and .arg(150) on it gives "Zoom: 150%".
// Problem.cpp uses CardFileNumberUnreadable the same way: it passes the trimmed line label and the
// value as read to .arg.
QString programCaption(ProgramCaption caption, const QString &language)
{
    // The same first-match scan as programCaptionGiven, so both functions always agree on which
    // row a caption has.
    for (const CaptionRow &row : kCaptions) {
        // Rows for other captions are passed over. Their position in the table has no meaning.
        if (row.caption != caption)
            continue;
        // The column is chosen by captionColumn from ProgramLanguages.h, given this row's texts
        // and the language. What it returns for a language outside the list is up to that helper.
        return captionColumn(row.texts, language);
    }
    // An empty QString for a caption without a row. Problem.cpp avoids this case by checking for
    // Count before calling, and then falls back to joining the arguments as they are.
    return QString();
}
