#pragma once

#include "pagecast/engine/report_context.h"
#include "pagecast/layout/report_layout.h"
#include "pagecast/model/prepared_report.h"

#include <functional>

namespace pagecast {

// Receives each page, in order, as soon as nothing laid out later can change it.
using PageSink = std::function<void(PreparedPage &&page)>;

// Builds the finished pages of a layout: bands flow down each page, break onto new
// pages with page header, footer and marked headers repeated, groups open and close
// on their conditions, and aggregates collect over their data bands. A layout that
// shows the total page count is run twice, the first time only to count pages.
// Answers the page count.
int layOutReport(const ReportLayout &layout, ReportContext &context, const PageSink &pageDone);

// The same, keeping every page.
PreparedReport prepareReport(const ReportLayout &layout, ReportContext &context);

}  // namespace pagecast
