#pragma once

#include "terminal/session/prompter.h"

class QSqlQuery;

// A statement the store refused: its error goes to the operator, as an unhandled one would.
void reportDatabaseError(Prompter &prompter, const QSqlQuery &query);
