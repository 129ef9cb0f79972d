#pragma once
// The poppler tools (pdfinfo, pdftotext, pdftoppm) as independent readers
// of the PDF files the programs write.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>

// The tool's standard output; none when it is missing or fails.
inline std::optional<QString> Poppler(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return std::nullopt;
    return QString::fromUtf8(p.readAllStandardOutput());
}
