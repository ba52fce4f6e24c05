/*
 * Checks mayReadReferencedFile against a tree built inside a temporary folder whose "home"
 * subfolder serves as the process's home for the run. initTestCase swaps HOME and cleanupTestCase
 * restores it, so every row sees the same home. Each row of readOrRefused_data names a document
 * folder, a file and, optionally, the target a link leads to. readOrRefused creates those paths on
 * disk and then asks whether the file may be read. All rows share one temporary tree, so files
 * made by earlier rows stay in place for later ones.
 */
#include "core/io/BoundedFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

// Which files a document may have read: beside itself and below, wherever it
// lies, hidden folder or not; in the home folder; never in another hidden
// folder, however the name leads there.
class TestReferencedFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void readOrRefused_data();
    void readOrRefused();

private:
    // Everything the rows name lies below this folder, which QTemporaryDir removes with its
    // contents when the test object goes.
    QTemporaryDir root;
    // The HOME value found at start, kept so that cleanupTestCase can put it back and the swap
    // does not outlive the test.
    QByteArray ownHome;
    // Turns a row's relative path into an absolute one, e.g. "home/.ssh/x" becomes the temporary
    // folder's path followed by "/home/.ssh/x".
    QString at(const QString &relative) const { return root.filePath(relative); }
};

void TestReferencedFiles::initTestCase()
{
    // Without a temporary folder every later path would point nowhere, so the whole case stops
    // here.
    QVERIFY(root.isValid());
    // A home of the test's own, so that its hidden folders are the test's.
    ownHome = qgetenv("HOME");
    QVERIFY(QDir().mkpath(at(QStringLiteral("home"))));
    // encodeName gives the path in the byte form the environment and file system expect.
    qputenv("HOME", QFile::encodeName(at(QStringLiteral("home"))));
    // QDir::homePath follows HOME, so this confirms the swap took effect before any row relies on
    // it.
    QCOMPARE(QDir::homePath(), at(QStringLiteral("home")));
}

void TestReferencedFiles::cleanupTestCase()
{
    qputenv("HOME", ownHome);
}

void TestReferencedFiles::readOrRefused_data()
{
    // Paths from the test's root; the home folder is "home". A link names
    // the file it leads to.
    QTest::addColumn<QString>("documentFolder");
    QTest::addColumn<QString>("file");
    // Empty for a plain file; otherwise the content is written at this path and `file` is made a
    // symbolic link to it.
    QTest::addColumn<QString>("linkTo");
    QTest::addColumn<bool>("readable");

    // Most rows put the document inside a hidden folder of home, where a blanket refusal of hidden
    // folders would also refuse the document's own files.
    const QString hiddenDocument = QStringLiteral("home/.cartes");
    QTest::newRow("beside a document in a hidden folder")
        << hiddenDocument << "home/.cartes/logo.png" << QString() << true;
    QTest::newRow("below a document in a hidden folder")
        << hiddenDocument << "home/.cartes/element/logo.png" << QString() << true;
    QTest::newRow("beside a document in a hidden folder outside home")
        << "ailleurs/.docs"
        << "ailleurs/.docs/logo.png" << QString() << true;
    QTest::newRow("in the home folder")
        << hiddenDocument << "home/photos/logo.png" << QString() << true;
    // Same home, but a different hidden folder from the document's: refused even though home
    // itself is allowed.
    QTest::newRow("another hidden folder in home")
        << hiddenDocument << "home/.secret/pic.png" << QString() << false;
    QTest::newRow("keys") << hiddenDocument << "home/.ssh/x" << QString() << false;
    // Below the document, yet refused, because a hidden folder lies between the document and the
    // file.
    QTest::newRow("hidden folder below the document")
        << hiddenDocument << "home/.cartes/.git/config" << QString() << false;
    QTest::newRow("hidden folder beside the document's own, outside home")
        << "ailleurs/.docs"
        << "ailleurs/.autre/logo.png" << QString() << false;
    // The link sits in an allowed folder of home; only its target, in home's .ssh, decides the
    // answer.
    QTest::newRow("link in home into a hidden folder") << "home/cartes"
                                                       << "home/photos/lien.png"
                                                       << "home/.ssh/x" << false;
    QTest::newRow("link beside the document into another hidden folder")
        << hiddenDocument << "home/.cartes/lien.png"
        << "home/.secret/pic.png" << false;
}

void TestReferencedFiles::readOrRefused()
{
    QFETCH(QString, documentFolder);
    QFETCH(QString, file);
    QFETCH(QString, linkTo);
    QFETCH(bool, readable);
    QVERIFY(QDir().mkpath(at(documentFolder)));
    // For a link row the bytes go to the target, so that the link made below resolves to a real
    // file.
    const QString written = linkTo.isEmpty() ? file : linkTo;
    QVERIFY(QDir().mkpath(QFileInfo(at(written)).absolutePath()));
    QFile content(at(written));
    QVERIFY(content.open(QIODevice::WriteOnly));
    content.write("x");
    content.close();
    if (!linkTo.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(at(file)).absolutePath()));
        // QFile::link does not overwrite an existing entry, so anything already at the link's name
        // is cleared first.
        QFile::remove(at(file));
        QVERIFY(QFile::link(at(linkTo), at(file)));
    }
    // The document's folder is passed, not a document file, and both paths are absolute.
    QCOMPARE(mayReadReferencedFile(at(file), at(documentFolder)), readable);
}

QTEST_GUILESS_MAIN(TestReferencedFiles)
#include "tst_referencedfiles.moc"
