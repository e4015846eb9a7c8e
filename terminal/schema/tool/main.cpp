// tillfront-store create FILE [--demo HARDID]
// Creates an embedded store file with every table of the store database and, with --demo,
// fills it with the demo shop and registers the machine HARDID as its terminal (HARDID may be
// empty: the id of a machine whose disk serial cannot be read).

#include "terminal/schema/demo_seed.h"
#include "terminal/schema/store_schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QStringList>
#include <QTextStream>

#include <optional>

namespace {

constexpr int kDone = 0;
constexpr int kFailed = 1;
constexpr int kUsage = 2;

struct Request {
    QString file;
    std::optional<QString> demoHardid;
};

std::optional<Request> parse(const QStringList &arguments)
{
    if (arguments.size() < 3 || arguments.at(1) != QLatin1String("create"))
        return std::nullopt;
    Request request{arguments.at(2), std::nullopt};
    if (arguments.size() == 3)
        return request;
    if (arguments.size() == 5 && arguments.at(3) == QLatin1String("--demo")) {
        request.demoHardid = arguments.at(4);
        return request;
    }
    return std::nullopt;
}

// The connection is closed and removed before the file may be deleted.
bool build(const Request &request, QString *error)
{
    const QString connection = QStringLiteral("tillfront-store");
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(request.file);
        if (!db.open())
            *error = QStringLiteral("Cannot open %1.").arg(request.file);
        else
            ok = createEmbeddedStore(db, error)
                && (!request.demoHardid || seedDemoStore(db, *request.demoHardid, error));
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);

    const std::optional<Request> request = parse(QCoreApplication::arguments());
    if (!request) {
        err << "usage: tillfront-store create FILE [--demo HARDID]\n";
        return kUsage;
    }
    if (QFileInfo::exists(request->file)) {
        err << request->file << " already exists; it is left as it is.\n";
        return kFailed;
    }
    // Claimed empty first (SQLite takes an empty file as an empty database), so that a file
    // that appears meanwhile is never overwritten or removed.
    {
        QFile claim(request->file);
        if (!claim.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            err << "Cannot create " << request->file << ": " << claim.errorString() << "\n";
            return kFailed;
        }
    }
    QString error;
    if (!build(*request, &error)) {
        QFile::remove(request->file);
        err << "tillfront-store: " << error << "\n";
        return kFailed;
    }
    return kDone;
}
