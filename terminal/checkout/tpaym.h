#pragma once

#include "terminal/checkout/tender_rules.h"

#include <QDialog>

#include <functional>

class Prompter;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class Tdm;
struct SaleEntryState;
struct TerminalContext;

// The payment window ("paym") of one checkout: takes the tender for the working sale and
// hands it to the commit. Keyboard only, no buttons.
class Tpaym : public QDialog {
    Q_OBJECT
public:
    // Commits the sale with the tender and finishes the checkout; true when the sale was
    // committed. It runs while the window is still up, so it may show the change panel; the
    // window closes after it either way.
    using Settle = std::function<bool(const Tender &)>;

    Tpaym(Tdm &dm, TerminalContext &context, const SaleEntryState &sale, Prompter &prompter,
          Settle settle, QWidget *parent = nullptr);

    // Refreshes the terminal's buyid and shows the totals of the sale. Throws DatabaseError.
    void loadSale();

    // The tender of the last accepted recalculation, as the commit takes it.
    Tender tender() const { return state_.tender; }

    // Panel1 over the whole window with the change to give, painted at once so that it stays
    // visible while the receipt prints.
    void showChangePanel(const QString &change);
    void hideChangePanel();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildAmounts();
    void buildEntries();
    void buildChangePanel();
    bool EntryKeyDown(QLineEdit *entry, const QKeyEvent &event);
    void RecalcTender();
    void SettleSale();
    void showState();
    void tell(const TenderRefusal &refusal);

    Tdm &dm_;
    TerminalContext &context_;
    const SaleEntryState &sale_;
    Prompter &prompter_;
    Settle settle_;
    TenderState state_;

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label5;
    QLabel *Label7;
    QLabel *Label9;
    QLabel *Label10;
    QLabel *Label6;
    QLabel *Label8;
    QLabel *Label3;
    QLabel *Label4;
    QLabel *payway;
    QLabel *Label13;
    QLineEdit *RxCalcEdit1;
    QLabel *Label17;
    QLabel *Label18;
    QLineEdit *RxCalcEdit2;
    QLabel *Label20;
    QLabel *Label19;
    QLineEdit *RxCalcEdit3;
    QLabel *Label22;
    QLineEdit *Edit1;
    QFrame *Panel1;
    QLabel *Label12;
    QLabel *Label14;
    QLabel *Label15;
};

// The checkout command: refuses a sale without lines, otherwise opens a fresh payment window on
// it, modally. settle gets the window for its change panel. True when the sale was committed.
// Throws DatabaseError when the store refuses a statement while the window opens.
bool ShowPaymentWindow(Tdm &dm, TerminalContext &context, const SaleEntryState &sale,
                       bool saleHasLines, Prompter &prompter,
                       const std::function<bool(Tpaym &, const Tender &)> &settle,
                       QWidget *parent);
