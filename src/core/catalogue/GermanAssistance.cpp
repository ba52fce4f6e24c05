/*
 * Supplies the German help text as a list of lines, one QString per displayed line, built only
 * from string literals with no runtime logic. Capitalised entries act as section headings, and
 * empty QString() entries serve as blank separator lines between sections. The sections run in
 * this order: requirements, numbered operating steps, placement of elements, new features, common
 * problems for the card and the mini-CV, and the listed message codes with their explanations.
 */
#include "core/catalogue/AssistanceText.h"

// The help in German: the French help line for line, headings in capitals.
QStringList germanAssistance()
{
    // The order of entries is the display order. Adjacent literals inside one QStringLiteral call
    // are joined at compile time, so a paragraph spread over several source lines still yields a
    // single entry. Entries that begin with three spaces continue the numbered step above them.
    // Each "Meldung" block follows the same pattern: a heading line with the code, a title line,
    // then solution or explanation lines, closed by an empty entry.
    return {
        QStringLiteral("HILFE ZUM PROGRAMM FÜR VISITENKARTEN UND MINI-CV: VOKIRA 2.0"),
        QString(),
        QString(),
        QStringLiteral("MINDESTAUSSTATTUNG:"),
        QStringLiteral("Betriebssystem: Windows 2000"),
        QStringLiteral("Prozessor: Pentium "),
        QStringLiteral("Arbeitsspeicher: 64 MB"),
        QStringLiteral("Bildschirm und Grafikkarte mit einer Auflösung von mindestens 800x600"),
        QStringLiteral("Drucker: schwarzweiß oder farbig"),
        QString(),
        QStringLiteral("BEDIENUNG:"),
        QStringLiteral(
            "Vokira gestaltet eine Visitenkarte und druckt sie mehrfach auf einen Bogen; es "
            "dient auch zum Verfassen und Drucken eines einseitigen Mini-CV."),
        QStringLiteral(
            "Das Hauptfenster vereint die Einstellungen der Karte (KARTE), der beiden Textrahmen "
            "(RAHMEN 1 und RAHMEN 2) und des Symbols (SYMBOL). Die Befehle öffnen sich mit einem "
            "Klick auf die Felder « Datei », « Elemente », « Kontrolle », « Mini-CV » und « "
            "Hilfe »."),
        QStringLiteral(
            "1: Bereiten Sie den Text jedes Rahmens mit einer Textverarbeitung oder einem "
            "Texteditor vor und speichern Sie ihn als RTF (formatierter Text) oder als reinen "
            "Text (.txt)."),
        QStringLiteral(
            "   Jeder Absatz belegt eine Zeile des Rahmens: die Zeilen werden nicht von selbst "
            "umbrochen, beginnen Sie neue Zeilen selbst."),
        QStringLiteral(
            "   Die erste Zeile eines Rahmens ist seine Kopfzeile: sie erhält die Schrift der "
            "Schaltfläche « Kopfschrift », die übrigen Zeilen die der Schaltfläche « Schrift »."),
        QStringLiteral(
            "2: Laden Sie jeden Text über « Elemente », « Text_1 » oder « Text_2 », « Laden ». "
            "Wählen Sie für einen reinen Text zuerst seine Kodierung unter « Dateityp » (ANSI, "
            "UTF8 oder Unicode)."),
        QStringLiteral(
            "3: Fügen Sie nach Wunsch ein Symbol (« Elemente », « Symbol »: Datei .ico oder "
            ".bmp) und ein Hintergrundmuster (« Elemente », « Muster »: Bild .bmp) hinzu."),
        QStringLiteral(
            "   Das Feld « MUSTER » regelt die Anzeige des Musters: dim (gekachelt, wenn es "
            "klein ist, sonst gestreckt), brush (gekachelt), stretch (über die ganze Karte "
            "gestreckt)."),
        QStringLiteral(
            "   Das Feld « STIL » wählt zwischen fill (das Muster bedeckt die ganze Karte) und "
            "flood (das Muster füllt die Fläche in der Farbe der Karte)."),
        QStringLiteral(
            "4: Die Schaltfläche « Karte sehen » zeigt die Karte in ihrer wirklichen Größe auf "
            "dem Bildschirm; danach wird sie zur Schaltfläche, die sie wieder verbirgt. Der "
            "senkrechte Regler verschiebt sie auf dem Bildschirm."),
        QStringLiteral(
            "   Um eine Größe oder eine Lage zu ändern, geben Sie eine positive oder negative "
            "Zahl in das Feld « Breite », « Laenge », « links », « Hoehe » oder « Rand » ein und "
            "drücken Sie die Eingabetaste."),
        QStringLiteral(
            "   Die Zahl wird zum aktuellen Wert addiert: « Breite+12 » verbreitert um 12 Pixel, "
            "« Breite -5 » verschmälert um 5 Pixel."),
        QStringLiteral(
            "   Die Standardformate und das Feld « Orientierung » (vertikal oder horizontal, mit "
            "der Eingabetaste bestätigt) ändern die Größe der Karte und setzen Rahmen und Symbol "
            "neu; « A4-Anpassung » gibt der Karte ein zum A4-Bogen passendes Format."),
        QStringLiteral(
            "   Die Schaltflächen « Hintergrundfarbe » färben die Karte oder einen Rahmen; « "
            "Ausrichtung » und « Text » richten den Text eines Rahmens aus, « Rahmen » setzt "
            "Rahmen 2 nach links, in die Mitte oder nach rechts."),
        QStringLiteral(
            "   Die Felder T1 und T2, verfügbar sobald ein Muster geladen ist, machen Rahmen 1 "
            "oder Rahmen 2 durchsichtig: sein Text erscheint dann auf dem Muster."),
        QStringLiteral(
            "   « Elemente », « Karte-Zugang » erlaubt, die Texte direkt in der angezeigten "
            "Karte zu ändern; ein Rechtsklick auf die Karte und dann « ok » beendet die Änderung."),
        QStringLiteral(
            "5: Die Schaltfläche « anwenden » zeichnet die Karte mit den aktuellen Einstellungen "
            "(Hintergrund, Muster und Symbol) neu: benutzen Sie sie, nachdem Sie die Texte in "
            "der Karte geändert haben, oder wenn die Anzeige nicht aktuell ist."),
        QStringLiteral(
            "6: Drucken Sie über « Datei », « Farbdruck » oder « Schwarzweissdruck »: der Bogen "
            "erhält so viele Karten, wie er fassen kann, höchstens 3 Reihen zu 4 hochkant und 4 "
            "Reihen zu 3 quer."),
        QStringLiteral(
            "   Die verlangte Zahl der Exemplare gibt die Zahl der Bögen; « Abstand » regelt den "
            "Raum zwischen den Karten, und ein kleines Zeichen des Programms wird in die Ecke "
            "jedes Bogens gedruckt."),
        QStringLiteral(
            "   Sind mehrere Drucker eingerichtet, wählen Sie zuerst Ihren über « Datei », « "
            "Drucker »: seine Merkmale werden angezeigt und die Druckbefehle werden verfügbar."),
        QStringLiteral(
            "7: Speichern Sie die Karte über « Datei », « Speichern »: ihre Einstellungen kommen "
            "in eine Datei .vk1 und die Texte der beiden Rahmen in RTF-Dateien im Ordner « "
            "element » daneben."),
        QStringLiteral(
            "   « Datei », « Laden » liest eine gespeicherte Karte wieder ein, und « "
            "Arbeitsverzeichnis » legt die Ordner fest, die beim Öffnen und Speichern von "
            "Dateien angeboten werden."),
        QStringLiteral(
            "8: Das Feld « Mini-CV » öffnet den Mini-CV-Editor (« Bearbeiten »), lädt ein "
            "Mini-CV (« Laden ») und druckt es (« Drucken »)."),
        QStringLiteral(
            "   Füllen Sie die Felder aus; die Kästchen « Optionale Elemente » zeigen oder "
            "verbergen das Foto, das Alter, die Telefone, das Fahrzeug, den Führerschein, die "
            "Textbereiche..., und das Blatt ordnet sich von selbst neu."),
        QStringLiteral(
            "   Ein Klick auf den Hintergrund des Editors öffnet sein Menü: Foto, Schriften, "
            "Hintergrundfarbe, Rahmentitel, Speichern (Datei .vk4 und RTF-Texte im Ordner « "
            "element »), Laden, Drucken und Sprache."),
        QStringLiteral(
            "   Unten rechts werden die Orientierung, die Zahl der Exemplare pro Seite, die "
            "Breite und die Höhe eingestellt; « HTML » zeigt oder exportiert das Mini-CV als "
            "HTML-Seite, « Ende » kehrt zum Kartenfenster zurück."),
        QStringLiteral(
            "9: Das Feld « Hilfe » öffnet diese Hilfe (Taste F1), das Fenster « Ueber Vokira » "
            "und die Zuordnung der Dateien .vk1: ein Doppelklick auf eine Datei .vk1 öffnet dann "
            "die Karte in Vokira."),
        QStringLiteral(
            "   Die Sprache der Fenster (Französisch, Englisch oder Deutsch) wird über « "
            "Kontrolle », « Sprache » gewählt; diese Hilfe folgt ihr."),
        QString(),
        QStringLiteral("LAGE DER ELEMENTE:"),
        QStringLiteral("Rahmen 1 nimmt den oberen Teil der Karte ein: er erhält den Namen und die "
                       "Tätigkeit, zentriert, und seine erste Zeile dient als Kopfzeile."),
        QStringLiteral(
            "Rahmen 2 nimmt den unteren Teil der Karte ein: er erhält die Kontaktdaten (Adresse, "
            "Telefon, E-Mail), standardmäßig links ausgerichtet."),
        QStringLiteral(
            "Das Symbol, zum Beispiel ein Logo, steht links von Rahmen 1, ohne ihn zu überdecken "
            "(siehe Meldung 310)."),
        QStringLiteral(
            "Das Muster ist das Hintergrundbild der Karte; ohne Muster erhält die Karte ihre "
            "Hintergrundfarbe."),
        QStringLiteral(
            "Die Lagen werden in Bildschirmpixeln von der linken oberen Ecke der Karte gezählt: "
            "« links » und « Rand » geben den Abstand zum linken Rand, « Hoehe » den Abstand zum "
            "oberen Rand."),
        QStringLiteral(
            "Anfangs misst die Karte 190 x 300 Pixel. Ihre Größe auf dem Papier hängt von der "
            "Auflösung des Bildschirms ab: bei 96 Punkten pro Zoll misst das Format « normal » "
            "etwa 55 x 85 mm."),
        QString(),
        QStringLiteral("NEU IN VERSION 2.0:"),
        QStringLiteral(
            "1: Das Mini-CV: ein einseitiges Blatt mit Foto, Personenstand, Kontaktdaten, "
            "Mobilität und vier Textbereichen, von dem sechzehn Elemente nach Belieben gezeigt "
            "oder verborgen werden."),
        QStringLiteral(
            "2: Der Druck von einem bis drei Mini-CV pro Seite, gleichen oder verschiedenen "
            "(Laden « bi-version » oder « tri-version »), mit einstellbarer Breite und Höhe."),
        QStringLiteral("3: Der Export des Mini-CV als HTML-Seite und seine Anzeige im Browser."),
        QStringLiteral("4: Die Fenster auf Französisch, Englisch oder Deutsch."),
        QStringLiteral("5: Das Lesen reiner Texte in ANSI, UTF-8 oder Unicode."),
        QStringLiteral("6: Die Zuordnung der Dateien .vk1 und .vk4 zum Programm, das sie mit einem "
                       "Doppelklick öffnet."),
        QString(),
        QStringLiteral("NEU IN FRÜHEREN VERSIONEN:"),
        QStringLiteral(
            "7: Durchsichtige Rahmen, die das Muster der Karte sehen lassen (Felder T1 und T2)."),
        QStringLiteral("8: Das Ändern der Texte direkt in der Karte (« Karte-Zugang »)."),
        QStringLiteral(
            "9: Die Prüfung der Karte vor dem Druck und der Probedruck einer einzelnen Karte."),
        QStringLiteral(
            "10: Das Kopieren der Karte in die Zwischenablage und das Einfügen eines Bildes der "
            "Zwischenablage als Hintergrund der Karte."),
        QString(),
        QStringLiteral("HÄUFIGE PROBLEME:"),
        QStringLiteral("KARTE: "),
        QStringLiteral(
            "1: Die Druckbefehle sind ausgegraut: kein Drucker ist eingerichtet (Meldung 10), "
            "oder es gibt mehrere und einer muss zuerst über « Datei », « Drucker » gewählt "
            "werden."),
        QStringLiteral(
            "2: Die Akzente eines reinen Textes erscheinen falsch: wählen Sie eine andere "
            "Kodierung unter « Elemente », « Dateityp » und laden Sie den Text erneut."),
        QStringLiteral(
            "3: Ein Rahmen wurde von selbst verschoben oder verkleinert: er ragte aus der Karte; "
            "das Programm hat ihn zurückgeholt und zeigt es rot unter der Gruppe des Rahmens an "
            "(Information 100, 110 oder 120)."),
        QStringLiteral(
            "4: « Text zu breit » (Information 140): eine Zeile ist mit der gewählten Schrift "
            "breiter als der Rahmen; nehmen Sie eine kleinere Schrift, kürzen Sie die Zeile oder "
            "verbreitern Sie den Rahmen."),
        QStringLiteral(
            "5: Zeilen über den unteren Rand eines Rahmens hinaus werden nicht gedruckt: "
            "vergrößern Sie den Rahmen oder verkleinern Sie die Schrift."),
        QStringLiteral(
            "6: Die Texte der Rahmen werden im Ordner « element » neben der Datei .vk1 "
            "gespeichert: kopieren Sie diesen Ordner mit der Datei .vk1, um die ganze Karte "
            "mitzunehmen."),
        QStringLiteral(
            "7: « Karte-Zugang » wird verweigert: entfernen Sie zuerst die Haken bei T1 und T2, "
            "damit beide Rahmen deckend sind. Schließen Sie auch den Zugang zur Karte vor dem "
            "Speichern."),
        QStringLiteral(
            "8: Der Text eines durchsichtigen Rahmens wird nur auf einem Muster gedruckt: ohne "
            "Muster entfernen Sie den Haken bei T1 oder T2."),
        QStringLiteral(
            "9: Hintergrund oder Symbol sind nach einer Änderung in der Karte nicht aktuell: "
            "klicken Sie auf « anwenden »."),
        QStringLiteral(
            "10: Vor dem Druck meldet « Kontrolle », « Audit » die Schriftgrößen, ein Symbol, "
            "das Rahmen 1 berührt, überflüssige Leerzeichen und Schriften, die anders gedruckt "
            "werden könnten; « Drucktest » druckt eine einzelne Karte."),
        QStringLiteral(
            "11: Die mit « Zwischenablage » kopierte Karte verschwindet, wenn das Programm "
            "endet: unter X11 gehört die Zwischenablage dem kopierenden Programm; fügen Sie sie "
            "vor dem Beenden ein oder lassen Sie eine Zwischenablageverwaltung laufen, die sie "
            "behält."),
        QString(),
        QStringLiteral("MINI-CV: "),
        QStringLiteral("1: Das Foto wird abgelehnt: nur Dateien .bmp werden angenommen."),
        QStringLiteral(
            "2: Das Mini-CV ist größer als die A4-Seite: kürzen Sie die Textbereiche oder "
            "verbergen Sie optionale Elemente; « Tests », « Druck » prüft es ohne zu drucken."),
        QStringLiteral(
            "3: « Text zu breit erkannt »: eine Zeile eines Bereichs passt nicht in die Breite; "
            "prüfen Sie ihre Tabulatoren, teilen Sie sie oder verringern Sie die Zahl der "
            "Exemplare pro Seite."),
        QStringLiteral(
            "4: « Textformatierungsfehler im Bereich »: seine Tabulatoren stehen nicht von Zeile "
            "zu Zeile untereinander; die Schaltfläche « ok » prüft dies und kann das Schema der "
            "Tabulatoren zeigen."),
        QStringLiteral(
            "5: Das Feld der Schaltflächen ist rot: optionale Elemente haben sich seit dem "
            "letzten Speichern geändert; « CV speichern » macht es wieder grün."),
        QStringLiteral(
            "6: Ein Laden « bi-version » oder « tri-version » meldet eine Unstimmigkeit: laden "
            "Sie jede Datei einzeln, um die fehlerhafte zu finden."),
        QStringLiteral(
            "7: Die Textbereiche werden im Ordner « element » neben der Datei .vk4 gespeichert: "
            "kopieren Sie diesen Ordner mit der Datei."),
        QString(),
        QStringLiteral("VERZEICHNETE MELDUNGEN"),
        QStringLiteral(
            "Warn- und Fehlermeldungen enden mit einem Code; hier steht, was jeder bedeutet."),
        QString(),
        QStringLiteral("Meldung 10:"),
        QStringLiteral("Kein Drucker eingerichtet: "),
        QStringLiteral("Lösung: einen Drucker einrichten"),
        QString(),
        QStringLiteral("Meldung 100:"),
        QStringLiteral("Fehler bei der Bemessung"),
        QStringLiteral(
            "Lösung: ein Element der Karte überdeckt ein anderes oder die Ränder der Karte"),
        QStringLiteral(
            "Die Warnung nennt das betroffene Element: prüfen Sie seine Lage und seine Größe"),
        QString(),
        QStringLiteral("Meldung 200:"),
        QStringLiteral("Datei schon auf dem Datenträger"),
        QStringLiteral(
            "Lösung: wenn Sie die Datei ändern wollen, wird sie durch die neue ersetzt."),
        QStringLiteral(
            "Wenn Sie die Datei nicht ändern wollen: eine neue Datei wird mit einer nummerierten "
            "Endung angelegt: vk2,vk3,..vk10"),
        QStringLiteral(
            "Kann die alte Datei nicht gelöscht oder ihr Name nicht wieder vergeben werden, "
            "erhält die neue Datei"),
        QStringLiteral("eine nummerierte Endung"),
        QString(),
        QStringLiteral("Meldung 210:"),
        QStringLiteral("Keine Standardendung"),
        QStringLiteral(
            "Die Standardendungen sind \"vk1\" für die Einstellungsdateien der Karte und \"vk4\" "
            "für die des Mini-CV"),
        QString(),
        QStringLiteral("Meldung 300:"),
        QStringLiteral("Schriftgröße zu klein"),
        QStringLiteral(
            "Dies ist ein Gestaltungsrat: in der Regel sollte die Kopfzeile von Rahmen 1 keinen "
            "kleineren Text haben als Rahmen 2"),
        QString(),
        QStringLiteral("Meldung 310:"),
        QStringLiteral("Rahmen 1 überdeckt das Symbol."),
        QStringLiteral("Lösung: kürzen Sie Rahmen 1 oder schieben Sie das Symbol nach links."),
        QString(),
        QStringLiteral("Meldung 400: "),
        QStringLiteral("Fehler beim Übernehmen neuer Grafikeinstellungen"),
        QStringLiteral("Lösung: versuchen Sie neue Einstellungen oder neue Grafikelemente"),
        QString(),
        QStringLiteral("Meldung 500:"),
        QStringLiteral(
            "Warnung, dass eine Schrift auf dem Bildschirm und auf dem Papier verschieden "
            "aussehen kann  "),
    };
}
