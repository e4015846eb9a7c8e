#pragma once

#include "printclient/component/print_target.h"

#include <memory>

class QPainter;
class QPrinter;

namespace ticketprint {

// The workstation's default printer (CUPS), found when first needed and kept for the process.
class DefaultPrinterTarget final : public PrintTarget {
public:
    DefaultPrinterTarget();
    ~DefaultPrinterTarget() override;

    QString beginJob() override;
    QString newPage() override;
    QString endJob() override;
    void abortJob() override;
    QPainter *painter() override;
    int dpiX() const override;
    int dpiY() const override;
    QString setCustomPaper(QPageLayout::Orientation orientation, qint64 widthTenthsMm,
                           qint64 heightTenthsMm) override;

private:
    QPrinter *printer(QString *error) const;

    mutable std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<QPainter> painter_;
};

}  // namespace ticketprint
