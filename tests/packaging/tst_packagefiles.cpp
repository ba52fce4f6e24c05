/*
 * Checks the installed packaging files against what the program registers for its file types. The
 * shared-MIME package XML is parsed into one record per type, from both the installed file and the
 * text mimePackageText builds, and the two records of each associated type are compared field by
 * field. A second test reads the desktop entry's MimeType line and the metainfo's mediatype
 * elements and expects exactly the two types, card first. A missing or unreadable file reads as
 * empty, so it fails the comparisons rather than stopping the test program.
 */
#include "ui/platform/FileAssociation.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QtTest>

// The installed files that describe our file types: the same types, with the
// same words, as "Association des fichiers" registers for one user, so that a
// user sees no difference between the two.
namespace {

// The packaging folder, two levels above the test data folder given at build time; file names are
// appended directly, so the trailing slash is needed.
const QString kPackaging = QStringLiteral(VOKIRA_TEST_DATA "/../../packaging/");

// What one mime-type element says. Only the untranslated comment's text is compared; translated
// comments are kept as their language codes alone, in file order.
struct MimeTypeText
{
    QString comment; // the untranslated one
    QStringList translations;
    QStringList parents;
    QStringList globs;
};

// Walks the start elements in order, and each comment, sub-class-of or glob goes to the mime-type
// element opened most recently. One seen before any mime-type goes under an empty type name. A
// parse error gives an empty map, so the contains checks fail rather than comparing half a file.
QMap<QString, MimeTypeText> readMimePackage(const QByteArray &xml)
{
    QMap<QString, MimeTypeText> types;
    QXmlStreamReader reader(xml);
    QString type;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const auto attributes = reader.attributes();
        if (reader.name() == QLatin1String("mime-type")) {
            type = attributes.value(QLatin1String("type")).toString();
        } else if (reader.name() == QLatin1String("comment")) {
            const QString language = attributes.value(QLatin1String("xml:lang")).toString();
            // Reads the comment's text and leaves the reader at its end element.
            const QString text = reader.readElementText();
            // A comment without xml:lang is the untranslated one; a second such comment in one
            // type would replace the first.
            if (language.isEmpty())
                types[type].comment = text;
            else
                types[type].translations << language;
        } else if (reader.name() == QLatin1String("sub-class-of")) {
            types[type].parents << attributes.value(QLatin1String("type")).toString();
        } else if (reader.name() == QLatin1String("glob")) {
            types[type].globs << attributes.value(QLatin1String("pattern")).toString();
        }
    }
    return reader.hasError() ? QMap<QString, MimeTypeText>() : types;
}

QByteArray readPackagingFile(const QString &name)
{
    QFile file(kPackaging + name);
    // A missing or unreadable file gives empty bytes, which parse to an empty map or an empty
    // list.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestPackageFiles : public QObject
{
    Q_OBJECT

private slots:
    void mimeTypesAsTheProgramRegistersThem_data();
    void mimeTypesAsTheProgramRegistersThem();
    void desktopEntryAndMetainfoOpenBothTypes();
};

void TestPackageFiles::mimeTypesAsTheProgramRegistersThem_data()
{
    QTest::addColumn<AssociatedType>("type");
    QTest::newRow("card") << AssociatedType::Card;
    QTest::newRow("mini-CV") << AssociatedType::MiniCv;
}

void TestPackageFiles::mimeTypesAsTheProgramRegistersThem()
{
    QFETCH(AssociatedType, type);
    // Both sides go through the same parser, so only a difference in content, not in layout or
    // attribute order, fails the comparisons.
    const auto installed = readMimePackage(readPackagingFile("mime/org.zelvorin.Vokira.xml"));
    const auto registered = readMimePackage(mimePackageText(type).toUtf8());
    const QString mimeType = fileTypeEntry(type).mimeType;
    QVERIFY(installed.contains(mimeType));
    QVERIFY(registered.contains(mimeType));
    const MimeTypeText &ours = installed[mimeType];
    const MimeTypeText &theirs = registered[mimeType];
    QCOMPARE(ours.comment, theirs.comment);
    QCOMPARE(ours.parents, theirs.parents);
    QCOMPARE(ours.globs, theirs.globs);
    // Only the installed file is held to its translations: exactly English then German, in that
    // order; the registered text's translations are not compared.
    QCOMPARE(ours.translations, QStringList({"en", "de"}));
}

void TestPackageFiles::desktopEntryAndMetainfoOpenBothTypes()
{
    const QStringList types{fileTypeEntry(AssociatedType::Card).mimeType,
                            fileTypeEntry(AssociatedType::MiniCv).mimeType};

    const QString entry =
        QString::fromUtf8(readPackagingFile("desktop/org.zelvorin.Vokira.desktop"));
    // Multiline mode lets ^ and $ match at each line of the desktop entry; only the first MimeType
    // line is read.
    static const QRegularExpression mimeLine(QStringLiteral("^MimeType=(.*)$"),
                                             QRegularExpression::MultilineOption);
    QStringList listed =
        mimeLine.match(entry).captured(1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QCOMPARE(listed, types);

    const QString metainfo =
        QString::fromUtf8(readPackagingFile("metainfo/org.zelvorin.Vokira.metainfo.xml"));
    // Every mediatype element in document order, so the metainfo must list the card type, then the
    // mini-CV type, and nothing else.
    static const QRegularExpression mediaType(QStringLiteral("<mediatype>([^<]*)</mediatype>"));
    listed.clear();
    for (const QRegularExpressionMatch &m : mediaType.globalMatch(metainfo))
        listed << m.captured(1);
    QCOMPARE(listed, types);
}

QTEST_GUILESS_MAIN(TestPackageFiles)
#include "tst_packagefiles.moc"
