#include "terminal/widgets/calc_edit.h"

#include <QRegularExpressionValidator>

namespace {

constexpr int kMaxLength = 15;

}  // namespace

CalcEdit::CalcEdit(QWidget *parent)
    : QLineEdit(parent)
{
    // A sign is let through: the callers refuse negative quantities with their own rule.
    setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral(R"(-?\d*(\.\d{0,3})?)")), this));
    setMaxLength(kMaxLength);
}
