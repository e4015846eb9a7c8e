#pragma once

#include <QDialog>

class Prompter;
class QLineEdit;
class QPushButton;
struct TerminalContext;

// The lock window ("xtsd"): only the logged-in operator's password closes it.
class Txtsd : public QDialog {
    Q_OBJECT
public:
    Txtsd(const TerminalContext &context, Prompter &prompter, QWidget *parent = nullptr);

    // Shows the window modally while the terminal is locked; the right password shows the main
    // window again and clears locked.
    void runLocked(QWidget &mainWindow, bool &locked);

    // Every way of closing (the button, Enter, Escape, the window's close button) comes here.
    void done(int result) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool FormCloseQuery();

    const TerminalContext &context_;
    Prompter &prompter_;
    QWidget *mainWindow_ = nullptr;
    bool *locked_ = nullptr;

    QLineEdit *Edit1;
    QPushButton *Button1;
};

// The lock command: sets locked, hides the main window and waits in the lock window.
void LockTerminal(Txtsd &xtsd, QWidget &mainWindow, bool &locked);
