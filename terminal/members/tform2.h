#pragma once

#include <QDialog>

#include <array>

class Clock;
class Prompter;
class QKeyEvent;
class QLineEdit;
class Tdm;

// The member registration window ("Form2"), made for one registration. It proposes a number
// from the local clock, a default card type and name, and five years of validity.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    TForm2(Tdm &dm, Prompter &prompter, const Clock &localClock, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool EditKeyDown(int row, const QKeyEvent &event);
    void save();
    bool entriesValid();

    Tdm &dm_;
    Prompter &prompter_;
    const Clock &localClock_;

    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLineEdit *Edit3;
    QLineEdit *Edit4;
    QLineEdit *Edit5;
    std::array<QLineEdit *, 5> rows_;
};

// The registration command: the window, modally, centred on the main window.
void ShowMemberRegistration(Tdm &dm, Prompter &prompter, const Clock &localClock, QWidget *parent);
