// velotra-helppdf SOURCE.md OUTPUT.pdf: renders the user manual to PDF at build
// time. The menu tables, the key table and the alphabet table are filled in from
// the program's own menu table and conversion tables, so they cannot drift.
#include "core/convert/VelotraTables.h"
#include "ui/commands/MenuTable.h"

#include <QFile>
#include <QGuiApplication>
#include <QKeySequence>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <cstdio>

namespace {

// Every '&' is removed, so a caption compares and prints without its access-letter marker; for
// example "&Edit" becomes "Edit".
QString caption(const char* text) { return QString::fromUtf8(text).remove(u'&'); }

// "|" would end a table cell.
QString cell(QString text) { return text.replace(u'|', QLatin1String("\\|")); }

// An entry is left out of both tables when it has no id, or when its id starts with mnuRecentFile.
bool listed(const MenuEntry& e)
{
    // toString is reached only for an id that is not null.
    const QString name = e.id.isNull() ? QString() : e.id.toString();
    return !e.id.isNull() && !name.startsWith(QLatin1String("mnuRecentFile"));
}

// The items of one menu of the bar, submenus as "Submenu › Item", with their keys.
QString menuTable(const QString& menuCaption, bool* found)
{
    // The function only ever sets found and never clears it, so the caller must start it false; it
    // then tells whether any top-level caption matched.
    QString out = QStringLiteral("| Command | Keys |\n|---|---|\n");
    const auto table = MainMenuTable();
    bool inMenu = false;
    QStringList path;
    for (const MenuEntry& e : table) {
        // A depth-0 entry opens a top-level menu: it switches inMenu, resets the path, and never
        // becomes a row itself.
        if (e.depth == 0) {
            inMenu = caption(e.caption) == menuCaption;
            *found = *found || inMenu;
            path.clear();
            continue;
        }
        if (!inMenu || !listed(e))
            continue;
        // path holds the captions of the enclosing submenus. Cutting it to depth-1 drops any
        // deeper submenu that has already ended before the entry's own caption is added; an entry
        // at depth 2 keeps only its submenu's caption in front of its own.
        path.resize(e.depth - 1);
        path << caption(e.caption);
        // When the next entry is deeper, this entry is a submenu and gets no row. The pointer test
        // keeps the last entry from reading past the table's end.
        const bool hasItems = &e + 1 < table.data() + table.size() && (&e + 1)->depth > e.depth;
        if (hasItems)
            continue;  // the submenu's items name it
        out += QStringLiteral("| %1 | %2 |\n").arg(cell(path.join(QStringLiteral(" › "))), cell(QString::fromLatin1(e.shortcut)));
    }
    return out;
}

QString keyTable()
{
    // QMap keeps the rows sorted by key text; when a key appears twice, only the last command that
    // carries it is kept.
    QMap<QString, QString> keys;
    QStringList path;
    QString menu;
    for (const MenuEntry& e : MainMenuTable()) {
        if (e.depth == 0) {
            menu = caption(e.caption);
            path.clear();
            continue;
        }
        if (!listed(e))
            continue;
        path.resize(e.depth - 1);
        path << caption(e.caption);
        // Entries with an empty shortcut are skipped, as is every entry under the top menu
        // captioned traymenu; each row names its command as top menu › submenus › item.
        if (*e.shortcut && menu != QLatin1String("traymenu"))
            keys.insert(QString::fromLatin1(e.shortcut), menu + QStringLiteral(" › ") + path.join(QStringLiteral(" › ")));
    }
    QString out = QStringLiteral("| Key | Command |\n|---|---|\n");
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        out += QStringLiteral("| %1 | %2 |\n").arg(cell(it.key()), cell(it.value()));
    return out;
}

QString alphabetTable()
{
    // The base table's first 26 entries are letters; then digits, punctuation and the marks.
    constexpr int kLetters = 26;
    // Only the last seven base entries are shown as marks, so the base entries between the letters
    // and the marks are left out of the table.
    constexpr int kMarksFrom = kBaseCount - 7;
    QString out = QStringLiteral("| Arabic | Velotra | | Arabic | Velotra |\n|---|---|---|---|---|\n");
    QStringList rows;
    for (int i = 0; i < kLetters; ++i)
        rows << QStringLiteral("%1 | %2").arg(QChar(kBaseArabic[i]), cell(QString(QChar(kBaseVelotra[i]))));
    // Each digraph uses two consecutive Velotra characters, at 2i and 2i+1, for one Arabic
    // character.
    for (int i = 0; i < kDigraphCount; ++i)
        rows << QStringLiteral("%1 | %2").arg(QChar(kDigraphArabic[i]),
                                             cell(QString(QChar(kDigraphVelotra[2 * i])) + QChar(kDigraphVelotra[2 * i + 1])));
    for (int i = kMarksFrom; i < kBaseCount; ++i)  // each mark shown on a tatweel
        rows << QStringLiteral("\u0640%1 | %2").arg(QChar(kBaseArabic[i]), cell(QString(QChar(kBaseVelotra[i]))));
    // The comma row is added by hand after the rows built from the tables.
    rows << QStringLiteral("\u060C | ,");
    // The rows are split into two columns side by side, and with an odd count the left column gets
    // the extra row; for example, 7 rows give half = 4, and the last right cell is an empty pair.
    const int half = int(rows.size() + 1) / 2;
    for (int i = 0; i < half; ++i)
        out += QStringLiteral("| %1 | | %2 |\n").arg(rows[i], i + half < rows.size() ? rows[i + half] : QStringLiteral(" | "));
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    // No display is needed: the offscreen platform has the fonts.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QGuiApplication is created before the argument check because QFont, QTextDocument and
    // QPdfWriter are used later on.
    QGuiApplication app(argc, argv);
    // Exit code 2 means wrong usage, and 1 means a failure while reading, filling in or writing.
    if (argc != 3) {
        std::fprintf(stderr, "usage: velotra-helppdf SOURCE.md OUTPUT.pdf\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "velotra-helppdf: %s: %s\n", argv[1], qPrintable(source.errorString()));
        return 1;
    }
    QString text = QString::fromUtf8(source.readAll());

    static const QRegularExpression menu(QStringLiteral("\\{\\{MENU ([^}]+)\\}\\}"));
    // Each turn matches again from the start, because the replacement changes the length of the
    // text and shifts later positions.
    for (QRegularExpressionMatch m = menu.match(text); m.hasMatch(); m = menu.match(text)) {
        bool found = false;
        const QString table = menuTable(m.captured(1), &found);
        // An unknown menu name stops the run before any PDF is written.
        if (!found) {
            std::fprintf(stderr, "velotra-helppdf: no menu \"%s\"\n", qPrintable(m.captured(1)));
            return 1;
        }
        text.replace(m.capturedStart(), m.capturedLength(), table);
    }
    // QString::replace replaces every occurrence, so each of these markers may appear any number
    // of times.
    text.replace(QLatin1String("{{ALPHABET}}"), alphabetTable());
    text.replace(QLatin1String("{{KEYS}}"), keyTable());

    QTextDocument document;
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPointSize(10);
    document.setDefaultFont(font);
    document.setMarkdown(text);

    const QString output = QString::fromLocal8Bit(argv[2]);
    {
        // The writer lives in its own block, so it is destroyed and the file is closed before its
        // size is checked below.
        QPdfWriter pdf(output);
        pdf.setTitle(QStringLiteral("Velotra 2.0 user manual"));
        pdf.setCreator(QStringLiteral("Velotra"));
        pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18),
                                      QPageLayout::Millimeter));
        document.print(&pdf);
    }
    QFile written(output);
    // A missing file also reports size 0, so this check catches both an empty output and an absent
    // one.
    if (written.size() == 0) {
        std::fprintf(stderr, "velotra-helppdf: %s was not written\n", argv[2]);
        return 1;
    }
    return 0;
}
