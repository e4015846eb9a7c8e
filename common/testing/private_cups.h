#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A CUPS scheduler of the test's own: its configuration, spool and logs in one folder, reached
// through a socket of its own (so it never meets the system's scheduler), with queues that
// write each job's PDF to a file.
class PrivateCups {
public:
    // The scheduler and the administration tool; nothing is started yet.
    PrivateCups(QString cupsd, QString lpadmin, QString folder);
    ~PrivateCups();
    PrivateCups(const PrivateCups &) = delete;
    PrivateCups &operator=(const PrivateCups &) = delete;

    // Starts the scheduler and waits until it listens; false with the reason.
    bool start(QString *why);
    // What CUPS_SERVER names for clients of this scheduler.
    const QString &server() const { return socket_; }

    // A queue printing PDF through the given PPD's filters into outputFile.
    bool addPdfQueue(const QString &name, const QString &ppd, const QString &outputFile,
                     QString *why);
    // Makes the queue the scheduler's default printer.
    bool makeDefault(const QString &name, QString *why);
    // Runs a CUPS client tool against this scheduler; its standard output, or nothing.
    QString run(const QString &tool, const QStringList &arguments, QString *why = nullptr) const;

    // The end of the scheduler's error log, to explain a failure.
    QString logTail() const;

private:
    QString cupsd_;
    QString lpadmin_;
    QString folder_;
    QString socket_;
    QProcess scheduler_;
};
