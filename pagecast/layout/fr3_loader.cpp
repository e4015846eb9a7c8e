/*
 * Reads a report layout from its XML form into a ReportLayout of variables, query declarations and
 * pages of bands holding objects. Fr3Reader walks the document with one forward-only
 * QXmlStreamReader, descending from the report's children through pages and bands to objects. Each
 * handler consumes elements up to its own closing tag, so the caller's loop resumes at the right
 * depth. The free functions turn one element's attributes into one model value, with per-property
 * defaults. Pictures are decoded while reading and their pixels summed against the request limit.
 * An oversized file or picture total raises ReportError, while a wrong root or malformed XML
 * yields no layout.
 */
#include "pagecast/layout/fr3_loader.h"

#include "pagecast/layout/layout_attributes.h"
#include "pagecast/layout/picture_data.h"
#include "pagecast/expr/report_error.h"
#include "pagecast/model/request_limits.h"

#include <QFile>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdlib>

namespace pagecast {

namespace {

// Matches the element name exactly, case included; unknown names give BandKind::Other.
BandKind bandKindFor(QStringView element)
{
    static const std::pair<QStringView, BandKind> kinds[] = {
        {u"TfrxReportTitle", BandKind::ReportTitle}, {u"TfrxReportSummary", BandKind::ReportSummary},
        {u"TfrxPageHeader", BandKind::PageHeader},   {u"TfrxPageFooter", BandKind::PageFooter},
        {u"TfrxHeader", BandKind::Header},           {u"TfrxFooter", BandKind::Footer},
        {u"TfrxMasterData", BandKind::MasterData},   {u"TfrxGroupHeader", BandKind::GroupHeader},
        {u"TfrxGroupFooter", BandKind::GroupFooter}, {u"TfrxChild", BandKind::Child},
        {u"TfrxDetailData", BandKind::DetailData},
    };
    for (const auto &[name, kind] : kinds) {
        if (element == name)
            return kind;
    }
    return BandKind::Other;
}

// Column headers and footers, overlays and sub-detail bands are read as bands too, though their
// kind stays BandKind::Other.
bool isBandElement(QStringView element)
{
    return bandKindFor(element) != BandKind::Other || element == u"TfrxColumnHeader" || element == u"TfrxColumnFooter"
           || element == u"TfrxOverlay" || element == u"TfrxSubdetailData";
}

QRectF objectRect(const LayoutAttributes &a)
{
    return {a.number(u"Left"), a.number(u"Top"), a.number(u"Width"), a.number(u"Height")};
}

// Memo texts were saved in several spellings over the pack's versions.
QString memoText(const LayoutAttributes &a)
{
    // The first spelling present wins, in the order Text, Memo.UTF8W, Memo.UTF8, Memo.Text.
    if (a.has(u"Text"))
        return a.text(u"Text");
    if (a.has(u"Memo.UTF8W"))
        return a.text(u"Memo.UTF8W");
    if (a.has(u"Memo.UTF8")) {
        const QString raw = a.text(u"Memo.UTF8");
        // Memo.UTF8 text whose characters all fit in one byte is treated as UTF-8 bytes seen one
        // byte per character, and decoded again. Text with wider characters is already decoded and
        // kept as it is.
        const bool bytesOnly = std::all_of(raw.cbegin(), raw.cend(), [](QChar c) { return c.unicode() < 256; });
        return bytesOnly ? QString::fromUtf8(raw.toLatin1()) : raw;
    }
    return a.text(u"Memo.Text");
}

// Unknown or missing values fall back to left, and haBlock maps to justified text.
HAlign hAlignFor(QStringView text)
{
    if (text == u"haRight")
        return HAlign::Right;
    if (text == u"haCenter")
        return HAlign::Center;
    if (text == u"haBlock")
        return HAlign::Justify;
    return HAlign::Left;
}

VAlign vAlignFor(QStringView text)
{
    if (text == u"vaBottom")
        return VAlign::Bottom;
    if (text == u"vaCenter")
        return VAlign::Center;
    return VAlign::Top;
}

DisplayFormat::Kind formatKindFor(QStringView text)
{
    if (text == u"fkNumeric")
        return DisplayFormat::Kind::Numeric;
    if (text == u"fkDateTime")
        return DisplayFormat::Kind::DateTime;
    if (text == u"fkBoolean")
        return DisplayFormat::Kind::Boolean;
    return DisplayFormat::Kind::Text;
}

FontSpec fontFrom(const LayoutAttributes &a)
{
    FontSpec font;
    font.name = a.text(u"Font.Name", QStringLiteral("Arial"));
    // A height is a size like any other: clamped, so neither its sign nor the drawing overflows.
    const auto largest = static_cast<int>(kLargestLayoutNumber);
    // The default height -13 gives 13 pixels. The sign is dropped after clamping, so -20 and 20
    // give the same height.
    font.heightPx = std::abs(std::clamp(a.integer(u"Font.Height", -13), -largest, largest));
    // Style is a bit set: 1 bold, 2 italic, 4 underline, 8 strike-out. So 5 means bold and
    // underlined.
    const int style = a.integer(u"Font.Style", 0);
    font.bold = style & 1;
    font.italic = style & 2;
    font.underline = style & 4;
    font.strikeOut = style & 8;
    font.color = a.colour(u"Font.Color", 0).value_or(0);
    font.charset = a.integer(u"Font.Charset", 134);
    return font;
}

FrameSpec frameFrom(const LayoutAttributes &a)
{
    FrameSpec frame;
    frame.sides = a.frameSides(u"Frame.Typ");
    frame.color = a.colour(u"Frame.Color", 0).value_or(0);
    frame.width = a.number(u"Frame.Width", 1);
    return frame;
}

std::optional<Bgr> fillFrom(const LayoutAttributes &a)
{
    // When Fill.BackColor exists at all it decides the fill, even over Color; Color is read only
    // without it.
    if (a.has(u"Fill.BackColor"))
        return a.colour(u"Fill.BackColor", std::nullopt);
    return a.colour(u"Color", std::nullopt);
}

MemoObject memoFrom(const LayoutAttributes &a, QStringView element)
{
    MemoObject memo;
    memo.name = a.text(u"Name");
    memo.rect = objectRect(a);
    memo.visible = a.flag(u"Visible", true);
    memo.printable = a.flag(u"Printable", true);
    memo.text = memoText(a);
    memo.allowExpressions = a.flag(u"AllowExpressions", true);
    // The delimiters are split at the first comma and used only when both sides are non-empty.
    // "<%,%>" gives "<%" and "%>", while ",]" or "[," keep the memo's defaults.
    const QString delimiters = a.text(u"ExpressionDelimiters", QStringLiteral("[,]"));
    const qsizetype comma = delimiters.indexOf(u',');
    if (comma > 0 && comma + 1 < delimiters.size()) {
        memo.openDelimiter = delimiters.left(comma);
        memo.closeDelimiter = delimiters.mid(comma + 1);
    }
    memo.font = fontFrom(a);
    memo.hAlign = hAlignFor(a.text(u"HAlign"));
    memo.vAlign = vAlignFor(a.text(u"VAlign"));
    memo.frame = frameFrom(a);
    memo.fill = fillFrom(a);
    memo.wordWrap = a.flag(u"WordWrap", true);
    memo.gapX = a.number(u"GapX", 2);
    memo.gapY = a.number(u"GapY", 1);
    memo.lineSpacing = a.number(u"LineSpacing", 2);
    const QString stretch = a.text(u"StretchMode");
    // Unknown stretch modes read as None.
    memo.stretch = stretch == u"smActualHeight" ? MemoObject::Stretch::ActualHeight
                   : stretch == u"smMaxHeight"  ? MemoObject::Stretch::MaxHeight
                                                : MemoObject::Stretch::None;
    memo.hideZeros = a.flag(u"HideZeros", false);
    memo.suppressRepeated = a.flag(u"SuppressRepeated", false);
    memo.format.kind = formatKindFor(a.text(u"DisplayFormat.Kind"));
    memo.format.formatText = a.text(u"DisplayFormat.FormatStr");
    memo.format.decimalSeparator = a.text(u"DisplayFormat.DecimalSeparator");

    // DataSetName wins over DataSet. Empty text with both a data set and a field becomes a field
    // expression such as [Orders."Total"].
    const QString dataSet = a.text(u"DataSetName", a.text(u"DataSet"));
    const QString dataField = a.text(u"DataField");
    if (memo.text.isEmpty() && !dataSet.isEmpty() && !dataField.isEmpty())
        memo.text = QStringLiteral("[%1.\"%2\"]").arg(dataSet, dataField);

    // The money object is read like a memo and marked with chineseAmount. Its Expression
    // attribute, when present, replaces the text as one bracketed expression.
    if (element == u"TfrxChineseMoneyObject") {
        memo.chineseAmount = true;
        if (a.has(u"Expression"))
            memo.text = QStringLiteral("[%1]").arg(a.text(u"Expression"));
    }
    return memo;
}

ShapeItem::Kind shapeKindFor(QStringView text)
{
    if (text == u"skRoundRectangle")
        return ShapeItem::Kind::RoundRectangle;
    if (text == u"skEllipse")
        return ShapeItem::Kind::Ellipse;
    if (text == u"skTriangle")
        return ShapeItem::Kind::Triangle;
    if (text == u"skDiamond")
        return ShapeItem::Kind::Diamond;
    return ShapeItem::Kind::Rectangle;
}

// Element names it does not know give no object, so readBandObjects leaves them out.
std::optional<LayoutObject> objectFrom(QStringView element, const LayoutAttributes &a)
{
    if (element == u"TfrxMemoView" || element == u"TfrxSysMemoView" || element == u"TfrxDMPMemoView"
        || element == u"TfrxChineseMoneyObject")
        return memoFrom(a, element);
    if (element == u"TfrxLineView") {
        LineObject line;
        line.name = a.text(u"Name");
        line.rect = objectRect(a);
        line.visible = a.flag(u"Visible", true);
        line.printable = a.flag(u"Printable", true);
        line.diagonal = a.flag(u"Diagonal", false);
        // Lines and shapes take their colour and width from the Frame properties, defaulting to
        // colour 0 and width 1.
        line.color = a.colour(u"Frame.Color", 0).value_or(0);
        line.width = a.number(u"Frame.Width", 1);
        return line;
    }
    if (element == u"TfrxShapeView") {
        ShapeObject shape;
        shape.name = a.text(u"Name");
        shape.rect = objectRect(a);
        shape.visible = a.flag(u"Visible", true);
        shape.printable = a.flag(u"Printable", true);
        shape.kind = shapeKindFor(a.text(u"Shape"));
        shape.penColor = a.colour(u"Frame.Color", 0).value_or(0);
        shape.penWidth = a.number(u"Frame.Width", 1);
        shape.fill = fillFrom(a);
        return shape;
    }
    if (element == u"TfrxPictureView") {
        PictureObject picture;
        picture.name = a.text(u"Name");
        picture.rect = objectRect(a);
        picture.visible = a.flag(u"Visible", true);
        picture.printable = a.flag(u"Printable", true);
        // The picture is decoded here, while the layout is read; countPicture checks its size
        // afterwards.
        picture.image = decodePictureData(a.text(u"Picture.PropData"));
        picture.frame = frameFrom(a);
        return picture;
    }
    return std::nullopt;
}

Band bandFrom(QStringView element, const LayoutAttributes &a)
{
    Band band;
    band.kind = bandKindFor(element);
    band.name = a.text(u"Name");
    band.top = a.number(u"Top");
    band.height = a.number(u"Height");
    band.visible = a.flag(u"Visible", true);
    band.stretched = a.flag(u"Stretched", false);
    band.startNewPage = a.flag(u"StartNewPage", false);
    band.printOnFirstPage = a.flag(u"PrintOnFirstPage", true);
    band.printOnLastPage = a.flag(u"PrintOnLastPage", true);
    band.reprintOnNewPage = a.flag(u"ReprintOnNewPage", false);
    band.dataSetName = a.text(u"DataSetName", a.text(u"DataSet"));
    band.rowCount = a.integer(u"RowCount", 0);
    band.filter = a.text(u"Filter");
    band.condition = a.text(u"Condition");
    band.childName = a.text(u"Child");
    return band;
}

ReportPage pageFrom(QStringView element, const LayoutAttributes &a)
{
    ReportPage page;
    page.name = a.text(u"Name");
    // Only report pages print; data and dialog pages are kept as pages but marked non-printable.
    page.printable = element == u"TfrxReportPage";
    page.tag = a.integer(u"Tag", 0);
    // Missing paper sizes default to 210 by 297 mm, and missing margins to 10 mm.
    page.paperWidthMm = a.number(u"PaperWidth", 210);
    page.paperHeightMm = a.number(u"PaperHeight", 297);
    page.leftMarginMm = a.number(u"LeftMargin", 10);
    page.rightMarginMm = a.number(u"RightMargin", 10);
    page.topMarginMm = a.number(u"TopMargin", 10);
    page.bottomMarginMm = a.number(u"BottomMargin", 10);
    page.paperSize = a.integer(u"PaperSize", 9);
    page.landscape = a.text(u"Orientation") == u"poLandscape";
    page.titleBeforeHeader = a.flag(u"TitleBeforeHeader", true);
    return page;
}

class Fr3Reader {
public:
    explicit Fr3Reader(const QByteArray &xml) : xml_(xml) {}

    // The root must be TfrxReport. Its direct children are dispatched by name, and anything else
    // is skipped whole.
    std::optional<ReportLayout> read()
    {
        if (!xml_.readNextStartElement() || xml_.name() != u"TfrxReport")
            return std::nullopt;
        ReportLayout layout;
        // readNextStartElement returns false at the root's closing tag, at the document's end or
        // on an error. The hasError check below tells these cases apart.
        while (xml_.readNextStartElement()) {
            const QStringView element = xml_.name();
            if (element == u"Variables")
                readVariables(layout);
            else if (element == u"TfrxDataPage")
                readDataPage(layout);
            else if (element == u"TfrxReportPage" || element == u"TfrxDialogPage")
                readReportPage(layout);
            else
                xml_.skipCurrentElement();
        }
        // A parse error anywhere discards everything read so far, so a broken or truncated
        // document never gives a partial layout.
        if (xml_.hasError())
            return std::nullopt;
        return layout;
    }

private:
    void readVariables(ReportLayout &layout)
    {
        while (xml_.readNextStartElement()) {
            const QXmlStreamAttributes attributes = xml_.attributes();
            const LayoutAttributes a(attributes);
            const QString name = a.text(u"Name");
            // Category items carry their name behind a leading blank and no value.
            if (!name.startsWith(u' ') && !name.isEmpty())
                layout.variables.push_back({name, a.text(u"Value")});
            // Leaves the reader on the item's closing tag, so the next readNextStartElement finds
            // the following sibling.
            xml_.skipCurrentElement();
        }
    }

    void readDataPage(ReportLayout &layout)
    {
        const QXmlStreamAttributes pageAttributes = xml_.attributes();
        // The data page becomes a non-printable page built from its own attributes, added before
        // its queries.
        layout.pages.push_back(pageFrom(u"TfrxDataPage", LayoutAttributes(pageAttributes)));
        while (xml_.readNextStartElement()) {
            const QXmlStreamAttributes attributes = xml_.attributes();
            const LayoutAttributes a(attributes);
            // Only children carrying SQL become queries; any other data component is skipped
            // whole.
            if (a.has(u"SQL.Text") || a.has(u"SQL")) {
                QueryDeclaration query;
                // The query is named by its UserName, falling back to the component name.
                query.name = a.text(u"UserName", a.text(u"Name"));
                query.componentName = a.text(u"Name");
                query.sql = a.text(u"SQL.Text", a.text(u"SQL"));
                query.master = a.text(u"Master");
                // Parameters may come both as XML text in an attribute and as child elements. Both
                // sets are appended, the attribute's first.
                if (a.has(u"Parameters"))
                    readParameterXml(a.text(u"Parameters").toUtf8(), query);
                // Consumes the query element's children up to its closing tag, which is why no
                // skip follows in this branch.
                readParameterChildren(query);
                layout.queries.push_back(query);
            } else {
                xml_.skipCurrentElement();
            }
        }
    }

    // Parameters nest as <Parameters><item Name=... Expression=.../></Parameters>.
    void readParameterChildren(QueryDeclaration &query)
    {
        while (xml_.readNextStartElement()) {
            // Either container name is accepted. Each item inside is read from its attributes, and
            // its own content is skipped.
            if (xml_.name() == u"Parameters" || xml_.name() == u"Params") {
                while (xml_.readNextStartElement()) {
                    const QXmlStreamAttributes attributes = xml_.attributes();
                    addParameter(LayoutAttributes(attributes), query);
                    xml_.skipCurrentElement();
                }
            } else {
                xml_.skipCurrentElement();
            }
        }
    }

    // Parses the attribute's text with its own reader, so errors there leave the document reader
    // untouched. Every element with a Name attribute is taken, at any depth.
    static void readParameterXml(const QByteArray &text, QueryDeclaration &query)
    {
        QXmlStreamReader inner(text);
        while (!inner.atEnd()) {
            if (inner.readNext() == QXmlStreamReader::StartElement && inner.attributes().hasAttribute(QStringLiteral("Name"))) {
                const QXmlStreamAttributes attributes = inner.attributes();
                addParameter(LayoutAttributes(attributes), query);
            }
        }
    }

    // Items without a name are dropped, and the value falls back from Expression to Value.
    static void addParameter(const LayoutAttributes &a, QueryDeclaration &query)
    {
        const QString name = a.text(u"Name");
        if (!name.isEmpty())
            query.parameters.push_back({name, a.text(u"Expression", a.text(u"Value"))});
    }

    void readReportPage(ReportLayout &layout)
    {
        const QString element = xml_.name().toString();
        const QXmlStreamAttributes pageAttributes = xml_.attributes();
        ReportPage page = pageFrom(element, LayoutAttributes(pageAttributes));
        while (xml_.readNextStartElement()) {
            const QString child = xml_.name().toString();
            // Band elements are read with their objects; any other child of the page is skipped
            // whole.
            if (isBandElement(child)) {
                const QXmlStreamAttributes attributes = xml_.attributes();
                Band band = bandFrom(child, LayoutAttributes(attributes));
                readBandObjects(band);
                page.bands.push_back(std::move(band));
            } else {
                xml_.skipCurrentElement();
            }
        }
        // The page is appended after all its bands, so pages and data pages keep document order.
        layout.pages.push_back(std::move(page));
    }

    void readBandObjects(Band &band)
    {
        while (xml_.readNextStartElement()) {
            const QString element = xml_.name().toString();
            const QXmlStreamAttributes attributes = xml_.attributes();
            // Elements objectFrom does not know are dropped, and each object's own children are
            // skipped.
            if (auto object = objectFrom(element, LayoutAttributes(attributes))) {
                // Pixels are counted as each picture is read, so the limit can throw partway
                // through a band.
                if (const auto *picture = std::get_if<PictureObject>(&*object))
                    countPicture(picture->image);
                band.objects.push_back(std::move(*object));
            }
            xml_.skipCurrentElement();
        }
    }

    // Each picture is refused before it is decoded when it alone is too large; together they
    // may pass the limit by one picture at most.
    void countPicture(const QImage &image)
    {
        // The sum runs over the whole layout, not per page or band. The 64-bit product keeps width
        // times height from overflowing int.
        picturePixels_ += std::int64_t(image.width()) * image.height();
        if (picturePixels_ > limits::kPicturePixels)
            throw ReportError(limits::kErrorKind, QStringLiteral("The layout's pictures hold more than %1 pixels")
                                                      .arg(limits::kPicturePixels));
    }

    QXmlStreamReader xml_;
    // Starts at zero for every document, since loadLayoutXml builds a new Fr3Reader each time.
    std::int64_t picturePixels_ = 0;
};

}  // namespace

std::optional<ReportLayout> loadLayoutXml(const QByteArray &xml)
{
    return Fr3Reader(xml).read();
}

std::optional<ReportLayout> loadLayoutFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives no layout, the same result as unreadable XML.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read with a bound: a device or a pipe has no size to check beforehand.
    const QByteArray xml = file.read(limits::kLayoutFileBytes + 1);
    // One byte more than the limit is read, so any larger file is caught without reading the rest.
    if (xml.size() > limits::kLayoutFileBytes)
        throw ReportError(limits::kErrorKind, QStringLiteral("Layout file '%1' is larger than %2")
                                                  .arg(path, limits::mebibytes(limits::kLayoutFileBytes)));
    return loadLayoutXml(xml);
}

}  // namespace pagecast
