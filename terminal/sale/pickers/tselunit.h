#pragma once

#include "terminal/sale/partner_picker.h"

#include <QDialog>

#include <memory>
#include <optional>

class DataGrid;
class PartnerFilter;
class QKeyEvent;
class QLineEdit;
class QStandardItemModel;
class Tdm;

// The trading-partner picker ("SelUnit"). Created at start and kept: the partner list is read
// at the first showing only, and the search text and its filter stay from one use to the next.
class TSelUnit final : public QDialog, public PartnerPicker {
    Q_OBJECT
public:
    explicit TSelUnit(Tdm &dm, QWidget *parent = nullptr);
    ~TSelUnit() override;

    std::optional<TradingPartner> choosePartner() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    bool edt1KeyDown(const QKeyEvent &event);
    bool saleshowKeyDown(const QKeyEvent &event);
    bool chooseCurrentRow();
    void filterBy(const QString &text);

    Tdm &dm_;
    DataGrid *saleshow;
    QLineEdit *edt1;
    PartnerFilter *filter_;
    std::unique_ptr<QStandardItemModel> UniQuery1;
    std::optional<TradingPartner> chosen_;
};
