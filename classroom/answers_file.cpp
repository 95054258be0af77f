/*
 * Turns the bytes of one CSV file into answer rows, and turns what it cannot use into entries with
 * a file, a line and a reason. CsvReader splits the decoded text into records, and ReadAnswerRows
 * takes the first usable one as the header, which fixes where each column is for the rows after
 * it. Faults in a single row cost that row alone; bad UTF-8, a header that cannot be used or a
 * quote left open ends the reading of the file. Results are appended, so several files can be
 * gathered into one AnswerRows.
 */
#include "classroom/answers_file.h"

#include "platform/words.h"

#include <QStringDecoder>
#include <QStringList>

#include <array>
#include <optional>

using namespace Qt::StringLiterals;

namespace lunaqir {

namespace {

struct Record {
    // Set when the record begins, so a record whose quoted field spans lines is still reported by
    // its first line.
    int line = 0;
    QStringList fields;
    QString why; // not empty: the record cannot be read
};

// RFC 4180's records, read one at a time; line ends CRLF or LF.
class CsvReader {
public:
    // Only a reference is kept: the text must outlive the reader.
    explicit CsvReader(const QString& text) : text_(text) {}

    bool AtEnd() const { return at_ >= text_.size(); }
    // The next record; nothing, with `brokenQuote` set, when a quote is
    // never closed.
    std::optional<Record> Next()
    {
        Record record{line_, {}, {}};
        QString field;
        bool quotedField = false;
        for (;;) {
            // The last record needs no line end. Call this only while AtEnd() is false: at the end
            // it would give a record of one empty field, where "a,b" and a line end should give
            // one record in all.
            if (at_ >= text_.size()) {
                record.fields += field;
                return record;
            }
            const QChar c = text_[at_];
            // A quote opens a quoted field only as its first character; in ab"c it is an ordinary
            // character.
            if (c == u'"' && field.isEmpty() && !quotedField) {
                const int opened = line_;
                ++at_;
                if (!ReadQuoted(field)) {
                    brokenQuote = opened;
                    return std::nullopt;
                }
                quotedField = true;
                // A closing quote must be followed by a comma, a line end or the end of the text.
                // "ab"c is refused with a reason, and reading goes on at the next line.
                if (at_ < text_.size() && text_[at_] != u',' && text_[at_] != u'\n' && text_[at_] != u'\r') {
                    record.why = Words::tr("there is text after a closing quote");
                    SkipLine();
                    return record;
                }
                continue;
            }
            ++at_;
            if (c == u',') {
                record.fields += field;
                field.clear();
                quotedField = false;
            } else if (c == u'\n' || c == u'\r') {
                // CRLF, LF, or a lone CR as old spreadsheets end lines.
                if (c == u'\r' && at_ < text_.size() && text_[at_] == u'\n')
                    ++at_;
                ++line_;
                record.fields += field;
                return record;
            } else {
                field += c;
            }
        }
    }

    int brokenQuote = 0;

private:
    bool ReadQuoted(QString& field)
    {
        while (at_ < text_.size()) {
            const QChar c = text_[at_++];
            if (c == u'"') {
                // Two quotes stand for one: the field "a""b" is read as a"b. A single quote closes
                // the field.
                if (at_ < text_.size() && text_[at_] == u'"') {
                    field += c;
                    ++at_;
                    continue;
                }
                return true;
            }
            // CRLF is counted once, at its LF, and a lone CR counts by itself, so line_ stays
            // right after a field that holds line breaks.
            if (c == u'\n' || (c == u'\r' && (at_ >= text_.size() || text_[at_] != u'\n')))
                ++line_;
            field += c;
        }
        return false;
    }
    void SkipLine()
    {
        while (at_ < text_.size() && text_[at_] != u'\n')
            ++at_;
        if (at_ < text_.size()) {
            ++at_;
            ++line_;
        }
    }

    const QString& text_;
    qsizetype at_ = 0;
    int line_ = 1;
};

// A cell written after an apostrophe so that no spreadsheet runs it as a
// formula, as the page and the reports write them, read as it was typed.
QString Unguarded(const QString& cell)
{
    // '=1+2 becomes =1+2, but 'tis keeps its apostrophe since t is not in the list. The length
    // test keeps cell[1] in range.
    if (cell.size() >= 2 && cell[0] == u'\'' && QStringView(u"=+-@\t\r").contains(cell[1]))
        return cell.mid(1);
    return cell;
}

bool Blank(const Record& r)
{
    // A line of commas has several fields and is not blank, so it goes on to be reported.
    return r.fields.size() == 1 && r.fields.front().trimmed().isEmpty();
}

} // namespace

void ReadAnswerRows(const QByteArray& bytes, const QString& file, AnswerRows& into)
{
    // Added before anything can fail: MarkClass orders the skipped entries by a file's place in
    // this list.
    into.files += file;
    // Stateless makes a character cut off at the end of the bytes an error, where the decoder
    // would otherwise wait for more.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        into.unread.push_back({file, 0, Words::tr("it is not UTF-8 text")});
        return;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    CsvReader reader(text);
    static const std::array<QString, 4> kColumns{u"name"_s, u"id"_s, u"answer"_s, u"time"_s};
    std::array<qsizetype, 4> column{-1, -1, -1, -1};
    bool header = false;
    while (!reader.AtEnd()) {
        std::optional<Record> record = reader.Next();
        if (!record) {
            into.unread.push_back(
                {file, reader.brokenQuote,
                 Words::tr("a quote opened on this line is never closed, so the rest of the file cannot be read")});
            return;
        }
        if (Blank(*record))
            continue;
        // Files joined end to end: each one's byte-order mark at its first line.
        if (!record->fields.isEmpty() && record->fields.front().startsWith(QChar(0xFEFF)))
            record->fields.front().remove(0, 1);
        // Before the header this ends the file, as no later row could be matched to columns.
        if (!record->why.isEmpty()) {
            into.unread.push_back({file, record->line, record->why});
            if (!header)
                return;
            continue;
        }
        if (!header) {
            // Case and outer spaces are ignored, and the first of two columns with one name wins.
            // The time column may stay at -1; the check below covers just the other three.
            for (qsizetype i = 0; i < record->fields.size(); ++i)
                for (std::size_t k = 0; k < kColumns.size(); ++k)
                    if (column[k] < 0 && record->fields[i].trimmed().compare(kColumns[k], Qt::CaseInsensitive) == 0)
                        column[k] = i;
            for (std::size_t k = 0; k < 3; ++k)
                if (column[k] < 0) {
                    // Spreadsheets in many languages separate with semicolons.
                    const bool semicolons = record->fields.size() == 1 && record->fields.front().count(u';') >= 2;
                    into.unread.push_back(
                        {file, record->line,
                         semicolons ? Words::tr("its columns are separated by semicolons: save it as CSV with "
                                                "commas, with the columns name, id and answer")
                                    : Words::tr("the header names no column %1: the columns name, id and answer "
                                                "are needed")
                                          .arg(kColumns[k])});
                    return;
                }
            header = true;
            continue;
        }
        // With the columns at 0, 2 and 3 a row needs 4 fields. The time column is left out, so a
        // row may stop short of it.
        const qsizetype needed = std::max({column[0], column[1], column[2]}) + 1;
        // value() gives an empty string past the end, so the test for a repeated header can run
        // before the row's length is checked.
        auto cell = [&](std::size_t k) { return record->fields.value(column[k]).trimmed(); };
        if (cell(0).compare(kColumns[0], Qt::CaseInsensitive) == 0
            && cell(1).compare(kColumns[1], Qt::CaseInsensitive) == 0
            && cell(2).compare(kColumns[2], Qt::CaseInsensitive) == 0)
            continue; // the header again
        if (record->fields.size() < needed) {
            into.unread.push_back({file, record->line,
                                   Words::tr("the row has %1 of the %2 columns its header names")
                                       .arg(record->fields.size())
                                       .arg(needed)});
            continue;
        }
        // Indexing is in range after the length check; time alone may be missing and goes through
        // value(). The answer is not trimmed, so it is kept as typed, and an empty one is passed
        // on for MarkClass to drop.
        AnswerRow row{file,
                      record->line,
                      Unguarded(record->fields[column[0]].trimmed()),
                      record->fields[column[1]].trimmed(),
                      Unguarded(record->fields[column[2]]),
                      column[3] >= 0 ? record->fields.value(column[3]).trimmed() : QString()};
        if (row.name.isEmpty())
            into.unread.push_back({file, record->line, Words::tr("the row has no name")});
        else if (row.id.isEmpty())
            into.unread.push_back({file, record->line, Words::tr("the row has no id")});
        else
            into.rows.push_back(std::move(row));
    }
    // Reached with no header when the file is empty or holds nothing but blank lines.
    if (!header)
        into.unread.push_back({file, 0, Words::tr("it holds no header naming the columns name, id and answer")});
}

} // namespace lunaqir
