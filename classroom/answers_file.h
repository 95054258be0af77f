#pragma once
// A class's answers as a spreadsheet or the practice page saves them: CSV
// (RFC 4180), UTF-8, a header naming the columns name, id and answer in
// any order, one answer a row. What cannot be read is kept with its file
// and line, so that it is reported, and the rest is read.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace lunaqir {

inline constexpr qint64 kMaxAnswersFileBytes = qint64(64) << 20;

struct AnswerRow {
    QString file;
    int line = 0; // where the row begins, from 1
    QString name, id, answer;
    QString time; // as the page saves it (ISO 8601); empty where the file has no time column
};

// A row or a file not read: line 0 for the whole file.
struct Unread {
    QString file;
    int line = 0;
    QString why;
};

struct AnswerRows {
    QStringList files; // in the order read
    std::vector<AnswerRow> rows;
    std::vector<Unread> unread;
};

// Adds the rows of one file's bytes; `file` names it in what is reported.
// A quote never closed leaves the rest of the file unread, named by the
// line it opens on. The header again, as files joined end to end have it,
// is passed over. A name or answer written after an apostrophe, so that
// no spreadsheet runs it as a formula ('=…, '+…, '-…, '@…), is read without it.
void ReadAnswerRows(const QByteArray& bytes, const QString& file, AnswerRows& into);

} // namespace lunaqir
