#include "core/base/Rounding.h"
#include "core/print/SheetGeometry.h"
#include "support/BatchRun.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// The sheets as the PDF measures them: pages rendered at 254 dots per inch,
// one pixel a tenth of a millimetre, and the page boxes as pdfinfo reads them.

static const QString kExample = QStringLiteral(VOKIRA_TEST_DATA "/../../examples/carte-demo.vk1");
constexpr int kDpi = 254;

namespace {

bool haveTools()
{
    for (const char *tool : {"pdftoppm", "pdfinfo", "pdfimages", "pdftotext"})
        if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
            return false;
    return true;
}

QByteArray toolOutput(const QString &tool, const QStringList &arguments)
{
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QByteArray();
    return p.readAllStandardOutput();
}

QImage renderPage(const QString &pdf, int page = 1, int dpi = kDpi)
{
    const QString stem = pdf + QStringLiteral(".page");
    toolOutput(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
}

bool inked(QRgb pixel)
{
    return qGray(pixel) < 245;
}

// The smallest rectangle holding every inked pixel.
QRect inkedBounds(const QImage &page)
{
    QRect bounds;
    for (int y = 0; y < page.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(page.constScanLine(y));
        for (int x = 0; x < page.width(); ++x)
            if (inked(row[x]))
                bounds |= QRect(x, y, 1, 1);
    }
    return bounds;
}

// The PDF objects of the pictures other than the 32-pixel icon.
QSet<QString> patternObjects(const QString &pdf)
{
    QSet<QString> patterns;
    for (const QString &row :
         QString::fromUtf8(toolOutput(QStringLiteral("pdfimages"), {"-list", pdf}))
             .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
             .mid(2)) {
        const QStringList f = row.simplified().split(QLatin1Char(' '));
        if (f.size() > 10 && f[2] == QLatin1String("image") && f[3] != QLatin1String("32"))
            patterns.insert(f[10]);
    }
    return patterns;
}

// The page's ink spans `expected` to a pixel either way.
void compareInkedBlock(const QImage &page, const QRect &expected)
{
    const QRect block = inkedBounds(page);
    QVERIFY2(qAbs(block.left() - expected.left()) <= 1 && qAbs(block.top() - expected.top()) <= 1 &&
                 qAbs(block.right() - expected.right()) <= 1 &&
                 qAbs(block.bottom() - expected.bottom()) <= 1,
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(block.left())
                            .arg(block.top())
                            .arg(block.width())
                            .arg(block.height())));
}

// A page box from pdfinfo -box, in millimetres from the page's bottom-left.
std::optional<QRectF> pageBox(const QString &pdf, int page, const QString &name)
{
    const QString info = QString::fromUtf8(
        toolOutput(QStringLiteral("pdfinfo"),
                   {QStringLiteral("-box"), QStringLiteral("-f"), QString::number(page),
                    QStringLiteral("-l"), QString::number(page), pdf}));
    const QRegularExpression re(QStringLiteral("Page\\s+%1\\s+%2:\\s+([-0-9.]+)\\s+([-0-9.]+)\\s+"
                                               "([-0-9.]+)\\s+([-0-9.]+)")
                                    .arg(page)
                                    .arg(name));
    const QRegularExpressionMatch m = re.match(info);
    if (!m.hasMatch())
        return std::nullopt;
    const double k = 25.4 / 72.0;
    return QRectF(QPointF(m.captured(1).toDouble() * k, m.captured(2).toDouble() * k),
                  QPointF(m.captured(3).toDouble() * k, m.captured(4).toDouble() * k));
}

// The example card copied beside its pictures, with `changes` made to its
// numbered lines ("4" -> the new value after the colon).
QString exampleCopy(const QString &folder, const QMap<int, QString> &changes)
{
    const QString examples = QFileInfo(kExample).absolutePath();
    QDir(folder).mkpath(QStringLiteral("element"));
    for (const QFileInfo &f :
         QDir(examples + QStringLiteral("/element")).entryInfoList(QDir::Files))
        QFile::copy(f.filePath(), folder + QStringLiteral("/element/") + f.fileName());
    QByteArray bytes = fileBytes(kExample);
    QList<QByteArray> lines = bytes.split('\n');
    for (QByteArray &line : lines) {
        const qsizetype dash = line.indexOf(" - ");
        const qsizetype colon = line.indexOf(':');
        if (dash < 0 || colon < 0)
            continue;
        const int number = line.left(dash).toInt();
        if (changes.contains(number))
            line = line.left(colon + 1) + changes[number].toLatin1() + '\r';
    }
    const QString card = folder + QStringLiteral("/carte.vk1");
    writeBytes(card, lines.join('\n'));
    return card;
}

// The run's own settings store, empty.
void useEmptySettings(const QString &folder)
{
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings(QSettings::NativeFormat, QSettings::UserScope, QStringLiteral("Zelvorin"),
              QStringLiteral("Vokira"))
        .clear();
}

// The settings file as a user may have edited it.
void writeSettingsFile(const QString &folder, const QByteArray &text)
{
    writeBytes(folder + QStringLiteral("/Zelvorin/Vokira.conf"), text);
}

// One user layout in the settings file's words, at `index` from 1.
QByteArray storedLayoutLines(int index, const QByteArray &name, const QByteArray &values)
{
    QByteArray lines;
    const QByteArray key = QByteArray::number(index) + '\\';
    lines += key + "name=" + name + '\n';
    for (const QByteArray &value : values.split(' '))
        if (!value.isEmpty())
            lines += key + value + '\n';
    return lines;
}

} // namespace

class TestSheetLayouts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listing();
    void centredSheet();
    void startAtCard();
    void cropMarksOutsideCards();
    void bleedBoxes();
    void bleedAtTheSheetsOuterEdges();
    void picturesKeptWhole();
    void tileAtScreenSize();
    void drawnPatternSharpOnPaper();
    void programMarkLeftOff();
    void badOptions_data();
    void badOptions();
    void storedLayoutsReadAsThere_data();
    void storedLayoutsReadAsThere();
    void layoutsWithoutACardLeftOut_data();
    void layoutsWithoutACardLeftOut();
    void noCardFitsTheSheet_data();
    void noCardFitsTheSheet();

private:
    QTemporaryDir settings;
};

void TestSheetLayouts::initTestCase()
{
    useEmptySettings(settings.path());
}

// Every layout one a line, the user's among them, each geometry as the
// sheet has it.
void TestSheetLayouts::listing()
{
    SheetLayoutDefinition mine;
    mine.name = QStringLiteral("Mes cartes");
    mine.kind = LayoutKind::Fixed;
    mine.paper = QPageSize::A4;
    mine.columns = 2;
    mine.rows = 4;
    mine.cardMm = QSizeF(85, 55);
    mine.firstMm = QPointF(15, 13.5);
    mine.pitchMm = QSizeF(95, 65);
    QVERIFY(storeLayout(mine));
    // A built-in layout's name is not the user's to take.
    SheetLayoutDefinition taken = mine;
    taken.name = QStringLiteral("disposition d'origine");
    QVERIFY(!storeLayout(taken));

    const Run r = run({"layouts", "--paper", "a4"});
    QCOMPARE(r.status, 0);
    const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    const QRegularExpression geometry(
        QStringLiteral("^[^\\t]+\\t\\S+ \\d+x\\d+ card [0-9.]+x[0-9.]+ mm first [-0-9.]+,[-0-9.]+ "
                       "mm pitch [0-9.]+,[0-9.]+ mm$"));
    for (const QString &line : lines)
        QVERIFY2(geometry.match(line).hasMatch(), qPrintable(line));
    QVERIFY(lines.contains(QStringLiteral(
        "A4 2x5 85x55 mm centré\tA4 2x5 card 85x55 mm first 20,11 mm pitch 85,55 mm")));
    QVERIFY(lines.contains(QStringLiteral("Letter 2x5 3.5x2 in\tLetter 2x5 card 88.9x50.8 mm "
                                          "first 19.05,12.7 mm pitch 88.9,50.8 mm")));
    QVERIFY(lines.contains(
        QStringLiteral("Mes cartes\tA4 2x4 card 85x55 mm first 15,13.5 mm pitch 95,65 mm")));
    // The design's layout for the usual card, on A4 turned: 3 rows of 3, 5 mm
    // in, 13 dots at 600 dpi apart.
    QCOMPARE(lines.first(), QStringLiteral("disposition d'origine\tA4 3x3 card 84.92x55.03 mm "
                                           "first 5,5 mm pitch 85.47,55.58 mm"));

    // For a card named, its own size; the layout is kept for the next run.
    const Run forCard = run({"layouts", kExample});
    QCOMPARE(forCard.status, 0);
    QVERIFY2(forCard.out.contains(QStringLiteral("A4 centré\tA4 3x3 card 54.77x84.93 mm")) ||
                 forCard.out.contains(QStringLiteral("A4 centré\tA4 3x3 card 54.76x84.93 mm")),
             qPrintable(forCard.out));
    QVERIFY(forCard.out.contains(QStringLiteral("Mes cartes\t")));
    QVERIFY(removeStoredLayout(QStringLiteral("mes cartes")));
    QVERIFY(!run({"layouts"}).out.contains(QStringLiteral("Mes cartes")));
}

// Ten turned cards of 85 x 55 mm, centred on A4 to a tenth of a millimetre,
// each whole.
void TestSheetLayouts::centredSheet()
{
    if (!haveTools())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("centre.pdf"));
    QCOMPARE(run({"pdf", kExample, out, "--layout", QStringLiteral("A4 2×5 85×55 mm centré"),
                  "--no-mark"})
                 .status,
             0);
    const QImage page = renderPage(out);
    // 297 mm is 841.89 points, drawn into 2971 rows.
    QVERIFY(page.width() == 2100 && qAbs(page.height() - 2970) <= 1);
    // (210 - 170) / 2 and (297 - 275) / 2 millimetres in.
    compareInkedBlock(page, QRect(QPoint(200, 110), QPoint(1899, 2859)));
    // Each card as the first one, but for the smoothing of edges that fall
    // elsewhere between two pixels: the same picture in every place.
    const QImage first = page.copy(200, 110, 850, 550);
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QImage card = page.copy(200 + column * 850, 110 + row * 550, 850, 550);
            int differing = 0;
            int samples = 0;
            for (int y = 4; y < 546; y += 3)
                for (int x = 4; x < 846; x += 3, ++samples)
                    if (qAbs(qGray(card.pixel(x, y)) - qGray(first.pixel(x, y))) > 40)
                        ++differing;
            QVERIFY2(differing < samples / 100, qPrintable(QString::number(differing)));
        }
    }
    const QString words = QString::fromUtf8(toolOutput(QStringLiteral("pdftotext"), {out, "-"}));
    QCOMPARE(words.count(QStringLiteral("Anne Lefèvre")), 10);
    QCOMPARE(words.count(QStringLiteral("Atelier du Pont-Neuf")), 10);
}

// A half-used sheet: the first places stay blank, the next sheet is whole.
void TestSheetLayouts::startAtCard()
{
    if (!haveTools())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("suite.pdf"));
    QCOMPARE(run({"pdf", kExample, out, "--layout", "A4 2x5 85x55 mm centré", "--start", "4",
                  "--sheets", "2", "--no-mark"})
                 .status,
             0);
    const QImage page = renderPage(out);
    const QRect block = inkedBounds(page);
    // Places 1 to 3 are the first row and the left of the second.
    QVERIFY2(qAbs(block.top() - 660) <= 1, qPrintable(QString::number(block.top())));
    QVERIFY(!inked(page.pixel(600, 900)));
    QVERIFY(inked(page.pixel(1500, 900)));
    const QString first = QString::fromUtf8(
        toolOutput(QStringLiteral("pdftotext"), {"-f", "1", "-l", "1", out, "-"}));
    const QString second = QString::fromUtf8(
        toolOutput(QStringLiteral("pdftotext"), {"-f", "2", "-l", "2", out, "-"}));
    QCOMPARE(first.count(QStringLiteral("Anne Lefèvre")), 7);
    QCOMPARE(second.count(QStringLiteral("Anne Lefèvre")), 10);
}

// Marks at every corner, in the margins and gaps, never over a card: the
// page with marks differs from the page without only outside the cards.
void TestSheetLayouts::cropMarksOutsideCards()
{
    if (!haveTools())
        QSKIP("poppler-utils is not installed");
    SheetLayoutDefinition gaps;
    gaps.name = QStringLiteral("gaps");
    gaps.kind = LayoutKind::Fixed;
    gaps.columns = 2;
    gaps.rows = 4;
    gaps.cardMm = QSizeF(85, 55);
    gaps.firstMm = QPointF(15, 13.5);
    gaps.pitchMm = QSizeF(95, 65);
    QVERIFY(storeLayout(gaps));
    struct Case
    {
        QString layout;
        QStringList mode;
        QList<QRect> cards; // in tenths of a millimetre
    };
    QList<QRect> gapCards;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 2; ++column)
            gapCards.append(QRect(150 + column * 950, 135 + row * 650, 850, 550));
    QList<QRect> tightCards;
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 2; ++column)
            tightCards.append(QRect(200 + column * 850, 110 + row * 550, 850, 550));
    const QList<Case> cases{{QStringLiteral("gaps"), {}, gapCards},
                            {QStringLiteral("gaps"), {QStringLiteral("--bw")}, gapCards},
                            {QStringLiteral("A4 2x5 85x55 mm centré"), {}, tightCards}};
    for (const Case &c : cases) {
        QTemporaryDir dir;
        const QString plain = dir.filePath(QStringLiteral("plain.pdf"));
        const QString marked = dir.filePath(QStringLiteral("marked.pdf"));
        const QStringList base = QStringList{"pdf", kExample} << QString() << "--layout" << c.layout
                                                              << "--no-mark" << c.mode;
        QStringList a = base;
        a[2] = plain;
        QCOMPARE(run(a).status, 0);
        a[2] = marked;
        QCOMPARE(run(a << "--crop-marks").status, 0);
        const QImage without = renderPage(plain);
        const QImage with = renderPage(marked);
        QCOMPARE(with.size(), without.size());
        int insideChanged = 0;
        QImage marks(with.size(), QImage::Format_Grayscale8);
        marks.fill(0);
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (with.pixel(x, y) != without.pixel(x, y)) {
                    marks.setPixel(x, y, 255);
                    for (const QRect &card : c.cards)
                        if (card.adjusted(1, 1, -1, -1).contains(x, y))
                            ++insideChanged;
                }
        QVERIFY2(insideChanged == 0, qPrintable(c.layout + QString::number(insideChanged)));
        // Each corner's edges carry a mark along them, outside the cards.
        auto markedAlong = [&](int x, int y, bool vertical) {
            for (int t = -3000; t <= 3000; ++t) {
                const int px = vertical ? x : x + t;
                const int py = vertical ? y + t : y;
                for (int d = -1; d <= 1; ++d) {
                    const int qx = vertical ? px + d : px;
                    const int qy = vertical ? py : py + d;
                    if (marks.rect().contains(qx, qy) && qGray(marks.pixel(qx, qy)) > 0)
                        return true;
                }
            }
            return false;
        };
        for (const QRect &card : c.cards) {
            for (const QPoint &corner :
                 {QPoint(card.left(), card.top()), QPoint(card.left() + card.width(), card.top()),
                  QPoint(card.left(), card.top() + card.height()),
                  QPoint(card.left() + card.width(), card.top() + card.height())}) {
                QVERIFY2(markedAlong(corner.x(), corner.y(), true) &&
                             markedAlong(corner.x(), corner.y(), false),
                         qPrintable(QStringLiteral("%1 at %2,%3")
                                        .arg(c.layout)
                                        .arg(corner.x())
                                        .arg(corner.y())));
            }
        }
        // The marks are black, in colour as in black and white.
        int dark = 0;
        for (int y = 0; y < with.height(); ++y)
            for (int x = 0; x < with.width(); ++x)
                if (qGray(marks.pixel(x, y)) > 0 && qGray(with.pixel(x, y)) < 100)
                    ++dark;
        QVERIFY(dark > 100);
    }
    QVERIFY(removeStoredLayout(QStringLiteral("gaps")));
}

// One card a page for a print shop: the trim is the card, the bleed 3 mm
// beyond it, and the background reaches the bleed's edge.
void TestSheetLayouts::bleedBoxes()
{
    if (!haveTools())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("imprimeur.pdf"));
    // The program mark stays off the card without being asked.
    QCOMPARE(run({"pdf", kExample, out, "--bleed", "3", "--sheets", "2"}).status, 0);
    const QSizeF card(207 * 25.4 / 96, 321 * 25.4 / 96);
    for (int page = 1; page <= 2; ++page) {
        const std::optional<QRectF> media = pageBox(out, page, QStringLiteral("MediaBox"));
        const std::optional<QRectF> trim = pageBox(out, page, QStringLiteral("TrimBox"));
        const std::optional<QRectF> bleed = pageBox(out, page, QStringLiteral("BleedBox"));
        QVERIFY(media && trim && bleed);
        QVERIFY2(qAbs(trim->width() - card.width()) < 0.05 &&
                     qAbs(trim->height() - card.height()) < 0.05,
                 qPrintable(QStringLiteral("%1 x %2").arg(trim->width()).arg(trim->height())));
        QVERIFY(qAbs(trim->left() - bleed->left() - 3) < 0.05);
        QVERIFY(qAbs(trim->top() - bleed->top() - 3) < 0.05);
        QVERIFY(qAbs(bleed->right() - trim->right() - 3) < 0.05);
        QVERIFY(qAbs(bleed->bottom() - trim->bottom() - 3) < 0.05);
        // The page is the bleed, to the hundredth of a millimetre: nothing
        // of the paper's white lies beyond it.
        for (const auto &[seen, edge] :
             {std::pair{media->left(), bleed->left()}, std::pair{media->top(), bleed->top()},
              std::pair{media->right(), bleed->right()},
              std::pair{media->bottom(), bleed->bottom()}})
            QVERIFY2(qAbs(seen - edge) < 0.01,
                     qPrintable(QStringLiteral("page edge %1, bleed edge %2").arg(seen).arg(edge)));
    }
    // The file is a whole PDF: read again, its two pages carry the text.
    const QString words = QString::fromUtf8(toolOutput(QStringLiteral("pdftotext"), {out, "-"}));
    QCOMPARE(words.count(QStringLiteral("Anne Lefèvre")), 2);
    QVERIFY(!words.contains(QStringLiteral("Vokira-Zelvorin")));
    // The pattern grown into the bleed is kept once for both pages.
    QCOMPARE(patternObjects(out).size(), qsizetype(1));
    // The paper pattern reaches every edge of the bleed: a pixel inside
    // each edge is the card's, not the paper's white.
    const QImage page = renderPage(out);
    const std::optional<QRectF> media = pageBox(out, 1, QStringLiteral("MediaBox"));
    const std::optional<QRectF> bleed = pageBox(out, 1, QStringLiteral("BleedBox"));
    QVERIFY(media && bleed);
    const int left = int((bleed->left() - media->left()) * 10) + 1;
    const int right = int((bleed->right() - media->left()) * 10) - 2;
    const int top = int((media->bottom() - bleed->bottom()) * 10) + 1;
    const int bottom = int((media->bottom() - bleed->top()) * 10) - 2;
    for (const QPoint &p :
         {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom),
          QPoint((left + right) / 2, top), QPoint(left, (top + bottom) / 2),
          QPoint((left + right) / 2, bottom), QPoint(right, (top + bottom) / 2)})
        QVERIFY2(page.pixel(p) != qRgb(255, 255, 255),
                 qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));

    // With crop marks the page keeps room for them around the bleed.
    const QString marked = dir.filePath(QStringLiteral("traits.pdf"));
    QCOMPARE(run({"pdf", kExample, marked, "--bleed", "3", "--crop-marks"}).status, 0);
    const std::optional<QRectF> markedMedia = pageBox(marked, 1, QStringLiteral("MediaBox"));
    const std::optional<QRectF> trim = pageBox(marked, 1, QStringLiteral("TrimBox"));
    QVERIFY(markedMedia && trim);
    QVERIFY(qAbs(trim->left() - 9) < 0.05);
    const double room = markedMedia->width() - card.width() - 18;
    QVERIFY2(qAbs(room) < 0.01, qPrintable(QString::number(room)));
}

// Cards that touch have no room for bleed between them, but the sheet's
// outer edges do: the background reaches 3 mm beyond the block there, and
// standard error says what could not be given between the cards.
void TestSheetLayouts::bleedAtTheSheetsOuterEdges()
{
    if (!haveTools())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("bord.pdf"));
    const Run r = run(
        {"pdf", kExample, out, "--layout", "A4 2x5 85x55 mm centré", "--bleed", "3", "--no-mark"});
    QCOMPARE(r.status, 0);
    QVERIFY2(r.err.contains(QStringLiteral("information: Fond perdu : les 3 mm sont donnés aux "
                                           "bords extérieurs de la feuille ; entre les cartes, "
                                           "trop proches, il n'en reste que 0 mm.")),
             qPrintable(r.err));
    const Run english = run({"--lang", "en", "pdf", kExample, out, "--layout",
                             "A4 2x5 85x55 mm centred", "--bleed", "3", "--no-mark"});
    QCOMPARE(english.status, 0);
    QVERIFY2(english.err.contains(QStringLiteral("only 0 mm are left")), qPrintable(english.err));
    // The block of cards 200,110 to 1900,2860 in tenths of a millimetre,
    // grown by 30 on each side.
    compareInkedBlock(renderPage(out), QRect(QPoint(170, 80), QPoint(1929, 2889)));
    // The corner, edge and middle cards are given other bleeds, but show
    // the one picture grown the same: the file holds it once.
    QCOMPARE(patternObjects(out).size(), qsizetype(1));
}

// The pattern and the icon go in as their own pixels, without loss, each
// once however many cards show them.
void TestSheetLayouts::picturesKeptWhole()
{
    if (!haveTools())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("images.pdf"));
    QCOMPARE(run({"pdf", kExample, out, "--layout", "A4 2x5 85x55 mm centré"}).status, 0);
    const QStringList rows =
        QString::fromUtf8(toolOutput(QStringLiteral("pdfimages"), {"-list", out}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
            .mid(2);
    QMap<QString, QSet<QString>> objectsBySize;
    for (const QString &row : rows) {
        const QStringList f = row.simplified().split(QLatin1Char(' '));
        QVERIFY(f.size() > 11);
        // page num type width height color comp bpc enc interp object ID
        QVERIFY2(f[8] != QLatin1String("jpeg"), qPrintable(row));
        if (f[2] == QLatin1String("image"))
            objectsBySize[f[3] + QLatin1Char('x') + f[4]].insert(f[10]);
    }
    QCOMPARE(objectsBySize.value(QStringLiteral("207x321")).size(), qsizetype(1));
    QCOMPARE(objectsBySize.value(QStringLiteral("32x32")).size(), qsizetype(1));
}

// A tiled pattern's pixel covers on paper what it covers on the card window:
// 1/96 inch.
void TestSheetLayouts::tileAtScreenSize()
{
    if (!haveTools())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    // Eight pixels square, one black pixel in the corner.
    QImage tile(8, 8, QImage::Format_RGB32);
    tile.fill(Qt::white);
    tile.setPixel(0, 0, qRgb(0, 0, 0));
    QVERIFY(tile.save(dir.filePath(QStringLiteral("element/point.bmp"))) ||
            (QDir(dir.path()).mkpath(QStringLiteral("element")) &&
             tile.save(dir.filePath(QStringLiteral("element/point.bmp")))));
    const QString card = exampleCopy(
        dir.path(),
        {{4, QStringLiteral(".\\element\\point.bmp")}, {5, QString()}, {50, QStringLiteral("0")}});
    const QString out = dir.filePath(QStringLiteral("motif.pdf"));
    QCOMPARE(run({"pdf", card, out, "--test", "--no-mark", "--paper", "a4"}).status, 0);
    const QImage page = renderPage(out);
    // The dots along the row through the first ones, below the frames' tops
    // but above frame 2: the card starts 5 mm in.
    const int y0 = 50 + 2;
    int row = -1;
    for (int y = y0; y < y0 + 30 && row < 0; ++y)
        for (int x = 50; x < 120; ++x)
            if (qGray(page.pixel(x, y)) < 128) {
                row = y;
                break;
            }
    QVERIFY(row >= 0);
    QList<int> starts;
    bool inDot = false;
    for (int x = 50; x < 50 + 130; ++x) {
        const bool dark = qGray(page.pixel(x, row)) < 128;
        if (dark && !inDot)
            starts.append(x);
        inDot = dark;
    }
    QVERIFY2(starts.size() >= 3, qPrintable(QString::number(starts.size())));
    const double period = double(starts.last() - starts.first()) / (starts.size() - 1);
    const double expected = 8 * 254.0 / 96.0; // 21.17 pixels of 0.1 mm
    QVERIFY2(qAbs(period - expected) <= expected * 0.02, qPrintable(QString::number(period)));
}

// A drawing stretched over the card goes into the PDF drawn at the card's
// size there, not as its own 40 pixels blown up: its edge is as sharp as
// the page's pixels.
void TestSheetLayouts::drawnPatternSharpOnPaper()
{
    if (!haveTools())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("element"));
    // Red to 20.5 of 40, then blue: blown up, the pixel holding the edge
    // would be a band 16 dots wide at 300 dpi.
    writeBytes(dir.filePath(QStringLiteral("element/rayure.svg")),
               "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40' "
               "viewBox='0 0 40 40'><rect width='40' height='40' fill='#0000ff'/>"
               "<rect width='20.5' height='40' fill='#ff0000'/></svg>");
    // Frame 1 of the example is transparent: the pattern is stretched.
    const QString card = exampleCopy(dir.path(), {{4, QStringLiteral(".\\element\\rayure.svg")}});
    const QString out = dir.filePath(QStringLiteral("rayure.pdf"));
    QCOMPARE(run({"pdf", card, out, "--test", "--no-mark", "--paper", "a4", "--dpi", "300"}).status,
             0);
    const int dpi = 300;
    const QImage page = renderPage(out, 1, dpi);
    QVERIFY(!page.isNull());
    // The card 5 mm in, 207 x 321 pixels of 1/96 inch; a row between the
    // frames.
    const double dot = dpi / 96.0;
    const int left = roundEven(5 * dpi / 25.4);
    const int y = left + roundEven(155 * dot);
    const auto is = [](QRgb seen, int red, int blue) {
        return qAbs(qRed(seen) - red) <= 8 && qAbs(qBlue(seen) - blue) <= 8 && qGreen(seen) <= 8;
    };
    int lastRed = -1;
    int firstBlue = -1;
    for (int x = left + 10; x < left + roundEven(200 * dot) && firstBlue < 0; ++x) {
        if (is(page.pixel(x, y), 255, 0))
            lastRed = x;
        else if (lastRed >= 0 && is(page.pixel(x, y), 0, 255))
            firstBlue = x;
    }
    QVERIFY2(lastRed >= 0 && firstBlue > lastRed, qPrintable(QString::number(lastRed)));
    QVERIFY2(qAbs(lastRed - (left + 207 * dot * 20.5 / 40)) <= 2,
             qPrintable(QString::number(lastRed)));
    QVERIFY2(
        firstBlue - lastRed - 1 <= 2,
        qPrintable(QStringLiteral("%1 dots between red and blue").arg(firstBlue - lastRed - 1)));
}

void TestSheetLayouts::programMarkLeftOff()
{
    if (!haveTools())
        QSKIP("poppler-utils is not installed");
    QTemporaryDir dir;
    const QString with = dir.filePath(QStringLiteral("avec.pdf"));
    const QString without = dir.filePath(QStringLiteral("sans.pdf"));
    QCOMPARE(run({"pdf", kExample, with}).status, 0);
    QCOMPARE(run({"pdf", kExample, without, "--no-mark"}).status, 0);
    QVERIFY(QString::fromUtf8(toolOutput(QStringLiteral("pdftotext"), {with, "-"}))
                .contains(QStringLiteral("Vokira-Zelvorin")));
    QVERIFY(!QString::fromUtf8(toolOutput(QStringLiteral("pdftotext"), {without, "-"}))
                 .contains(QStringLiteral("Vokira-Zelvorin")));
}

void TestSheetLayouts::badOptions_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("said");
    QTest::newRow("unknown layout") << QStringList{"--layout", "A5 9x9"} << 2
                                    << QStringLiteral("no sheet layout is named \"A5 9x9\"");
    QTest::newRow("layout missing") << QStringList{"--layout"} << 2 << QStringLiteral("usage:");
    QTest::newRow("start at 0") << QStringList{"--start", "0"} << 2 << QStringLiteral("usage:");
    QTest::newRow("start not a number")
        << QStringList{"--start", "deux"} << 2 << QStringLiteral("usage:");
    // As a person typing 11 on a 10-card sheet would expect: nothing is
    // printed, and the sheet's count is said.
    QTest::newRow("start past the sheet's cards")
        << QStringList{"--layout", "A4 2x5 85x55 mm centré", "--start", "11"} << 1
        << QStringLiteral("the sheet holds 10 cards: starting at card 11 leaves none to print");
    QTest::newRow("negative bleed")
        << QStringList{"--bleed", "-1"} << 2 << QStringLiteral("usage:");
    QTest::newRow("bleed too wide")
        << QStringList{"--bleed", "11"} << 2 << QStringLiteral("usage:");
    QTest::newRow("bleed not a number")
        << QStringList{"--bleed", "nan"} << 2 << QStringLiteral("usage:");
}

// A wrong option writes nothing and says why.
void TestSheetLayouts::badOptions()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("rien.pdf"));
    const Run r = run(QStringList{"pdf", kExample, out} + arguments);
    QCOMPARE(r.status, status);
    QVERIFY2(r.err.contains(said), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(out));
}

void TestSheetLayouts::storedLayoutsReadAsThere_data()
{
    QTest::addColumn<int>("declared");
    QTest::addColumn<int>("written");
    QTest::addColumn<int>("read");
    QTest::newRow("two billion declared, two there") << 2000000000 << 2 << 2;
    QTest::newRow("more than are kept") << 300 << 300 << kMaxStoredLayouts;
}

// The array's size in the settings is only a claim: the layouts read are
// those there, and no more than are kept, read at once.
void TestSheetLayouts::storedLayoutsReadAsThere()
{
    QFETCH(int, declared);
    QFETCH(int, written);
    QFETCH(int, read);
    QByteArray file = "[SheetLayouts]\n";
    for (int i = 1; i <= written; ++i)
        file += storedLayoutLines(i, "L" + QByteArray::number(i), "kind=centred");
    file += "size=" + QByteArray::number(declared) + '\n';
    writeSettingsFile(settings.path(), file);
    const auto restore = qScopeGuard([this] { useEmptySettings(settings.path()); });

    QCOMPARE(storedLayouts().size(), qsizetype(read));
    const Run r = run({"layouts"});
    QCOMPARE(r.status, 0);
    QCOMPARE(r.out.count(QLatin1Char('\n')), builtInLayouts().size() + read);
    QCOMPARE(r.out.contains(QStringLiteral("\nL1\t")), read > 0);
}

void TestSheetLayouts::layoutsWithoutACardLeftOut_data()
{
    QTest::addColumn<QByteArray>("values");
    QTest::newRow("cards off the paper")
        << QByteArray("kind=fixed columns=1 rows=1 cardWidth=85 cardHeight=55 left=300 top=10 "
                      "pitchX=85 pitchY=55");
    QTest::newRow("cards 0.0001 mm wide")
        << QByteArray("kind=centred cardWidth=0.0001 cardHeight=55");
    QTest::newRow("cards larger than the paper")
        << QByteArray("kind=centred cardWidth=400 cardHeight=400");
    QTest::newRow("own-size cards beyond the paper's corner")
        << QByteArray("kind=fixed columns=1 rows=1 left=215 top=300");
}

// A layout of the settings that holds no card is neither listed nor printed
// with, and is said so on stderr; it stays in the store beside the others.
void TestSheetLayouts::layoutsWithoutACardLeftOut()
{
    QFETCH(QByteArray, values);
    writeSettingsFile(settings.path(), "[SheetLayouts]\n" + storedLayoutLines(1, "Vide", values) +
                                           storedLayoutLines(2, "Bonne", "kind=centred") +
                                           "size=2\n");
    const auto restore = qScopeGuard([this] { useEmptySettings(settings.path()); });
    const QString note =
        QStringLiteral("note: the sheet layout \"Vide\" is left out: no card fits the sheet");

    const Run listed = run({"layouts"});
    QCOMPARE(listed.status, 0);
    QVERIFY2(listed.err.contains(note), qPrintable(listed.err));
    QVERIFY(!listed.out.contains(QStringLiteral("Vide")));
    QVERIFY(listed.out.contains(QStringLiteral("\nBonne\t")));

    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("vide.pdf"));
    const Run printed = run({"pdf", kExample, out, "--layout", "Vide"});
    QCOMPARE(printed.status, 2);
    QVERIFY2(printed.err.contains(note), qPrintable(printed.err));
    QVERIFY(!QFileInfo::exists(out));

    // Saving another keeps it for the user to mend.
    QVERIFY(storeLayout(findLayout(storedLayouts(), QStringLiteral("Bonne")).value()));
    QVERIFY(QString::fromUtf8(fileBytes(settings.path() + QStringLiteral("/Zelvorin/Vokira.conf")))
                .contains(QStringLiteral("name=Vide")));
}

void TestSheetLayouts::noCardFitsTheSheet_data()
{
    QTest::addColumn<QString>("height");
    QTest::addColumn<QStringList>("options");
    // 1200 pixels at 96 per inch: 317.5 mm, taller than A4.
    QTest::newRow("card taller than the paper") << QStringLiteral("1200") << QStringList();
    QTest::newRow("test card taller than the paper")
        << QStringLiteral("1200") << QStringList{"--test"};
    QTest::newRow("card taller than a centred sheet")
        << QStringLiteral("1200") << QStringList{"--layout", "A4 centré"};
    QTest::newRow("card beyond a fixed sheet's edge")
        << QString() << QStringList{"--layout", "Au bord"};
}

// A sheet on which no card fits is no PDF: nothing is written and the tool
// fails, saying why.
void TestSheetLayouts::noCardFitsTheSheet()
{
    QFETCH(QString, height);
    QFETCH(QStringList, options);
    // The card's own size from 200 mm in: a millimetre fits, the card not.
    SheetLayoutDefinition edge;
    edge.name = QStringLiteral("Au bord");
    edge.kind = LayoutKind::Fixed;
    edge.columns = edge.rows = 1;
    edge.firstMm = QPointF(200, 10);
    QVERIFY(storeLayout(edge));
    const auto restore = qScopeGuard([this] { useEmptySettings(settings.path()); });

    QTemporaryDir dir;
    QMap<int, QString> changes;
    if (!height.isEmpty())
        changes.insert(16, height);
    const QString card = exampleCopy(dir.path(), changes);
    const QString out = dir.filePath(QStringLiteral("vide.pdf"));
    const Run r = run(QStringList{"pdf", card, out, "--paper", "a4"} + options);
    QCOMPARE(r.status, 1);
    QVERIFY2(r.err.contains(QStringLiteral("no card fits the sheet")), qPrintable(r.err));
    QVERIFY(!QFileInfo::exists(out));
}

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestSheetLayouts test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sheetlayouts.moc"
