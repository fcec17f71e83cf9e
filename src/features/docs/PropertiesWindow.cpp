/*
 * Fills a fixed seven-row properties dialog for one file. showFile reads the file's own facts and
 * then reads its text the way Open does to fill the encoding, line and character rows. value reads
 * back any row's shown text by its caption. Every label is recorded with its caption in m_rows as
 * it is created, and value depends on that record.
 */
#include "features/docs/PropertiesWindow.h"

#include <QDateTime>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// One byte reads "1 byte", up to 1023 bytes show only the exact count, and 1536 bytes shows 1.5 of
// the 1024-based unit followed by "(1536 bytes)".
QString sizeText(qint64 bytes)
{
    const QString exact = QString::number(bytes) + (bytes == 1 ? QStringLiteral(" byte") : QStringLiteral(" bytes"));
    if (bytes < 1024)
        return exact;
    return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat) + QStringLiteral(" (") + exact
        + u')';
}

QString encodingText(const TextFormat& format)
{
    // Any encoding other than code page 1256 is shown as UTF-8.
    const QString encoding = format.encoding == TextEncoding::CodePage1256 ? QStringLiteral("Windows-1256 (Arabic)")
                                                                           : QStringLiteral("UTF-8");
    return encoding + (format.lfOnly ? QStringLiteral(", LF line ends") : QStringLiteral(", CR LF line ends"));
}

} // namespace

PropertiesWindow::PropertiesWindow(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Properties"));
    setWindowTitle(QStringLiteral("Properties"));
    auto* form = new QFormLayout;
    // Matches the seven rows added below.
    m_rows.reserve(7);
    // Creates a selectable label, names it after its caption for accessibility, and records the
    // pair so value can find it.
    auto add = [&](const QString& caption) {
        auto* label = new QLabel(this);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        label->setAccessibleName(caption);
        form->addRow(caption + u':', label);
        m_rows.append({caption, label});
        return label;
    };
    m_name = add(QStringLiteral("Name"));
    m_location = add(QStringLiteral("Location"));
    m_location->setWordWrap(true);
    m_size = add(QStringLiteral("Size"));
    m_modified = add(QStringLiteral("Modified"));
    m_encoding = add(QStringLiteral("Encoding"));
    m_lines = add(QStringLiteral("Lines"));
    m_characters = add(QStringLiteral("Characters"));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(380);
}

void PropertiesWindow::showFile(const QString& path)
{
    const QFileInfo info(path);
    m_name->setText(info.fileName());
    m_location->setText(QDir::toNativeSeparators(info.absolutePath()));
    // The name and location stay from the path alone, and the other rows are emptied so nothing
    // from an earlier file remains.
    if (!info.exists()) {
        m_size->setText(QStringLiteral("The file is no longer there."));
        m_modified->clear();
        m_encoding->clear();
        m_lines->clear();
        m_characters->clear();
        return;
    }
    m_size->setText(sizeText(info.size()));
    m_modified->setText(QLocale().toString(info.lastModified(), QLocale::LongFormat));

    QString error;
    TextFormat format;
    const QString text = ReadTextFile(path, &format, &error);
    // A read error is shown in the Lines row, and the rows that depend on the text are left empty.
    if (!error.isEmpty()) {
        m_encoding->clear();
        m_lines->setText(error);
        m_characters->clear();
        return;
    }
    m_encoding->setText(encodingText(format));
    // The reader drops the file's final line end: each line break left starts a line.
    int lines = text.isEmpty() ? 0 : 1;
    int characters = 0;
    // Carriage returns count neither as characters nor as line breaks. For example, "a\r\nb" gives
    // 2 lines and 2 characters.
    for (const QChar c : text) {
        if (c == u'\n')
            ++lines;
        else if (c != u'\r')
            ++characters;
    }
    m_lines->setText(QString::number(lines));
    m_characters->setText(QString::number(characters));
}

// A linear search over m_rows. An unknown caption gives an empty string.
QString PropertiesWindow::value(const QString& caption) const
{
    for (const auto& [name, label] : m_rows)
        if (name == caption)
            return label->text();
    return QString();
}
