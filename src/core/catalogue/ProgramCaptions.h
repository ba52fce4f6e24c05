#pragma once

#include <QString>

// Captions and messages of commands the catalogue has no row for, in the
// same three languages.
enum class ProgramCaption {
    ExportPdf,
    PrintFailed,
    PdfFailed,
};

QString programCaption(ProgramCaption caption, const QString &language);
