/*
 * Builds the sales detail dialog: a date picker and shift list above a grid that shows the lines
 * of one day and shift through the FormattedColumns proxy shown_. FormShow sets the date from the
 * local clock, fills the shift list and calls openDetail. The view button calls openDetail again,
 * which detaches the proxy, reads a new model into gsql2 and attaches it. The export button hands
 * whatever gsql2 holds to ExportRows. A leave key pressed in a watched control or in the dialog
 * itself goes through eventFilter or keyPressEvent.
 */
#include "terminal/reports/tform4.h"

#include "terminal/reports/formatted_columns.h"
#include "terminal/reports/report_window_parts.h"
#include "terminal/reports/sales_report_rows.h"
#include "terminal/reports/spreadsheet_export.h"
#include "terminal/session/clock.h"
#include "terminal/session/database_error.h"
#include "terminal/session/terminal_context.h"
#include "terminal/widgets/data_grid.h"
#include "terminal/widgets/window_helpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

TForm4::TForm4(const ReportServices &services, QWidget *parent)
    : QDialog(parent), services_(services)
{
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("零售明细"));
    setFixedSize(774, 448);

    Label1 = newLabel("Label1", QStringLiteral("零售日期"), this);
    DateTimePicker1 = newDatePicker(this);
    Label2 = newLabel("Label2", QStringLiteral("班次"), this);
    ComboBox1 = newShiftList(this);
    Button1 = newButton("Button1", QStringLiteral("察看"), this);
    Button2 = newButton("Button2", QStringLiteral("数据导出"), this);
    Button3 = newButton("Button3", QStringLiteral("关闭&C"), this);
    // The grid's columns and the proxy's columns both come from detailColumns(), so the headers
    // match the formatted cells.
    DBGrid1 = new DataGrid(gridColumns(detailColumns()), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    shown_ = new FormattedColumns(detailColumns(), this);
    // The grid reads only through shown_, and the store's model is attached to shown_ later, in
    // openDetail.
    DBGrid1->setSourceModel(shown_);

    auto *top = new QHBoxLayout;
    top->addWidget(Label1);
    top->addWidget(DateTimePicker1);
    top->addWidget(Label2);
    top->addWidget(ComboBox1);
    top->addWidget(Button1);
    top->addWidget(Button2);
    top->addWidget(Button3);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);

    // The tab order does not follow the layout: date, view, close, grid, shift list, then export.
    setTabOrder(DateTimePicker1, Button1);
    setTabOrder(Button1, Button3);
    setTabOrder(Button3, DBGrid1);
    setTabOrder(DBGrid1, ComboBox1);
    setTabOrder(ComboBox1, Button2);

    connect(Button1, &QPushButton::clicked, this, &TForm4::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TForm4::Button2Click);
    connect(Button3, &QPushButton::clicked, this, &QDialog::reject);
    // Only these controls go to watchKeys, and they are the ones eventFilter judges; the labels
    // are left out.
    for (QWidget *w : {static_cast<QWidget *>(DateTimePicker1), static_cast<QWidget *>(ComboBox1),
                       static_cast<QWidget *>(DBGrid1), static_cast<QWidget *>(Button1),
                       static_cast<QWidget *>(Button2), static_cast<QWidget *>(Button3)})
        watchKeys(*w, *this);
    DateTimePicker1->setFocus();
}

TForm4::~TForm4()
{
    // The derived members, gsql2 among them, are destroyed before QDialog's destructor deletes the
    // child shown_. Without this detach, the proxy would still point at a freed model while it is
    // torn down.
    shown_->setSourceModel(nullptr);
}

void TForm4::FormShow()
{
    // The date is set before the read, so the first openDetail reads today.
    DateTimePicker1->setDate(services_.localClock.now().date());
    try {
        // A refused shift read is reported and leaves the list as it is. openDetail still runs
        // with whatever text the list holds.
        fillShiftList(*ComboBox1, readShiftCodes(services_.dm, services_.context.macid));
    } catch (const DatabaseError &error) {
        reportDatabaseError(services_.prompter, error.message);
    }
    openDetail();
}

void TForm4::Button1Click()
{
    openDetail();
}

void TForm4::openDetail()
{
    // The proxy lets go first, so it never holds the model that reset frees. After a refused read
    // the grid stays empty and gsql2 stays null.
    shown_->setSourceModel(nullptr);
    gsql2.reset();
    try {
        gsql2 = readSalesDetail(services_.dm, ShiftDay{services_.context.macid,
                                                       services_.context.posid,
                                                       ComboBox1->currentText(),
                                                       dateText(*DateTimePicker1)});
    } catch (const DatabaseError &error) {
        reportDatabaseError(services_.prompter, error.message);
        return;
    }
    shown_->setSourceModel(gsql2.get());
}

void TForm4::Button2Click()
{
    // gsql2 is the last model read, and it is null after a refused read.
    ExportRows({gsql2.get(), detailColumns(), QStringLiteral(" 零售明细表")}, *this,
               services_.prompter, services_.saveDialog, services_.localClock);
}

// Every control leaves on Escape or F4 except the export button, which keeps them.
bool TForm4::eventFilter(QObject *watched, QEvent *event)
{
    // The window() check limits this to key presses inside this dialog's own controls.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == this
        && isLeaveKey(static_cast<const QKeyEvent &>(*event))) {
        // true is returned on both paths, so the leave key never reaches the control, including
        // the export button, where it closes nothing.
        if (watched != Button2)
            reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TForm4::keyPressEvent(QKeyEvent *event)
{
    if (isLeaveKey(*event)) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowSalesDetail(const ReportServices &services, QWidget &mainWindow)
{
    // The form lives on the stack. exec blocks until it closes, and the form is freed when this
    // function returns. FormShow runs first, so the grid is filled before the dialog appears.
    TForm4 form(services, &mainWindow);
    form.FormShow();
    centreWithin(form, mainWindow.frameGeometry());
    form.exec();
}
