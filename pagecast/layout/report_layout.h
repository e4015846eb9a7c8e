#pragma once

#include "pagecast/model/prepared_report.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>
#include <vector>

// A report layout as loaded from a ".fr3" file, before any data is bound.
// Positions and sizes are pixels at 96 per inch, relative to the owning band.
namespace pagecast {

struct DisplayFormat {
    enum class Kind { Text, Numeric, DateTime, Boolean };
    Kind kind = Kind::Text;
    QString formatText;
    QString decimalSeparator;  // empty: keep "."
};

struct MemoObject {
    QString name;
    QRectF rect;
    bool visible = true;
    bool printable = true;
    QString text;  // memo lines joined by CR LF, with [expressions]
    bool allowExpressions = true;
    QString openDelimiter = QStringLiteral("[");
    QString closeDelimiter = QStringLiteral("]");
    FontSpec font;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    FrameSpec frame;
    std::optional<Bgr> fill;
    bool wordWrap = true;
    double gapX = 2;
    double gapY = 1;
    double lineSpacing = 2;
    enum class Stretch { None, ActualHeight, MaxHeight };
    Stretch stretch = Stretch::None;  // only inside a stretched band
    bool hideZeros = false;
    bool suppressRepeated = false;
    DisplayFormat format;
    bool chineseAmount = false;  // the text is one amount, printed in Chinese capital numerals
};

struct LineObject {
    QString name;
    QRectF rect;  // a zero width or height draws a vertical or horizontal line
    bool printable = true;
    bool visible = true;
    bool diagonal = false;
    Bgr color = 0;
    double width = 1;
};

struct ShapeObject {
    QString name;
    QRectF rect;
    bool printable = true;
    bool visible = true;
    ShapeItem::Kind kind = ShapeItem::Kind::Rectangle;
    Bgr penColor = 0;
    double penWidth = 1;
    std::optional<Bgr> fill;
};

struct PictureObject {
    QString name;
    QRectF rect;
    bool printable = true;
    bool visible = true;
    QImage image;
    FrameSpec frame;
};

using LayoutObject = std::variant<MemoObject, LineObject, ShapeObject, PictureObject>;

enum class BandKind {
    ReportTitle,
    ReportSummary,
    PageHeader,
    PageFooter,
    Header,
    Footer,
    MasterData,
    DetailData,  // printed under each row of the master data band above it
    GroupHeader,
    GroupFooter,
    Child,
    Other  // bands this engine does not print (column bands, overlays, detail levels)
};

struct Band {
    BandKind kind = BandKind::Other;
    QString name;
    double top = 0;
    double height = 0;
    bool visible = true;
    bool stretched = false;
    bool startNewPage = false;
    bool printOnFirstPage = true;
    bool printOnLastPage = true;
    bool reprintOnNewPage = false;
    QString dataSetName;   // master and detail data
    int rowCount = 0;      // master data without a dataset
    QString filter;        // master data: rows for which this expression is false are skipped
    QString condition;     // group header
    QString childName;     // band printed right after this one
    std::vector<LayoutObject> objects;
};

struct ReportPage {
    QString name;
    bool printable = false;  // false for the data page
    int tag = 0;
    double paperWidthMm = 210;
    double paperHeightMm = 297;
    double leftMarginMm = 10;
    double rightMarginMm = 10;
    double topMarginMm = 10;
    double bottomMarginMm = 10;
    int paperSize = 9;  // DMPAPER_A4
    bool landscape = false;
    bool titleBeforeHeader = true;
    std::vector<Band> bands;
};

struct QueryParameter {
    QString name;
    QString expression;
};

struct QueryDeclaration {
    QString name;  // the name bands and expressions use (UserName)
    QString componentName;
    QString sql;
    QString master;  // a detail query: parameters nobody declares take this dataset's fields
    std::vector<QueryParameter> parameters;
};

struct ReportVariable {
    QString name;
    QString value;  // an expression text
};

struct ReportLayout {
    std::vector<ReportVariable> variables;
    std::vector<QueryDeclaration> queries;
    std::vector<ReportPage> pages;  // in file order, data page included
};

}  // namespace pagecast
