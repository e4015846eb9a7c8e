/*
 * Implements the held-sales window: a number edit above a list of this terminal's held sale
 * numbers and a grid of the lines of the sale under the list's cursor. FormShow loads the list and
 * places the cursor. Each cursor move reloads the lines and copies the number into the edit. Keys
 * pressed in the edit move the cursor, close the window or take back the sale under it.
 * OpenHeldSales loads the window, runs it modally and returns the number taken back, or an empty
 * one when it was closed.
 */
#include "terminal/sale/held/treusesales.h"

#include "terminal/sale/held/held_sales.h"
#include "terminal/session/database_error.h"
#include "terminal/session/window_fonts.h"
#include "terminal/widgets/data_grid.h"
#include "terminal/widgets/window_helpers.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

const QString kSaleId = QStringLiteral("saleid");

}  // namespace

Treusesales::Treusesales(Tdm &dm, Prompter &prompter, QString macid, QString posid,
                         QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint)
    , dm_(dm)
    , prompter_(prompter)
    , macid_(std::move(macid))
    , posid_(std::move(posid))
{
    setObjectName(QStringLiteral("reusesales"));
    setWindowTitle(QStringLiteral("恢复挂单"));
    setFont(windowFont(kSongTi, 15));
    setFixedSize(419, 382);

    Label1 = new QLabel(QStringLiteral("请输入挂单号："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));

    // The list shows only saleid, the field that saleUnderCursor and moveCursor look up by name.
    DBGridEh1 = new DataGrid({{kSaleId, QStringLiteral("销售单号"), 380}}, this);
    DBGridEh1->setObjectName(QStringLiteral("DBGridEh1"));
    DBGridEh2 = new DataGrid({{QStringLiteral("spname"), QStringLiteral("商品名称"), 170},
                              {QStringLiteral("unit"), QStringLiteral("单位"), 50},
                              {QStringLiteral("dj"), QStringLiteral("单价"), 70},
                              {QStringLiteral("sl"), QStringLiteral("数量"), 70}},
                             this);
    DBGridEh2->setObjectName(QStringLiteral("DBGridEh2"));
    DBGridEh2->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    // Only the list is a row cursor; the lines below are read-only and never take the focus.
    DBGridEh2->setFocusPolicy(Qt::NoFocus);

    auto *entry = new QHBoxLayout;
    entry->addWidget(Label1);
    entry->addWidget(Edit1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(entry);
    layout->addWidget(DBGridEh1);
    layout->addWidget(DBGridEh2);

    // Tied to the list's current row, so every move, by key or by click, reloads the lines through
    // query1AfterScroll.
    connect(DBGridEh1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &Treusesales::query1AfterScroll);
    // The edit keeps the focus and its key presses are filtered here, so the list is steered from
    // the edit.
    Edit1->installEventFilter(this);
    Edit1->setFocus();
}

Treusesales::~Treusesales() = default;

void Treusesales::FormShow()
{
    // The grid is detached before query1 is replaced, so it never refers to the model being freed.
    DBGridEh1->setSourceModel(nullptr);
    query1 = listHeldSales(dm_, macid_, posid_);
    DBGridEh1->setSourceModel(query1.get());
    // With rows, a step from no row (-1) to row 0 sets the cursor, which triggers the lines read.
    // With none, the read runs directly with an empty number, leaving the edit empty.
    if (query1->rowCount() > 0)
        moveCursor(1);  // from no row to the first
    else
        query1AfterScroll();
}

int Treusesales::cursorRow() const
{
    const QModelIndex current = DBGridEh1->currentIndex();
    // -1 stands for no current row, which a step of 1 turns into row 0.
    return current.isValid() ? current.row() : -1;
}

QString Treusesales::saleUnderCursor() const
{
    const int row = cursorRow();
    if (row < 0)
        return {};
    return DBGridEh1->model()->index(row, DBGridEh1->columnOf(kSaleId)).data().toString();
}

// The lines below follow the cursor of the list; a read the store refuses leaves them empty.
void Treusesales::query1AfterScroll()
{
    const QString saleNumber = saleUnderCursor();
    Edit1->setText(saleNumber);
    // The same detach-before-reset order as FormShow; after a refused read the lines grid stays
    // detached and shows nothing.
    DBGridEh2->setSourceModel(nullptr);
    q1.reset();
    try {
        q1 = loadHeldSaleLines(dm_, saleNumber);
    } catch (const DatabaseError &e) {
        reportDatabaseError(prompter_, e.message);
        return;
    }
    DBGridEh2->setSourceModel(q1.get());
}

void Treusesales::moveCursor(int step)
{
    const int row = cursorRow() + step;
    // Steps past either end are ignored. For example, with two rows and the cursor on row 1, Down
    // gives row 2, which is out of range, so nothing changes.
    if (row < 0 || row >= DBGridEh1->model()->rowCount())
        return;
    DBGridEh1->setCurrentIndex(DBGridEh1->model()->index(row, DBGridEh1->columnOf(kSaleId)));
}

bool Treusesales::eventFilter(QObject *watched, QEvent *event)
{
    // Only key presses in the edit are handled; when Edit1KeyDown returns true, the key is
    // consumed and never reaches the edit.
    if (watched == Edit1 && event->type() == QEvent::KeyPress)
        return Edit1KeyDown(static_cast<const QKeyEvent &>(*event));
    return QDialog::eventFilter(watched, event);
}

bool Treusesales::Edit1KeyDown(const QKeyEvent &event)
{
    switch (event.key()) {
    case Qt::Key_Escape:
        reject();
        return true;
    case Qt::Key_Up:
        moveCursor(-1);
        return true;
    case Qt::Key_Down:
        moveCursor(1);  // from no row to the first
        return true;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // Paging is left to the list grid, which receives a new event with the same type, key and
        // modifiers.
        QKeyEvent same(event.type(), event.key(), event.modifiers());
        QCoreApplication::sendEvent(DBGridEh1, &same);
        return true;
    }
    default:
        break;
    }
    // Enter is tested after the switch; other keys return false and reach the edit as typing.
    if (isEnter(event)) {
        takeBackSaleUnderCursor();
        return true;
    }
    return false;
}

// A take-back the store refuses is rolled back before it is reported; the window stays open
// on the same list, since nothing has moved.
void Treusesales::takeBackSaleUnderCursor()
{
    const QString saleNumber = saleUnderCursor();
    // An empty list gives no number, so Enter does nothing and the window stays open.
    if (saleNumber.isEmpty())
        return;
    try {
        TakeBackHeldSale(dm_, saleNumber);
    } catch (const DatabaseError &e) {
        reportDatabaseError(prompter_, e.message);
        return;
    }
    // The number is recorded only after the move has succeeded, so a window closed any other way
    // returns empty.
    result_ = saleNumber;
    accept();
}

void Treusesales::done(int r)
{
    // Both grids are detached before their models are freed, on every path that closes the dialog.
    DBGridEh1->setSourceModel(nullptr);
    DBGridEh2->setSourceModel(nullptr);
    query1.reset();
    q1.reset();
    QDialog::done(r);
}

QString OpenHeldSales(Tdm &dm, Prompter &prompter, const QString &macid, const QString &posid,
                      QWidget *parent)
{
    Treusesales reusesales(dm, prompter, macid, posid, parent);
    // The list and the first sale's lines are loaded before exec, so they are in place when the
    // window appears.
    reusesales.FormShow();
    centreWithin(reusesales, screenArea(reusesales));
    reusesales.exec();
    // Read after exec returns: the number taken back, or empty after Escape or any other close.
    return reusesales.result();
}
