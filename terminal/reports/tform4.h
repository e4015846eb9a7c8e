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

// The sales detail window ("Form4"): the terminal's sale and return lines of one day and shift,
// and their export. Reads only. Created for each use.
class TForm4 final : public QDialog {
    Q_OBJECT
public:
    TForm4(const ReportServices &services, QWidget *parent = nullptr);
    ~TForm4() override;

    // Today, the shift list standing on its first shift, and that shift's lines.
    void FormShow();

    QLabel *Label1;
    QDateEdit *DateTimePicker1;
    QLabel *Label2;
    QComboBox *ComboBox1;
    QPushButton *Button1;  // 察看
    QPushButton *Button2;  // 数据导出
    QPushButton *Button3;  // 关闭&C
    DataGrid *DBGrid1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Button1Click();
    void Button2Click();
    // The lines of the day and shift chosen; a read the store refuses is told and leaves the
    // grid empty.
    void openDetail();

    ReportServices services_;
    FormattedColumns *shown_;
    std::unique_ptr<QStandardItemModel> gsql2;
};

// The detail command of the main window: the window over it, modally, freed when it closes.
void ShowSalesDetail(const ReportServices &services, QWidget &mainWindow);
