#pragma once

#include "terminal/returns/return_rules.h"

#include <QDialog>

#include <functional>
#include <vector>

class CalcEdit;
class Prompter;
class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenuBar;
class QTableWidget;
class Tdm;

// The return window ("BACKSALE"): loads a sale by its receipt number, takes per row a return
// quantity and price, keeps the totals and hands the return to the refund window. Writes
// nothing to the store itself. Created for each use.
class TBACKSALE final : public QDialog {
    Q_OBJECT
public:
    // Opens the refund window on the return; true when the refund was confirmed there, which
    // closes this window too.
    using Settle = std::function<bool(TBACKSALE &window, const PendingReturn &pending)>;
    // Shows the help window over this one, modally.
    using Help = std::function<void(QWidget *parent)>;

    TBACKSALE(Tdm &dm, Prompter &prompter, Settle settle, Help help, QWidget *parent = nullptr);

    QLabel *Label8;
    QLineEdit *Edit1;
    QLabel *Label3;
    QTableWidget *paygrid;
    QLabel *Label1;
    QLabel *Label4;
    QLabel *Label2;
    QLineEdit *Edit2;
    QLabel *Label10;
    CalcEdit *RxCalcEdit1;
    QLabel *Label5;
    QLabel *Label7;
    QLabel *Label6;
    QLabel *Label9;
    QMenuBar *MainMenu1;
    QAction *N2;
    QAction *N14;
    QAction *N15;
    QAction *N5;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildEntries();
    void buildGrid();
    void buildMenu();
    bool Edit1KeyDown(const QKeyEvent &event);
    bool Edit2KeyDown(const QKeyEvent &event);
    bool RxCalcEdit1KeyDown(const QKeyEvent &event);
    bool moveKey(const QKeyEvent &event);
    void loadSale();
    void showRow(int row);
    // From the quantity entry the focus moves on to the price entry.
    void writeCurrentRow(bool fromQuantityEntry);
    void showTotals();
    void leaveReturn();
    void N15Click();

    Tdm &dm_;
    Prompter &prompter_;
    Settle settle_;
    Help help_;
    QString receiptNumber_;
    std::vector<ReturnLine> lines_;
    int current_ = -1;
};
