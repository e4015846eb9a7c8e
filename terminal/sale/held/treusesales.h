#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class DataGrid;
class Prompter;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QStandardItemModel;
class Tdm;

// The held-sales window ("reusesales"): this terminal's held sales, the lines of the one under
// the cursor, and the take-back of that one. Created for each use.
class Treusesales final : public QDialog {
    Q_OBJECT
public:
    Treusesales(Tdm &dm, Prompter &prompter, QString macid, QString posid,
                QWidget *parent = nullptr);
    ~Treusesales() override;

    // Reads the list and stands on its first sale. Throws DatabaseError.
    void FormShow();
    // The sale number taken back; empty when none was.
    const QString &result() const { return result_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int r) override;

private:
    bool Edit1KeyDown(const QKeyEvent &event);
    void query1AfterScroll();
    void moveCursor(int step);
    int cursorRow() const;
    QString saleUnderCursor() const;
    void takeBackSaleUnderCursor();

    Tdm &dm_;
    Prompter &prompter_;
    const QString macid_;
    const QString posid_;
    QLabel *Label1;
    QLineEdit *Edit1;
    DataGrid *DBGridEh1;
    DataGrid *DBGridEh2;
    std::unique_ptr<QStandardItemModel> query1;
    std::unique_ptr<QStandardItemModel> q1;
    QString result_;
};

// Shows the held-sales window modally and answers the sale number taken back, empty when
// none was. Throws DatabaseError when the list cannot be read.
QString OpenHeldSales(Tdm &dm, Prompter &prompter, const QString &macid, const QString &posid,
                      QWidget *parent = nullptr);
