/*
 * Reads a page-size choice from a profile file in the program folder and turns it into a custom
 * paper height. readPageSizeSetting takes the "pagesize" key of section "config" and falls back to
 * "1". applyPageHeightSetting maps the three known values to heights and marks the paper as
 * custom; any other value leaves the page unchanged.
 */
#include "pagecast/run/page_height_setting.h"

#include <QDir>
#include <QFile>

namespace pagecast {

namespace {

constexpr int kCustomPaper = 256;

// Profile files compare section and key names without regard to case.
QString profileValue(const QString &path, QStringView section, QStringView key, const QString &fallback)
{
    QFile file(path);
    // A missing or unreadable file yields the fallback, just like a missing key.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return fallback;
    bool inSection = false;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (const QString &raw : lines) {
        const QString line = raw.trimmed();
        if (line.startsWith(u'[')) {
            // The section name is taken between '[' and the first ']'. When ']' is missing, mid()
            // takes the rest of the line, so "[config" still opens the section.
            inSection = line.mid(1, line.indexOf(u']') - 1).trimmed().compare(section, Qt::CaseInsensitive) == 0;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        // Lines outside the section and lines without '=' are skipped. The first matching key
        // wins, and a later duplicate is never read.
        if (!inSection || equals < 0 || line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) != 0)
            continue;
        QString value = line.mid(equals + 1).trimmed();
        // One pair of matching outer quotes is removed: '2' and "2" give 2, but "2' stays as
        // written.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        return value;
    }
    return fallback;
}

}  // namespace

QString readPageSizeSetting(const QString &programFolder)
{
    return profileValue(QDir(programFolder).filePath(QStringLiteral("MarvestaAppServ.ini")), u"config", u"pagesize",
                        QStringLiteral("1"));
}

void applyPageHeightSetting(ReportPage &page, const QString &setting)
{
    double height = 0;
    // Matching is exact on the trimmed value, so "01" or "1.0" leave the page as it is.
    if (setting == u"1")
        height = 93.1;
    else if (setting == u"2")
        height = 13.965;
    else if (setting == u"3")
        height = 27.93;
    else
        return;
    page.paperHeightMm = height;
    page.paperSize = kCustomPaper;
}

}  // namespace pagecast
