/*
 * Declares the modal member lookup dialog that serves as the MemberWindow identifying a member by
 * card number. Its key handling runs through the event filter.
 */
#pragma once

#include "terminal/members/member_window.h"

#include <QDialog>

class Prompter;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class Tdm;

// The member lookup window ("hyk") of the member command, created once at start.
class Thyk : public QDialog, public MemberWindow {
    Q_OBJECT
public:
    Thyk(Tdm &dm, Prompter &prompter, QWidget *parent = nullptr);

    bool identifyMember(MemberState &member) override;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormActivate();
    bool Edit1KeyDown(const QKeyEvent &event);
    bool Edit2KeyDown(const QKeyEvent &event);
    void BitBtn1Click();
    void refuse(const QString &text);

    Tdm &dm_;
    Prompter &prompter_;
    // Non-null only while identifyMember's exec runs. FormActivate and a successful lookup write
    // through it.
    MemberState *member_ = nullptr;

    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QPushButton *BitBtn1;
    QPushButton *BitBtn2;
};
