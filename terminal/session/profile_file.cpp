/*
 * Reads and edits an INI-style profile kept as raw GBK bytes, so the lines it does not touch keep
 * their exact bytes and line endings. splitLines cuts the bytes into line offsets. findSection
 * walks those lines to locate the first section of a name, its last non-blank line and its first
 * line holding the key. Both value and write build on that scan, and every write replaces the
 * whole file through writeAll.
 */
#include "terminal/session/profile_file.h"

#include "common/text/gbk.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <vector>

namespace {

struct Line {
    qsizetype begin;  // offset of the line's first byte
    qsizetype end;    // offset just past its text, before CR/LF
    qsizetype next;   // offset of the next line
};

// LF ends a line, and a CR just before it is kept out of the text. Example: "a\r\nb" gives {0,1,3}
// and {3,4,4}. Empty content gives no lines.
std::vector<Line> splitLines(const QByteArray &content)
{
    std::vector<Line> lines;
    qsizetype pos = 0;
    while (pos < content.size()) {
        qsizetype lf = content.indexOf('\n', pos);
        const qsizetype next = lf < 0 ? content.size() : lf + 1;
        qsizetype end = lf < 0 ? content.size() : lf;
        if (end > pos && content[end - 1] == '\r')
            --end;
        lines.push_back({pos, end, next});
        pos = next;
    }
    return lines;
}

QString lineText(const QByteArray &content, const Line &line)
{
    return gbk::decode(QByteArrayView(content).sliced(line.begin, line.end - line.begin));
}

// The section name when the line is a header, otherwise nothing.
std::optional<QString> sectionOf(const QString &text)
{
    // A header without a closing bracket takes the rest of the line, and the name is trimmed: "[
    // POS ]" gives POS.
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(u'['))
        return std::nullopt;
    const qsizetype close = trimmed.indexOf(u']');
    return (close < 0 ? trimmed.mid(1) : trimmed.mid(1, close - 1)).trimmed();
}

struct KeyLine {
    QString key;
    QString value;
};

// Splits at the first '='; a line without one is not a key. A key starting with ';' is a comment
// line. One pair of matching quotes is stripped: x="a=b" gives key x and value a=b.
std::optional<KeyLine> keyOf(const QString &text)
{
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    KeyLine kv{text.left(eq).trimmed(), text.mid(eq + 1).trimmed()};
    if (kv.key.startsWith(u';'))
        return std::nullopt;
    if (kv.value.size() >= 2 && (kv.value.front() == u'"' || kv.value.front() == u'\'')
        && kv.value.back() == kv.value.front())
        kv.value = kv.value.mid(1, kv.value.size() - 2);
    return kv;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where a section lives in the file: its header line and the lines that follow it.
struct SectionSpan {
    qsizetype header = -1;
    qsizetype lastContent = -1;  // last non-blank line of the section (the header if none)
    qsizetype keyLine = -1;      // the line holding the key, when present
};

SectionSpan findSection(const QByteArray &content, const std::vector<Line> &lines,
                        const QString &section, const QString &key)
{
    SectionSpan span;
    for (qsizetype i = 0; i < qsizetype(lines.size()); ++i) {
        const QString text = lineText(content, lines[i]);
        if (const auto name = sectionOf(text)) {
            // The section ends at the next header. A later section of the same name is never read
            // or written.
            if (span.header >= 0)
                break;
            if (sameName(*name, section))
                span.header = span.lastContent = i;
            continue;
        }
        if (span.header < 0)
            continue;
        if (!text.trimmed().isEmpty())
            span.lastContent = i;
        // With duplicate keys, the first one wins.
        if (span.keyLine < 0) {
            if (const auto kv = keyOf(text); kv && sameName(kv->key, key))
                span.keyLine = i;
        }
    }
    return span;
}

}  // namespace

bool ProfileFile::exists() const
{
    return QFileInfo::exists(path_);
}

// A missing file reads as empty bytes rather than a failure, so read answers defaults and write
// builds the file from nothing.
std::optional<QByteArray> ProfileFile::loadBytes(QString *error) const
{
    QFile file(path_);
    if (!file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    return file.readAll();
}

QString ProfileContent::value(const QString &section, const QString &key,
                             const QString &defaultValue) const
{
    const std::vector<Line> lines = splitLines(bytes_);
    const SectionSpan span = findSection(bytes_, lines, section, key);
    if (span.keyLine < 0)
        return defaultValue;
    // The key line was matched through keyOf, so parsing it again always yields a value.
    return keyOf(lineText(bytes_, lines[span.keyLine]))->value;
}

std::optional<ProfileContent> ProfileFile::load(QString *error) const
{
    std::optional<QByteArray> bytes = loadBytes(error);
    if (!bytes)
        return std::nullopt;
    return ProfileContent(std::move(*bytes));
}

std::optional<QString> ProfileFile::read(const QString &section, const QString &key,
                                         const QString &defaultValue, QString *error) const
{
    const std::optional<ProfileContent> content = load(error);
    if (!content)
        return std::nullopt;
    return content->value(section, key, defaultValue);
}

bool ProfileFile::write(const QString &section, const QString &key, const QString &value,
                        QString *error) const
{
    std::optional<QByteArray> content = loadBytes(error);
    if (!content)
        return false;
    const std::vector<Line> lines = splitLines(*content);
    const SectionSpan span = findSection(*content, lines, section, key);
    const QByteArray entry = gbk::encode(key) + '=' + gbk::encode(value);

    QByteArray updated;
    if (span.keyLine >= 0) {
        const Line &line = lines[span.keyLine];
        // Only the text between begin and end is replaced, so the line's own CR/LF stays.
        updated = content->left(line.begin) + entry + content->mid(line.end);
    } else if (span.header >= 0) {
        // The entry goes after the section's last non-blank line, ahead of any trailing blank
        // lines. Example: a file holding only "[POS]" with no line end gets "[POS]\r\n", the entry
        // and "\r\n".
        const Line &after = lines[span.lastContent];
        const bool ended = after.next > after.end;
        const QByteArray head = content->left(after.next) + (ended ? "" : "\r\n");
        updated = head + entry + "\r\n" + content->mid(after.next);
    } else {
        // When the section is missing, it is appended at the end after a line break if one is
        // needed.
        updated = *content;
        if (!updated.isEmpty() && !updated.endsWith('\n'))
            updated += "\r\n";
        updated += '[' + gbk::encode(section) + "]\r\n" + entry + "\r\n";
    }
    return writeAll(updated, error);
}

bool ProfileFile::isWritable(QString *error) const
{
    QFile file(path_);
    // A read-write open creates the file when it is missing; nothing is written.
    if (file.open(QIODevice::ReadWrite))
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

bool ProfileFile::writeAll(const QByteArray &content, QString *error) const
{
    // With QSaveFile, the existing file is replaced only on commit, after every byte has been
    // written.
    QSaveFile file(path_);
    // The profile functions need only the file to be writable, not the folder it sits in.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()
        || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
