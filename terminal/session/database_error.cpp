/*
 * Both overloads show a refusal in one error box; the query overload passes the text of the
 * query's last error.
 */
#include "terminal/session/database_error.h"

#include "terminal/session/prompter.h"

#include <QSqlError>
#include <QSqlQuery>

void reportDatabaseError(Prompter &prompter, const QString &message)
{
    prompter.ask(message, kApplicationTitle, PromptButtons::Ok, PromptIcon::Error);
}

void reportDatabaseError(Prompter &prompter, const QSqlQuery &query)
{
    reportDatabaseError(prompter, query.lastError().text());
}
