#pragma once

#include "printclient/common/testing/recording_message_box.h"
#include "printclient/component/shared_printer.h"
#include "printclient/component/testing/recording_target.h"
#include "printclient/component/ticketprint58.h"
#include "terminal/session/testing/test_application.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace ticketprint::testing {

// One shared printer recording at 100 dpi across and 200 dpi down, so a coordinate converted
// on the wrong axis shows; and one object drawing on it.
class PrinterFixture : public ::testing::Test {
protected:
    static constexpr int kDpiX = 100;
    static constexpr int kDpiY = 200;

    PrinterFixture()
    {
        ensureTestApplication<QGuiApplication>();
        auto target = std::make_unique<RecordingTarget>(kDpiX, kDpiY);
        target_ = target.get();
        printer_ = std::make_unique<SharedPrinter>(std::move(target));
        object_ = std::make_unique<Ticketprint58>(*printer_, box_);
    }

    std::unique_ptr<Ticketprint58> newObject()
    {
        return std::make_unique<Ticketprint58>(*printer_, box_);
    }

    // What the job's pages got, page by page.
    const std::vector<Drawn> &page(std::size_t index) const
    {
        return target_->pages().at(index)->drawn();
    }

    RecordingTarget *target_ = nullptr;
    printclient::testing::RecordingMessageBox box_;
    std::unique_ptr<SharedPrinter> printer_;
    std::unique_ptr<Ticketprint58> object_;
};

}  // namespace ticketprint::testing
