#pragma once

#include "terminal/printing/print_devices.h"

#include <QFont>
#include <QPainter>
#include <QPrinter>

#include <memory>

// Draws a printer job with QPainter on a QPrinter (a CUPS queue, or a PDF file in tests).
class QtPrinterCanvas final : public PrinterCanvas {
public:
    explicit QtPrinterCanvas(std::unique_ptr<QPrinter> printer);
    ~QtPrinterCanvas() override;

    bool BeginDoc(QString *error) override;
    void setFont(const QString &family, int pointSize) override;
    void setFontSize(int pointSize) override;
    int TextHeight(const QString &text) override;
    void TextOut(int x, int y, const QString &text) override;
    void Draw(int x, int y, const QImage &bitmap) override;
    // The page ends with the document.
    void EndPage() override {}
    bool EndDoc(QString *error) override;
    void Abort() override;

private:
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QFont font_;
};

// Stands in when the system has no printer at all: takes every call and outputs nothing.
class PlaceholderCanvas final : public PrinterCanvas {
public:
    PlaceholderCanvas();
    bool BeginDoc(QString *) override { return true; }
    void setFont(const QString &family, int pointSize) override;
    void setFontSize(int pointSize) override;
    int TextHeight(const QString &text) override;
    void TextOut(int, int, const QString &) override {}
    void Draw(int, int, const QImage &) override {}
    void EndPage() override {}
    bool EndDoc(QString *) override { return true; }
    void Abort() override {}

private:
    QFont font_;
};

// The typeface a canvas starts with; slips only set the size.
inline const QString kCanvasDefaultFamily = QStringLiteral("宋体");
