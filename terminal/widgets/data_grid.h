#pragma once

#include <QString>
#include <QTableView>

#include <map>
#include <vector>

class QIdentityProxyModel;

// A read-only, row-select grid over a dataset's model with a footer row under its columns.
// Columns are matched to the model by field name (the model's horizontal header text);
// fields that no column names stay hidden.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    enum class Footer { None, Text, Sum };

    struct Column {
        QString field;
        QString title = {};
        int width = 0;
        bool visible = true;
        Footer footer = Footer::None;
        QString footerText = {};
    };

    explicit DataGrid(std::vector<Column> columns, QWidget *parent = nullptr);

    // The grid does not own the model.
    void setSourceModel(QAbstractItemModel *model);
    QAbstractItemModel *sourceModel() const;

    // The model's column holding the field, or -1.
    int columnOf(const QString &field) const;
    QString footerText(const QString &field) const;
    // The sum over every row of the dataset; a grid shows a snapshot, so every row is there.
    double footerSum(const QString &field) const;

protected:
    void updateGeometries() override;

private:
    class FooterRow;

    const Column *columnFor(int section) const;
    void arrangeColumns();
    void recomputeFooter();

    std::vector<Column> columns_;
    QIdentityProxyModel *titles_;
    FooterRow *footer_;
    std::map<int, QString> footerTexts_;
};
