#pragma once

#include <QByteArray>
#include <QStringList>

class QTextStream;
struct LoadedMiniCv;
struct MiniCvReadProblem;

// Whether a file command's first file is a mini-CV (by its extension).
bool isMiniCvFileName(const QString &path);

// The batch tool's mini-CV commands: check, info, convert.
int miniCvCommand(const QString &command, const QStringList &arguments, QTextStream &out,
                  QTextStream &err);

// "pdf CV.vk4 OUT.pdf": the printed page as a PDF file.
int miniCvPdfCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);
// `html CV.vk4 OUT.html [--factor F]`: the sheet as one stand-alone web page,
// as the editor's "exporter" writes it.
int miniCvHtmlCommand(const QStringList &arguments, QTextStream &out, QTextStream &err);

// The mini-CV as "info" prints it: one JSON object, with the catalogue
// numbers of the problems its read met.
QByteArray miniCvAsJson(const LoadedMiniCv &loaded, const QList<MiniCvReadProblem> &problems);
