/*
 * Runs a window command; a DatabaseError rolls back the shared transaction first, then its message
 * is shown through the prompter.
 */
#include "terminal/session/store_command.h"

#include "terminal/session/database_error.h"
#include "terminal/session/tdm.h"

void runStoreCommand(Tdm &dm, Prompter &prompter, const std::function<void()> &command)
{
    try {
        command();
    } catch (const DatabaseError &error) {
        dm.UniTransaction1().RollbackIfActive();
        reportDatabaseError(prompter, error.message);
    }
}
