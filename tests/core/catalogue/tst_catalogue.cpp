/*
 * Checks that message texts are looked up by language code and number, that numbered texts are
 * composed with up to two inserted strings, and that each language in the program's list matches
 * the French catalogue row for row, with all its captions, composed texts and help lines. Lookups
 * and compositions give an empty string on an unknown code, a number without a row or a number out
 * of range. The per-language check runs once for each entry of programLanguages().
 */
#include "core/catalogue/AssistanceText.h"
#include "core/catalogue/MessageCatalogue.h"
#include "core/catalogue/ProgramCaptions.h"
#include "core/catalogue/ProgramLanguages.h"

#include <QtTest>

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void lookup_data();
    void lookup();
    void compose_data();
    void compose();
    void everyLanguageIsWhole_data();
    void everyLanguageIsWhole();
    void aMissingColumnIsNotGiven();
};

void TestCatalogue::lookup_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");

    QTest::newRow("fr 1") << "fr" << 1 << "NOM";
    QTest::newRow("en 1") << "en" << 1 << "NAME";
    QTest::newRow("de 8") << "de" << 8 << "Gefaehrt";
    // Texts are compared exactly, so accents, quotes and filter separators must stay as stored.
    QTest::newRow("fr 142") << "fr" << 142 << "Vokira : une erreur non gérée s'est produite";
    QTest::newRow("de 1131") << "de" << 1131
                             << "Kein Drucker gewaehlt, Sie werden kein Druck starten koennen - "
                                "Warnung 10";
    QTest::newRow("fr 106 quotes") << "fr" << 106
                                   << "Vokira : anomalie fichier. Vérifier le contenu du fichier : "
                                      "chaque paramêtre doit être précédé de \":\"";
    QTest::newRow("de 41 filter") << "de" << 41
                                  << "\"Mini-cv\" Daten|*.vk4|Text Daten|*.txt|sonstige Daten|*.*";
    QTest::newRow("de 157 keeps its spelling") << "de" << 157 << "Setzung der Vergrösserung Faktor";
    QTest::newRow("same in all: en 1133") << "en" << 1133 << "normal";
    // Trailing blanks count in the comparison, so the space after "error" must be kept.
    QTest::newRow("trailing blank kept") << "en" << 1139 << "Vokira - error ";
    // Codes are matched exactly: "FR" finds nothing, nor does an unlisted or empty code.
    QTest::newRow("upper-case code") << "FR" << 1 << "";
    QTest::newRow("unknown code") << "it" << 1 << "";
    QTest::newRow("empty code") << "" << 1 << "";
    // Number 0, gaps such as 87 and 1007, and 1172, past the last number 1171, give an empty text;
    // rows 37 and 122 exist but hold no text.
    QTest::newRow("0") << "fr" << 0 << "";
    QTest::newRow("87 has no row") << "fr" << 87 << "";
    QTest::newRow("1007 has no row") << "en" << 1007 << "";
    QTest::newRow("1172 out of range") << "de" << 1172 << "";
    QTest::newRow("37 empty row") << "fr" << 37 << "";
    QTest::newRow("122 empty row") << "de" << 122 << "";
    // 1138 is only given through composeMessage, so a plain lookup finds nothing.
    QTest::newRow("composed number has no row") << "fr" << 1138 << "";
}

void TestCatalogue::lookup()
{
    QFETCH(QString, language);
    QFETCH(int, number);
    QFETCH(QString, expected);
    QCOMPARE(lookupMessage(language, number), expected);
}

void TestCatalogue::compose_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("expected");

    // The inserted text follows the caption with no space added, so spacing comes from the caller:
    // "largeur" plus " + " gives "largeur + ".
    QTest::newRow("fr width") << "fr" << 1029 << " + "
                              << ""
                              << "largeur + ";
    QTest::newRow("en width") << "en" << 1029 << "+"
                              << ""
                              << "width+";
    QTest::newRow("de height") << "de" << 1022 << " -3"
                               << ""
                               << "Hoehe -3";
    QTest::newRow("en card access") << "en" << 1052 << ""
                                    << ""
                                    << "card access";
    // Some composed texts stay French in every language: 1141 in German with "300" gives
    // "Avertissement 300".
    QTest::newRow("de warning stays French") << "de" << 1141 << "300"
                                             << ""
                                             << "Avertissement 300";
    // The second text follows the colon directly, and the whole ends with a warning number that is
    // fixed in the text rather than taken from either input.
    QTest::newRow("advice with two texts")
        << "en" << 1138 << "2"
        << "12"
        << "Conseil 2 : choisissez une taille de police d'en-tête de cadre 1 au moins égale à :12"
           " - Avertissement 300";
    QTest::newRow("extension question")
        << "fr" << 1144 << "vk1"
        << "carte"
        << "L'extension de fichier n'est pas vk1 , l'extension standard permettant de reconnaitre "
           "les fichiers carte , voulez-vous conserver ce nom de fichier ?";
    QTest::newRow("drawing failure") << "fr" << 1142 << "400"
                                     << ""
                                     << "Opération non supportée par le système - Erreur 400";
    // A message that takes one text ignores the second.
    QTest::newRow("position") << "en" << 1146 << "2"
                              << "ignored"
                              << "Position du cadre 2 recalculée automatiquement";
    QTest::newRow("resized") << "de" << 1148 << "1"
                             << ""
                             << "Cadre 1 redimensionné automatiquement";
    // 1139 has a plain row but is not a composed message, so composing it gives an empty text.
    QTest::newRow("1139 is not composed") << "fr" << 1139 << "x"
                                          << ""
                                          << "";
    QTest::newRow("unknown language") << "es" << 1029 << "+1"
                                      << ""
                                      << "";
}

void TestCatalogue::compose()
{
    QFETCH(QString, language);
    QFETCH(int, number);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, expected);
    QCOMPARE(composeMessage(language, number, first, second), expected);
}

// Each catalogue is the program's contract with its translators and with the
// texts other windows quote: 296 numbered rows, in every language of the
// list, with every caption of the program's own tables and a help.
void TestCatalogue::aMissingColumnIsNotGiven()
{
    // A row written before the last language joined the list: it shows the
    // French there, and the check above must catch it.
    const char *const texts[kLanguageCount] = {"carte", "card"};
    // With no column for the language, the first column is shown, here the French "carte", while
    // captionColumnGiven reports the gap; the array's entries past the two given are null
    // pointers.
    QCOMPARE(captionColumn(texts, QStringLiteral("de")), QStringLiteral("carte"));
    QVERIFY(!captionColumnGiven(texts, QStringLiteral("de")));
    QVERIFY(captionColumnGiven(texts, QStringLiteral("en")));
    QVERIFY(!captionColumnGiven(texts, QStringLiteral("xx")));
}

void TestCatalogue::everyLanguageIsWhole_data()
{
    QTest::addColumn<int>("index");
    // Each row is named by its language code, so a failure names the language.
    for (int i = 0; i < kLanguageCount; ++i)
        QTest::newRow(programLanguages()[i].code) << i;
}

void TestCatalogue::everyLanguageIsWhole()
{
    QFETCH(int, index);
    const ProgramLanguage &language = programLanguages()[index];
    const QString code = QLatin1String(language.code);
    // The position in the list must round-trip through languageIndex.
    QCOMPARE(languageIndex(code), index);
    const auto rows = language.catalogue();
    QCOMPARE(rows.size(), std::size_t(296));
    const auto french = frenchCatalogue();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const CatalogueText &row = rows[i];
        // Rows line up with the French ones by position, and numbers stay within 1 to 1171 and
        // strictly increase, so a gap, a reordering or a duplicate fails.
        QCOMPARE(row.number, french[i].number);
        QVERIFY(row.number >= 1 && row.number <= 1171);
        if (i > 0)
            QVERIFY2(row.number > rows[i - 1].number, qPrintable(QString::number(row.number)));
        const QString text = QString::fromUtf8(row.text);
        // Exactly rows 37 and 122 are empty, in every language.
        QCOMPARE(text.isEmpty(), row.number == 37 || row.number == 122);
        // No text may span lines.
        QVERIFY2(!text.contains(QLatin1Char('\n')), qPrintable(QString::number(row.number)));
        // German and English texts stay plain ASCII so that they survive any
        // code page; 157 keeps its historical spelling.
        if (index > 0 && row.number != 157)
            for (const char *c = row.text; *c; ++c)
                QVERIFY2(static_cast<unsigned char>(*c) < 0x80,
                         qPrintable(QString::number(row.number)));
    }
    // Its name in its own menus and in every other language's.
    for (const ProgramLanguage &other : programLanguages()) {
        // Every language, this one included, must have a text for this language's menu and
        // editor-menu numbers.
        QVERIFY(!lookupMessage(QLatin1String(other.code), language.menuName).isEmpty());
        QVERIFY(!lookupMessage(QLatin1String(other.code), language.editorMenuName).isEmpty());
    }
    // Every caption and composed text in this language's own words: a
    // missing column would quietly show the French.
    QStringList notGiven;
    // Missing captions and composed numbers are collected into one list, so a single failure names
    // all of them.
    for (int c = 0; c < int(ProgramCaption::Count); ++c)
        if (!programCaptionGiven(ProgramCaption(c), code))
            notGiven << QStringLiteral("caption %1").arg(c);
    // These thirteen numbers are the composed messages each language must give in its own words.
    for (int number :
         {1022, 1025, 1028, 1029, 1030, 1052, 1138, 1140, 1141, 1142, 1144, 1146, 1148})
        if (!composedMessageGiven(code, number))
            notGiven << QStringLiteral("composed %1").arg(number);
    QCOMPARE(notGiven, QStringList());
    // The help says what the French one says, line for line: its blank
    // lines, headings and numbered points where the French has them.
    const QStringList help = language.assistance();
    const QStringList frenchHelp = frenchAssistance();
    QCOMPARE(help.size(), frenchHelp.size());
    // Captures the number before a colon, with an optional space, at the start of a line; lines
    // without one capture an empty string, so both languages must agree on which lines are
    // numbered points and on their numbers.
    const QRegularExpression point(QStringLiteral("^(\\d+) ?:"));
    for (qsizetype i = 0; i < help.size(); ++i) {
        const QString &line = help[i];
        // No help line may exceed 255 characters.
        QVERIFY2(line.size() <= 255, qPrintable(line));
        QVERIFY2(line.isEmpty() == frenchHelp[i].isEmpty(), qPrintable(line));
        QVERIFY2(isAssistanceHeading(line) == isAssistanceHeading(frenchHelp[i]), qPrintable(line));
        QCOMPARE(point.match(line).captured(1), point.match(frenchHelp[i]).captured(1));
    }
    // The help found by language code must equal the one given by the list entry.
    QCOMPARE(assistanceLines(code), help);
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
