#include "core/catalogue/ProgramCaptions.h"
#include "core/print/PrintState.h"
#include "core/print/PrinterCalibration.h"
#include "core/run/RunState.h"
#include "ui/main/CardFileCommands.h"
#include "ui/minicv/MiniCvEditorWindow.h"
#include "ui/print/PrinterCalibrationDialog.h"
#include "ui/print/SheetLayoutDialog.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include "support/TestFiles.h"
#include "support/TestSupport.h"

// The card layout and printer calibration dialogs of the main window, worked
// as a user works them, and what the sheets then look like on the fake
// printer and in the PDF export.
class TestSheetDialogs : public QObject
{
    Q_OBJECT

private slots:
    void layoutChosenAndPrinted();
    void userLayoutSaved();
    void layoutWithoutACardRefused_data();
    void layoutWithoutACardRefused();
    void bleedOnlyInThePdf();
    void bleedCutBetweenCardsSaid();
    void choicesKeptForTheNextRun();
    void enteredLayoutOfferedAgain();
    void calibrationMovesThePrintedSheet();
    void calibrationFromTheMiniCvEditor();
    void captionsFollowTheLanguage_data();
    void captionsFollowTheLanguage();
};

namespace {

FakePrinterService &fakePrinter()
{
    return static_cast<FakePrinterService &>(printerService());
}

PrintChoice firstPrinter()
{
    PrintChoice c;
    c.printer = 0;
    return c;
}

// The dialog `T` the window opened, worked by `work`, ending as it says.
template <class T> void whenOpened(const std::function<int(T &)> &work)
{
    setModalRunner([work](QDialog &dialog) {
        T *window = qobject_cast<T *>(&dialog);
        return window ? work(*window) : int(ModalCancel);
    });
}

void selectLayout(SheetLayoutDialog &d, const QString &name)
{
    d.layoutBox->setCurrentIndex(d.layoutBox->findText(name));
}

bool near(const QRectF &a, const QRectF &b)
{
    return qAbs(a.left() - b.left()) <= 0.1 && qAbs(a.top() - b.top()) <= 0.1 &&
           qAbs(a.width() - b.width()) <= 0.1 && qAbs(a.height() - b.height()) <= 0.1;
}

// The top-left corner of the ink on a printed page.
QPoint inkCorner(const QImage &page)
{
    QPoint corner(page.width(), page.height());
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (page.pixelColor(x, y) != QColor(Qt::white)) {
                corner.setX(qMin(corner.x(), x));
                corner.setY(qMin(corner.y(), y));
            }
    return corner;
}

MainWindow *startWithCard(ProgramFixture &fixture)
{
    MainWindow *w = fixture.start();
    fakePrinter().dotsPerInch = QSize(96, 96);
    loadCardAfterChoice(session(),
                        QStringLiteral(VOKIRA_TEST_DATA "/../../examples/carte-demo.vk1"));
    fixture.dialogs->calls.clear();
    return w;
}

// Prints a sheet of "A4 2x5 85x55 mm centré" started at card 3: the first
// two places stay blank.
void printedFromTheThirdCard(ProgramFixture &fixture, MainWindow *w)
{
    fixture.dialogs->answers = {QVariant::fromValue(firstPrinter())};
    control<QAction>(w, "printColourAction")->trigger();
    QCOMPARE(fakePrinter().pages.size(), 1);
    const QImage &page = fakePrinter().pages.first();
    // At 96 dpi: card 1 at 20,11 mm, card 3 at 20,66 mm, their middles.
    auto dots = [](double mm) { return int(mm * 96 / 25.4); };
    QCOMPARE(page.pixelColor(dots(62), dots(38)), QColor(Qt::white));
    QCOMPARE(page.pixelColor(dots(147), dots(38)), QColor(Qt::white));
    QVERIFY(page.pixelColor(dots(62), dots(93)) != QColor(Qt::white));
}

} // namespace

// A card sheet picked in the list shows in the miniature as it will print;
// starting at card 3 leaves the first two places blank on paper.
void TestSheetDialogs::layoutChosenAndPrinted()
{
    ProgramFixture fixture;
    MainWindow *w = startWithCard(fixture);
    whenOpened<SheetLayoutDialog>([](SheetLayoutDialog &d) {
        // The design's layout is offered first and chosen.
        if (d.layoutBox->currentIndex() != 0 || d.columnsBox->isEnabled())
            return int(ModalCancel);
        selectLayout(d, QStringLiteral("A4 2x5 85x55 mm centré"));
        const QList<QRectF> places = d.miniature->cardPlacesMm();
        if (places.size() != 10 || !near(places.first(), QRectF(20, 11, 85, 55)) ||
            !near(places.last(), QRectF(105, 231, 85, 55)))
            return int(ModalCancel);
        // The sheet said in the dialog's language, its numbers as French
        // writes them.
        if (d.geometryLabel->text() !=
            QStringLiteral("A4 : 2 × 5 cartes de 85 × 55 mm, la première à 20 mm du bord gauche "
                           "et 11 mm du haut, au pas de 85 × 55 mm"))
            return int(ModalCancel);
        // The start is one of the sheet's ten places: typing 11 is refused.
        d.startBox->setValue(1);
        d.startBox->selectAll();
        QTest::keyClicks(d.startBox, QStringLiteral("11"));
        if (d.startBox->maximum() != 10 || d.startBox->value() > 10)
            return int(ModalCancel);
        d.startBox->setValue(3);
        d.cropMarksBox->setChecked(true);
        return int(ModalOk);
    });
    control<QAction>(w, "sheetLayoutAction")->trigger();
    QCOMPARE(printState().sheet.layout.name, QStringLiteral("A4 2x5 85x55 mm centré"));
    QCOMPARE(printState().sheet.startAt, 3);
    QVERIFY(printState().sheet.cropMarks);
    QVERIFY(printState().sheet.programMark);

    printedFromTheThirdCard(fixture, w);

    // Cancelled, the dialog leaves the choices as they were.
    whenOpened<SheetLayoutDialog>([](SheetLayoutDialog &d) {
        selectLayout(d, QStringLiteral("Letter 2x5 3.5x2 in"));
        return int(ModalCancel);
    });
    control<QAction>(w, "sheetLayoutAction")->trigger();
    QCOMPARE(printState().sheet.layout.name, QStringLiteral("A4 2x5 85x55 mm centré"));
}

// A sheet entered in millimetres is saved by name and offered from then on;
// a built-in layout's name is refused with a warning.
void TestSheetDialogs::userLayoutSaved()
{
    ProgramFixture fixture;
    MainWindow *w = startWithCard(fixture);
    QList<QRectF> places;
    QString listed;
    whenOpened<SheetLayoutDialog>([&](SheetLayoutDialog &d) {
        selectLayout(d, QStringLiteral("A4 centré"));
        d.kindBox->setCurrentIndex(1);
        d.columnsBox->setValue(2);
        d.rowsBox->setValue(4);
        d.cardWidthBox->setValue(85);
        d.cardHeightBox->setValue(55);
        d.leftBox->setValue(15);
        d.topBox->setValue(13.5);
        d.pitchXBox->setValue(95);
        d.pitchYBox->setValue(65);
        // Read in inches, the same sheet: the lengths follow the unit.
        d.unitBox->setCurrentIndex(1);
        if (qAbs(d.pitchXBox->value() - 95 / 25.4) > 0.001 ||
            d.pitchXBox->suffix() != QLatin1String(" in"))
            return int(ModalCancel);
        d.topBox->setValue(0.5);
        d.unitBox->setCurrentIndex(0);
        if (qAbs(d.topBox->value() - 12.7) > 0.01)
            return int(ModalCancel);
        d.topBox->setValue(13.5);
        d.nameEdit->setText(QStringLiteral("A4 centré"));
        d.saveButton->click();
        d.nameEdit->setText(QStringLiteral("Ma feuille"));
        d.saveButton->click();
        listed = d.layoutBox->currentText();
        places = d.miniature->cardPlacesMm();
        return int(ModalOk);
    });
    control<QAction>(w, "sheetLayoutAction")->trigger();
    const QList<ScriptedDialogs::Call> shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, MessageKind::Warning);
    QVERIFY(
        shown.first().text.startsWith(QStringLiteral("La disposition ne peut être enregistrée")));
    QCOMPARE(listed, QStringLiteral("Ma feuille"));
    QCOMPARE(places.size(), qsizetype(8));
    QVERIFY(near(places.first(), QRectF(15, 13.5, 85, 55)));
    QVERIFY(near(places.last(), QRectF(110, 208.5, 85, 55)));
    QCOMPARE(printState().sheet.layout.name, QStringLiteral("Ma feuille"));
    const QList<SheetLayoutDefinition> stored = storedLayouts();
    QCOMPARE(stored.size(), qsizetype(1));
    QCOMPARE(stored.first().name, QStringLiteral("Ma feuille"));
    QCOMPARE(stored.first().kind, LayoutKind::Fixed);
    QCOMPARE(stored.first().pitchMm, QSizeF(95, 65));

    // Removed, it is offered no more; a built-in layout cannot be removed.
    bool builtInRemovable = true;
    whenOpened<SheetLayoutDialog>([&](SheetLayoutDialog &d) {
        if (d.layoutBox->currentText() != QLatin1String("Ma feuille"))
            return int(ModalCancel);
        d.removeButton->click();
        listed = d.layoutBox->currentText();
        builtInRemovable = d.removeButton->isEnabled();
        return int(ModalOk);
    });
    control<QAction>(w, "sheetLayoutAction")->trigger();
    QCOMPARE(listed, QStringLiteral("disposition d'origine"));
    QVERIFY(!builtInRemovable);
    QVERIFY(storedLayouts().isEmpty());
    QCOMPARE(printState().sheet.layout.name, QStringLiteral("disposition d'origine"));
}

void TestSheetDialogs::layoutWithoutACardRefused_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QSizeF>("cardMm");
    QTest::addColumn<QPointF>("firstMm");
    QTest::newRow("card off the paper") << true << QSizeF(85, 55) << QPointF(300, 10);
    QTest::newRow("card 0.01 mm wide") << false << QSizeF(0.01, 55) << QPointF();
    QTest::newRow("card larger than the paper") << false << QSizeF(400, 400) << QPointF();
}

// A sheet entered on which no card fits is neither saved nor kept: the user
// is told why, and the choices stay as they were.
void TestSheetDialogs::layoutWithoutACardRefused()
{
    QFETCH(bool, fixed);
    QFETCH(QSizeF, cardMm);
    QFETCH(QPointF, firstMm);
    ProgramFixture fixture;
    MainWindow *w = startWithCard(fixture);
    bool accepted = true;
    whenOpened<SheetLayoutDialog>([&](SheetLayoutDialog &d) {
        selectLayout(d, QStringLiteral("A4 centré"));
        d.kindBox->setCurrentIndex(fixed ? 1 : 0);
        d.columnsBox->setValue(1);
        d.rowsBox->setValue(1);
        d.cardWidthBox->setValue(cardMm.width());
        d.cardHeightBox->setValue(cardMm.height());
        if (fixed) {
            d.leftBox->setValue(firstMm.x());
            d.topBox->setValue(firstMm.y());
            d.pitchXBox->setValue(cardMm.width());
            d.pitchYBox->setValue(cardMm.height());
        }
        d.nameEdit->setText(QStringLiteral("Hors feuille"));
        d.saveButton->click();
        d.okButton->click();
        accepted = d.result() == QDialog::Accepted;
        return accepted ? int(ModalOk) : int(ModalCancel);
    });
    control<QAction>(w, "sheetLayoutAction")->trigger();
    QVERIFY(!accepted);
    const QList<ScriptedDialogs::Call> shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 2);
    for (const ScriptedDialogs::Call &call : shown) {
        QCOMPARE(call.kind, MessageKind::Warning);
        QCOMPARE(call.text, programCaption(ProgramCaption::LayoutHoldsNoCard, "fr"));
    }
    QVERIFY(storedLayouts().isEmpty());
    QCOMPARE(printState().sheet.layout.name, QStringLiteral("disposition d'origine"));
}

// The bleed and one card a page go into the PDF export; the printer prints
// the sheet without them.
void TestSheetDialogs::bleedOnlyInThePdf()
{
    ProgramFixture fixture;
    MainWindow *w = startWithCard(fixture);
    whenOpened<SheetLayoutDialog>([](SheetLayoutDialog &d) {
        selectLayout(d, QStringLiteral("une carte par page"));
        d.bleedBox->setValue(3);
        return int(ModalOk);
    });
    control<QAction>(w, "sheetLayoutAction")->trigger();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("imprimeur.pdf"));
    fixture.dialogs->answers = {path};
    control<QAction>(w, "exportPdfAction")->trigger();
    QVERIFY(fixture.dialogs->messages().isEmpty());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.contains("/TrimBox [8.5039 "));
    QVERIFY(bytes.contains("/BleedBox [0.0000 "));

    fixture.dialogs->answers = {QVariant::fromValue(firstPrinter())};
    control<QAction>(w, "printColourAction")->trigger();
    QCOMPARE(fakePrinter().pages.size(), 1);
    // The design's sheet: the first card 5 mm in, on A4.
    QCOMPARE(fakePrinter().pages.first().size(), QSize(794, 1123));
    QCOMPARE(inkCorner(fakePrinter().pages.first()), QPoint(19, 19));
}

// Cards that touch get the bleed at the sheet's outer edges only: the
// dialog says so while it is chosen, and the PDF export when it is written.
void TestSheetDialogs::bleedCutBetweenCardsSaid()
{
    ProgramFixture fixture;
    MainWindow *w = startWithCard(fixture);
    const QString cut = QStringLiteral("Fond perdu : les 3 mm sont donnés aux bords extérieurs de "
                                       "la feuille ; entre les cartes, trop proches, il n'en reste "
                                       "que 0 mm.");
    QStringList notes;
    whenOpened<SheetLayoutDialog>([&](SheetLayoutDialog &d) {
        const auto note = [&d] {
            return d.bleedNoteLabel->isHidden() ? QString() : d.bleedNoteLabel->text();
        };
        selectLayout(d, QStringLiteral("A4 2x5 85x55 mm centré"));
        notes << note();
        d.bleedBox->setValue(3);
        notes << note();
        selectLayout(d, QStringLiteral("une carte par page"));
        notes << note();
        selectLayout(d, QStringLiteral("A4 2x5 85x55 mm centré"));
        return int(ModalOk);
    });
    control<QAction>(w, "sheetLayoutAction")->trigger();
    // Nothing asked, nothing said; one card a page has room all round.
    QCOMPARE(notes, (QStringList{QString(), cut, QString()}));

    QTemporaryDir dir;
    fixture.dialogs->answers = {dir.filePath(QStringLiteral("planche.pdf"))};
    control<QAction>(w, "exportPdfAction")->trigger();
    const QList<ScriptedDialogs::Call> shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().kind, MessageKind::Information);
    QCOMPARE(shown.first().text, cut);
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("planche.pdf"))));
}

// The layout and its options chosen in one run are those of the next, read
// back from the settings in any language they were chosen in; the sheet
// prints so without the dialog being opened again.
void TestSheetDialogs::choicesKeptForTheNextRun()
{
    QByteArray kept;
    {
        ProgramFixture fixture;
        MainWindow *w = startWithCard(fixture);
        w->languageAction(QStringLiteral("en"))->trigger();
        whenOpened<SheetLayoutDialog>([](SheetLayoutDialog &d) {
            selectLayout(d, QStringLiteral("A4 2x5 85x55 mm centred"));
            d.startBox->setValue(3);
            d.cropMarksBox->setChecked(true);
            d.programMarkBox->setChecked(false);
            d.bleedBox->setValue(2.5);
            return int(ModalOk);
        });
        control<QAction>(w, "sheetLayoutAction")->trigger();
        QVERIFY(fixture.dialogs->messages().isEmpty());
        kept = fileBytes(fixture.settingsFolder + QStringLiteral("/Zelvorin/Vokira.conf"));
    }
    QVERIFY(!kept.isEmpty());

    // The next start, with that settings file, in French.
    ProgramFixture fixture;
    writeBytes(fixture.settingsFolder + QStringLiteral("/Zelvorin/Vokira.conf"), kept);
    MainWindow *w = startWithCard(fixture);
    printedFromTheThirdCard(fixture, w);

    QString layout;
    SheetChoices shown;
    whenOpened<SheetLayoutDialog>([&](SheetLayoutDialog &d) {
        layout = d.layoutBox->currentText();
        shown = d.choices();
        return int(ModalCancel);
    });
    control<QAction>(w, "sheetLayoutAction")->trigger();
    QCOMPARE(layout, QStringLiteral("A4 2x5 85x55 mm centré"));
    QCOMPARE(shown.startAt, 3);
    QVERIFY(shown.cropMarks);
    QVERIFY(!shown.programMark);
    QCOMPARE(shown.bleedMm, 2.5);
}

// A layout entered and never saved by name is the one the dialog shows when
// it opens again: OK keeps it rather than the list's first.
void TestSheetDialogs::enteredLayoutOfferedAgain()
{
    ProgramFixture fixture;
    MainWindow *w = startWithCard(fixture);
    whenOpened<SheetLayoutDialog>([](SheetLayoutDialog &d) {
        selectLayout(d, QStringLiteral("A4 centré"));
        d.columnsBox->setValue(2);
        d.rowsBox->setValue(3);
        return int(ModalOk);
    });
    control<QAction>(w, "sheetLayoutAction")->trigger();
    QString shown;
    int rows = 0;
    whenOpened<SheetLayoutDialog>([&](SheetLayoutDialog &d) {
        shown = d.layoutBox->currentText();
        rows = d.rowsBox->value();
        return int(ModalOk);
    });
    control<QAction>(w, "sheetLayoutAction")->trigger();
    QCOMPARE(shown, QStringLiteral("disposition personnelle"));
    QCOMPARE(rows, 3);
    QCOMPARE(printState().sheet.layout.rows, 3);
    QCOMPARE(printState().sheet.layout.kind, LayoutKind::Centred);
}

// The calibration page prints on the current printer; the offsets entered
// are kept for it and move what it prints next, the card's sheet as the
// mini-CV page.
void TestSheetDialogs::calibrationMovesThePrintedSheet()
{
    ProgramFixture fixture;
    MainWindow *w = startWithCard(fixture);
    fixture.dialogs->answers = {QVariant::fromValue(firstPrinter())};
    control<QAction>(w, "printColourAction")->trigger();
    const QPoint before = inkCorner(fakePrinter().pages.takeFirst());

    QString printer;
    whenOpened<PrinterCalibrationDialog>([&](PrinterCalibrationDialog &d) {
        printer = d.printerLabel->text();
        // Each field shows the range it takes; a value beyond is not taken.
        const QString offsetRange = QStringLiteral("%1 … %2 mm")
                                        .arg(QLocale().toString(-kCalibrationMaxOffsetMm),
                                             QLocale().toString(kCalibrationMaxOffsetMm));
        const auto *shown =
            d.offsetXBox->parentWidget()->findChild<QLabel *>(QStringLiteral("range"));
        if (!shown || shown->text() != offsetRange ||
            d.offsetXBox->accessibleDescription() != offsetRange)
            return int(ModalCancel);
        d.printPageButton->click();
        d.offsetXBox->setValue(2);
        d.offsetYBox->setValue(-1.5);
        return int(ModalOk);
    });
    control<QAction>(w, "calibrationAction")->trigger();
    QCOMPARE(printer, QStringLiteral("Bureau"));
    QCOMPARE(fakePrinter().titles.last(), QStringLiteral("Vokira : étalonnage"));
    QVERIFY(inkCorner(fakePrinter().pages.takeFirst()).x() < 200);
    const PrinterCalibration stored = storedCalibration(QStringLiteral("Bureau"));
    QCOMPARE(stored.offsetXmm, 2.0);
    QCOMPARE(stored.offsetYmm, -1.5);

    fixture.dialogs->answers = {QVariant::fromValue(firstPrinter())};
    control<QAction>(w, "printColourAction")->trigger();
    const QPoint after = inkCorner(fakePrinter().pages.takeFirst());
    // 2 mm and -1.5 mm at 96 dpi: 7.6 and -5.7 dots.
    QVERIFY2(qAbs(after.x() - before.x() - 7.56) <= 1 && qAbs(after.y() - before.y() + 5.67) <= 1,
             qPrintable(QStringLiteral("%1,%2 -> %3,%4")
                            .arg(before.x())
                            .arg(before.y())
                            .arg(after.x())
                            .arg(after.y())));
}

// The mini-CV editor's pages are calibrated too: its menu has the same
// calibration, named in the editor's language, kept for the printer.
void TestSheetDialogs::calibrationFromTheMiniCvEditor()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    control<QAction>(w, "editMiniCvAction")->trigger();
    MiniCvEditorWindow *editor = miniCvEditor();
    QVERIFY(editor);
    auto *entry = editor->findChild<QAction *>(QStringLiteral("calibrationAction"));
    QVERIFY(entry && control<QMenu>(editor, "contextMenu")->actions().contains(entry));
    QCOMPARE(entry->text(), QStringLiteral("Étalonnage de l'imprimante…"));

    QWidget *parent = nullptr;
    QString printer;
    whenOpened<PrinterCalibrationDialog>([&](PrinterCalibrationDialog &d) {
        parent = d.parentWidget();
        printer = d.printerLabel->text();
        d.offsetXBox->setValue(-0.8);
        d.scaleYBox->setValue(1.01);
        return int(ModalOk);
    });
    entry->trigger();
    QCOMPARE(parent, editor);
    QCOMPARE(printer, QStringLiteral("Bureau"));
    const PrinterCalibration stored = storedCalibration(QStringLiteral("Bureau"));
    QCOMPARE(stored.offsetXmm, -0.8);
    QCOMPARE(stored.scaleY, 1.01);

    editor->findChild<QAction *>(QStringLiteral("germanAction"))->trigger();
    QCOMPARE(entry->text(), QStringLiteral("Drucker kalibrieren…"));
}

namespace {

// What a dialog shows the user: its title, labels, buttons, the entries of
// its lists and the words its number boxes show for their special values.
// The printer's name is data, not a caption, and stays as it is.
QStringList textsOf(QDialog &dialog, const QList<QWidget *> &data)
{
    QStringList texts{dialog.windowTitle()};
    for (QLabel *label : dialog.findChildren<QLabel *>())
        if (!data.contains(label))
            texts << label->text();
    for (QAbstractButton *button : dialog.findChildren<QAbstractButton *>())
        texts << button->text();
    for (QComboBox *list : dialog.findChildren<QComboBox *>())
        if (!data.contains(list))
            for (int i = 0; i < list->count(); ++i)
                texts << list->itemText(i);
    for (QAbstractSpinBox *box : dialog.findChildren<QAbstractSpinBox *>())
        texts << box->specialValueText();
    texts.removeAll(QString());
    return texts;
}

// Both dialogs' texts as each language of the menus shows them.
QStringList dialogTexts()
{
    SheetLayoutDialog layout(printState().sheet, QSizeF(85, 55), 8);
    PrinterCalibrationDialog calibration(QStringLiteral("Bureau"), PrinterCalibration{});
    return textsOf(layout, {}) + textsOf(calibration, {calibration.printerLabel});
}

} // namespace

void TestSheetDialogs::captionsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("layoutCaption");
    QTest::addColumn<QString>("calibrationCaption");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("fr") << "fr"
                        << "Disposition des cartes…"
                        << "Étalonnage de l'imprimante…"
                        << QStringList{"Vokira : disposition des cartes",
                                       "Colonnes :",
                                       "disposition d'origine",
                                       "A4 2x5 85x55 mm centré",
                                       "une carte par page",
                                       "autant que possible",
                                       "traits de coupe",
                                       "Annuler",
                                       "Vokira : étalonnage de l'imprimante",
                                       "Imprimer la page d'étalonnage",
                                       "Décalage horizontal :"};
    QTest::newRow("en") << "en"
                        << "Card layout…"
                        << "Printer calibration…"
                        << QStringList{"Vokira : card layout",
                                       "Columns:",
                                       "original layout",
                                       "A4 2x5 85x55 mm centred",
                                       "one card a page",
                                       "as many as fit",
                                       "crop marks",
                                       "Cancel",
                                       "Vokira : printer calibration",
                                       "Print the calibration page",
                                       "Horizontal offset:"};
    QTest::newRow("de") << "de"
                        << "Kartenanordnung…"
                        << "Drucker kalibrieren…"
                        << QStringList{"Vokira : Kartenanordnung",
                                       "Spalten:",
                                       "ursprüngliche Anordnung",
                                       "A4 2x5 85x55 mm zentriert",
                                       "eine Karte pro Seite",
                                       "so viele wie möglich",
                                       "Schnittmarken",
                                       "Abbrechen",
                                       "Vokira : Drucker kalibrieren",
                                       "Kalibrierseite drucken",
                                       "Waagerechte Verschiebung:"};
}

// The menus' entries and every text of the two dialogs follow the language;
// in English and German no French caption is left behind.
void TestSheetDialogs::captionsFollowTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, layoutCaption);
    QFETCH(QString, calibrationCaption);
    QFETCH(QStringList, shown);
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    const QStringList french = dialogTexts();
    w->languageAction(language)->trigger();
    QCOMPARE(control<QAction>(w, "sheetLayoutAction")->text(), layoutCaption);
    QCOMPARE(control<QAction>(w, "calibrationAction")->text(), calibrationCaption);
    const QStringList texts = dialogTexts();
    for (const QString &text : std::as_const(shown))
        QVERIFY2(texts.contains(text), qPrintable(text));
    if (language == QLatin1String("fr"))
        return;
    // A sheet named by its measures alone reads alike in every language.
    const QStringList sameEverywhere{"OK", "A4", "Letter", "Letter 2x5 3.5x2 in"};
    // The fields' ranges are numbers, in every language.
    for (const QString &text : texts)
        QVERIFY2(sameEverywhere.contains(text) || text.contains(QStringLiteral(" … ")) ||
                     !french.contains(text),
                 qPrintable(text));
    // The notice reads in the language too, and screen readers hear the
    // fields by their translated labels.
    PrinterCalibrationDialog calibration(QStringLiteral("Bureau"), PrinterCalibration{});
    const auto *notice = calibration.findChild<QLabel *>(QStringLiteral("calibrationNotice"));
    QVERIFY(notice && !french.contains(notice->text()));
    QAccessibleInterface *offset = QAccessible::queryAccessibleInterface(calibration.offsetXBox);
    QVERIFY(offset);
    QCOMPARE(offset->text(QAccessible::Name) + QLatin1Char(':'), shown.last());
    SheetLayoutDialog layout(printState().sheet, QSizeF(85, 55), 8);
    QCOMPARE(layout.columnsBox->accessibleName() + QLatin1Char(':'), shown.at(1));
}

QTEST_MAIN(TestSheetDialogs)
#include "tst_sheetdialogs.moc"
