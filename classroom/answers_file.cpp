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
    int line = 0;
    QStringList fields;
    QString why; // not empty: the record cannot be read
};

// RFC 4180's records, read one at a time; line ends CRLF or LF.
class CsvReader {
public:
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
            if (at_ >= text_.size()) {
                record.fields += field;
                return record;
            }
            const QChar c = text_[at_];
            if (c == u'"' && field.isEmpty() && !quotedField) {
                const int opened = line_;
                ++at_;
                if (!ReadQuoted(field)) {
                    brokenQuote = opened;
                    return std::nullopt;
                }
                quotedField = true;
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
            } else if (c == u'\n' || (c == u'\r' && at_ < text_.size() && text_[at_] == u'\n')) {
                if (c == u'\r')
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
                if (at_ < text_.size() && text_[at_] == u'"') {
                    field += c;
                    ++at_;
                    continue;
                }
                return true;
            }
            if (c == u'\n')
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

bool Blank(const Record& r)
{
    return r.fields.size() == 1 && r.fields.front().trimmed().isEmpty();
}

} // namespace

void ReadAnswerRows(const QByteArray& bytes, const QString& file, AnswerRows& into)
{
    into.files += file;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        into.unread.push_back({file, 0, Words::tr("it is not UTF-8 text")});
        return;
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    CsvReader reader(text);
    static const std::array<QString, 3> kColumns{u"name"_s, u"id"_s, u"answer"_s};
    std::array<qsizetype, 3> column{-1, -1, -1};
    bool header = false;
    while (!reader.AtEnd()) {
        const std::optional<Record> record = reader.Next();
        if (!record) {
            into.unread.push_back(
                {file, reader.brokenQuote,
                 Words::tr("a quote opened on this line is never closed, so the rest of the file cannot be read")});
            return;
        }
        if (Blank(*record))
            continue;
        if (!record->why.isEmpty()) {
            into.unread.push_back({file, record->line, record->why});
            if (!header)
                return;
            continue;
        }
        if (!header) {
            for (qsizetype i = 0; i < record->fields.size(); ++i)
                for (std::size_t k = 0; k < kColumns.size(); ++k)
                    if (column[k] < 0 && record->fields[i].trimmed().compare(kColumns[k], Qt::CaseInsensitive) == 0)
                        column[k] = i;
            for (std::size_t k = 0; k < kColumns.size(); ++k)
                if (column[k] < 0) {
                    into.unread.push_back(
                        {file, record->line,
                         Words::tr("the header names no column %1: the columns name, id and answer are needed")
                             .arg(kColumns[k])});
                    return;
                }
            header = true;
            continue;
        }
        const qsizetype needed = std::max({column[0], column[1], column[2]}) + 1;
        if (record->fields.size() < needed) {
            into.unread.push_back({file, record->line,
                                   Words::tr("the row has %1 of the %2 columns its header names")
                                       .arg(record->fields.size())
                                       .arg(needed)});
            continue;
        }
        AnswerRow row{file, record->line, record->fields[column[0]].trimmed(), record->fields[column[1]].trimmed(),
                      record->fields[column[2]]};
        if (row.name.isEmpty())
            into.unread.push_back({file, record->line, Words::tr("the row has no name")});
        else if (row.id.isEmpty())
            into.unread.push_back({file, record->line, Words::tr("the row has no id")});
        else
            into.rows.push_back(std::move(row));
    }
    if (!header)
        into.unread.push_back({file, 0, Words::tr("it holds no header naming the columns name, id and answer")});
}

} // namespace lunaqir
