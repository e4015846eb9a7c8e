/*
 * Starts a program with the given arguments under posix_spawn and collects its output and
 * resources. Standard output goes into a pipe and standard error to /dev/null. The parent reads
 * the pipe to end of file, then reaps the child with wait4 to get its exit code and peak memory.
 * The output is split into UTF-8 lines without the watchdog's start line.
 */
#include "child_run.h"

#include <QByteArray>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

extern char **environ;

namespace pagecast::testing {

ChildRun runChild(const QString &program, const QStringList &arguments)
{
    // argv points into these byte arrays, so they must outlive the spawn call.
    std::vector<QByteArray> words{program.toLocal8Bit()};
    for (const QString &argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char *> argv;
    for (QByteArray &word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        throw std::runtime_error("no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv.front(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end so that read() sees end of file once the child and its
    // descendants close theirs.
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        throw std::runtime_error("cannot start the console");
    }

    QByteArray out;
    char chunk[4096];
    // An interrupted read is retried; any other error stops reading with the output gathered so
    // far.
    for (ssize_t n; (n = read(pipeEnds[0], chunk, sizeof chunk)) != 0;) {
        if (n > 0)
            out.append(chunk, n);
        else if (errno != EINTR)
            break;
    }
    close(pipeEnds[0]);

    ChildRun run;
    int status = 0;
    rusage usage{};
    // On Linux, ru_maxrss is counted in kilobytes.
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakKibibytes = usage.ru_maxrss;
    // Dropping the final newline keeps split() from adding an empty last line.
    if (out.endsWith('\n'))
        out.chop(1);
    for (const QString &line : QString::fromUtf8(out).split(u'\n')) {
        if (line != QStringLiteral("线程定时"))
            run.lines << line;
    }
    return run;
}

}  // namespace pagecast::testing
