/*
 * Runs the card audit over two-frame cards built in the test and compares the message boxes it
 * returns, in order, against the expected text. setFrame fills each frame with plain text and
 * gives every line a family and a size, the header line first. The Icon column places an icon
 * against frame 1. A lambda over the row's font list stands in for the installed fonts, so the
 * results do not depend on the machine. Separate slots check the space counter and the font probe
 * against the real font database.
 */
#include "core/card/TextAttributes.h"
#include "core/print/CardAudit.h"

#include <QFontDatabase>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

// The card audit over cards made in the test, with a font list of the test's
// own: the boxes a user would see, in order.
class TestCardAudit : public QObject
{
    Q_OBJECT

private slots:
    void audit_data();
    void audit();
    void countSpaces_data();
    void countSpaces();
    void installedFonts();
};

namespace {

// It is used both as a frame font and as the first entry of the font list, so it counts as found.
const QString kInstalled = QStringLiteral("DejaVu Sans");

// Each line gets the family of the same place in `families`; lines beyond it
// the last one.
void setFrame(CardModel &card, int frame, const QString &text, const QStringList &families,
              int headerSize)
{
    QTextDocument &document = card.frameText(frame);
    // An empty line shows the editor's own font, here as large as the
    // header: it must not be taken for one.
    QFont base(families.first());
    base.setPointSize(headerSize);
    document.setDefaultFont(base);
    document.setPlainText(text);
    for (int line = 0; line < document.blockCount(); ++line) {
        const QTextBlock block = document.findBlockByNumber(line);
        FrameFont font;
        // QStringList::value falls back to the last family, so a one-entry list covers every line.
        font.name = families.value(line, families.last());
        // Only the first line gets the header size; every later line is 9 points.
        font.size = qint16(line == 0 ? headerSize : 9);
        // A block's length includes its separator, so length - 1 is its text. qMax(1, ...) gives
        // an empty line a one-character range, which still covers that separator.
        applyFont(document, block.position(), block.position() + qMax(1, block.length() - 1), font);
    }
}

// Each box becomes one string of kind, title and text joined by " | ", so a mismatch shows in the
// test output as readable text.
QString shown(const MessageRequest &box)
{
    return messageKindName(box.kind) + QStringLiteral(" | ") + box.title + QStringLiteral(" | ") +
           box.text;
}

QString plain(const QString &title, const QString &text)
{
    return messageKindName(MessageKind::Plain) + QStringLiteral(" | ") + title +
           QStringLiteral(" | ") + text;
}

QString info(const QString &text)
{
    return plain(QStringLiteral("Vokira : message d'information"), text);
}

QString advice(const QString &text)
{
    // Warnings carry an empty title, hence two separators with nothing between them.
    return messageKindName(MessageKind::Warning) + QStringLiteral(" |  | ") + text;
}

const QString kClean = info(QStringLiteral("Aucune anomalie n'est détectée"));

// n counts warnings only; size is the header size that the advice names.
QString headerAdvice(int n, int size)
{
    return advice(QStringLiteral("Conseil %1 : choisissez une taille de police d'en-tête de cadre "
                                 "1 au moins égale à :%2 - Avertissement 300")
                      .arg(n)
                      .arg(size));
}

// Line and frame are both counted from 1.
QString fontBox(int line, int frame)
{
    return plain(QStringLiteral("Vokira : message d'information 500"),
                 QStringLiteral("La fonte sélectionnée à la ligne : %1 du cadre %2, pourra être "
                                "rendue différemment lors de l'impression, (voir l'aide pour plus "
                                "d'information à ce sujet).")
                     .arg(line)
                     .arg(frame));
}

struct Icon
{
    // By default there is no icon and frame 1 sits at 40, exactly where an icon at 8 that is 32
    // wide ends.
    bool present = false;
    int frame1Left = 40;
};

} // namespace

// Registered so that Icon can be a test column.
Q_DECLARE_METATYPE(Icon)

void TestCardAudit::audit_data()
{
    QTest::addColumn<QString>("frame1");
    QTest::addColumn<QString>("frame2");
    QTest::addColumn<QStringList>("fonts1");
    QTest::addColumn<QStringList>("fonts2");
    QTest::addColumn<int>("size1");
    QTest::addColumn<int>("size2");
    QTest::addColumn<Icon>("icon");
    QTest::addColumn<bool>("printer");
    QTest::addColumn<QStringList>("fontList");
    QTest::addColumn<QStringList>("expected");

    const QString name = QStringLiteral("Jean Martin\nGraphiste");
    const QString firm = QStringLiteral("Atelier\n12 rue Haute");
    const QStringList fonts{kInstalled};
    const QStringList list{kInstalled, QStringLiteral("Arial Narrow")};
    const Icon none;
    Icon reaching;
    reaching.present = true;
    // Icon 8 + 32 against frame 1 at 40, 6.25 dots a pixel: both at 250.
    Icon clear = reaching;
    clear.frame1Left = 41;

    // The rule these rows give: frame 1's header must be larger than frame 2's. On a tie, or when
    // it is smaller, the advice names frame 2's size, 12 and 14 in these rows.
    QTest::newRow("clean card") << name << firm << fonts << fonts << 14 << 10 << none << true
                                << list << QStringList{kClean};
    QTest::newRow("equal header sizes") << name << firm << fonts << fonts << 12 << 12 << none
                                        << true << list << QStringList{headerAdvice(1, 12)};
    QTest::newRow("larger frame 2 header") << name << firm << fonts << fonts << 10 << 14 << none
                                           << true << list << QStringList{headerAdvice(1, 14)};
    // An empty first line in either frame skips the header check, since its size would only be the
    // editor's default font.
    QTest::newRow("frame 2 has no first line")
        << name << QStringLiteral("\nAtelier") << fonts << fonts << 10 << 14 << none << true << list
        << QStringList{kClean};
    QTest::newRow("frame 1 has no first line")
        << QStringLiteral("\nJean") << firm << fonts << fonts << 10 << 14 << none << true << list
        << QStringList{kClean};
    // The icon ends at 40 x 6.25 = 250 dots, level with frame 1, and the icon advice appears;
    // moving frame 1 to 41 (256.25 dots) clears it.
    QTest::newRow("icon reaching frame 1")
        << name << firm << fonts << fonts << 14 << 10 << reaching << true << list
        << QStringList{advice(QStringLiteral("Conseil 1 : diminuez la longueur du cadre 1 d'au "
                                             "moins :2 - Avertissement 310Avertissement 10"))};
    QTest::newRow("icon clear of frame 1") << name << firm << fonts << fonts << 14 << 10 << clear
                                           << true << list << QStringList{kClean};
    // The icon check runs only when a printer is present.
    QTest::newRow("icon without a printer") << name << firm << fonts << fonts << 14 << 10
                                            << reaching << false << list << QStringList{kClean};
    // Leading and trailing spaces are counted at the ends of the whole text, and only they raise
    // the message; spaces between words, as in the clean card, do not.
    QTest::newRow("leading and trailing spaces")
        << QStringLiteral("  Jean\nMartin  ") << firm << fonts << fonts << 14 << 10 << none << true
        << list
        << QStringList{info(QStringLiteral(
               "le texte du cadre1 contient :4 espaces dont : 2 espaces avant et : 2 espaces "
               "arrière. Ceci peut entrainer un mauvais alignement à l'impression."))};
    QTest::newRow("trailing spaces only")
        << QStringLiteral("Jean\nMartin ") << firm << fonts << fonts << 14 << 10 << none << true
        << list
        << QStringList{info(QStringLiteral(
               "le texte du cadre1 contient :1 espaces dont : 0 espaces avant et : 1 espaces "
               "arrière. Ceci peut entrainer un mauvais alignement à l'impression."))};
    QTest::newRow("font not installed, once a frame")
        << QStringLiteral("Jean\nGraphiste\nParis") << QStringLiteral("Atelier\nHaute\nBasse")
        << QStringList{QStringLiteral("Zelda Script")}
        << QStringList{kInstalled, QStringLiteral("Zelda Script")} << 14 << 10 << none << true
        << list << QStringList{fontBox(1, 1), fontBox(2, 2)};
    // A family that is only the start of a listed name is not found.
    QTest::newRow("Arial with only Arial Narrow")
        << name << firm << QStringList{kInstalled, QStringLiteral("Arial")} << fonts << 14 << 10
        << none << true << list << QStringList{fontBox(2, 1)};
    // Names match without regard to case.
    QTest::newRow("found whatever the case")
        << name << firm << QStringList{QStringLiteral("arial narrow")} << fonts << 14 << 10 << none
        << true << list << QStringList{kClean};
    // The order is header, icon, spaces, fonts. The icon advice becomes "Conseil 2" because the
    // header advice took 1, while the info boxes are not numbered.
    QTest::newRow("findings numbered in order")
        << QStringLiteral(" Jean") << firm << QStringList{QStringLiteral("Zelda Script")} << fonts
        << 10 << 10 << reaching << true << list
        << QStringList{headerAdvice(1, 10),
                       advice(QStringLiteral("Conseil 2 : diminuez la longueur du cadre 1 d'au "
                                             "moins :2 - Avertissement 310Avertissement 10")),
                       info(QStringLiteral("le texte du cadre1 contient :1 espaces dont : 1 "
                                           "espaces avant et : 0 espaces arrière. Ceci peut "
                                           "entrainer un mauvais alignement à l'impression.")),
                       fontBox(1, 1)};
    // An empty font list first adds a plain box with no title; the audit then still ends as a
    // clean card.
    QTest::newRow("no font list at all")
        << name << firm << fonts << fonts << 14 << 10 << none << true << QStringList()
        << QStringList{plain(QString(), QStringLiteral("opération non supportée sur ce système")),
                       kClean};
}

void TestCardAudit::audit()
{
    QFETCH(QString, frame1);
    QFETCH(QString, frame2);
    QFETCH(QStringList, fonts1);
    QFETCH(QStringList, fonts2);
    QFETCH(int, size1);
    QFETCH(int, size2);
    QFETCH(Icon, icon);
    QFETCH(bool, printer);
    QFETCH(QStringList, fontList);
    QFETCH(QStringList, expected);

    CardModel card;
    setFrame(card, 0, frame1, fonts1, size1);
    setFrame(card, 1, frame2, fonts2, size2);
    card.frames[0].left = icon.frame1Left;
    if (icon.present) {
        card.iconFile = QStringLiteral("logo.ico");
        card.icon = CardIcon{8, 24, 32, 32};
    }
    AuditContext context;
    context.printerPresent = printer;
    // 600 dpi over a 96 ppi screen gives 6.25 dots a pixel, the scale the icon rows rely on.
    context.scaleX = 600.0 / 96.0;
    // The lookup runs against the row's list instead of the installed fonts, so each row controls
    // what is found.
    context.fontLookup = [&](const QString &family) { return findFamily(fontList, family); };

    QStringList boxes;
    for (const MessageRequest &box : auditCard(card, context)) {
        boxes.append(shown(box));
        // Every box has a single OK button; warnings link help context 9, and the other kinds 0.
        QCOMPARE(box.buttons, MessageButtons(MessageButton::Ok));
        QCOMPARE(box.helpContext, box.kind == MessageKind::Warning ? 9 : 0);
    }
    QCOMPARE(boxes, expected);
}

void TestCardAudit::countSpaces_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("leading");
    QTest::addColumn<int>("trailing");
    QTest::newRow("between words only") << QStringLiteral("Jean Martin\nrue Haute") << 2 << 0 << 0;
    // A space before a line break is neither leading nor trailing, because those count only at the
    // start and the end of the whole text.
    QTest::newRow("a line break is not a space") << QStringLiteral("Jean \nMartin") << 1 << 0 << 0;
    // In a text of spaces only, every space counts as both leading and trailing.
    QTest::newRow("spaces only") << QStringLiteral("   ") << 3 << 3 << 3;
    QTest::newRow("empty") << QString() << 0 << 0 << 0;
}

void TestCardAudit::countSpaces()
{
    QFETCH(QString, text);
    QFETCH(int, total);
    QFETCH(int, leading);
    QFETCH(int, trailing);
    const SpaceCount count = ::countSpaces(text);
    QCOMPARE(count.total, total);
    QCOMPARE(count.leading, leading);
    QCOMPARE(count.trailing, trailing);
}

void TestCardAudit::installedFonts()
{
    // Picks the last scalable family whose name has no bracket, since a bracketed name carries a
    // foundry suffix.
    QString scalable;
    for (const QString &family : QFontDatabase::families())
        if (QFontDatabase::isScalable(family) && !family.contains(QLatin1Char('[')))
            scalable = family;
    if (scalable.isEmpty())
        QSKIP("no scalable font on this machine");
    QCOMPARE(probeInstalledFont(scalable), FontProbe::Found);
    // The case of the family name does not matter.
    QCOMPARE(probeInstalledFont(scalable.toUpper()), FontProbe::Found);
    // An extra word makes the name unknown.
    QCOMPARE(probeInstalledFont(scalable + QStringLiteral(" Zelda")), FontProbe::Missing);
    // A bracketed foundry suffix in the list is ignored when matching.
    QCOMPARE(findFamily({QStringLiteral("Sans [Foundry]")}, QStringLiteral("Sans")),
             FontProbe::Found);
    // findFamily applies the same prefix rule directly: the start of a listed name does not match.
    QCOMPARE(findFamily({QStringLiteral("Arial Narrow")}, QStringLiteral("Arial")),
             FontProbe::Missing);
}

QTEST_MAIN(TestCardAudit)
#include "tst_cardaudit.moc"
