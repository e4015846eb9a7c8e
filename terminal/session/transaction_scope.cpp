/*
 * Turns the session's shared transaction into a scoped bracket: it begins when built, commits only
 * through commit(), and the destructor rolls back anything still open.
 */
#include "terminal/session/transaction_scope.h"

#include "terminal/session/database_error.h"
#include "terminal/session/tdm.h"

TransactionScope::TransactionScope(Tdm &dm)
    : transaction_(dm.UniTransaction1())
{
    if (!transaction_.StartTransaction())
        throw DatabaseError{transaction_.lastError()};
}

TransactionScope::~TransactionScope()
{
    if (open_)
        transaction_.Rollback();
}

void TransactionScope::commit()
{
    // Cleared first, so a failed commit, which rolls back here and throws, is not rolled back
    // again by the destructor.
    open_ = false;
    if (!transaction_.Commit()) {
        const QString message = transaction_.lastError();
        transaction_.Rollback();
        throw DatabaseError{message};
    }
}
