#pragma once

#include "terminal/identity/operators.h"

#include <QDialog>
#include <QString>

#include <optional>

class DiskIdentify;
class Prompter;
class QKeyEvent;
class QLabel;
class QLineEdit;
class SaleEntry;
class Tdm;
struct TerminalContext;

// The operator login dialog ("Login").
class TLogin : public QDialog {
    Q_OBJECT
public:
    // A login starts the sale on the main window afresh, under a new sale number.
    TLogin(Tdm &dm, TerminalContext &context, const DiskIdentify &disk, Prompter &prompter,
           SaleEntry &sale, QWidget *parent = nullptr);

    bool OK() const { return ok_; }
    void clearOK()
    {
        ok_ = false;
        programEnd_.reset();
    }
    // Set when the dialog closed to end the program (Alt+F4, or no sale number to be had):
    // the message the cashier is shown before the program ends. Whoever ran the login shows
    // it and ends the program.
    const std::optional<QString> &programEnd() const { return programEnd_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool Edit3KeyDown(const QKeyEvent &event);
    bool Edit4KeyDown(const QKeyEvent &event);
    void acceptCode();
    void acceptPassword();
    // Looks the typed code up; shows the refusal and answers false unless it is allowed.
    bool lookUpTypedCode();
    void logIn();
    void endProgram(const QString &message);

    Tdm &dm_;
    TerminalContext &context_;
    const DiskIdentify &disk_;
    Prompter &prompter_;
    SaleEntry &sale_;

    bool ok_ = false;
    std::optional<QString> programEnd_;
    OperatorRecord operator_;

    QLabel *Image1;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QLabel *Label1;
};

// Shows the login dialog modally; true when an operator logged in. When it is false, the
// dialog's programEnd() says whether the program is to end.
bool RunLogin(TLogin &login);
