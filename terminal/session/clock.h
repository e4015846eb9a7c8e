#pragma once

#include <QDateTime>

// The terminal reads two clocks: its own (texts in records and receipts) and the database
// server's (business decisions). Both are injectable so tests can stand at any hour.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

// A clock that stands where it is set; for tests and for the embedded store's server time.
class SettableClock final : public Clock {
public:
    explicit SettableClock(QDateTime at) : at_(std::move(at)) {}
    QDateTime now() const override { return at_; }
    void set(QDateTime at) { at_ = std::move(at); }
    void advance(qint64 msecs) { at_ = at_.addMSecs(msecs); }

private:
    QDateTime at_;
};
