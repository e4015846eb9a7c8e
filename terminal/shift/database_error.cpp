/*
 * Shows the refused query's error text to the operator in an error box.
 */
#include "terminal/shift/database_error.h"

#include <QSqlError>
#include <QSqlQuery>

void reportDatabaseError(Prompter &prompter, const QSqlQuery &query)
{
    prompter.ask(query.lastError().text(), QStringLiteral("错误"), PromptButtons::Ok,
                 PromptIcon::Error);
}
