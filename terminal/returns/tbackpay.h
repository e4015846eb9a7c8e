#pragma once

#include "common/money/currency.h"

#include <QDialog>

#include <chrono>
#include <functional>

class CalcEdit;
class Prompter;
class QFrame;
class QKeyEvent;
class QLabel;

// The refund window ("backpay"): the cashier confirms the cash paid back, exactly the refund
// due, and the return is recorded. Created for each use.
class Tbackpay final : public QDialog {
    Q_OBJECT
public:
    // Records the return while the window is up; true when it was committed.
    using Commit = std::function<bool()>;

    // changeDisplay: how long the amount paid out stays on show before the window closes.
    Tbackpay(Prompter &prompter, Currency refund, Commit commit,
             std::chrono::milliseconds changeDisplay, QWidget *parent = nullptr);

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label13;
    CalcEdit *RxCalcEdit1;
    QFrame *Panel1;
    QLabel *Label12;
    QLabel *Label14;
    QLabel *Label15;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool RxCalcEdit1KeyDown(const QKeyEvent &event);
    // Accepted once the return has been tried, whatever became of it; Esc rejects.
    void confirm();

    Prompter &prompter_;
    const Currency refund_;
    Commit commit_;
    const std::chrono::milliseconds changeDisplay_;
};
