// Drawings (SVG) handed to the program as patterns, icons or photos: nothing
// they name outside themselves is drawn, and what they ask to draw is bounded.

#include "core/catalogue/Problem.h"
#include "core/io/BoundedFile.h"
#include "core/io/VectorPicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

namespace {

// Red marks anything taken from the private picture, and blue is each drawing's own square. A
// result that is all blue and has no red shows that nothing outside the drawing was drawn.
const QRgb kSecretColour = qRgb(255, 0, 0);
const QRgb kOwnColour = qRgb(0, 0, 255);

// A drawing of its own blue square, with `inner` drawn over it.
QByteArray drawing(const QString &inner)
{
    // The square covers the whole 40 by 40 area, so a correct result is blue at every pixel unless
    // something drawn over it comes through.
    return QStringLiteral(
               "<svg xmlns=\"http://www.w3.org/2000/svg\" "
               "xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"40\" "
               "height=\"40\"><rect width=\"40\" height=\"40\" fill=\"#0000ff\"/>%1</svg>")
        .arg(inner)
        .toUtf8();
}

// An image filling the whole drawing, so whatever its address loads would cover the blue square.
QString imageNaming(const QString &address)
{
    return QStringLiteral("<image width=\"40\" height=\"40\" xlink:href=\"%1\"/>").arg(address);
}

int pixelsOf(const QImage &picture, QRgb colour)
{
    // RGB32 gives every picture one pixel layout; the comparison masks alpha off with 0xffffff on
    // both sides.
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
    int count = 0;
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            count += (rgb.pixel(x, y) & 0xffffff) == (colour & 0xffffff);
    return count;
}

// Packs the bytes with a gzip program found on the path, reading its standard output once it
// finishes.
QByteArray gzipped(const QByteArray &bytes)
{
    QProcess gzip;
    gzip.start(QStringLiteral("gzip"), {QStringLiteral("-c")});
    gzip.write(bytes);
    gzip.closeWriteChannel();
    gzip.waitForFinished();
    return gzip.readAllStandardOutput();
}

// On a failed open, QVERIFY returns from this helper and records the failure, and the calling test
// carries on.
void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Gathers the English text of every box that the file's problems would show, one per line; empty
// when vectorPictureProblems finds nothing.
QString toldText(const QString &path)
{
    QStringList texts;
    for (const Problem &problem : vectorPictureProblems(path))
        for (const ProblemBox &box : problemBoxes(problem, QStringLiteral("en")))
            texts << box.text;
    return texts.join(u'\n');
}

} // namespace

class TestVectorPicture : public QObject
{
    Q_OBJECT

    QTemporaryDir root;
    QString documents; // where the drawings lie, as a card's element folder
    QString secret;    // a red picture the user keeps to themselves

private slots:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        // The secret lies in a hidden folder beside the element folder, so "../.secret/pic.png"
        // seen from the documents reaches it.
        QDir(root.path()).mkpath(QStringLiteral(".secret"));
        QDir(root.path()).mkpath(QStringLiteral("element"));
        documents = root.filePath(QStringLiteral("element"));
        secret = root.filePath(QStringLiteral(".secret/pic.png"));
        QImage red(40, 40, QImage::Format_RGB32);
        red.fill(kSecretColour);
        QVERIFY(red.save(secret));
        // A named pipe with a picture's name: opening it for reading blocks until a writer
        // appears, so any reader that follows it would hang.
        QCOMPARE(
            ::mkfifo(QFile::encodeName(documents + QStringLiteral("/pipe.png")).constData(), 0600),
            0);
        // Names without a folder are looked for where the program runs.
        QVERIFY(QDir::setCurrent(documents));
        // two.svg names one.svg; the "two naming each other" row writes one.svg naming two.svg,
        // which closes the loop.
        write(QDir(documents).filePath(QStringLiteral("two.svg")),
              drawing(imageNaming(QStringLiteral("one.svg"))));
    }

    // Each drawing names something outside itself; drawn, it shows its own
    // square and nothing of what it named, at once (a pipe or a drawing
    // naming itself would hang or crash), and the user is told the file and
    // what was left out.
    void leavesOutWhatLiesOutside_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<QString>("named");

        const auto naming = [](const QString &address) { return drawing(imageNaming(address)); };
        QTest::newRow("a private picture") << "a.svg" << naming(secret) << secret;
        // /proc/self/root leads back to the file system root, so this reaches the same secret
        // under another spelling.
        QTest::newRow("through the root")
            << "b.svg" << naming("/proc/self/root" + secret) << "/proc/self/root" + secret;
        QTest::newRow("as an address")
            << "c.svg" << naming("file://" + secret) << "file://" + secret;
        // Only the /proc/self/cwd prefix is expected in the message, not the whole address.
        QTest::newRow("through the working folder")
            << "d.svg" << naming("/proc/self/cwd/../../" + secret) << "/proc/self/cwd";
        // The name has no folder, so it is looked for in the working folder, which is the
        // documents folder where self.svg is written.
        QTest::newRow("itself") << "self.svg" << naming("self.svg") << "self.svg";
        // one.svg names two.svg through /proc/self/cwd, and two.svg, written in initTestCase,
        // names one.svg back.
        QTest::newRow("two naming each other")
            << "one.svg" << naming("/proc/self/cwd/two.svg") << "two.svg";
        QTest::newRow("a pipe") << "pipe.svg" << naming("pipe.png") << "pipe.png";
        QTest::newRow("standard input") << "stdin.svg" << naming("/dev/stdin") << "/dev/stdin";
        // The reference sits in a processing instruction before the svg element, not in an image.
        QTest::newRow("a style sheet")
            << "style.svg"
            << "<?xml-stylesheet type=\"text/css\" href=\"/dev/stdin\"?>" + drawing(QString())
            << "/dev/stdin";
        // A leading # makes the address look like a part of this drawing while the rest walks to
        // the secret.
        QTest::newRow("a picture named as a part")
            << "part.svg" << naming("#../.secret/pic.png") << "#../.secret/pic.png";
        QTest::newRow("plain href") << "plain.svg"
                                    << drawing(QStringLiteral("<image width=\"40\" height=\"40\" "
                                                              "href=\"%1\"/>")
                                                   .arg(secret))
                                    << secret;
        // The inner drawing itself names the secret and is packed as base64 data in the outer one;
        // only its media type is expected in the message.
        QTest::newRow("a drawing inside the drawing")
            << "inner.svg" << naming("data:image/svg+xml;base64," + naming(secret).toBase64())
            << "data:image/svg+xml";
        // The same private picture reference, gzip-packed under an .svgz name, must be found and
        // left out just the same.
        QTest::newRow("compressed") << "packed.svgz" << gzipped(naming(secret)) << secret;
    }

    void leavesOutWhatLiesOutside()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, svg);
        QFETCH(QString, named);
        const QString path = QDir(documents).filePath(fileName);
        write(path, svg);

        // Three readers of one file: the picture list, the drawing scaled to 300 by 200, and the
        // photo reader. Each result must be all blue.
        const QList<QImage> own = readPictures(path, 10000, false);
        QCOMPARE(own.size(), 1);
        const QImage sized = readVectorPictureAt(path, QSize(300, 200), 10000);
        const PictureRead photo = readPictureFile(path, 100, 10000);
        QVERIFY(photo.ok());
        // Every pixel blue shows the outside image was left out altogether, not replaced by some
        // other colour.
        for (const QImage &drawn : {own.first(), sized, photo.picture}) {
            QCOMPARE(pixelsOf(drawn, kSecretColour), 0);
            QCOMPARE(pixelsOf(drawn, kOwnColour), drawn.width() * drawn.height());
        }
        // A web page takes the photo as drawn here, not the drawing's text.
        QCOMPARE(photo.format, QByteArray("png"));
        // No "svg" in the photo's bytes means what is kept is the rendered PNG, not the drawing's
        // text.
        QVERIFY(!photo.file.bytes.contains("svg"));

        const QString told = toldText(path);
        // The message must name both the drawing's path and what it named, each checked as a plain
        // substring.
        QVERIFY2(told.contains(path) && told.contains(named), qPrintable(told));
    }

    // What a drawing holds itself is drawn, and nothing is said of it.
    void keepsWhatLiesInside()
    {
        QImage green(4, 4, QImage::Format_RGB32);
        green.fill(Qt::green);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        green.save(&buffer, "PNG");
        const QString path = QDir(documents).filePath(QStringLiteral("inside.svg"));
        // A use of an id inside the drawing and a PNG carried as data: both belong to the drawing
        // and must be drawn without any message.
        write(path, drawing(QStringLiteral("<defs><rect id=\"r\" width=\"20\" height=\"40\" "
                                           "fill=\"#ffff00\"/></defs><use xlink:href=\"#r\"/>") +
                            imageNaming("data:image/png;base64," + png.toBase64())));
        const QImage drawn = readVectorPictureAt(path, QSize(40, 40), 10000);
        QVERIFY(!drawn.isNull());
        // Some green shows the embedded PNG was drawn.
        QVERIFY(pixelsOf(drawn, qRgb(0, 255, 0)) > 0);
        QCOMPARE(toldText(path), QString());
        // Reading bytes directly also succeeds and reports the drawing's declared 40 by 40 size.
        const VectorPicture read = readVectorPicture(drawing(QString()));
        QVERIFY(read.ok());
        QCOMPARE(read.size, QSize(40, 40));
    }

    // A drawing that asks for more than any card's picture needs is not
    // drawn, at once, and the user is told why; the rest of the card is.
    void refusesWhatCostsTooMuch_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("told");

        const QString layer = QStringLiteral(
            "<rect width=\"40\" height=\"40\" fill=\"#ff0000\" fill-opacity=\"0.5\"/>");
        // 2000 nested translucent groups around one layer: refused as TooComplex, and the message
        // contains "nested".
        QTest::newRow("nested translucent groups")
            << drawing(QStringLiteral("<g opacity=\"0.999\">").repeated(2000) + layer +
                       QStringLiteral("</g>").repeated(2000))
            << int(VectorPicture::TooComplex) << "nested";
        // kMaxVectorPictureElements circles, together with the drawing's own svg and rect
        // elements, are already too many.
        QTest::newRow("many elements")
            << drawing(QStringLiteral("<circle r=\"0.1\"/>").repeated(kMaxVectorPictureElements))
            << int(VectorPicture::TooComplex) << "elements";
        // 2000 translucent full-area layers: the element count is small but the painting is large,
        // so this is TooCostly, not TooComplex.
        QTest::newRow("layers over the whole area")
            << drawing(layer.repeated(2000)) << int(VectorPicture::TooCostly) << "paints over";
        // 400 thick strokes crossing the area are also refused as painting too much.
        QTest::newRow("long outlines")
            << drawing(QStringLiteral("<path d=\"M0 0 L40 40 L0 40 L40 0 Z\" fill=\"none\" "
                                      "stroke=\"#ff0000\" stroke-width=\"4\"/>")
                           .repeated(400))
            << int(VectorPicture::TooCostly) << "paints over";
        // A comment of kMaxVectorPictureBytes letters plus the surrounding markup puts the file
        // past that bound.
        const QByteArray large =
            drawing(QStringLiteral("<!--%1-->").arg(QString(kMaxVectorPictureBytes, u'x')));
        QTest::newRow("a large file") << large << int(VectorPicture::TooLarge) << "MB";
        // The gzipped copy is small on disk yet still TooLarge, so the bound applies to the
        // unpacked size.
        QTest::newRow("a small file unpacking large")
            << gzipped(large) << int(VectorPicture::TooLarge) << "MB";
        // Broken markup is refused without any message, so the text column is empty.
        QTest::newRow("not a drawing")
            << QByteArray("<svg><rect") << int(VectorPicture::NotWellFormed) << "";
        // The first 30 bytes of a gzip stream: cut-off compression also counts as not well formed,
        // with no message.
        QTest::newRow("damaged compression")
            << gzipped(drawing(QString())).left(30) << int(VectorPicture::NotWellFormed) << "";
    }

    void refusesWhatCostsTooMuch()
    {
        QFETCH(QByteArray, svg);
        QFETCH(int, status);
        QFETCH(QString, told);
        // readVectorPicture takes raw bytes, so the status is checked before the file is written.
        QCOMPARE(int(readVectorPicture(svg).status), status);
        const QString path = QDir(documents).filePath(QStringLiteral("costly.svg"));
        write(path, svg);
        // Each file reader must give back nothing for the refused drawing.
        QVERIFY(readPictures(path, 10000, false).isEmpty());
        QVERIFY(readVectorPictureAt(path, QSize(3700, 2400), 10000).isNull());
        QVERIFY(!readPictureFile(path, 100, 10000).ok());
        const QString text = toldText(path);
        // An empty expected word means no message at all; otherwise the message names the file and
        // contains the row's word.
        QVERIFY2(told.isEmpty() ? text.isEmpty() : text.contains(path) && text.contains(told),
                 qPrintable(text));
    }

    // The drawing library is never handed a drawing unlooked-at because its
    // name says it is a picture of pixels.
    void drawingsNamedAsPictures()
    {
        // Drawing bytes preceded by white space under a .png name.
        const QString path = QDir(documents).filePath(QStringLiteral("logo.png"));
        write(path, "\n  " + drawing(imageNaming(secret)));
        // Read as a picture file, it still yields one drawing with no red from the secret, and the
        // secret is named in the message.
        const QList<QImage> drawn = readPictures(path, 10000, true);
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(pixelsOf(drawn.first(), kSecretColour), 0);
        QVERIFY(toldText(path).contains(secret));
    }
};

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    TestVectorPicture test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vectorpicture.moc"
