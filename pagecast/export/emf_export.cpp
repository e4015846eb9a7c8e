#include "pagecast/export/emf_export.h"

#include "common/pagefile/page_file.h"
#include "pagecast/export/output_file.h"
#include "pagecast/export/page_metafile.h"

#include <QFile>

namespace pagecast {

int exportPages(const PreparedReport &report, const QString &outputFolder, const QString &baseName,
                bool compress)
{
    int written = 0;
    for (const PreparedPage &page : report.pages) {
        // The whole base name stays: cut at a dot of the layout's name, files would lose the tick,
        // clash between requests and not be where the caller looks for them.
        const QString stem = outputFolder + '/' + QString::number(written + 1) + '_' + baseName;
        const QByteArray metafile = pageMetafile(page);
        writeOutputFile(stem + ".emf", compress ? pagefile::compress(metafile, QFile::encodeName(stem)) : metafile);
        ++written;
    }
    return written;
}

}  // namespace pagecast
