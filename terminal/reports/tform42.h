#pragma once

#include "terminal/reports/report_services.h"

#include <QDialog>

#include <memory>

class DataGrid;
class FormattedColumns;
class QComboBox;
class QDateEdit;
class QKeyEvent;
class QLabel;
class QPushButton;
class QStandardItemModel;

// The sales summary window ("Form42"): the item totals of the sales and of the returns of one
// day and shift of the terminal, with their sums and their exports. Reads only. Created for
// each use.
class TForm42 final : public QDialog {
    Q_OBJECT
public:
    TForm42(const ReportServices &services, QWidget *parent = nullptr);
    ~TForm42() override;

    // Today, the shift list standing on its first shift, and that shift's totals.
    void FormShow();

    QLabel *Label1;
    QDateEdit *DateTimePicker1;
    QLabel *Label2;
    QComboBox *ComboBox1;
    QPushButton *Button1;  // 察看
    QPushButton *Button2;  // 关闭&C
    QLabel *Label3;        // 零售汇总
    QPushButton *Button3;  // the sales' 数据导出
    DataGrid *DBGrid1;
    QLabel *Label7;  // 累计
    QLabel *Label8;
    QLabel *Label9;
    QLabel *Label4;        // 退货汇总
    QPushButton *Button4;  // the returns' 数据导出
    DataGrid *DBGrid2;
    QLabel *Label10;  // 累计
    QLabel *Label5;
    QLabel *Label6;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void done(int r) override;

private:
    void Button1Click();
    void Button3Click();
    void Button4Click();
    // The totals of the shift's document of the day chosen; a read the store refuses is told
    // and leaves what it did not read empty.
    void openTotals();
    void closeQueries();
    void showTotals();

    ReportServices services_;
    FormattedColumns *sales_;
    FormattedColumns *returns_;
    std::unique_ptr<QStandardItemModel> gsql2;
    std::unique_ptr<QStandardItemModel> gsql3;
};

// The summary command of the main window: the window over it, modally, freed when it closes.
void ShowSalesSummary(const ReportServices &services, QWidget &mainWindow);
