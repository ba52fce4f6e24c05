/*
 * Writes a laid-out mini-CV sheet as one stand-alone HTML page. miniCvHtmlPage emits a fixed
 * stylesheet and a container the sheet's size, then writeControl adds one absolutely placed div
 * per control, with every place and size multiplied by the factor. Texts go through escapeHtml,
 * built CSS through escapeAttribute, and font names through cssString, so no value can leave its
 * context. PageOut collects the text and streams the photo's base64 in parts. The remaining
 * functions read and bound the user's enlargement factor and build font fallback lists.
 */
#include "core/minicv/MiniCvHtml.h"

#include "core/base/Rounding.h"
#include "core/minicv/MiniCvSheet.h"

#include <QLocale>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace {

// A CV from someone else must neither break the page nor carry markup into
// it.
QString escapeMarkup(const QString &text, bool singleQuote)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        case '\'':
            out += singleQuote ? QLatin1String("&#39;") : QLatin1String("'");
            break;
        default:
            // Control characters other than tab are not allowed in a page.
            if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
                out += QLatin1Char(' ');
            else
                out += c;
        }
    }
    return out;
}

QString escapeHtml(const QString &text)
{
    return escapeMarkup(text, true);
}

// Attribute values are in double quotes, and the CSS inside them quotes
// its strings with single ones.
QString escapeAttribute(const QString &text)
{
    return escapeMarkup(text, false);
}

// A CSS string in single quotes whose every character outside letters,
// digits, blank, "-" and "_" is a hexadecimal escape: nothing in a font name
// can end the string, the declaration or the attribute.
QString cssString(const QString &text)
{
    QString out = QStringLiteral("'");
    for (const QChar c : text) {
        if (c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') ||
            c == QLatin1Char('_'))
            out += c;
        else
            out += QStringLiteral("\\%1").arg(uint(c.unicode()), 6, 16, QLatin1Char('0'));
    }
    return out + QLatin1Char('\'');
}

QString colourCss(const QColor &colour)
{
    // Alpha is dropped: the page gets an opaque #RRGGBB in capitals.
    return colour.toRgb().name(QColor::HexRgb).toUpper();
}

QString px(int value)
{
    return QString::number(value) + QLatin1String("px");
}

int scaled(int value, double factor)
{
    return roundEven(value * factor);
}

QString fontCss(const QFont &font, const QColor &colour)
{
    QString css = QStringLiteral("font-family:") + cssFontFamilies(font.family());
    // Qt reports -1 for the size kind that is not set. When neither size is set, no font-size is
    // written and the browser's default applies.
    if (font.pointSizeF() > 0)
        css += QStringLiteral(";font-size:%1pt").arg(font.pointSizeF());
    else if (font.pixelSize() > 0)
        css += QStringLiteral(";font-size:%1px").arg(font.pixelSize());
    // Weight, style and decoration are written even at their defaults, so nothing is inherited
    // from the enclosing element.
    css += font.bold() ? QLatin1String(";font-weight:bold") : QLatin1String(";font-weight:normal");
    css +=
        font.italic() ? QLatin1String(";font-style:italic") : QLatin1String(";font-style:normal");
    QStringList lines;
    if (font.underline())
        lines << QStringLiteral("underline");
    if (font.strikeOut())
        lines << QStringLiteral("line-through");
    css += QStringLiteral(";text-decoration:") +
           (lines.isEmpty() ? QStringLiteral("none") : lines.join(QLatin1Char(' ')));
    if (colour.isValid())
        css += QStringLiteral(";color:") + colourCss(colour);
    return css;
}

QString horizontalCss(Qt::Alignment alignment)
{
    // Centre is tested before right, so a value carrying both is centred. The same order holds in
    // textAlignCss.
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (alignment & Qt::AlignRight)
        return QStringLiteral("flex-end");
    return QStringLiteral("flex-start");
}

QString verticalCss(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignTop)
        return QStringLiteral("flex-start");
    if (alignment & Qt::AlignBottom)
        return QStringLiteral("flex-end");
    // Neither top nor bottom, as with AlignVCenter or no vertical flag, centres the text
    // vertically.
    return QStringLiteral("center");
}

QString textAlignCss(Qt::Alignment alignment)
{
    if (alignment & Qt::AlignHCenter)
        return QStringLiteral("center");
    if (alignment & Qt::AlignRight)
        return QStringLiteral("right");
    if (alignment & Qt::AlignJustify)
        return QStringLiteral("justify");
    return QStringLiteral("left");
}

// Returns a copy of a listed constant, never the caller's bytes. Any other type gives an empty
// string, and writeControl then leaves the photo out.
QString allowedPictureType(const QByteArray &type)
{
    static const QByteArray allowed[] = {"image/png", "image/jpeg", "image/gif", "image/bmp",
                                         "image/webp"};
    for (const QByteArray &a : allowed)
        if (type == a)
            return QString::fromLatin1(a);
    return {};
}

// The mr and mc classes draw the empty box from the stylesheet; a checked control adds the dot or
// the tick inside it.
QString boxMark(const SheetControl &control)
{
    const bool radio = control.kind == SheetControlKind::Radio;
    QString mark =
        QStringLiteral("<span class=\"m%1\">").arg(radio ? QLatin1Char('r') : QLatin1Char('c'));
    if (control.checked)
        mark += radio ? QStringLiteral("<span class=\"dot\"></span>")
                      : QStringLiteral("<span class=\"tick\"></span>");
    return mark + QStringLiteral("</span>");
}

// Each text block becomes a div of class p that keeps its alignment, and each fragment becomes a
// span with its own font, colour and background. A block with no text gets a br so that it still
// takes a line's height.
QString zoneHtml(const QTextDocument &document, const SheetControl &zone)
{
    QString html;
    const QFont base = document.defaultFont();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        html += QStringLiteral("<div class=\"p\" style=\"text-align:%1\">")
                    .arg(textAlignCss(block.blockFormat().alignment()));
        bool empty = true;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid())
                continue;
            QString text = fragment.text();
            // Object replacement characters stand for objects embedded in the text and are
            // removed. A fragment made only of them is skipped.
            text.remove(QChar::ObjectReplacementCharacter);
            if (text.isEmpty())
                continue;
            empty = false;
            const QTextCharFormat format = fragment.charFormat();
            // Properties the fragment leaves unset are taken from the document's default font.
            const QFont font = format.font().resolve(base);
            const QColor colour = format.hasProperty(QTextFormat::ForegroundBrush)
                                      ? format.foreground().color()
                                      : zone.foreground;
            QString css = fontCss(font, colour);
            if (format.hasProperty(QTextFormat::BackgroundBrush) &&
                format.background().style() != Qt::NoBrush)
                css += QStringLiteral(";background:") + colourCss(format.background().color());
            QString escaped = escapeHtml(text);
            // Done after escaping, so the inserted br tags are not themselves escaped; U+2028
            // passes escapeMarkup unchanged.
            escaped.replace(QChar::LineSeparator, QLatin1String("<br>"));
            html +=
                QStringLiteral("<span style=\"%1\">%2</span>").arg(escapeAttribute(css), escaped);
        }
        if (empty)
            html += QLatin1String("<br>");
        html += QLatin1String("</div>");
    }
    return html;
}

// The page as it is written: text gathers in `html` and goes out as UTF-8;
// a photo's bytes go straight out encoded, in parts, so that a large photo
// is never held again as text.
struct PageOut
{
    QString html;
    QByteArray bytes;

    // The pending text is flushed first, so the encoded bytes land right after the text that
    // precedes them.
    void appendBase64(const QByteArray &data)
    {
        bytes += html.toUtf8();
        html.clear();
        // Base64 needs 4 characters per 3 bytes, rounded up: 10 bytes need 16. The 64 KiB on top
        // leaves room for the text still to come.
        bytes.reserve(bytes.size() + (data.size() + 2) / 3 * 4 + 64 * 1024);
        // Each part is a multiple of 3 bytes long, so only the last part can carry padding and the
        // joined parts equal one encoding of the whole. A part of 196608 bytes yields 262144
        // characters. fromRawData views the photo's bytes without copying them.
        constexpr qsizetype kPart = 3 * 64 * 1024;
        for (qsizetype at = 0; at < data.size(); at += kPart)
            bytes += QByteArray::fromRawData(data.constData() + at, qMin(kPart, data.size() - at))
                         .toBase64();
    }
    QByteArray finish()
    {
        bytes += html.toUtf8();
        html.clear();
        return bytes;
    }
};

void writeControl(PageOut &out, const SheetControl &control, const HtmlSheet &page, double factor)
{
    // Place and size are relative to the sheet container and scaled one by one. At factor 1.5, a
    // control at 100,50 sized 80x20 becomes left 150px, top 75px, width 120px, height 30px.
    QString css =
        QStringLiteral("left:%1;top:%2;width:%3;height:%4")
            .arg(px(scaled(control.rect.left(), factor)), px(scaled(control.rect.top(), factor)),
                 px(scaled(control.rect.width(), factor)),
                 px(scaled(control.rect.height(), factor)));
    if (control.background.isValid())
        css += QStringLiteral(";background:") + colourCss(control.background);

    using Kind = SheetControlKind;
    QString cls = QStringLiteral("c");
    QString inner;
    QString photoType;
    QString photoStyle;
    switch (control.kind) {
    case Kind::Panel:
        if (control.border)
            cls += QLatin1String(" raised");
        break;
    case Kind::Label:
    case Kind::Edit:
        cls += control.kind == Kind::Edit ? QLatin1String(" edit") : QLatin1String(" label");
        if (control.kind == Kind::Edit && control.border)
            cls += QLatin1String(" sunken");
        css += QStringLiteral(";justify-content:%1;align-items:%2;%3")
                   .arg(horizontalCss(control.alignment), verticalCss(control.alignment),
                        fontCss(control.font, control.foreground));
        // The wrap class uses pre-wrap and breaks lines; the t class keeps the text on its lines.
        inner = QStringLiteral("<span class=\"%1\" style=\"text-align:%2\">%3</span>")
                    .arg(control.wordWrap ? QLatin1String("wrap") : QLatin1String("t"),
                         textAlignCss(control.alignment), escapeHtml(control.text));
        break;
    case Kind::Check:
    case Kind::Radio:
        cls += QLatin1String(" box");
        css += QLatin1Char(';') + fontCss(control.font, control.foreground);
        inner = boxMark(control) +
                QStringLiteral("<span class=\"t\">%1</span>").arg(escapeHtml(control.text));
        break;
    case Kind::Zone:
        cls += QLatin1String(" zone");
        if (control.border)
            cls += QLatin1String(" sunken");
        if (control.document) {
            const QTextDocument &document = *control.document;
            const double tab = document.defaultTextOption().tabStopDistance();
            css += QStringLiteral(";padding:%1px;tab-size:%2px")
                       .arg(document.documentMargin())
                       .arg(tab > 0 ? tab : 80);
            inner = zoneHtml(document, control);
        }
        break;
    case Kind::Image: {
        const QString type = allowedPictureType(page.pictureType);
        if (!type.isEmpty() && !page.pictureBytes.isEmpty() && !control.imageRect.isEmpty()) {
            // imageRect is in sheet coordinates, but the img is placed inside the control's div.
            // For example, a control at 100,50 and an image at 104,54 give 4,4, which is 6px,6px
            // at factor 1.5.
            const QRect p = control.imageRect.translated(-control.rect.topLeft());
            photoStyle = QStringLiteral("position:absolute;left:%1;top:%2;width:%3;height:%4")
                             .arg(px(scaled(p.left(), factor)), px(scaled(p.top(), factor)),
                                  px(scaled(p.width(), factor)), px(scaled(p.height(), factor)));
            photoType = type;
        }
        break;
    }
    }

    // cls is built only from fixed words, so only the CSS needs escaping.
    out.html += QStringLiteral("<div class=\"%1\" style=\"%2\">").arg(cls, escapeAttribute(css));
    out.html += inner;
    if (!photoType.isEmpty()) {
        out.html += QStringLiteral("<img alt=\"\" src=\"data:%1;base64,").arg(photoType);
        out.appendBase64(page.pictureBytes);
        // photoStyle holds only numbers and fixed words, and photoType comes from
        // allowedPictureType's list.
        out.html += QStringLiteral("\" style=\"%1\">").arg(photoStyle);
    }
    out.html += QLatin1String("</div>\n");
}

} // namespace

// Converted to double before comparing: 1.1f is slightly above 1.1 as a double, so it passes. A
// NaN fails both tests and gives 1.5.
double effectiveHtmlFactor(float factor)
{
    const double f = factor;
    return f >= 1.1 && f <= 2.0 ? f : 1.5;
}

float parseHtmlFactor(const QString &answer)
{
    bool ok = false;
    // The answer is read in the system locale, so "1,5" is accepted where the comma is the decimal
    // mark. At most 255 characters are read. For example, "abc" gives 1.1 and "3" gives 1.5.
    const double value = QLocale::system().toDouble(answer.left(255).trimmed(), &ok);
    if (!ok)
        return 1.1f;
    if (value < 1.1 || value > 2.0)
        return 1.5f;
    return float(value);
}

QString cssFontFamilies(const QString &family)
{
    struct Kin
    {
        const char *names;
        const char *lookAlike;
        const char *generic;
    };
    // Families of the sheet's usual fonts, by what stands in for them where
    // they are missing.
    static const Kin kins[] = {
        {"arial|helvetica|ms sans serif|microsoft sans serif|tahoma|verdana|segoe ui|calibri|"
         "trebuchet ms|liberation sans|dejavu sans",
         "Liberation Sans", "sans-serif"},
        {"arial narrow|liberation sans narrow", "Liberation Sans Narrow", "sans-serif"},
        {"times new roman|times|georgia|garamond|book antiqua|cambria|liberation serif|"
         "dejavu serif",
         "Liberation Serif", "serif"},
        {"courier new|courier|consolas|lucida console|fixedsys|liberation mono|dejavu sans mono",
         "Liberation Mono", "monospace"},
        {"comic sans ms", nullptr, "cursive"},
    };
    // The lookup ignores case and surrounding blanks. An empty name adds no quoted entry, so the
    // result is just "sans-serif".
    const QString name = family.trimmed();
    QStringList list;
    if (!name.isEmpty())
        list << cssString(name);
    const QString key = name.toLower();
    for (const Kin &kin : kins) {
        const QStringList names = QString::fromLatin1(kin.names).split(QLatin1Char('|'));
        if (!names.contains(key))
            continue;
        // The look-alike is not listed twice. "Arial" gives 'Arial', 'Liberation Sans',
        // sans-serif, while "Liberation Sans" gives 'Liberation Sans', sans-serif.
        if (kin.lookAlike && key != QString::fromLatin1(kin.lookAlike).toLower())
            list << cssString(QLatin1String(kin.lookAlike));
        list << QLatin1String(kin.generic);
        return list.join(QLatin1String(", "));
    }
    // A name on no list, such as "Foo", gives 'Foo', sans-serif.
    list << QStringLiteral("sans-serif");
    return list.join(QLatin1String(", "));
}

QByteArray miniCvHtmlPage(const HtmlSheet &page, double factor)
{
    const MiniCvSheet &sheet = page.sheet;
    const QString background =
        sheet.background.isValid() ? colourCss(sheet.background) : QStringLiteral("#FFDEAD");
    PageOut out;
    QString &html = out.html;
    html.reserve(64 * 1024);
    html +=
        QStringLiteral("<!DOCTYPE html>\n<html lang=\"fr\">\n<head>\n<meta charset=\"utf-8\">\n"
                       "<title>%1</title>\n<style>\n"
                       "body{margin:0;background:%2}\n"
                       ".c{position:absolute;box-sizing:border-box;overflow:hidden}\n"
                       ".raised{border:1px solid;border-color:#FFFFFF #808080 #808080 #FFFFFF}\n"
                       ".sunken{border:1px solid;border-color:#808080 #FFFFFF #FFFFFF #808080}\n"
                       ".label,.edit{display:flex}\n.edit{padding:0 2px}\n"
                       ".t{white-space:pre}\n.wrap{white-space:pre-wrap}\n"
                       ".box{display:flex;align-items:center;white-space:pre}\n"
                       ".mc,.mr{display:inline-flex;align-items:center;justify-content:center;"
                       "box-sizing:border-box;flex:none;width:13px;height:13px;margin-right:4px;"
                       "border:1px solid #333333;background:#FFFFFF}\n"
                       ".mr{border-radius:50%}\n"
                       ".dot{width:5px;height:5px;border-radius:50%;background:#000000}\n"
                       ".tick{width:3px;height:7px;margin-top:-2px;border:solid #000000;"
                       "border-width:0 2px 2px 0;transform:rotate(45deg)}\n"
                       ".p{white-space:pre;margin:0}\n"
                       "</style>\n</head>\n<body>\n")
            .arg(escapeHtml(page.title), background);
    // Every control is placed absolutely within this container, which has the sheet's scaled size.
    html += QStringLiteral("<div class=\"c\" style=\"left:0px;top:0px;width:%1;height:%2;"
                           "background:%3\">\n")
                .arg(px(scaled(sheet.size.width(), factor)),
                     px(scaled(sheet.size.height(), factor)), background);
    for (const SheetControl &control : sheet.controls)
        writeControl(out, control, page, factor);
    html += QLatin1String("</div>\n</body>\n</html>\n");
    // Flushes the text written after the last photo, if any, and returns the whole page.
    return out.finish();
}

HtmlSheet htmlSheetOf(const MiniCvSheet &sheet, const QString &title, const QByteArray &photoBytes,
                      const QByteArray &photoFormat)
{
    HtmlSheet page;
    page.title = title;
    page.sheet = sheet;
    if (!photoBytes.isEmpty() && !photoFormat.isEmpty()) {
        // The file's own bytes, smaller than any picture written anew.
        page.pictureBytes = photoBytes;
        // Only "jpg" is renamed; other formats are kept as given. A format such as "svg" makes
        // image/svg, which allowedPictureType rejects, so that photo is left out of the page.
        page.pictureType = "image/" + (photoFormat == "jpg" ? QByteArray("jpeg") : photoFormat);
    }
    return page;
}
