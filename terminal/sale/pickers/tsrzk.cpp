/*
 * Modal item picker. chooseItem clears the earlier barcode and snapshot, searches the terminal's
 * store, makes the first row current, centres the dialog and runs it, then answers the chosen
 * barcode or nothing. Enter and a double-click on the grid both go through saleshowDblClick;
 * Escape and F4 reject.
 */
#include "terminal/sale/pickers/tsrzk.h"

#include "terminal/widgets/window_helpers.h"
#include "terminal/sale/pickers/picker_grid.h"
#include "terminal/sale/pickers/picker_lists.h"
#include "terminal/session/terminal_context.h"
#include "terminal/session/window_fonts.h"
#include "terminal/widgets/data_grid.h"

#include <QKeyEvent>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

const QString kBarcode = QStringLiteral("barcode");
const QString kFirstField = QStringLiteral("goods_name");

}  // namespace

Tsrzk::Tsrzk(Tdm &dm, const TerminalContext &context, QWidget *parent)
    : QDialog(parent)
    , dm_(dm)
    , context_(context)
{
    setObjectName(QStringLiteral("srzk"));
    setWindowTitle(QStringLiteral("选择商品"));
    setFont(windowFont(kSongTi, 16, true));
    setFixedSize(504, 381);

    saleshow = new DataGrid({{kFirstField, QStringLiteral("商品名称"), 154},
                             {kBarcode, QStringLiteral("条码"), 143},
                             {QStringLiteral("goods_unit2"), QStringLiteral("单位"), 52},
                             {QStringLiteral("bprice"), QStringLiteral("价格"), 89},
                             {QStringLiteral("isbig"), QStringLiteral("整件"), 43}},
                            this);
    saleshow->setObjectName(QStringLiteral("saleshow"));
    saleshow->setFont(windowFont(kSongTi, 14));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(saleshow);

    saleshow->installEventFilter(this);
    saleshow->viewport()->installEventFilter(this);
}

Tsrzk::~Tsrzk() = default;

std::optional<QString> Tsrzk::chooseItem(const QString &text)
{
    PrepareItemPicker();
    SearchItems(text);
    centreWithin(*this, screenArea(*this));
    saleshow->setFocus();
    exec();
    // An empty barcode, from no choice or from a case row without a case barcode, answers nothing.
    return barcode_.isEmpty() ? std::nullopt : std::optional(barcode_);
}

void Tsrzk::PrepareItemPicker()
{
    closeQuery();
    barcode_.clear();
}

void Tsrzk::closeQuery()
{
    // The grid lets go of the snapshot before it is destroyed, so it never holds a freed model.
    saleshow->setSourceModel(nullptr);
    UniQuery1.reset();
}

void Tsrzk::SearchItems(const QString &text)
{
    // If the search throws, the grid is left with no model, and chooseItem never reaches exec.
    closeQuery();
    UniQuery1 = searchStoreItems(dm_, context_.macid, text);
    saleshow->setSourceModel(UniQuery1.get());
    // With the first row current, Enter right after opening takes row 0.
    ensureCurrentRow(*saleshow, kFirstField);
}

bool Tsrzk::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == saleshow && event->type() == QEvent::KeyPress)
        return saleshowKeyDown(static_cast<const QKeyEvent &>(*event));
    if (watched == saleshow->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        saleshowDblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool Tsrzk::saleshowKeyDown(const QKeyEvent &event)
{
    if (event.key() == Qt::Key_F4 || event.key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    if (isEnter(event)) {
        saleshowDblClick();
        return true;
    }
    return false;
}

// Enter and a double-click both take the current row; a case without a case barcode gives
// nothing to look up, so it closes as if none was chosen.
void Tsrzk::saleshowDblClick()
{
    const int row = currentRow(*saleshow);
    // With no current row, barcode_ keeps the value PrepareItemPicker cleared, so the dialog
    // rejects.
    if (row >= 0)
        barcode_ = fieldValue(*saleshow, row, kBarcode).toString();
    if (barcode_.isEmpty())
        reject();
    else
        accept();
}
