/*
 * Turns colours, alignments and rich-text documents into the JSON values that the info commands
 * print. linesJson walks each block of a document and each fragment in that block, and uses
 * colourName and alignName for the values it writes.
 */
#include "batch/TextJson.h"

#include <QJsonObject>
#include <QTextBlock>
#include <QTextDocument>

QString colourName(Colour colour)
{
    // The output is always "#RRGGBB" in upper case; any alpha is left out.
    return toQColor(colour).name(QColor::HexRgb).toUpper();
}

QString alignName(Qt::Alignment alignment)
{
    // Right is checked before centre. Any other alignment, justified included, gives "left".
    if (alignment & Qt::AlignRight)
        return QStringLiteral("right");
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    return QStringLiteral("left");
}

QJsonArray linesJson(const QTextDocument &document)
{
    QJsonArray lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QJsonArray runs;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            const QTextCharFormat format = fragment.charFormat();
            // Properties the fragment leaves unset are filled in from the document's default font.
            const QFont font = format.font().resolve(document.defaultFont());
            // A fragment with no foreground brush is reported as black.
            const QColor colour = format.foreground().style() == Qt::NoBrush
                                      ? QColor(Qt::black)
                                      : format.foreground().color();
            runs.append(QJsonObject{{"text", fragment.text()},
                                    {"font", font.family()},
                                    {"size", font.pointSizeF()},
                                    {"bold", font.bold()},
                                    {"italic", font.italic()},
                                    {"underline", font.underline()},
                                    {"strikeout", font.strikeOut()},
                                    {"color", colourName(fromQColor(colour))}});
        }
        lines.append(QJsonObject{{"text", block.text()},
                                 {"align", alignName(block.blockFormat().alignment())},
                                 {"runs", runs}});
    }
    return lines;
}
