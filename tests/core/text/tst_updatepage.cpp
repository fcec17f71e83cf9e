// The title of the maker's update page and what it says about this version.
#include "core/text/UpdatePage.h"

#include <QtTest>

class TestUpdatePage : public QObject {
    Q_OBJECT

private slots:
    void pageTitle_data()
    {
        QTest::addColumn<QByteArray>("html");
        QTest::addColumn<QString>("title");
        // The tag name is matched without regard to case, attributes are allowed, and surrounding
        // whitespace and line breaks are trimmed from the title.
        QTest::addRow("plain") << QByteArray("<html><head><title>v20</title></head></html>") << "v20";
        QTest::addRow("capitals and an attribute") << QByteArray("<HTML><TITLE lang=\"en\">v21</TITLE>") << "v21";
        QTest::addRow("spread over lines") << QByteArray("<title>\n   v20\n</title>") << "v20";
        // Decimal and hexadecimal character references are decoded, as are &amp;, &lt; and &gt;.
        QTest::addRow("character references") << QByteArray("<title>&#118;2&#x31; &amp; more &lt;b&gt;</title>")
                                              << "v21 & more <b>";
        QTest::addRow("the first of two") << QByteArray("<title>v20</title><title>v99</title>") << "v20";
        // The tag name must match whole, and an unclosed title or an empty page gives an empty
        // string.
        QTest::addRow("a tag that only starts like title") << QByteArray("<titles>v99</titles>") << "";
        QTest::addRow("no title") << QByteArray("<html><body>v20</body></html>") << "";
        QTest::addRow("no end tag") << QByteArray("<title>v20") << "";
        QTest::addRow("empty page") << QByteArray() << "";
    }
    void pageTitle()
    {
        QFETCH(QByteArray, html);
        QFETCH(QString, title);
        QCOMPARE(HtmlPageTitle(html), title);
    }

    void answer_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("answer");
        // Only the exact title "v20" counts as up to date.
        QTest::addRow("this version") << "v20" << int(UpdateAnswer::UpToDate);
        QTest::addRow("a newer version") << "v21" << int(UpdateAnswer::NewVersion);
        // Any other title that starts with a lowercase v is taken as a newer version, including
        // "v200" and "v2.1 beta".
        QTest::addRow("any other v title") << "v2.1 beta" << int(UpdateAnswer::NewVersion);
        QTest::addRow("v20 and more") << "v200" << int(UpdateAnswer::NewVersion);
        // An uppercase V, any other title and an empty title all mean the page is not an update
        // page.
        QTest::addRow("capital V") << "V21" << int(UpdateAnswer::NotAnUpdatePage);
        QTest::addRow("another page") << "Update" << int(UpdateAnswer::NotAnUpdatePage);
        QTest::addRow("no title") << "" << int(UpdateAnswer::NotAnUpdatePage);
    }
    void answer()
    {
        QFETCH(QString, title);
        QFETCH(int, answer);
        QCOMPARE(int(ReadUpdateTitle(title)), answer);
    }
};

QTEST_APPLESS_MAIN(TestUpdatePage)
#include "tst_updatepage.moc"
