#include "terminal/app/fonts/program_fonts.h"

#include "terminal/session/window_fonts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>

namespace {

const QString kRulesFile = QStringLiteral("tillfront-fonts.conf");
// SimSun at 9 points on a 96 dpi screen.
constexpr int kDesktopFontPixels = 12;

// The executable's folder, read before the application object that would answer it exists.
QString executableFolder()
{
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    return executable.isEmpty() ? QString() : QFileInfo(executable).absolutePath();
}

}  // namespace

void useProgramFontRules()
{
    if (qEnvironmentVariableIsSet("FONTCONFIG_FILE"))
        return;
    const QString folder = executableFolder();
    if (folder.isEmpty())
        return;
    const QString rules = QDir(folder).filePath(kRulesFile);
    if (QFileInfo::exists(rules))
        qputenv("FONTCONFIG_FILE", QFile::encodeName(rules));
}

void useDesktopFont(QApplication &app)
{
    app.setFont(windowFont(kSongTi, kDesktopFontPixels));
}
