/*
 * Tests the HTML export of a mini-CV sheet. miniCvHtmlPage turns an HtmlSheet (title, background,
 * size, positioned controls, optional picture bytes and type) into UTF-8 page bytes, scaling every
 * place by a factor. The helpers build controls in Arial 8, put them on a 449 by 601 sheet, render
 * at 1.5 unless told otherwise, and read back the visible text through a QTextDocument. The slots
 * check how user text is escaped, how font families are quoted with fallbacks, how boxes, zones
 * and the photo are drawn, and how places are rounded, along with the charset and background. They
 * also check how a factor is parsed from an answer (parseHtmlFactor) and brought into range
 * (effectiveHtmlFactor).
 */
#include "core/minicv/MiniCvHtml.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

namespace {

// Every control starts in Arial 8, so a test that changes the family of one control changes only
// that control's CSS.
SheetControl control(SheetControlKind kind, const QRect &rect, const QString &text = QString())
{
    SheetControl c;
    c.kind = kind;
    c.rect = rect;
    c.text = text;
    c.font = QFont(QStringLiteral("Arial"), 8);
    return c;
}

// At the default factor of 1.5 this size becomes 674 by 902 (673.5 and 901.5 rounded to even), and
// the background is the #FFCDC0 that pageIsUtf8WithItsColour looks for.
HtmlSheet sheetOf(const QList<SheetControl> &controls, const QString &title = QStringLiteral("CV"))
{
    HtmlSheet page;
    page.title = title;
    page.sheet.background = QColor(0xFF, 0xCD, 0xC0);
    page.sheet.size = QSize(449, 601);
    page.sheet.controls = controls;
    return page;
}

QString page(const HtmlSheet &sheet, double factor = 1.5)
{
    // The page comes back as bytes, so it is decoded as UTF-8 to compare it with QString literals.
    return QString::fromUtf8(miniCvHtmlPage(sheet, factor));
}

// What a reader of the page sees, markup gone.
QString shownText(const QString &html)
{
    // Parsing the page as HTML turns escaped entities back into characters, so finding the raw
    // text here shows it arrived as text and not as markup.
    QTextDocument document;
    document.setHtml(html);
    return document.toPlainText();
}

// Builds a two-line zone that ends in an empty block, with a Times New Roman 10pt default font;
// only the first run carries its own colour.
std::shared_ptr<QTextDocument> zoneDocument()
{
    auto document = std::make_shared<QTextDocument>();
    document->setDefaultFont(QFont(QStringLiteral("Times New Roman"), 10));
    QTextCursor cursor(document.get());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(0xC0, 0x10, 0x20));
    cursor.insertText(QStringLiteral("Anglais\t"), bold);
    QTextCharFormat styled;
    // This run sets no foreground, so the export must fall back to the control's foreground colour
    // for it.
    styled.setFontItalic(true);
    styled.setFontUnderline(true);
    styled.setFontFamilies({QStringLiteral("Courier New")});
    styled.setFontPointSize(12);
    cursor.insertText(QStringLiteral("courant"), styled);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The second block is centred, so the page must show a text-align other than left.
    cursor.insertBlock(centred, QTextCharFormat());
    cursor.insertText(QStringLiteral("Allemand"));
    // An empty trailing block, which the export must still draw so the line keeps its height.
    cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    return document;
}

} // namespace

class TestMiniCvHtml : public QObject
{
    Q_OBJECT

private slots:
    // Each slot checks one property of the generated page; a _data slot supplies the rows for the
    // slot after it.
    void hostileTextsComeOutLiterally_data();
    void hostileTextsComeOutLiterally();
    void fontFamiliesAreQuotedWithFallbacks_data();
    void fontFamiliesAreQuotedWithFallbacks();
    void boxesShowTheirState();
    void zonesKeepTheirFormatting();
    void photoIsEmbedded();
    void placesAreScaledAndRoundedToEven();
    void pageIsUtf8WithItsColour();
    void factorAnswers_data();
    void factorAnswers();
    void effectiveFactor_data();
    void effectiveFactor();
};

void TestMiniCvHtml::hostileTextsComeOutLiterally_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("script") << QStringLiteral("<script>alert(1)</script>");
    // The existing "&amp;" must reach the reader as those five characters, which needs its
    // ampersand escaped again.
    QTest::newRow("ampersand") << QStringLiteral("Dupont & Fils &amp;");
    QTest::newRow("quotes") << QStringLiteral("l'\"ami\" 'x'");
    QTest::newRow("closing div") << QStringLiteral("</div></body>");
    // Non-ASCII text must survive both the escaping and the UTF-8 encoding.
    QTest::newRow("accents") << QStringLiteral("Élodie Müller – €");
}

void TestMiniCvHtml::hostileTextsComeOutLiterally()
{
    QFETCH(QString, text);
    auto zone = control(SheetControlKind::Zone, QRect(10, 28, 370, 40));
    auto document = std::make_shared<QTextDocument>();
    document->setPlainText(QStringLiteral("zone ") + text);
    zone.document = document;
    const QString html = page(sheetOf(
        {control(SheetControlKind::Label, QRect(10, 5, 95, 15), QStringLiteral("label ") + text),
         control(SheetControlKind::Edit, QRect(110, 6, 155, 21), QStringLiteral("edit ") + text),
         control(SheetControlKind::Check, QRect(6, 2, 34, 16), QStringLiteral("box ") + text),
         zone},
        QStringLiteral("title ") + text));
    // Nothing of the text is markup: each one is where it was put, whole.
    for (const char *where : {"label ", "edit ", "box ", "zone "})
        QVERIFY2(shownText(html).contains(QLatin1String(where) + text), where);
    // For rows with '<' the raw string must be absent from the page; for other rows this check
    // always passes.
    QVERIFY(!text.contains(QLatin1Char('<')) || !html.contains(text));
    // The sheet, four controls and the zone's one line.
    QCOMPARE(html.count(QStringLiteral("</div>")), 1 + 4 + 1);
    // One title element only, so the text could not open a second one.
    QCOMPARE(html.count(QStringLiteral("<title>")), 1);
    // The title expects toHtmlEscaped output with apostrophes also written as &#39;, so the
    // "quotes" row needs l&#39;&quot;ami&quot; &#39;x&#39;.
    QVERIFY(
        html.contains(QStringLiteral("<title>title ") +
                      text.toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"))));
}

void TestMiniCvHtml::fontFamiliesAreQuotedWithFallbacks_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("css");
    // A known family is quoted first, then its metric look-alike, then a generic family.
    QTest::newRow("sans") << QStringLiteral("arial")
                          << QStringLiteral("'arial', 'Liberation Sans', sans-serif");
    QTest::newRow("serif") << QStringLiteral("Times New Roman")
                           << QStringLiteral("'Times New Roman', 'Liberation Serif', serif");
    QTest::newRow("mono") << QStringLiteral("Courier New")
                          << QStringLiteral("'Courier New', 'Liberation Mono', monospace");
    // A family that is already the look-alike is not listed twice.
    QTest::newRow("the look-alike itself")
        << QStringLiteral("Liberation Sans") << QStringLiteral("'Liberation Sans', sans-serif");
    // An unknown family gets only the generic sans-serif fallback.
    QTest::newRow("unknown") << QStringLiteral("Zelvorin Script")
                             << QStringLiteral("'Zelvorin Script', sans-serif");
    QTest::newRow("quote and markup")
        << QStringLiteral("Evil';}</style><b x=\"")
        << QStringLiteral("'Evil\\000027\\00003b\\00007d\\00003c\\00002fstyle\\00003e\\00003cb "
                          "x\\00003d\\000022', sans-serif");
    // With no name, no empty quoted family is written, only the generic one.
    QTest::newRow("no name") << QString() << QStringLiteral("sans-serif");
}

void TestMiniCvHtml::fontFamiliesAreQuotedWithFallbacks()
{
    QFETCH(QString, family);
    QFETCH(QString, css);
    QCOMPARE(cssFontFamilies(family), css);

    auto label = control(SheetControlKind::Label, QRect(0, 0, 50, 15), QStringLiteral("x"));
    label.font.setFamily(family);
    const QString html = page(sheetOf({label}));
    QVERIFY(html.contains(QStringLiteral("font-family:") + css));
    // A single closing style tag shows the family could not end the stylesheet early.
    QCOMPARE(html.count(QStringLiteral("</style>")), 1);
}

void TestMiniCvHtml::boxesShowTheirState()
{
    // A ticked checkbox gets an inner tick span and a chosen radio an inner dot span; unticked
    // ones keep an empty mc or mr span, each followed by its text span.
    auto ticked = control(SheetControlKind::Check, QRect(6, 2, 34, 16), QStringLiteral("A"));
    ticked.checked = true;
    const auto unticked =
        control(SheetControlKind::Check, QRect(43, 2, 34, 16), QStringLiteral("B"));
    auto chosen = control(SheetControlKind::Radio, QRect(10, 4, 80, 17), QStringLiteral("Mme"));
    chosen.checked = true;
    const auto other =
        control(SheetControlKind::Radio, QRect(95, 4, 80, 17), QStringLiteral("Mlle"));

    const QString html = page(sheetOf({ticked, unticked, chosen, other}));
    QCOMPARE(html.count(QStringLiteral("<span class=\"mc\"><span class=\"tick\"></span></span>"
                                       "<span class=\"t\">A</span>")),
             1);
    QCOMPARE(html.count(QStringLiteral("<span class=\"mc\"></span><span class=\"t\">B</span>")), 1);
    QCOMPARE(html.count(QStringLiteral("<span class=\"mr\"><span class=\"dot\"></span></span>"
                                       "<span class=\"t\">Mme</span>")),
             1);
    QCOMPARE(html.count(QStringLiteral("<span class=\"mr\"></span><span class=\"t\">Mlle</span>")),
             1);
}

void TestMiniCvHtml::zonesKeepTheirFormatting()
{
    auto zone = control(SheetControlKind::Zone, QRect(10, 28, 370, 60));
    // The zone's foreground applies only to runs without a colour of their own, as the second
    // expected span shows.
    zone.foreground = QColor(0x20, 0x30, 0x40);
    zone.document = zoneDocument();
    const QString html = page(sheetOf({zone}));

    // The first run keeps its own bold weight and #C01020 colour and takes its font from the
    // document's default, with the tab character left inside the span.
    QVERIFY(html.contains(
        QStringLiteral("<span style=\"font-family:'Times New Roman', 'Liberation Serif', serif;"
                       "font-size:10pt;font-weight:bold;font-style:normal;text-decoration:none;"
                       "color:#C01020\">Anglais\t</span>")));
    // The second run keeps its italic, underline and 12pt Courier New but takes #203040 from the
    // control.
    QVERIFY(html.contains(
        QStringLiteral("<span style=\"font-family:'Courier New', 'Liberation Mono', monospace;"
                       "font-size:12pt;font-weight:normal;font-style:italic;"
                       "text-decoration:underline;color:#203040\">courant</span>")));
    QVERIFY(html.contains(QStringLiteral("<div class=\"p\" style=\"text-align:center\"><span")));
    // The empty last line keeps its height.
    QVERIFY(html.contains(QStringLiteral("<div class=\"p\" style=\"text-align:left\"><br></div>")));
    QVERIFY(html.contains(QStringLiteral("tab-size:80px")));
}

void TestMiniCvHtml::photoIsEmbedded()
{
    // 50 KiB of bytes cycling through 0 to 250, so the base64 text is long and not one repeated
    // character.
    QByteArray bytes(50 * 1024, '\0');
    for (int i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7919) % 251);
    auto photo = control(SheetControlKind::Image, QRect(330, 14, 110, 130));
    // The image is placed relative to its control: at factor 2, (335-330)*2 = 10, (14-14)*2 = 0,
    // 100*2 = 200, 130*2 = 260.
    photo.imageRect = QRect(335, 14, 100, 130);
    HtmlSheet withPhoto = sheetOf({photo});
    withPhoto.pictureBytes = bytes;
    withPhoto.pictureType = "image/jpeg";
    const QByteArray html = miniCvHtmlPage(withPhoto, 2.0);
    QVERIFY(html.contains(
        "<img alt=\"\" src=\"data:image/jpeg;base64," + bytes.toBase64() +
        "\" style=\"position:absolute;left:10px;top:0px;width:200px;height:260px\">"));
    // Base64 grows data by 4/3, so this bound allows one embedded copy plus at most 30 KiB of page
    // around it.
    QVERIFY(html.size() <= 1.5 * bytes.size() + 30 * 1024);

    // A type that is no picture never reaches the page.
    withPhoto.pictureType = "text/html\"><script>";
    const QByteArray refused = miniCvHtmlPage(withPhoto, 2.0);
    QVERIFY(!refused.contains("<img"));
    QVERIFY(!refused.contains("script"));
}

void TestMiniCvHtml::placesAreScaledAndRoundedToEven()
{
    auto panel = control(SheetControlKind::Panel, QRect(15, 40, 300, 105));
    // A bordered panel is drawn with the "raised" class.
    panel.border = true;
    const QString html = page(
        sheetOf({panel, control(SheetControlKind::Edit, QRect(5, 7, 31, 21), QStringLiteral("x"))}),
        1.5);
    // 22.5 -> 22, 157.5 -> 158, 7.5 -> 8, 10.5 -> 10, 46.5 -> 46.
    QVERIFY(html.contains(QStringLiteral(
        "<div class=\"c raised\" style=\"left:22px;top:60px;width:450px;height:158px\">")));
    // The edit's height 21 * 1.5 = 31.5 rounds to the even 32.
    QVERIFY(html.contains(QStringLiteral("left:8px;top:10px;width:46px;height:32px")));
    // The sheet's size 449 by 601 at 1.5 gives 673.5 and 901.5, rounded to 674 and 902.
    QVERIFY(html.contains(QStringLiteral("width:674px;height:902px")));
}

void TestMiniCvHtml::pageIsUtf8WithItsColour()
{
    const QByteArray html = miniCvHtmlPage(
        sheetOf({control(SheetControlKind::Label, QRect(0, 0, 50, 15), QStringLiteral("Prénom"))}),
        1.5);
    QVERIFY(html.startsWith("<!DOCTYPE html>\n"));
    QVERIFY(html.contains("<meta charset=\"utf-8\">"));
    // The é of "Prénom" must appear as its two UTF-8 bytes C3 A9, matching the declared charset.
    QVERIFY(html.contains("Pr\xc3\xa9nom"));
    QVERIFY(html.contains("body{margin:0;background:#FFCDC0}"));

    HtmlSheet unset = sheetOf({});
    // An invalid background colour falls back to #FFDEAD.
    unset.sheet.background = QColor();
    QVERIFY(miniCvHtmlPage(unset, 1.5).contains("background:#FFDEAD}"));
}

void TestMiniCvHtml::factorAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<float>("factor");
    // Numbers outside the range give 1.5, while an answer that is no number gives 1.1, as these
    // rows show.
    QTest::newRow("too large") << QStringLiteral("3") << 1.5f;
    QTest::newRow("too small") << QStringLiteral("1") << 1.5f;
    QTest::newRow("no number") << QStringLiteral("deux") << 1.1f;
    QTest::newRow("upper bound") << QStringLiteral("2.0") << 2.0f;
    QTest::newRow("lower bound") << QStringLiteral("1.1") << 1.1f;
    QTest::newRow("between") << QStringLiteral("1.75") << 1.75f;
}

void TestMiniCvHtml::factorAnswers()
{
    QFETCH(QString, answer);
    QFETCH(float, factor);
    QCOMPARE(parseHtmlFactor(answer), factor);
}

void TestMiniCvHtml::effectiveFactor_data()
{
    QTest::addColumn<float>("factor");
    QTest::addColumn<double>("effective");
    // An unset factor of 0, and any factor outside 1.1 to 2, becomes 1.5.
    QTest::newRow("unset") << 0.0f << 1.5;
    // 1.1 is not exact in binary, so the expected value is the float 1.1 widened to double and not
    // the double literal 1.1.
    QTest::newRow("1.1 as stored") << 1.1f << double(1.1f);
    QTest::newRow("2") << 2.0f << 2.0;
    QTest::newRow("above") << 2.01f << 1.5;
    QTest::newRow("below") << 1.09f << 1.5;
}

void TestMiniCvHtml::effectiveFactor()
{
    QFETCH(float, factor);
    QFETCH(double, effective);
    QCOMPARE(effectiveHtmlFactor(factor), effective);
}

QTEST_MAIN(TestMiniCvHtml)
#include "tst_minicvhtml.moc"
