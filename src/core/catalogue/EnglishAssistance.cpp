/*
 * Gives the English help as one literal list in display order. Unlike the French help, the title,
 * configuration and sections are not built by separate functions but written out in a single list
 * that starts with the title and the same two blank lines. It keeps the French line forms:
 * capitalised headings, numbered steps, three-space continuation lines and empty separators.
 * isAssistanceHeading therefore sorts its lines the same way.
 */
#include "core/catalogue/AssistanceText.h"

// The help in English: the French help line for line, headings in capitals.
QStringList englishAssistance()
{
    // Headings put the colon straight after the word, and the sub-headings "CARD: " and "MINI-CV:
    // " are in capitals, so isAssistanceHeading counts them. Mixed-case code lines such as
    // "Message 10:" stay text. Keeping the French list's sequence means a line added or removed
    // here belongs at the same place there.
    return {
        QStringLiteral("HELP FOR THE BUSINESS CARD AND MINI-CV EDITING PROGRAM: VOKIRA 2.0"),
        QString(),
        QString(),
        QStringLiteral("MINIMUM CONFIGURATION:"),
        QStringLiteral("Operating system: Windows 2000"),
        QStringLiteral("Processor: Pentium "),
        QStringLiteral("Memory: 64 MB"),
        QStringLiteral("Screen and graphics card supporting a resolution of at least 800x600"),
        QStringLiteral("Printer: black and white or colour"),
        QString(),
        QStringLiteral("USE:"),
        QStringLiteral(
            "Vokira lays out a business card and prints it several times on a sheet; it also "
            "writes and prints a one-page mini-CV."),
        QStringLiteral(
            "The main window gathers the settings of the card (CARD), of the two text frames "
            "(FRAME 1 and FRAME 2) and of the icon (ICON). The commands open with a click on the "
            "panels « File », « Items », « Control », « Mini-CV » and « Help »."),
        QStringLiteral(
            "1: Prepare the text of each frame in a word processor or a text editor, and save it "
            "as RTF (formatted text) or as plain text (.txt)."),
        QStringLiteral(
            "   Each paragraph takes one line of the frame: lines are not wrapped automatically, "
            "start a new line yourself."),
        QStringLiteral(
            "   The first line of a frame is its header: it takes the font of the « header font "
            "» button, the other lines that of the « font » button."),
        QStringLiteral(
            "2: Load each text with « Items », « Text_1 » or « Text_2 », « Load ». For a plain "
            "text, first choose its encoding under « File type » (ANSI, UTF8 or Unicode)."),
        QStringLiteral(
            "3: Add an icon if you wish (« Items », « Icon »: a .ico or .bmp file) and a "
            "background pattern (« Items », « Pattern »: a .bmp picture)."),
        QStringLiteral(
            "   The « PATTERN » box sets how the pattern is shown: dim (tiled when small, "
            "stretched otherwise), brush (tiled), stretch (stretched over the whole card)."),
        QStringLiteral(
            "   The « STYLE » box chooses between fill (the pattern covers the whole card) and "
            "flood (the pattern fills the area of the card's colour)."),
        QStringLiteral(
            "4: The « See card » button shows the card at its real size on the screen; it then "
            "becomes the button that hides it. The vertical slider moves it on the screen."),
        QStringLiteral(
            "   To change a size or a position, type a positive or negative number in the « "
            "width », « length », « left », « height » or « margin » field, then press Enter."),
        QStringLiteral(
            "   The number is added to the current value: « width+12 » widens by 12 pixels, « "
            "width -5 » narrows by 5 pixels."),
        QStringLiteral(
            "   The standard formats and the « orientation » field (vertical or horizontal, "
            "confirmed with Enter) change the card's size and place the frames and the icon "
            "again; « A4 fit » gives the card a size suited to an A4 sheet."),
        QStringLiteral(
            "   The « background color » buttons colour the card or a frame; « alignment » and « "
            "text » align a frame's text, « frame » places frame 2 on the left, in the centre or "
            "on the right."),
        QStringLiteral(
            "   The T1 and T2 boxes, available once a pattern is loaded, make frame 1 or frame 2 "
            "transparent: its text then shows over the pattern."),
        QStringLiteral(
            "   « Items », « card access » lets you change the texts right on the card shown; a "
            "right click on the card, then « ok », ends the change."),
        QStringLiteral(
            "5: The « apply » button draws the card again with the current settings (background, "
            "pattern and icon): use it after changing the texts on the card, or when the display "
            "is not up to date."),
        QStringLiteral(
            "6: Print with « File », « Color printing » or « Black and white printing »: the "
            "sheet takes as many cards as it can hold, at most 3 rows of 4 upright and 4 rows of "
            "3 across."),
        QStringLiteral(
            "   The number of copies asked for gives the number of sheets; « gap » sets the "
            "space between the cards, and a small mark of the program is printed in the corner "
            "of each sheet."),
        QStringLiteral(
            "   If several printers are installed, first choose yours with « File », « Printer "
            "»: its characteristics are shown and the print commands become available."),
        QStringLiteral(
            "7: Save the card with « File », « Save »: its settings go into a .vk1 file and the "
            "texts of the two frames into RTF files in the « element » folder beside it."),
        QStringLiteral(
            "   « File », « Load » reads a saved card back, and « Working directory » sets the "
            "folders offered when files are opened and saved."),
        QStringLiteral(
            "8: The « Mini-CV » panel opens the mini-CV editor (« Edit »), loads a mini-CV (« "
            "Load ») and prints it (« Print »)."),
        QStringLiteral(
            "   Fill in the fields; the « Optional items » boxes show or hide the photo, the "
            "age, the telephones, the vehicle, the licence, the text areas..., and the sheet "
            "rearranges itself."),
        QStringLiteral(
            "   A click on the editor's background opens its menu: photo, fonts, background "
            "colour, frame titles, saving (a .vk4 file and RTF texts in the « element » folder), "
            "loading, printing and language."),
        QStringLiteral(
            "   At the bottom right are the orientation, the number of copies per page, the "
            "width and the height; « HTML » shows or exports the mini-CV as an HTML page, « end "
            "» goes back to the card window."),
        QStringLiteral(
            "9: The « Help » panel opens this help (F1 key), the « About » window and the "
            "association of .vk1 files: a double click on a .vk1 file then opens the card in "
            "Vokira."),
        QStringLiteral(
            "   The language of the windows (French, English or German) is chosen with « Control "
            "», « Language »; this help follows it."),
        QString(),
        QStringLiteral("PLACES OF THE ELEMENTS:"),
        QStringLiteral(
            "Frame 1 takes the top of the card: it holds the name and the occupation, centred, "
            "and its first line is its header."),
        QStringLiteral(
            "Frame 2 takes the bottom of the card: it holds the contact details (address, "
            "telephone, e-mail), aligned left by default."),
        QStringLiteral(
            "The icon, a logo for instance, goes to the left of frame 1 without overlapping it "
            "(see message 310)."),
        QStringLiteral(
            "The pattern is the card's background picture; without a pattern, the card takes its "
            "background colour."),
        QStringLiteral(
            "Positions are counted in screen pixels from the top left corner of the card: « left "
            "» and « margin » give the distance to the left edge, « height » the distance to the "
            "top edge."),
        QStringLiteral(
            "At first the card measures 190 x 300 pixels. Its size on paper depends on the "
            "screen's resolution: at 96 dots per inch, the « normal » format measures about 55 x "
            "85 mm."),
        QString(),
        QStringLiteral("NEW IN VERSION 2.0:"),
        QStringLiteral(
            "1: The mini-CV: a one-page sheet with a photo, personal details, contact details, "
            "mobility and four text areas, sixteen elements of which can be shown or hidden at "
            "will."),
        QStringLiteral(
            "2: Printing one to three mini-CVs a page, the same or different ones (« bi-version "
            "» or « tri-version » loading), with the width and the height adjustable."),
        QStringLiteral("3: Exporting the mini-CV as an HTML page and showing it in the browser."),
        QStringLiteral("4: The windows in French, English or German."),
        QStringLiteral("5: Reading plain texts encoded in ANSI, UTF-8 or Unicode."),
        QStringLiteral(
            "6: Associating .vk1 and .vk4 files with the program, which opens them with a double "
            "click."),
        QString(),
        QStringLiteral("NEW IN EARLIER VERSIONS:"),
        QStringLiteral(
            "7: Transparent frames, which let the card's pattern show (T1 and T2 boxes)."),
        QStringLiteral("8: Changing the texts right on the card (« card access »)."),
        QStringLiteral(
            "9: The audit of the card before printing, and the print test of a single card."),
        QStringLiteral(
            "10: Copying the card to the clipboard, and pasting a picture from the clipboard as "
            "the card's background."),
        QString(),
        QStringLiteral("COMMON PROBLEMS:"),
        QStringLiteral("CARD: "),
        QStringLiteral(
            "1: The print commands are greyed out: no printer is installed (message 10), or "
            "there are several and one must first be chosen with « File », « Printer »."),
        QStringLiteral(
            "2: The accents of a plain text show wrongly: choose another encoding under « Items "
            "», « File type », then load the text again."),
        QStringLiteral(
            "3: A frame was moved or shrunk by itself: it went beyond the card; the program "
            "brought it back and says so in red under the frame's group (Information 100, 110 or "
            "120)."),
        QStringLiteral(
            "4: « Text too wide » (Information 140): a line is wider than the frame with the "
            "chosen font; take a smaller font, shorten the line or widen the frame."),
        QStringLiteral(
            "5: Lines beyond the bottom of a frame are not printed: enlarge the frame or make "
            "the font smaller."),
        QStringLiteral(
            "6: The frames' texts are saved in the « element » folder made beside the .vk1 file: "
            "copy this folder with the .vk1 file to take the whole card along."),
        QStringLiteral(
            "7: « card access » is refused: first untick T1 and T2 to make both frames opaque. "
            "Also close the access to the card before saving."),
        QStringLiteral(
            "8: The text of a transparent frame is printed only over a pattern: without a "
            "pattern, untick T1 or T2."),
        QStringLiteral(
            "9: The background or the icon is not up to date after a change made on the card: "
            "click « apply »."),
        QStringLiteral(
            "10: Before printing, « Control », « Audit » points out the font sizes, an icon "
            "touching frame 1, needless spaces and the fonts that may print otherwise; « Print "
            "test » prints a single card."),
        QStringLiteral(
            "11: The card copied with « Clipboard » is gone when the program closes: under X11 "
            "the clipboard belongs to the program that copies; paste it before quitting, or run "
            "a clipboard manager that keeps it."),
        QString(),
        QStringLiteral("MINI-CV: "),
        QStringLiteral("1: The photo is refused: only .bmp files are accepted."),
        QStringLiteral(
            "2: The mini-CV goes beyond the A4 page: shorten the text areas or hide optional "
            "items; « Tests », « printing » checks it without printing."),
        QStringLiteral(
            "3: « Text too wide detected »: a line of an area does not fit in the width; check "
            "its tabs, split it or lower the number of copies per page."),
        QStringLiteral(
            "4: « Text formatting error in the area »: its tabs are not aligned from one line to "
            "the next; the « ok » button makes this check and can show the pattern of the tabs."),
        QStringLiteral(
            "5: The buttons' panel is red: optional items changed since the last save; « save CV "
            "» turns it green again."),
        QStringLiteral(
            "6: A « bi-version » or « tri-version » load reports an anomaly: load each file "
            "alone to find the one at fault."),
        QStringLiteral(
            "7: The text areas are saved in the « element » folder beside the .vk4 file: copy "
            "this folder with the file."),
        QString(),
        QStringLiteral("LISTED MESSAGES"),
        QStringLiteral("Warning and error messages end with a code; here is what each one means."),
        QString(),
        QStringLiteral("Message 10:"),
        QStringLiteral("No printer installed: "),
        QStringLiteral("Solution: install a printer"),
        QString(),
        QStringLiteral("Message 100:"),
        QStringLiteral("Sizing error"),
        QStringLiteral(
            "Solution: an element of the card overlaps another or the edges of the card"),
        QStringLiteral("The warning names the element concerned: check its position and its size"),
        QString(),
        QStringLiteral("Message 200:"),
        QStringLiteral("File already on the disk"),
        QStringLiteral(
            "Solution: if you choose to change the file, it is replaced by the new one."),
        QStringLiteral(
            "If you choose not to change the file: a new file is made with a numbered extension: "
            "vk2,vk3,..vk10"),
        QStringLiteral(
            "If the old file cannot be removed, or its name cannot be taken again, the new file "
            "gets"),
        QStringLiteral("a numbered extension"),
        QString(),
        QStringLiteral("Message 210:"),
        QStringLiteral("Non-standard extension"),
        QStringLiteral(
            "The standard extensions are \"vk1\" for the card's settings files and \"vk4\" for "
            "those of the mini-CV"),
        QString(),
        QStringLiteral("Message 300:"),
        QStringLiteral("Font size too small"),
        QStringLiteral(
            "This is layout advice: as a rule the header of frame 1 should not have smaller text "
            "than frame 2"),
        QString(),
        QStringLiteral("Message 310:"),
        QStringLiteral("Frame 1 overlaps the icon."),
        QStringLiteral("Solution: shorten frame 1 or move the icon to the left."),
        QString(),
        QStringLiteral("Message 400: "),
        QStringLiteral("Error while taking new graphic settings into account"),
        QStringLiteral("Solution: try new settings or new graphic elements"),
        QString(),
        QStringLiteral("Message 500:"),
        QStringLiteral("Warning that a text font may look different on screen and on paper  "),
    };
}
