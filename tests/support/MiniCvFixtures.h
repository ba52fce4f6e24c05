#pragma once

// Mini-CVs the document tests start from.

#include "core/minicv/MiniCvLoading.h"

#include <QTextDocument>

#include <memory>

// A CV as a file would give it, with one zone text.
inline LoadedMiniCv loadedCv(const QString &elements)
{
    LoadedMiniCv loaded;
    loaded.record.elements = elements;
    loaded.record.fields[0] = QStringLiteral("Anne");
    loaded.record.zoneTitles = {QStringLiteral("Langues"), QStringLiteral("Formation"),
                                QStringLiteral("Carrière"), QStringLiteral("Loisirs")};
    loaded.record.backgroundColor = 0x33CC99;
    loaded.record.language = QStringLiteral("fr");
    loaded.zones[0] = std::make_shared<QTextDocument>();
    loaded.zones[0]->setPlainText(QStringLiteral("Anglais courant"));
    return loaded;
}
