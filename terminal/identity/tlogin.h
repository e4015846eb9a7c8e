#pragma once

#include "terminal/identity/operators.h"

#include <QDialog>

#include <functional>

class DiskIdentify;
class Prompter;
class QKeyEvent;
class QLabel;
class QLineEdit;
class Tdm;
struct TerminalContext;

// The operator login dialog ("Login").
class TLogin : public QDialog {
    Q_OBJECT
public:
    // What a login asks of the main window.
    struct Hooks {
        // Takes a new sale number, shows it and reopens the sale lines on it.
        std::function<void()> startNewSale;
        // Ends the program once the current event has returned; the dialog closes itself.
        std::function<void()> endProgram;
    };

    TLogin(Tdm &dm, TerminalContext &context, const DiskIdentify &disk, Prompter &prompter,
           Hooks hooks, QWidget *parent = nullptr);

    bool OK() const { return ok_; }
    void clearOK() { ok_ = false; }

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
    Hooks hooks_;

    bool ok_ = false;
    OperatorRecord operator_;

    QLabel *Image1;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QLabel *Label1;
};

// Shows the login dialog modally; true when an operator logged in.
bool RunLogin(TLogin &login);
