#pragma once

#include <QLineEdit>

// A numeric entry with three decimals, the kind the till uses for quantities and amounts.
class CalcEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CalcEdit(QWidget *parent = nullptr);
};
