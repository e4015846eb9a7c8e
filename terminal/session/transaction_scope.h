#pragma once

class SharedTransaction;
class Tdm;

// A write bracket on the session's shared transaction: begun when constructed, committed only
// by commit(), rolled back when left any other way (an exception, an early return).
class TransactionScope {
public:
    // Throws DatabaseError when the store refuses to begin.
    explicit TransactionScope(Tdm &dm);
    ~TransactionScope();
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    // Throws DatabaseError when the store refuses the commit; the bracket is rolled back then.
    void commit();

private:
    SharedTransaction &transaction_;
    bool open_ = true;
};
