#pragma once

#include <QDialog>

class Prompter;
class QKeyEvent;
class QLineEdit;
class QPushButton;
class Tdm;
struct TerminalContext;

// The password change window ("CHPWD") for the logged-in operator. Its entries keep their
// texts between uses; each opens with its text selected, so what is typed replaces it.
class TCHPWD : public QDialog {
    Q_OBJECT
public:
    TCHPWD(Tdm &dm, TerminalContext &context, Prompter &prompter, QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool Edit1KeyDown(const QKeyEvent &event);
    bool Edit2KeyDown(const QKeyEvent &event);
    bool Edit3KeyDown(const QKeyEvent &event);
    void Button1Click();
    bool currentPasswordMatches() const;

    Tdm &dm_;
    TerminalContext &context_;
    Prompter &prompter_;

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QPushButton *Button1;
    QPushButton *Button2;
};

// The password command: the change window, modally.
void ChangeOperatorPassword(TCHPWD &chpwd);
