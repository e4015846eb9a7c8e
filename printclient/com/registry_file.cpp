/*
 * Holds the registry text as sections in file order. Callers parse the whole file, edit sections
 * by name ignoring case, and write everything back with text().
 */
#include "printclient/com/registry_file.h"

#include <QStringList>

#include <algorithm>

namespace com::registry {

namespace {

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

QString RegistryFile::Section::value(const QString &key) const
{
    // The first matching key wins. A missing key gives an empty string, the same as an empty
    // value.
    for (const auto &[name, value] : values) {
        if (sameName(name, key))
            return value;
    }
    return {};
}

RegistryFile RegistryFile::parse(const QString &text)
{
    RegistryFile file;
    Section *current = nullptr;
    for (const QString &rawLine : text.split(u'\n')) {
        // Trimming also drops a trailing carriage return, so files with CRLF endings parse the
        // same way.
        const QString line = rawLine.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            file.sections_.push_back({line.mid(1, line.size() - 2).trimmed(), {}});
            current = &file.sections_.back();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines before the first section, lines without '=', and lines with an empty key are
        // dropped. For example, "Locale=0x0409" splits at its first '=' into key "Locale" and
        // value "0x0409".
        if (!current || equals <= 0)
            continue;
        current->values.emplace_back(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }
    return file;
}

QString RegistryFile::text() const
{
    QString text;
    // Comment lines and dropped lines are not written back, and one blank line separates the
    // sections.
    for (const Section &section : sections_) {
        if (!text.isEmpty())
            text += u'\n';
        text += u'[' + section.name + QStringLiteral("]\n");
        for (const auto &[key, value] : section.values)
            text += key + u'=' + value + u'\n';
    }
    return text;
}

const RegistryFile::Section *RegistryFile::find(const QString &name) const
{
    const auto found = std::find_if(sections_.begin(), sections_.end(),
                                    [&](const Section &s) { return sameName(s.name, name); });
    return found == sections_.end() ? nullptr : &*found;
}

void RegistryFile::replace(Section section)
{
    const auto found = std::find_if(sections_.begin(), sections_.end(),
                                    [&](const Section &s) { return sameName(s.name, section.name); });
    // Only the first section of that name is replaced, while remove erases every section of the
    // name.
    if (found == sections_.end())
        sections_.push_back(std::move(section));
    else
        *found = std::move(section);
}

void RegistryFile::remove(const QString &name)
{
    std::erase_if(sections_, [&](const Section &s) { return sameName(s.name, name); });
}

}  // namespace com::registry
