/*
 * Runs a private CUPS scheduler as a child process for tests. start writes two configuration files
 * into the folder, launches cupsd and polls until its Unix socket appears. After that,
 * addPdfQueue, makeDefault and run drive lpadmin and other client tools, with CUPS_SERVER pointing
 * at that socket. The socket path depends only on the process id, so every instance in one process
 * uses the same path. The destructor stops the scheduler and deletes the socket, and start deletes
 * it again before launching.
 */
#include "common/testing/private_cups.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

namespace {

// One limit in milliseconds for the scheduler to start, to start listening and to stop, and for
// each client tool to finish.
constexpr int kWaitMs = 10000;

// True only when the file opens and every byte is written; a short write counts as failure.
bool writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

}  // namespace

PrivateCups::PrivateCups(QString cupsd, QString lpadmin, QString folder)
    : cupsd_(std::move(cupsd))
    , lpadmin_(std::move(lpadmin))
    , folder_(std::move(folder))
    // libcups keeps the first server it was pointed at for the life of the process: a later
    // scheduler of the same process listens where the first did.
    , socket_(QDir::temp().filePath(
          QStringLiteral("tillfront-cups-%1.sock").arg(QCoreApplication::applicationPid())))
{
}

PrivateCups::~PrivateCups()
{
    // The scheduler is asked to stop first and killed only if it has not exited within the limit;
    // the last wait reaps the killed process.
    if (scheduler_.state() != QProcess::NotRunning) {
        scheduler_.terminate();
        if (!scheduler_.waitForFinished(kWaitMs))
            scheduler_.kill();
        scheduler_.waitForFinished(kWaitMs);
    }
    QFile::remove(socket_);
}

bool PrivateCups::start(QString *why)
{
    const QDir dir(folder_);
    // mkpath creates each subfolder with any missing parents and succeeds when it already exists;
    // the names match the directories that cups-files.conf below points into.
    for (const char *sub : {"spool/tmp", "cache", "state", "logs"})
        dir.mkpath(QString::fromLatin1(sub));
    // Filters run as the scheduler's unprivileged user when it runs as root; they must reach
    // the spool.
    QFile::setPermissions(folder_, QFile::permissions(folder_) | QFile::ExeGroup | QFile::ExeOther
                                       | QFile::ReadGroup | QFile::ReadOther);
    // Listen on socket_ makes cupsd create the Unix socket whose appearance start waits for; the
    // Location and Policy blocks carry no deny rules.
    const QString schedulerConf = QStringLiteral("Listen %1\n"
                                                 "LogLevel info\n"
                                                 "Browsing No\n"
                                                 "WebInterface No\n"
                                                 "<Location />\n"
                                                 "  Order allow,deny\n"
                                                 "  Allow all\n"
                                                 "</Location>\n"
                                                 "<Policy default>\n"
                                                 "  <Limit All>\n"
                                                 "    Order deny,allow\n"
                                                 "  </Limit>\n"
                                                 "</Policy>\n")
                                      .arg(socket_);
    // FileDevice Yes lets queues use file: device URIs, which addPdfQueue relies on; the root,
    // spool, cache, state and log paths all lie under folder_.
    const QString filesConf = QStringLiteral("FileDevice Yes\n"
                                             "ServerRoot %1\n"
                                             "RequestRoot %1/spool\n"
                                             "TempDir %1/spool/tmp\n"
                                             "CacheDir %1/cache\n"
                                             "StateDir %1/state\n"
                                             "AccessLog %1/logs/access_log\n"
                                             "ErrorLog %1/logs/error_log\n"
                                             "PageLog %1/logs/page_log\n")
                                  .arg(folder_);
    const bool written =
        writeFile(dir.filePath(QStringLiteral("cupsd.conf")), QFile::encodeName(schedulerConf))
        && writeFile(dir.filePath(QStringLiteral("cups-files.conf")), QFile::encodeName(filesConf));
    if (!written) {
        *why = QStringLiteral("the scheduler's configuration cannot be written in ") + folder_;
        return false;
    }

    // Without this, a socket left by an earlier scheduler would end the wait below at once, before
    // the new cupsd listens.
    QFile::remove(socket_);
    // Merged so that the readAll in the failure message below carries both output streams of
    // cupsd.
    scheduler_.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground so that QProcess owns it; -c and -s name the two files just
    // written.
    scheduler_.start(cupsd_, {QStringLiteral("-f"), QStringLiteral("-c"),
                              dir.filePath(QStringLiteral("cupsd.conf")), QStringLiteral("-s"),
                              dir.filePath(QStringLiteral("cups-files.conf"))});
    if (!scheduler_.waitForStarted(kWaitMs)) {
        *why = scheduler_.errorString();
        return false;
    }
    const QDeadlineTimer deadline(kWaitMs);
    // Polls every 50 ms and gives up early if cupsd exits before creating the socket, reporting
    // its output and the end of its error log.
    while (!QFile::exists(socket_)) {
        if (deadline.hasExpired() || scheduler_.state() != QProcess::Running) {
            *why = QStringLiteral("cupsd did not start listening: ")
                   + QString::fromLocal8Bit(scheduler_.readAll()) + logTail();
            return false;
        }
        QThread::msleep(50);
    }
    return true;
}

bool PrivateCups::addPdfQueue(const QString &name, const QString &ppd, const QString &outputFile,
                              QString *why)
{
    QString error;
    run(lpadmin_,
        {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
         QStringLiteral("file://") + outputFile, QStringLiteral("-P"), ppd},
        &error);
    if (!error.isEmpty())
        *why = error;
    return error.isEmpty();
}

bool PrivateCups::makeDefault(const QString &name, QString *why)
{
    QString error;
    run(lpadmin_, {QStringLiteral("-d"), name}, &error);
    if (!error.isEmpty())
        *why = error;
    return error.isEmpty();
}

QString PrivateCups::run(const QString &tool, const QStringList &arguments, QString *why) const
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Points the client at the private socket instead of the system's scheduler; the rest of the
    // environment is inherited.
    environment.insert(QStringLiteral("CUPS_SERVER"), socket_);
    process.setProcessEnvironment(environment);
    process.start(tool, arguments);
    const bool finished = process.waitForFinished(kWaitMs);
    // A timeout, a crash or a nonzero exit all set why to the tool's standard error; standard
    // output is returned either way.
    if (why
        && (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0))
        *why = tool + QStringLiteral(" failed: ")
               + QString::fromLocal8Bit(process.readAllStandardError());
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QString PrivateCups::logTail() const
{
    QFile log(folder_ + QStringLiteral("/logs/error_log"));
    if (!log.open(QIODevice::ReadOnly))
        return {};
    const QList<QByteArray> lines = log.readAll().split('\n');
    QStringList tail;
    // Keeps at most the last 30 elements, so with 100 lines k starts at 70; a trailing newline
    // leaves an empty last element, which counts among the 30.
    for (qsizetype k = std::max<qsizetype>(0, lines.size() - 30); k < lines.size(); ++k)
        tail << QString::fromLocal8Bit(lines[k]);
    return tail.join(u'\n');
}
