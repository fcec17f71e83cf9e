/*
 * PrintedText adds a footer with CR line ends. PrintText turns every line end into LF and lays the
 * text out in a QTextDocument sized to the printable area minus a small start offset. It then
 * paints one page at a time by moving the painter up one page height per page and clipping to that
 * page's slice.
 */
#include "features/docs/Printing.h"

#include "core/text/Product.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>

namespace {

constexpr int kStartTwips = 10;
constexpr int kTwipsPerInch = 1440;

// Why a job that goes to a file could not start: the file's own reason.
QString outputFileReason(const QPrinter& printer)
{
    // With no output file the job goes to a real printer, and only a general reason is given.
    if (printer.outputFileName().isEmpty())
        return QStringLiteral("Printer error");
    QFile file(printer.outputFileName());
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    return QStringLiteral("Printer error");
}

} // namespace

QString PrintedText(const QString& editorText)
{
    const QChar cr(u'\r');
    return editorText + cr + cr + u' ' + QString(29, u'_') + cr + QStringLiteral("  Velotra ") + QLatin1String(kVersionText)
        + cr + cr + QStringLiteral("  ") + QLatin1String(kMakerName) + cr + QStringLiteral("  ")
        + QLatin1String(kMakerAddress) + cr;
}

bool PrintText(QPrinter& printer, const QString& text, const QFont& font, const QColor& color, QString* error)
{
    QString lines = text;
    // CR LF is replaced first so it becomes one LF, not two.
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(u'\r', u'\n');
    // Only one final line end is dropped: "a\r\n\r\n" becomes "a\n\n", then "a\n", so one empty
    // last line stays.
    if (lines.endsWith(u'\n'))
        lines.chop(1);  // the last line's end starts no new line

    QPainter painter;
    if (!painter.begin(&printer)) {
        if (error)
            *error = outputFileReason(printer);
        return false;
    }

    // The offset in device pixels: at 1200 dpi, 10 × 1200 / 1440 ≈ 8.3 pixels.
    const qreal start = qreal(kStartTwips) * printer.resolution() / kTwipsPerInch;
    const QRectF printable = printer.pageRect(QPrinter::DevicePixel);
    const QSizeF page(printable.width() - start, printable.height() - start);

    QTextDocument document;
    // The layout is measured at the printer's resolution, so line breaks match what is printed.
    document.documentLayout()->setPaintDevice(&printer);
    document.setDocumentMargin(0);
    document.setDefaultFont(font);
    document.setPlainText(lines);
    QTextCursor all(&document);
    all.select(QTextCursor::Document);
    QTextCharFormat ink;
    ink.setForeground(color);
    ink.setFont(font);
    // Colour and font apply to every character, the footer included.
    all.mergeCharFormat(ink);
    // Setting the page size after the text lets pageCount() split the layout at the page height.
    document.setPageSize(page);

    const int pages = document.pageCount();
    for (int i = 0; i < pages; ++i) {
        // Every page but the first starts with newPage(). If that fails, the painter is ended and
        // the job reports failure.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            if (error)
                *error = QStringLiteral("Printer error");
            return false;
        }
        painter.save();
        // Page i's slice from i·h to (i+1)·h is moved up to start the page at the offset. With i =
        // 2 and h = 1000, y moves by start − 2000.
        painter.translate(start, start - i * page.height());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = QRectF(0, i * page.height(), page.width(), page.height());
        context.palette.setColor(QPalette::Text, color);
        painter.setClipRect(context.clip);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
    // A failing end() counts as a failed job even after every page has been drawn.
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("Printer error");
        return false;
    }
    return true;
}
