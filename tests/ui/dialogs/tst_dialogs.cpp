/*
 * Tests the assistance (help), about, text-input and text-viewer windows: their layouts against
 * fixed geometries, the help text's structure and message entries, the help in each language, the
 * proportional resize of the assistance window, printing the help to a fake printer, ending the
 * program from it, the about window's rising-lines animation, and how the input dialog's answer is
 * returned and kept. Each test builds a DialogsFixture, whose modal runner records each window's
 * object name and hands the window to the test's drive function instead of entering a loop. A test
 * therefore sets drive before triggering the command that opens a window.
 */
#include "support/TestSupport.h"

#include "core/catalogue/AssistanceText.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/AssistanceWindow.h"
#include "ui/dialogs/TextInputDialog.h"
#include "ui/dialogs/TextViewerDialog.h"
#include "ui/platform/ModalRun.h"
#include "ui/platform/RichEdit.h"
#include "ui/preview/CardPreviewWindow.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The program's state for one test, and a modal runner that records which
// windows were run and hands each to the test instead of entering a loop.
struct DialogsFixture : ProgramFixture
{
    // Object names of the windows run modally, in order; tests compare it to expect exactly one
    // run, or none.
    QStringList ran;
    // What the test does with a window run modally; its return value is taken as the window's
    // result. By default each window is cancelled.
    std::function<int(QDialog &)> drive = [](QDialog &) { return int(ModalCancel); };

    explicit DialogsFixture(const QStringList &printers = {QStringLiteral("Bureau")})
        : ProgramFixture(printers)
    {
        // Replaces the cancelling runner the base fixture installed. The lambda captures this, so
        // the destructor clears it before the base destructor runs.
        setModalRunner([this](QDialog &window) {
            ran << window.objectName();
            return drive(window);
        });
    }

    ~DialogsFixture() { setModalRunner(nullptr); }

    // The base fixture installs a FakePrinterService, so this cast holds as long as no test
    // installs another service.
    FakePrinterService &printer() { return static_cast<FakePrinterService &>(printerService()); }
};

// Any name other than the three listed makes a TextInputDialog, so a wrong window name in the data
// shows up as an object-name mismatch in layout.
std::unique_ptr<QWidget> makeWindow(const QString &name)
{
    if (name == QLatin1String("AssistanceWindow"))
        return std::make_unique<AssistanceWindow>();
    if (name == QLatin1String("AboutWindow"))
        return std::make_unique<AboutWindow>();
    if (name == QLatin1String("TextViewerDialog"))
        return std::make_unique<TextViewerDialog>();
    return std::make_unique<TextInputDialog>();
}

// Buttons are compared by caption; any other widget, the window included, by its window title.
QString textOf(QWidget *control)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    return control->windowTitle();
}

// The geometry of every control directly on the window, by name.
QHash<QString, QRect> controlPlaces(QWidget *window)
{
    // Only direct children that are not windows themselves count, keyed by object name; controls
    // sharing a name keep a single entry.
    QHash<QString, QRect> places;
    for (QObject *child : window->children())
        if (auto *control = qobject_cast<QWidget *>(child); control && !control->isWindow())
            places.insert(control->objectName(), control->geometry());
    return places;
}

// True at the first pixel whose grey value is below 128, so an all-white page has none.
bool hasInk(const QImage &page)
{
    for (int y = 0; y < page.height(); ++y) {
        // Reads each row as 32-bit QRgb values, which holds for 32-bit image formats.
        const auto *row = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            if (qGray(row[x]) < 128)
                return true;
    }
    return false;
}

// Steps the animation by hand, one frame per call, so a test can stop the timer and count frames
// exactly.
void tick(AboutWindow &about, int times)
{
    for (int i = 0; i < times; ++i)
        about.animate();
}

// The about window's background picture as opaque RGB32, for pixel comparisons with the window's
// surface.
QImage tile()
{
    return QImage(QStringLiteral(":/dialogs/BITMAPA")).convertToFormat(QImage::Format_RGB32);
}

// Uses CR LF line ends; askTextShowsPromptAndFocus expects the dialog to show it as four lines
// with no CR left, the blank one included.
const QString kBrowserPrompt = QStringLiteral(
    "Veuillez sélectionner le type de browser : nombre de 1 à 6\r\n\r\n1: default - 2: chrome - "
    "3: IE5 plus\r\n4: Mozilla 5 - 5: Edge - 6: Opera");

} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT

private slots:
    void layout_data();
    void layout();

    void helpTextStructure();
    void helpSections_data();
    void helpSections();
    void messageCodes_data();
    void messageCodes();
    void assistanceShowsTheHelp();
    void commandsOpenTheAssistance_data();
    void commandsOpenTheAssistance();
    void assistanceFollowsTheLanguage_data();
    void assistanceFollowsTheLanguage();

    void resizeKeepsProportions_data();
    void resizeKeepsProportions();
    void firstResizeOnlyRemembers();
    void printsTheWholeHelp_data();
    void printsTheWholeHelp();
    void printWithoutPrinter();
    void okCloses();
    void endProgram();

    void aboutCommandOpensWindows();
    void aboutWindowIsFreed();
    void aboutLinesRise_data();
    void aboutLinesRise();
    void aboutCycleRestarts();
    void aboutBandLeavesBackground_data();
    void aboutBandLeavesBackground();

    void askText_data();
    void askText();
    void askTextShowsPromptAndFocus();

    void viewerOk();
};

// ---- Windows and controls

void TestDialogs::layout_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control"); // empty: the window itself
    QTest::addColumn<QRect>("place");     // an empty size: only the position counts
    QTest::addColumn<QString>("text");

    // Each row checks either the window's size or a control's position and size, and the caption
    // where one is given.
    QTest::newRow("AssistanceWindow") << "AssistanceWindow"
                                      << "" << QRect(0, 0, 696, 521) << "édition de cartes ";
    QTest::newRow("AssistanceWindow helpText") << "AssistanceWindow"
                                               << "helpText" << QRect(18, 17, 663, 342) << "";
    QTest::newRow("AssistanceWindow okButton") << "AssistanceWindow"
                                               << "okButton" << QRect(400, 376, 81, 41) << "ok";
    QTest::newRow("AssistanceWindow printButton")
        << "AssistanceWindow"
        << "printButton" << QRect(496, 376, 73, 41) << "imprimer";
    QTest::newRow("AssistanceWindow quitButton")
        << "AssistanceWindow"
        << "quitButton" << QRect(584, 376, 73, 41) << "fin programme";
    // A zero size: for the orientation buttons only the position is checked.
    QTest::newRow("AssistanceWindow portraitButton")
        << "AssistanceWindow"
        << "portraitButton" << QRect(536, 432, 0, 0) << "portrait";
    QTest::newRow("AssistanceWindow landscapeButton")
        << "AssistanceWindow"
        << "landscapeButton" << QRect(536, 456, 0, 0) << "paysage";
    QTest::newRow("AboutWindow") << "AboutWindow"
                                 << "" << QRect(0, 0, 762, 299) << "A propos de Vokira";
    QTest::newRow("AboutWindow okButton") << "AboutWindow"
                                          << "okButton" << QRect(688, 240, 57, 25) << "fermer";
    QTest::newRow("TextViewerDialog") << "TextViewerDialog"
                                      << "" << QRect(0, 0, 696, 311) << "Vokira : mini-cv";
    QTest::newRow("TextViewerDialog viewer") << "TextViewerDialog"
                                             << "viewer" << QRect(32, 48, 625, 153) << "";
    QTest::newRow("TextViewerDialog okButton") << "TextViewerDialog"
                                               << "okButton" << QRect(296, 232, 81, 33) << "ok";
    QTest::newRow("TextInputDialog") << "TextInputDialog"
                                     << "" << QRect(0, 0, 696, 269) << "Vokira : ";
    QTest::newRow("TextInputDialog prompt") << "TextInputDialog"
                                            << "prompt" << QRect(48, 24, 593, 73) << "";
    QTest::newRow("TextInputDialog answerEdit") << "TextInputDialog"
                                                << "answerEdit" << QRect(128, 128, 513, 21) << "";
    QTest::newRow("TextInputDialog okButton") << "TextInputDialog"
                                              << "okButton" << QRect(272, 184, 161, 33) << "ok";
    QTest::newRow("TextInputDialog printButton")
        << "TextInputDialog"
        << "cancelButton" << QRect(472, 184, 153, 33) << "annuler";
}

void TestDialogs::layout()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QRect, place);
    QFETCH(QString, text);

    DialogsFixture fixture;
    std::unique_ptr<QWidget> form = makeWindow(window);
    QCOMPARE(form->objectName(), window);
    // findChild searches all descendants, so the parentWidget check below also requires the
    // control to sit directly on the window.
    QWidget *widget = control.isEmpty() ? form.get() : form->findChild<QWidget *>(control);
    QVERIFY(widget);
    // The window itself is checked by size alone; its position is left to the window system.
    if (control.isEmpty()) {
        QCOMPARE(widget->size(), place.size());
    } else {
        QCOMPARE(widget->parentWidget(), form.get());
        QCOMPARE(widget->pos(), place.topLeft());
        if (!place.isEmpty())
            QCOMPARE(widget->size(), place.size());
    }
    if (!text.isEmpty())
        QCOMPARE(textOf(widget), text);
}

// ---- The help text

void TestDialogs::helpTextStructure()
{
    // Without a language argument the help is the French one, its title first.
    const QStringList lines = assistanceLines();
    QCOMPARE(lines.first(),
             "AIDE DU PROGRAMME D'EDITION DE CARTES DE VISITE ET DE MINI-CV : VOKIRA 2.0");
    const QStringList configuration{
        "",
        "",
        "CONFIGURATION MINIMALE :",
        "Système d'exploitation : Windows 2000",
        "Processeur : Pentium ",
        "Mémoire : 64 Mo",
        "Ecran et carte graphique supportant résolution minimale de 800x600",
        "Imprimante : noir et blanc ou couleur",
    };
    QCOMPARE(lines.mid(1, 8), configuration);
    // The table of the help holds at most 151 lines of 255 characters besides
    // the configuration block.
    QVERIFY2(lines.size() - configuration.size() <= 151, qPrintable(QString::number(lines.size())));
    for (const QString &line : lines)
        QVERIFY2(line.size() <= 255, qPrintable(line));
    // The new features are numbered 1 to 10 across the two sections.
    const int first = lines.indexOf("NOUVEAUTES DE LA VERSION 2.0 :");
    const int end = lines.indexOf("PROBLEMES COURANTS :");
    QVERIFY(first > 0 && end > first);
    QStringList numbers;
    // The range runs from the new-features heading up to the common-problems heading, so it spans
    // both new-features sections and the numbering continues across them. A line starting with
    // digits, a space and a colon is a numbered item, and its first word is the number.
    for (const QString &line : lines.mid(first, end - first))
        if (line.contains(QRegularExpression(QStringLiteral("^\\d+ : "))))
            numbers << line.section(QLatin1Char(' '), 0, 0);
    QCOMPARE(numbers, QString("1 2 3 4 5 6 7 8 9 10").split(' '));
}

void TestDialogs::helpSections_data()
{
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("next"); // the heading that follows it
    QTest::newRow("use") << "UTILISATION :"
                         << "POSITION DES ELEMENTS :";
    QTest::newRow("positions") << "POSITION DES ELEMENTS :"
                               << "NOUVEAUTES DE LA VERSION 2.0 :";
    QTest::newRow("new") << "NOUVEAUTES DE LA VERSION 2.0 :"
                         << "NOUVEAUTES DES VERSIONS PRECEDENTES :";
    QTest::newRow("earlier") << "NOUVEAUTES DES VERSIONS PRECEDENTES :"
                             << "PROBLEMES COURANTS :";
    QTest::newRow("problems") << "PROBLEMES COURANTS :"
                              << "MESSAGES REPERTORIES";
    QTest::newRow("messages") << "MESSAGES REPERTORIES"
                              << "";
}

void TestDialogs::helpSections()
{
    QFETCH(QString, heading);
    QFETCH(QString, next);
    const QStringList lines = assistanceLines();
    const int at = lines.indexOf(heading);
    // Each heading lies below the first ten lines (title and configuration), follows an empty line
    // and appears only once.
    QVERIFY2(at > 9, qPrintable(heading));
    QCOMPARE(lines.at(at - 1), QString());
    QCOMPARE(lines.lastIndexOf(heading), at);
    // The next heading comes at least two lines later, so no section is empty; the last section
    // has no next heading.
    if (!next.isEmpty())
        QVERIFY(lines.indexOf(next) > at + 1);
    // The common-problems section splits into a card part, then a mini-CV part, each numbered from
    // 1, and both come before the messages heading.
    if (heading == QLatin1String("PROBLEMES COURANTS :")) {
        const int card = lines.indexOf("CARTE : ");
        const int cv = lines.indexOf("MINI-CV : ");
        QVERIFY(card > at && cv > card && lines.indexOf(next) > cv);
        QVERIFY(lines.at(card + 1).startsWith("1 : "));
        QVERIFY(lines.at(cv + 1).startsWith("1 : "));
    }
}

void TestDialogs::messageCodes_data()
{
    QTest::addColumn<QStringList>("entry");
    QTest::newRow("10") << QStringList{"Message 10 :", "Absence d'imprimante installée : ",
                                       "Résolution : installation d'une imprimante"};
    QTest::newRow("100") << QStringList{
        "Message 100 :", "Erreur de dimensionnement",
        "Résolution : un élément de la carte déborde sur un autre ou sur les limites de la carte",
        "Le message d'avertissement indique l'élément concerné : revoir sa position et ses "
        "dimensions"};
    QTest::newRow("200") << QStringList{
        "Message 200 :",
        "Fichier déjà présent sur le disque",
        "Résolution : en choisissant de modifier le fichier il sera remplacé par le nouveau.",
        "En choisissant de ne pas modifier le fichier : un nouveau fichier sera créé avec une "
        "extension indicée : vk2,vk3,..vk10",
        "Si il y a un problème de suppression de l'ancien fichier, ou de reprise de son nom, le "
        "nouveau fichier aura",
        "une extension indicée"};
    QTest::newRow("210") << QStringList{
        "Message 210 :", "Extension non standard",
        "Les extensions standard sont \"vk1\" pour les fichiers paramêtres de la carte et \"vk4\" "
        "pour ceux du mini-cv"};
    QTest::newRow("300") << QStringList{
        "Message 300 :", "Taille de police insuffisante",
        "Il s'agit d'un conseil de présentation : en principe l'en-tête du cadre1 ne doit pas "
        "avoir un texte plus petit que le cadre 2"};
    QTest::newRow("310") << QStringList{
        "Message 310 :", "Le cadre 1 déborde sur l'icone.",
        "Résolution : diminuez la longueur du cadre 1 ou déplacez à gauche l'icone."};
    QTest::newRow("400") << QStringList{
        "Message 400 : ",
        "Erreur survenue lors de la prise en compte de nouveaux paramêtres graphiques",
        "Résolution : essayez de nouveaux paramêtres ou de nouveaux éléments graphiques"};
    QTest::newRow("500") << QStringList{"Message 500 :",
                                        "Avertissement sur la possibilité qu'une police de texte "
                                        "ait un aspect écran/papier différent  "};
}

void TestDialogs::messageCodes()
{
    QFETCH(QStringList, entry);
    const QStringList lines = assistanceLines();
    const int section = lines.indexOf("MESSAGES REPERTORIES");
    // indexOf finds the first line equal to the entry's heading, so a copy of that heading earlier
    // in the help would fail the check against the section.
    const int at = lines.indexOf(entry.first());
    QVERIFY2(at > section, qPrintable(entry.first()));
    // Line by line, trailing spaces included, as the 400 and 500 entries show.
    QCOMPARE(lines.mid(at, entry.size()), entry);
}

void TestDialogs::assistanceShowsTheHelp()
{
    DialogsFixture fixture;
    AssistanceWindow window;
    // Stale text first, so the check shows that filling replaces the text rather than adding to
    // it.
    window.helpText->setPlainText(QStringLiteral("ancien texte"));
    window.fillHelpText(programState().currentLanguage);
    // One paragraph per line of the help, so that line 0 is the title and
    // lines 1 to 8 the configuration.
    QTextDocument *document = window.helpText->document();
    const QStringList lines = assistanceLines();
    QCOMPARE(document->blockCount(), lines.size());
    // The title and the headings stand out in bold, nothing else does.
    const QStringList headings{assistanceTitle(),
                               "CONFIGURATION MINIMALE :",
                               "UTILISATION :",
                               "POSITION DES ELEMENTS :",
                               "NOUVEAUTES DE LA VERSION 2.0 :",
                               "NOUVEAUTES DES VERSIONS PRECEDENTES :",
                               "PROBLEMES COURANTS :",
                               "CARTE : ",
                               "MINI-CV : ",
                               "MESSAGES REPERTORIES"};
    for (int i = 0; i < lines.size(); ++i) {
        const QTextBlock block = document->findBlockByNumber(i);
        QCOMPARE(block.text(), lines.at(i));
        // Empty lines carry no fragment; for the others, the first fragment's weight decides bold.
        if (!lines.at(i).isEmpty())
            QCOMPARE(block.begin().fragment().charFormat().fontWeight() == QFont::Bold,
                     headings.contains(lines.at(i)));
    }
    QVERIFY(window.helpText->isReadOnly());
    QCOMPARE(window.helpText->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
}

void TestDialogs::commandsOpenTheAssistance_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::newRow("&Assistance") << false;
    QTest::newRow("F1") << true;
}

void TestDialogs::commandsOpenTheAssistance()
{
    QFETCH(bool, byKey);
    DialogsFixture fixture;
    MainWindow *main = fixture.start();
    QSize remembered;
    QString firstLine;
    // The window is inspected during its modal run: its remembered size is still the design size,
    // and its text is already filled.
    fixture.drive = [&](QDialog &window) {
        auto &help = static_cast<AssistanceWindow &>(window);
        remembered = help.rememberedSize();
        firstLine = help.helpText->document()->firstBlock().text();
        return int(ModalCancel);
    };
    // F1 needs the main window shown and active so the key reaches its shortcut; the menu action
    // needs no window shown.
    if (byKey) {
        main->show();
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QTest::keyClick(main, Qt::Key_F1);
    } else {
        control<QAction>(main, "assistanceAction")->trigger();
    }
    QCOMPARE(fixture.ran, QStringList{"AssistanceWindow"});
    QCOMPARE(remembered, QSize(696, 521));
    QCOMPARE(firstLine, assistanceTitle());
}

void TestDialogs::assistanceFollowsTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("heading");
    QTest::newRow("en") << "en"
                        << "HELP FOR THE BUSINESS CARD AND MINI-CV EDITING PROGRAM: VOKIRA 2.0"
                        << "COMMON PROBLEMS:";
    QTest::newRow("de") << "de"
                        << "HILFE ZUM PROGRAMM FÜR VISITENKARTEN UND MINI-CV: VOKIRA 2.0"
                        << "HÄUFIGE PROBLEME:";
    QTest::newRow("fr") << "fr" << assistanceTitle() << "PROBLEMES COURANTS :";
}

// After a switch of the windows' language, the help opens in it, its
// headings in bold as in French.
void TestDialogs::assistanceFollowsTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, heading);
    DialogsFixture fixture;
    MainWindow *main = fixture.start();
    // Switching to English first makes each row a real switch, French included, so the help has to
    // follow the switch rather than the starting language.
    main->languageAction(QStringLiteral("en"))->trigger();
    main->languageAction(language)->trigger();
    QStringList shown;
    bool headingBold = false;
    fixture.drive = [&](QDialog &window) {
        auto &help = static_cast<AssistanceWindow &>(window);
        for (QTextBlock b = help.helpText->document()->begin(); b.isValid(); b = b.next()) {
            shown << b.text();
            if (b.text() == heading)
                headingBold = b.begin().fragment().charFormat().fontWeight() == QFont::Bold;
        }
        return int(ModalCancel);
    };
    control<QAction>(main, "assistanceAction")->trigger();
    QCOMPARE(shown.value(0), title);
    QVERIFY(shown.contains(heading));
    QVERIFY(headingBold);
    // The whole text shown must equal that language's help lines.
    QCOMPARE(shown, assistanceLines(language));
}

// ---- Resizing the assistance window

void TestDialogs::resizeKeepsProportions_data()
{
    QTest::addColumn<QSize>("newSize");
    QTest::addColumn<QString>("control"); // empty: every control doubles
    QTest::addColumn<QRect>("expected");
    // Exactly twice the design size in both directions, so every control's geometry doubles.
    QTest::newRow("twice") << QSize(1392, 1042) << "" << QRect();
    // 663 x 1.5 = 994.5 goes to the even neighbour; 18 x 1.5 = 27.
    QTest::newRow("halves to even") << QSize(1044, 521) << "helpText" << QRect(27, 17, 994, 342);
    // The width ratio is 1044/696 = 1.5 and the height ratio 782/521 ≈ 1.501: x 496 gives 744,
    // width 73 gives 109.5, which goes to the even 110; y 376 gives 564.4, so 564, and height 41
    // gives 61.5, so 62.
    QTest::newRow("button halves to even")
        << QSize(1044, 782) << "printButton" << QRect(744, 564, 110, 62);
}

void TestDialogs::resizeKeepsProportions()
{
    QFETCH(QSize, newSize);
    QFETCH(QString, control);
    QFETCH(QRect, expected);

    DialogsFixture fixture;
    AssistanceWindow window;
    window.fillHelpText(programState().currentLanguage);
    // With the size remembered first, the resize below scales the controls; without it, the first
    // resize only remembers, as firstResizeOnlyRemembers shows.
    window.rememberSize();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QHash<QString, QRect> before = controlPlaces(&window);
    // Six controls sit directly on the window: the help text, three push buttons and the two
    // orientation buttons.
    QCOMPARE(before.size(), 6);

    window.resize(newSize);
    // The resize is handled through events, so both the size and the remembered size are waited
    // for.
    QTRY_COMPARE(window.size(), newSize);
    QTRY_COMPARE(window.rememberedSize(), newSize);
    const QHash<QString, QRect> after = controlPlaces(&window);
    if (control.isEmpty()) {
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            const QRect &was = it.value();
            QCOMPARE(after.value(it.key()),
                     QRect(was.x() * 2, was.y() * 2, was.width() * 2, was.height() * 2));
        }
    } else {
        QCOMPARE(after.value(control), expected);
    }
}

void TestDialogs::firstResizeOnlyRemembers()
{
    DialogsFixture fixture;
    AssistanceWindow window;
    // A window never resized has no remembered size yet.
    QVERIFY(window.rememberedSize().isEmpty());
    const QHash<QString, QRect> before = controlPlaces(&window);
    window.resize(800, 600);
    // onResized is called directly, so the check does not depend on when a resize event is
    // delivered.
    window.onResized();
    QCOMPARE(controlPlaces(&window), before);
    QCOMPARE(window.rememberedSize(), QSize(800, 600));
}

// ---- Printing the help

void TestDialogs::printsTheWholeHelp_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::newRow("portrait") << false;
    QTest::newRow("paysage") << true;
}

void TestDialogs::printsTheWholeHelp()
{
    QFETCH(bool, landscape);
    DialogsFixture fixture;
    // At 72 dots per inch one dot is one point, which keeps the fake pages small.
    fixture.printer().dotsPerInch = QSize(72, 72);
    AssistanceWindow window;
    window.fillHelpText(programState().currentLanguage);
    window.show();
    // The orientation chosen by its radio button is the one the pages come out in.
    QTest::mouseClick(landscape ? window.landscapeButton : window.portraitButton, Qt::LeftButton);
    QCOMPARE(window.printOrientation(), landscape ? QPageLayout::Landscape : QPageLayout::Portrait);

    // The print dialog comes first; cancelled, nothing prints.
    window.printButton->click();
    QCOMPARE(fixture.dialogs->calls.size(), 1);
    QCOMPARE(fixture.dialogs->calls.first().dialog, "print");
    QVERIFY(fixture.printer().pages.isEmpty());

    // Answers the next print dialog with the first printer of the fake list, so the second click
    // prints.
    PrintChoice choice;
    choice.printer = 0;
    fixture.dialogs->answers = {QVariant::fromValue(choice)};
    window.printButton->click();

    QCOMPARE(fixture.dialogs->messages().size(), 0);
    const QList<QImage> &pages = fixture.printer().pages;
    // The help does not fit on one page at 9 points; every page carries text.
    QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
    for (const QImage &page : pages) {
        // Landscape pages are wider than tall, portrait ones taller than wide.
        QCOMPARE(page.width() > page.height(), landscape);
        QVERIFY(hasInk(page));
    }
    // Printing leaves both orientation buttons enabled.
    QVERIFY(window.portraitButton->isEnabled() && window.landscapeButton->isEnabled());
}

void TestDialogs::printWithoutPrinter()
{
    // An empty printer list: the click gives one information message with only an OK button, the
    // window stays open and no page prints.
    DialogsFixture fixture(QStringList{});
    AssistanceWindow window;
    window.fillHelpText(programState().currentLanguage);
    window.show();
    window.printButton->click();
    const QList<ScriptedDialogs::Call> shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, MessageKind::Information);
    QCOMPARE(shown.first().text, "Erreur d'accès à l'imprimante.");
    QCOMPARE(shown.first().buttons, MessageButtons(MessageButton::Ok));
    QVERIFY(window.isVisible());
    QVERIFY(fixture.printer().pages.isEmpty());
}

void TestDialogs::okCloses()
{
    DialogsFixture fixture;
    AssistanceWindow window;
    window.show();
    // OK hides the window without asking the program to quit.
    QTest::mouseClick(window.okButton, Qt::LeftButton);
    QVERIFY(!window.isVisible());
    QVERIFY(!programState().quitRequested);
}

void TestDialogs::endProgram()
{
    DialogsFixture fixture;
    MainWindow *main = fixture.start();
    CardPreviewWindow *preview = appWindows().preview;
    bool stillOpen = true;
    // Clicking quit during the modal run must close the help and set the quit request, which then
    // hides the main and preview windows.
    fixture.drive = [&](QDialog &window) {
        window.show();
        QTest::mouseClick(static_cast<AssistanceWindow &>(window).quitButton, Qt::LeftButton);
        stillOpen = window.isVisible();
        return window.result();
    };
    // The command runs once the main window's modal run has started, so ending the program has to
    // end that run for showModal to return.
    QTimer::singleShot(0, main, [main] {
        main->show();
        appWindows().preview->show();
        control<QAction>(main, "assistanceAction")->trigger();
    });
    main->showModal();
    QCOMPARE(fixture.ran, QStringList{"AssistanceWindow"});
    QVERIFY(!stillOpen);
    QVERIFY(programState().quitRequested);
    QVERIFY(!main->isVisible());
    QVERIFY(!preview->isVisible());
}

// ---- The about window

void TestDialogs::aboutCommandOpensWindows()
{
    DialogsFixture fixture;
    MainWindow *main = fixture.start();
    // Triggered twice; neither window goes through the modal runner.
    control<QAction>(main, "aboutAction")->trigger();
    control<QAction>(main, "aboutAction")->trigger();
    QList<AboutWindow *> open;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *about = qobject_cast<AboutWindow *>(window); about && about->isVisible())
            open << about;
    // Not modal: a second one opens while the first is still there.
    QCOMPARE(open.size(), 2);
    QVERIFY(fixture.ran.isEmpty());
    for (AboutWindow *about : open) {
        // A new window's counter starts at 30, which aboutCycleRestarts counts from, and its timer
        // fires every 50 ms.
        QCOMPARE(about->tickCounter(), 30);
        QVERIFY(about->hasPicture());
        QVERIFY(about->animationTimer->isActive());
        QCOMPARE(about->animationTimer->interval(), 50);
        // All kLineCount lines of text are filled, none empty.
        QCOMPARE(about->lines().size(), AboutWindow::kLineCount);
        QVERIFY(!about->lines().contains(QString()));
    }
}

void TestDialogs::aboutWindowIsFreed()
{
    DialogsFixture fixture;
    // Both windows are kept in the session's list; a QPointer turns null once its window is
    // deleted.
    QPointer<AboutWindow> closed = showAbout(session().aboutWindows);
    QPointer<AboutWindow> left = showAbout(session().aboutWindows);
    QTest::mouseClick(closed->okButton, Qt::LeftButton);
    // OK stops the animation at once, but deletion is deferred, so the posted DeferredDelete
    // events are delivered before the check.
    QVERIFY(!closed->animationTimer->isActive());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(closed.isNull());
    QVERIFY(left);
    // The end of the program frees the ones still open.
    destroyWindows();
    QVERIFY(left.isNull());
}

void TestDialogs::aboutLinesRise_data()
{
    QTest::addColumn<QString>("resource");
    // With a resource that does not exist the window has no picture and shows its hatched band
    // instead.
    QTest::newRow("picture") << ":/dialogs/BITMAPA";
    QTest::newRow("no picture") << ":/dialogs/absent";
}

void TestDialogs::aboutLinesRise()
{
    QFETCH(QString, resource);
    DialogsFixture fixture;
    AboutWindow about(resource);
    // Stopped so that only the manual ticks move the animation.
    about.animationTimer->stop();
    const int h = about.height();
    // A bottom-row pixel before the band reaches it.
    const QRgb untouched = about.surface().pixel(300, h - 1);

    // The band: solid yellow over the picture, else a hatch on white.
    const auto onBand = [&about](QRgb pixel) {
        if (about.hasPicture())
            return pixel == qRgb(0xFF, 0xFF, 0x00);
        return pixel == qRgb(0xFF, 0xFF, 0xFF) || pixel == qRgb(0xDC, 0xCF, 0xFC);
    };
    QVERIFY(!onBand(untouched));

    // From counter 30, five ticks leave the first line's top at the window's bottom edge, still
    // hidden; the sixth raises it one pixel and brings the band onto the bottom row.
    tick(about, 5);
    QCOMPARE(about.lineRect(0).top(), h);
    QVERIFY(!onBand(about.surface().pixel(300, h - 1)));

    tick(about, 1);
    QCOMPARE(about.lineRect(0).top(), h - 1);
    QVERIFY(onBand(about.surface().pixel(300, h - 1)));

    // One pixel a tick from then on, the lines 20 pixels apart.
    tick(about, 1);
    QCOMPARE(about.lineRect(0).top(), h - 2);
    QCOMPARE(about.lineRect(7).top(), h - 2 + 140);
    // With h = 299 the band runs from row 292 to row 466, and from x = 2 to the last column.
    QCOMPARE(about.lastBand(),
             QRect(QPoint(2, h - 37 + 30), QPoint(about.width() - 1, h - 37 + 204)));
}

void TestDialogs::aboutCycleRestarts()
{
    DialogsFixture fixture;
    AboutWindow about;
    about.animationTimer->stop();
    const int h = about.height();
    // Height 299, so the last frame of the cycle is at counter 299 + 203 = 502, reached from 30 in
    // 472 ticks.
    QCOMPARE(h, 299);
    tick(about, h + 203 - 30);
    QCOMPARE(about.tickCounter(), h + 203);
    // Before the restart the corner is not yet the grey the restart paints.
    QVERIFY(about.surface().pixel(5, 5) != qRgb(0x80, 0x80, 0x80));

    tick(about, 1);
    // One tick past the last frame the counter wraps to 0 and the whole surface turns grey 0x80,
    // checked at two opposite corners and the middle.
    QCOMPARE(about.tickCounter(), 0);
    const QImage &surface = about.surface();
    for (const QPoint &at : {QPoint(0, 0), QPoint(380, 150), QPoint(761, 298)})
        QCOMPARE(surface.pixel(at), qRgb(0x80, 0x80, 0x80));

    // The lines start again from below the window.
    tick(about, 1);
    QCOMPARE(about.lineRect(0).top(), h + 34);
}

void TestDialogs::aboutBandLeavesBackground_data()
{
    aboutLinesRise_data();
}

void TestDialogs::aboutBandLeavesBackground()
{
    QFETCH(QString, resource);
    DialogsFixture fixture;
    AboutWindow about(resource);
    about.animationTimer->stop();
    const int h = about.height();
    // Once the band has passed the bottom row, that row shows the background.
    tick(about, 210);
    const QImage &surface = about.surface();
    if (about.hasPicture()) {
        // The picture tiles in 32-pixel squares, so the surface pixel at (x, h − 1) equals the
        // picture's pixel at both coordinates modulo 32.
        const QImage picture = tile();
        for (int x = 100; x < 164; ++x)
            QCOMPARE(surface.pixel(x, h - 1), picture.pixel(x % 32, (h - 1) % 32));
    } else {
        // Without a picture the background is a grey hatch on the window colour; at least one grey
        // pixel must show in these 64 columns.
        const QRgb grey = qRgb(0x80, 0x80, 0x80);
        const QRgb plain = about.palette().color(QPalette::Window).rgb();
        bool hatched = false;
        for (int x = 100; x < 164; ++x) {
            const QRgb pixel = surface.pixel(x, h - 1);
            QVERIFY(pixel == grey || pixel == plain);
            hatched = hatched || pixel == grey;
        }
        QVERIFY(hatched);
    }
}

// ---- The input dialog

void TestDialogs::askText_data()
{
    QTest::addColumn<QString>("typed"); // empty: the proposed answer is left as it is
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("kept"); // the program-wide answer afterwards

    // Each row gives the text typed over the proposed answer 1, how the dialog ends, the returned
    // answer, and askTextAnswer afterwards, which starts as avant. Only OK stores the answer
    // program-wide.
    QTest::newRow("ok") << "4"
                        << "ok"
                        << "4"
                        << "4";
    QTest::newRow("ok untouched") << ""
                                  << "ok"
                                  << "1"
                                  << "1";
    QTest::newRow("annuler") << "5"
                             << "annuler"
                             << "5"
                             << "avant";
    QTest::newRow("escape edited") << "6"
                                   << "escape"
                                   << "6"
                                   << "avant";
    QTest::newRow("escape untouched") << ""
                                      << "escape"
                                      << "1"
                                      << "avant";
    QTest::newRow("escape in the prompt") << "2"
                                          << "escape prompt"
                                          << "2"
                                          << "avant";
    QTest::newRow("close box") << "3"
                               << "close"
                               << "3"
                               << "avant";
    // A run that ends with ModalNone returns the proposed answer, although 3 was typed.
    QTest::newRow("other end") << "3"
                               << "none"
                               << "1"
                               << "avant";
}

void TestDialogs::askText()
{
    QFETCH(QString, typed);
    QFETCH(QString, end);
    QFETCH(QString, answer);
    QFETCH(QString, kept);

    DialogsFixture fixture;
    // Seeded so that each row shows whether the dialog stored its answer.
    askTextAnswer() = QStringLiteral("avant");
    QString textAtClick;
    fixture.drive = [&](QDialog &dialog) {
        auto &window = static_cast<TextInputDialog &>(dialog);
        window.show();
        if (!typed.isEmpty()) {
            // Selecting everything first makes the typed text replace the proposed answer rather
            // than add to it.
            window.answerEdit->selectAll();
            QTest::keyClicks(window.answerEdit, typed);
        }
        if (end == QLatin1String("ok"))
            QTest::mouseClick(window.okButton, Qt::LeftButton);
        else if (end == QLatin1String("annuler"))
            QTest::mouseClick(window.cancelButton, Qt::LeftButton);
        else if (end == QLatin1String("escape"))
            QTest::keyClick(window.answerEdit, Qt::Key_Escape);
        else if (end == QLatin1String("escape prompt"))
            QTest::keyClick(window.prompt, Qt::Key_Escape);
        else if (end == QLatin1String("close"))
            window.close();
        else
            return int(ModalNone);
        // The answer of "ok" is the text as it was when clicked.
        if (end == QLatin1String("ok"))
            window.answerEdit->setText(QStringLiteral("après"));
        // askText sees whatever result the button, the Escape key or the close box left on the
        // dialog.
        return window.result();
    };
    QCOMPARE(::askText(QStringLiteral("Propriétés de conversion html"), kBrowserPrompt,
                       QStringLiteral("1")),
             answer);
    QCOMPARE(askTextAnswer(), kept);
}

void TestDialogs::askTextShowsPromptAndFocus()
{
    DialogsFixture fixture;
    QString caption, prompt, proposed;
    bool focused = false;
    fixture.drive = [&](QDialog &dialog) {
        auto &window = static_cast<TextInputDialog &>(dialog);
        window.show();
        window.activateWindow();
        // Focus is checked only once the window is active; otherwise focused stays false.
        if (QTest::qWaitForWindowActive(&window))
            focused = window.answerEdit->hasFocus();
        caption = window.windowTitle();
        prompt = window.prompt->toPlainText();
        proposed = window.answerEdit->text();
        return int(ModalCancel);
    };
    ::askText(QStringLiteral("Propriétés de conversion html"), kBrowserPrompt, QStringLiteral("1"));
    QCOMPARE(fixture.ran, QStringList{"TextInputDialog"});
    // The caption is the program name and a colon, then the caption passed to askText.
    QCOMPARE(caption, "Vokira : Propriétés de conversion html");
    QCOMPARE(
        prompt.split(QLatin1Char('\n')),
        QStringList({"Veuillez sélectionner le type de browser : nombre de 1 à 6", "",
                     "1: default - 2: chrome - 3: IE5 plus", "4: Mozilla 5 - 5: Edge - 6: Opera"}));
    QCOMPARE(proposed, "1");
    QVERIFY(focused);
}

// ---- The text viewer

void TestDialogs::viewerOk()
{
    DialogsFixture fixture;
    TextViewerDialog viewer;
    viewer.viewer->setPlainText(QStringLiteral("ligne 1 :\n1######8texte"));
    int result = -1;
    // OK must end the run with ModalOk and hide the viewer.
    fixture.drive = [&](QDialog &dialog) {
        dialog.show();
        QTest::mouseClick(static_cast<TextViewerDialog &>(dialog).okButton, Qt::LeftButton);
        return dialog.result();
    };
    // runModal goes through the fixture's runner, so the drive function does the clicking.
    result = runModal(viewer);
    QCOMPARE(result, int(ModalOk));
    QVERIFY(!viewer.isVisible());
}

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
