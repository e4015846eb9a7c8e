#pragma once

#include "terminal/app/startup_view.h"
#include "terminal/app/terminal_services.h"
#include "terminal/printing/print_switch.h"
#include "terminal/sale/sale_window.h"
#include "terminal/session/clock.h"
#include "terminal/session/terminal_context.h"

#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class CalcEdit;
class DataGrid;
class DiskIdentify;
class Prompter;
class QAbstractItemModel;
class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenuBar;
class QStandardItemModel;
class SaleEntry;
class ShiftSlips;
class TCHPWD;
class Thyk;
class TSelUnit;
class Tsrzk;
class TLogin;
class Txtsd;
struct MainWindowHooks;
struct ShiftSession;
class QTimer;
class QUrl;
class StartupSequence;
class StatusPanels;
class Tdm;

// The terminal's main window: the sale on screen, the command menu, the status bar and the
// two timers. Showing it runs the start-up sequence.
class TMAIN : public QMainWindow, public SaleWindow, public StartupView {
    Q_OBJECT
public:
    TMAIN(QString programFolder, const Clock &localClock, Prompter &prompter,
          QWidget *parent = nullptr);
    ~TMAIN() override;

    // The data module comes to life after the window, then the login, lock and password
    // windows; from then on showing runs the start-up sequence.
    void useDataModule(const TerminalServices &services);
    StartupSequence *startup() const { return startup_.get(); }
    TLogin *login() const { return Login_; }
    // The working sale; it exists once the data module is in use.
    SaleEntry &saleEntry() const { return *saleEntry_; }
    ShiftSession shiftSession();

    const QString &programFolder() const { return programFolder_; }

    // The sale on screen.
    void showSaleNumber(const QString &number) override;
    void showSaleLines(QAbstractItemModel *lines) override;
    void showTotal(const QString &total) override;
    int currentLine() const override;
    void showCurrentLine(int line) override;
    void showMemberLabels(const MemberLabelTexts &texts) override;
    void showCustomerCaption(const QString &caption) override;
    void showCustomerName(const QString &name) override;
    bool memberConfirmed() const override;
    void setMemberConfirmed(bool confirmed) override;
    void showMemberStatus(const QString &status) override;
    void showEntryMode(const QString &mode) override;
    void showPriceMode(const QString &mode) override;
    void setWholesaleChecked(bool checked) override;
    QString itemCode() const override;
    void setItemCode(const QString &code) override;
    void focusItemCode() override;
    void selectItemCode() override;
    QString quantity() const override;
    void setQuantity(const QString &quantity) override;
    void focusQuantity() override;
    void clearEdit3() override;
    void clearEdit4() override;
    void startQuantityAutoCommit() override;
    void stopQuantityAutoCommit() override;

    // What the start-up sequence shows.
    bool locked() const override { return FLocked; }
    void showCaption(const QString &caption) override;
    void showStatusPanel(int panel, const QString &text) override;
    bool windowShown() const override { return isVisible(); }
    void showWindow() override { show(); }
    void closeProgram() override { endProgram(); }

    TerminalContext context;
    bool FLocked = false;
    PrintSwitch printSwitch;

    // Ends the program once the current event has returned.
    std::function<void()> endProgram;
    // The desktop's opener of documents; the result is not looked at.
    std::function<void(const QUrl &)> openDocument;
    // The quantity auto-commit asks whether an item waits for its quantity and, if so,
    // presses Enter in the quantity entry for it.
    std::function<bool()> itemPending;
    std::function<void()> enterQuantity;

    // Components, by their design names.
    QMenuBar *MainMenu1 = nullptr;
    QAction *N12 = nullptr, *N26 = nullptr, *N7 = nullptr, *N30 = nullptr, *N27 = nullptr,
            *N5 = nullptr, *N2 = nullptr;
    QAction *N16 = nullptr, *N24 = nullptr, *N25 = nullptr, *N18 = nullptr, *N22 = nullptr,
            *N20 = nullptr, *N17 = nullptr, *N13 = nullptr, *N33 = nullptr, *N34 = nullptr,
            *N35 = nullptr;
    QAction *N8 = nullptr, *N9 = nullptr, *N10 = nullptr, *N21 = nullptr, *N6 = nullptr,
            *N11 = nullptr, *N14 = nullptr, *N15 = nullptr, *N23 = nullptr, *N31 = nullptr,
            *N28 = nullptr, *N32 = nullptr;
    QAction *N19 = nullptr;

    QLabel *saleids = nullptr;
    QLabel *Label9 = nullptr, *Label101 = nullptr, *Label12 = nullptr, *Label14 = nullptr,
           *Label16 = nullptr;
    DataGrid *saleshow = nullptr;
    QLineEdit *Edit1 = nullptr;
    CalcEdit *RxCalcEdit1 = nullptr;
    QLineEdit *Edit3 = nullptr, *Edit4 = nullptr;
    QLabel *Label3 = nullptr;
    StatusPanels *StatusBar1 = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;

public slots:
    void FormShow();
    bool FormCloseQuery();
    void Timer1Timer();
    void Timer2Timer();

    void N12Click();
    void N26Click();
    void N7Click();
    void N27Click();
    void N2Click();
    void N16Click();
    void N25Click();
    void N22Click();
    void N17Click();
    void N33Click();
    void N35Click();
    void N8Click();
    void N9Click();
    void N10Click();
    void N21Click();
    void N6Click();
    void N11Click();
    void N14Click();
    void N15Click();
    void N23Click();
    void N28Click();
    void N32Click();
    void N19Click();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void buildMenu();
    void startTimers();
    MainWindowHooks windowHooks();
    // Keys of the item-code entry, the quantity entry and the grid; true when handled.
    bool Edit1KeyDown(const QKeyEvent &key);
    bool RxCalcEdit1KeyDown(const QKeyEvent &key);
    bool saleshowKeyDown(const QKeyEvent &key);
    // Runs a menu command; a statement the store refuses ends the command with its message.
    void runCommand(const std::function<void()> &command);

    QString programFolder_;
    const Clock &localClock_;
    Prompter &prompter_;
    std::unique_ptr<StartupSequence> startup_;
    std::unique_ptr<ShiftSlips> slips_;
    std::optional<TerminalServices> services_;
    std::unique_ptr<SaleEntry> saleEntry_;
    QStandardItemModel *noSaleLines_ = nullptr;
    TLogin *Login_ = nullptr;
    Txtsd *xtsd_ = nullptr;
    TCHPWD *CHPWD_ = nullptr;
    Tsrzk *srzk_ = nullptr;
    TSelUnit *SelUnit_ = nullptr;
    Thyk *hyk_ = nullptr;
};
