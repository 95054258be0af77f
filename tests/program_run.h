#pragma once
// The program run as a teacher runs it, with no display, and what it wrote
// read back: its output, a PDF's words and pages through poppler, files.
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

struct Run {
    int status = -1;
    QString out, err;
};

// `inChild`, when given, runs in the child before the program starts: a
// resource limit set there binds the program alone.
inline Run Program(const QString& program, const QStringList& arguments, const std::function<void()>& inChild = {},
                   const QString& folder = {})
{
    QProcess process;
    if (inChild)
        process.setChildProcessModifier(inChild);
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"})
        env.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(120000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

inline Run Lunaqir(const QStringList& arguments, const std::function<void()>& inChild = {}, const QString& folder = {})
{
    return Program(QStringLiteral(LUNAQIR_PROGRAM), arguments, inChild, folder);
}

inline QString PdfText(const QString& pdf)
{
    return Program(u"pdftotext"_s, {pdf, u"-"_s}).out;
}

// As laid out on the page: words beside a grid stay apart from its numbers.
inline QString PdfLayoutText(const QString& pdf)
{
    return Program(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s}).out;
}

inline int PdfPages(const QString& pdf)
{
    static const QRegularExpression pages(u"Pages:\\s+(\\d+)"_s);
    return pages.match(Program(u"pdfinfo"_s, {pdf}).out).captured(1).toInt();
}

// Without the line breaks pdftotext puts in, or the hyphens it drops at them.
inline QString NoSpace(QString text)
{
    static const QRegularExpression space(u"[\\s-]+"_s);
    return text.remove(space);
}

inline QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}
