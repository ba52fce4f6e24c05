#include "core/render/CardRenderer.h"
#include "ui/main/CardFileCommands.h"
#include "ui/platform/RichEdit.h"
#include "ui/preview/CardPreviewWindow.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QtTest>

#include "support/TestPictures.h"
#include "support/TestSupport.h"

// The audit, the copy of the card to the clipboard and the paste of a
// picture onto it, through the main window.
class TestCardOutput : public QObject
{
    Q_OBJECT

private slots:
    void auditShowsItsBoxes();
    void copyIsTheRenderedCardWhateverThePreview();
    void builtInIconGoesWhereItShows();
    void pastedPictureShowsAndPrints();
    void pastedPictureGoes_data();
    void pastedPictureGoes();
    void clipboardWithoutPicture_data();
    void clipboardWithoutPicture();
};

namespace {

const QColor kGreen(0, 160, 0);
const QColor kYellow(255, 220, 0);
// Points of the start card that no frame or icon covers, in the left and the
// right half.
const QPoint kLeft(20, 120);
const QPoint kRight(170, 120);

FakePrinterService &fakePrinter()
{
    return static_cast<FakePrinterService &>(printerService());
}

// Green on the left, yellow on the right.
QImage halvesPicture()
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(kYellow);
    QPainter(&picture).fillRect(0, 0, 20, 30, kGreen);
    return picture;
}

// The example card in `dir`, with what `edit` makes of its file.
QString exampleCard(const QTemporaryDir &dir,
                    const std::function<void(QByteArray &)> &edit = nullptr)
{
    const QString examples = QStringLiteral(VOKIRA_TEST_DATA "/../../examples");
    QFile example(examples + QStringLiteral("/carte-demo.vk1"));
    if (!example.open(QIODevice::ReadOnly))
        return QString();
    QByteArray bytes = example.readAll();
    if (edit)
        edit(bytes);
    const QString card = dir.filePath(QStringLiteral("carte.vk1"));
    QFile copy(card);
    if (!copy.open(QIODevice::WriteOnly))
        return QString();
    copy.write(bytes);
    copy.close();
    QDir(dir.path()).mkdir(QStringLiteral("element"));
    for (const QString &name : QDir(examples + QStringLiteral("/element")).entryList(QDir::Files))
        QFile::copy(examples + QStringLiteral("/element/") + name,
                    dir.filePath(QStringLiteral("element/") + name));
    return card;
}

// The first card of the last printed page, one dot a card pixel.
QColor printedAt(const QPoint &p)
{
    return fakePrinter().pages.last().pixelColor(p + QPoint(19, 19));
}

void printInColour(ProgramFixture &fixture, MainWindow *w)
{
    PrintChoice choice;
    choice.printer = 0;
    fixture.dialogs->answers = {QVariant::fromValue(choice)};
    control<QAction>(w, "printColourAction")->trigger();
}

MainWindow *startSmall(ProgramFixture &fixture)
{
    MainWindow *w = fixture.start();
    fakePrinter().dotsPerInch = QSize(96, 96);
    fixture.dialogs->calls.clear();
    return w;
}

} // namespace

void TestCardOutput::auditShowsItsBoxes()
{
    ProgramFixture fixture;
    MainWindow *w = startSmall(fixture);
    // Offered once the card has something to audit.
    QVERIFY(!control<QAction>(w, "auditAction")->isEnabled());
    cardModel().hasContent = true;
    refreshCommandStates();
    QVERIFY(control<QAction>(w, "auditAction")->isEnabled());
    QTextDocument &frame1 = cardModel().frameText(0);
    frame1.setPlainText(QStringLiteral("  Jean"));
    CardPreviewWindow *preview = appWindows().preview;
    QTextCursor selected(&frame1);
    selected.select(QTextCursor::Document);
    preview->frame1Editor->setTextCursor(selected);

    control<QAction>(w, "auditAction")->trigger();
    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, MessageKind::Plain);
    QCOMPARE(shown[0].title, QStringLiteral("Vokira : message d'information"));
    QVERIFY(shown[0].text.startsWith(QStringLiteral("le texte du cadre1 contient :2 espaces")));
    QVERIFY(!preview->frame1Editor->textCursor().hasSelection());

    fixture.dialogs->calls.clear();
    frame1.setPlainText(QStringLiteral("Jean"));
    control<QAction>(w, "auditAction")->trigger();
    QCOMPARE(fixture.dialogs->messages().size(), 1);
    QCOMPARE(fixture.dialogs->messages()[0].text, QStringLiteral("Aucune anomalie n'est détectée"));
}

// The copy used to read the screen under the preview: hidden or covered, it
// gave other windows' pixels. It is the card as the batch tool draws it.
void TestCardOutput::copyIsTheRenderedCardWhateverThePreview()
{
    ProgramFixture fixture;
    MainWindow *w = fixture.start();
    QTemporaryDir dir;
    const QString card = exampleCard(dir);
    QVERIFY(!card.isEmpty());
    QVERIFY(loadCardAfterChoice(session(), card));
    appWindows().preview->hide();
    QGuiApplication::clipboard()->clear();

    control<QPushButton>(w, "clipboardButton")->click();
    const QImage copied =
        QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);

    const QString png = dir.filePath(QStringLiteral("carte.png"));
    QProcess batch;
    batch.start(QStringLiteral(VOKIRA_BATCH_BINARY), {QStringLiteral("png"), card, png});
    QVERIFY(batch.waitForFinished(30000));
    QCOMPARE(batch.exitCode(), 0);
    const QImage drawn = QImage(png).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(copied.size(), QSize(207, 321));
    QCOMPARE(copied, drawn);
}

// The start-up card's own picture in the icon box showed on the screen only:
// paper and clipboard had an empty box there.
void TestCardOutput::builtInIconGoesWhereItShows()
{
    ProgramFixture fixture;
    MainWindow *w = startSmall(fixture);
    CardPreviewWindow *preview = appWindows().preview;
    const QRect box = cardModel().icon.rect();
    // On the V of the picture, and in its transparent corner.
    const QPoint stroke = box.topLeft() + QPoint(16, 23);
    const QPoint corner = box.topLeft() + QPoint(1, 1);
    const QColor background = toQColor(cardModel().backgroundColor);

    for (bool shown : {true, false}) {
        const QImage seen = shot(preview);
        QCOMPARE(seen.pixelColor(corner), background);
        QCOMPARE(seen.pixelColor(stroke) != background, shown);
        control<QPushButton>(w, "clipboardButton")->click();
        const QImage copied =
            QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(copied.copy(box), seen.copy(box));
        printInColour(fixture, w);
        // Paper has no card colour here: the plain card prints white.
        QCOMPARE(printedAt(stroke) != printedAt(kLeft), shown);
        if (shown)
            QVERIFY(near(printedAt(stroke), seen.pixelColor(stroke), 40));
        QCOMPARE(printedAt(corner), printedAt(kLeft));
        // Redrawn without an icon file, the card window empties the box.
        w->applyChanges();
    }
}

void TestCardOutput::pastedPictureShowsAndPrints()
{
    ProgramFixture fixture;
    MainWindow *w = startSmall(fixture);
    CardPreviewWindow *preview = appWindows().preview;
    QGuiApplication::clipboard()->setImage(halvesPicture());
    control<QAction>(w, "pasteClipboardAction")->trigger();
    QVERIFY(fixture.dialogs->messages().isEmpty());

    // Stretched over the whole card, on the screen and on paper.
    const QImage seen = shot(preview);
    QCOMPARE(seen.pixelColor(kLeft), kGreen);
    QCOMPARE(seen.pixelColor(kRight), kYellow);
    printInColour(fixture, w);
    QCOMPARE(fakePrinter().pages.size(), 1);
    QVERIFY(near(printedAt(kLeft), kGreen));
    QVERIFY(near(printedAt(kRight), kYellow));

    // A copy takes the card as it is seen, pasted picture included.
    control<QPushButton>(w, "clipboardButton")->click();
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.pixelColor(kLeft), kGreen);
    QCOMPARE(copied.pixelColor(kRight), kYellow);
}

void TestCardOutput::pastedPictureGoes_data()
{
    QTest::addColumn<bool>("byPattern");
    QTest::newRow("another card loaded") << false;
    QTest::newRow("a pattern chosen") << true;
}

// The pasted picture used to stay on every printed card for the rest of the
// run, whatever card was loaded after it.
void TestCardOutput::pastedPictureGoes()
{
    QFETCH(bool, byPattern);
    ProgramFixture fixture;
    MainWindow *w = startSmall(fixture);
    CardPreviewWindow *preview = appWindows().preview;
    QGuiApplication::clipboard()->setImage(halvesPicture());
    control<QAction>(w, "pasteClipboardAction")->trigger();
    QVERIFY(!runState().pastedImage.isNull());

    QTemporaryDir dir;
    QColor expected;
    if (byPattern) {
        fixture.dialogs->answers = {writeHalvesPattern(dir.path(), 190, 300)};
        control<QAction>(w, "patternAction")->trigger();
        expected = kPatternRed;
    } else {
        const QString card = exampleCard(dir, [](QByteArray &bytes) {
            bytes.replace("4 - motif carte :.\\element\\papier.bmp", "4 - motif carte :");
            bytes.replace("50 - transparence :1", "50 - transparence :0");
        });
        QVERIFY(loadCardAfterChoice(session(), card));
        expected = QColor(0xFC, 0xF4, 0xE8); // the card's own colour
    }
    QVERIFY(runState().pastedImage.isNull());
    QCOMPARE(shot(preview).pixelColor(kLeft), expected);
    printInColour(fixture, w);
    QVERIFY2(near(printedAt(kLeft), expected), qPrintable(printedAt(kLeft).name()));

    // Pasted again over the pattern, the picture cannot show: the user is told.
    if (byPattern) {
        const qsizetype before = fixture.dialogs->messages().size();
        control<QAction>(w, "pasteClipboardAction")->trigger();
        const auto shown = fixture.dialogs->messages();
        QCOMPARE(shown.size(), before + 1);
        QVERIFY2(shown.last().text.startsWith(QStringLiteral("La carte a un motif")),
                 qPrintable(shown.last().text));
        QVERIFY(runState().pastedImage.isNull());
        QCOMPARE(shot(preview).pixelColor(kLeft), expected);
    }
}

void TestCardOutput::clipboardWithoutPicture_data()
{
    QTest::addColumn<QString>("text"); // null: nothing at all
    QTest::newRow("empty clipboard") << QString();
    QTest::newRow("text only") << QStringLiteral("Jean Martin");
}

void TestCardOutput::clipboardWithoutPicture()
{
    QFETCH(QString, text);
    ProgramFixture fixture;
    MainWindow *w = startSmall(fixture);
    CardPreviewWindow *preview = appWindows().preview;
    QGuiApplication::clipboard()->setImage(halvesPicture());
    control<QAction>(w, "pasteClipboardAction")->trigger();

    if (text.isNull())
        QGuiApplication::clipboard()->clear();
    else
        QGuiApplication::clipboard()->setText(text);
    control<QAction>(w, "pasteClipboardAction")->trigger();
    const auto shown = fixture.dialogs->messages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].kind, MessageKind::Error);
    QCOMPARE(shown[0].text,
             QStringLiteral("Erreur de copie du presse-papier : vérifier son contenu"));
    // The picture pasted before stays.
    QCOMPARE(shot(preview).pixelColor(kLeft), kGreen);
}

QTEST_MAIN(TestCardOutput)
#include "tst_cardoutput.moc"
