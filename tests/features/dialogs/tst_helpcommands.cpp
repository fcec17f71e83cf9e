// The Help menu: the manual and the links handed to the desktop, the About box,
// and the update check against a loopback web server started here.
#include "support/AppFixture.h"

#include "core/settings/SettingsStore.h"
#include "features/dialogs/AboutWindow.h"
#include "features/dialogs/UpdateCheck.h"
#include "ui/commands/MenuTable.h"
#include "ui/platform/WindowEffects.h"
#include "ui/shell/TrayIcon.h"
#include "ui/widgets/LabelButton.h"

#include <QAction>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrlQuery>

namespace {

const QUrl kProductPageUrl(QStringLiteral("https://www.kestrum.com/velotra.htm"));

// Catches what the program hands to the desktop, so no test opens a real program.
class OpenedUrls : public QObject {
    Q_OBJECT
public:
    // QDesktopServices calls the handler's method by its name, so the slot below must stay called
    // "open" and keep taking a const QUrl&.
    OpenedUrls()
    {
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
    }
    // The scheme list must match the constructor's so that every handler registered there is
    // removed again and the next fixture starts from the default handling.
    ~OpenedUrls() override
    {
        for (const char* scheme : {"file", "http", "https", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    // Kept in the order of opening; tests compare whole lists, so a second opening or a wrong
    // order fails them.
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

// A web server on the loopback interface: answers every request with a page
// of the given title and status, or never answers.
class LoopbackServer : public QObject {
    Q_OBJECT
public:
    // Page answers as soon as a request's headers are complete; NeverAnswer records the request
    // line and then leaves the socket open, so the client can only end by its own timeout.
    enum class Mode { Page, NeverAnswer };
    explicit LoopbackServer(Mode mode, const QByteArray& title = {}, int status = 200)
        : m_mode(mode)
        , m_title(title)
        , m_status(status)
    {
        connect(&m_server, &QTcpServer::newConnection, this, &LoopbackServer::accept);
        // Listening without a port lets the system pick a free one, which address() reads back.
        m_server.listen(QHostAddress::LocalHost);
    }
    // Ends with a slash, the form the update site address is normalised to.
    QString address() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }
    // The first line of each complete request, for example "GET /some/path HTTP/1.1", one entry
    // per connection.
    QStringList requestLines;

private:
    void accept()
    {
        // One newConnection signal can stand for several waiting connections, so all of them are
        // taken here.
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            // Parented to the server object, the sockets are deleted with it at the end of the
            // test.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
                // A request can arrive in several pieces; bytes are gathered per socket until the
                // blank line that ends the headers, and a request body is never waited for.
                m_request[socket] += socket->readAll();
                if (!m_request[socket].contains("\r\n\r\n"))
                    return;
                // Cutting at the first "\r\n" keeps the request line without its line end.
                requestLines << QString::fromLatin1(m_request[socket].left(m_request[socket].indexOf("\r\n")));
                if (m_mode == Mode::NeverAnswer)
                    return;
                // The title bytes go in unchanged, so rows whose title has spaces or a line break
                // reach the client exactly as given.
                const QByteArray body = "<!DOCTYPE html>\n<html><head>\n<meta charset=\"utf-8\">\n<title>" + m_title
                    + "</title>\n</head><body><p>Velotra</p></body></html>\n";
                // The reason phrase is always "Status" whatever the code; only the number tells a
                // 404 apart from a 200, and Content-Length is taken from the body actually sent.
                socket->write("HTTP/1.1 " + QByteArray::number(m_status) + " Status\r\nContent-Type: text/html\r\n"
                              "Content-Length: " + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n"
                              + body);
                // With data still waiting to be written the socket closes only after it has gone
                // out, so the client gets the whole page and then the end of the connection.
                socket->disconnectFromHost();
            });
        }
    }

    QTcpServer m_server;
    Mode m_mode;
    QByteArray m_title;
    int m_status;
    // Bytes received so far on each connection, keyed by its socket.
    QHash<QTcpSocket*, QByteArray> m_request;
};

// A loopback address where nothing listens: the connection is refused.
QString refusedAddress()
{
    // Binding a loopback port and closing it at once yields a port number where nothing listens,
    // so connecting there is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/").arg(port);
}

// The OpenedUrls member is built after the AppFixture base and destroyed before it, so it catches
// every URL the application opens while it exists.
struct Window : AppFixture {
    OpenedUrls opened;
    // True when the prompter met no prompt it was not scripted for and every scripted answer was
    // used up.
    bool scriptedAsPlanned() const { return !fx.prompter.unexpected && fx.prompter.pending() == 0; }
    // Null when the main window has no UpdateCheck child; callers check for that with QVERIFY.
    UpdateCheck* updateCheck() { return app.window().findChild<UpdateCheck*>(); }
    void run(CommandId id)
    {
        // The command state is refreshed first so the action reflects the current editor before it
        // is fired.
        app.controller().refreshCommandState();
        app.commands().action(id)->trigger();
    }
};

// Records the message of every tray balloon shown while it lives; the title and the two numbers
// are ignored.
struct BalloonLog {
    QStringList shown;
    BalloonLog() { TrayIcon::setBalloonObserver([this](const QString& m, const QString&, int, int) { shown << m; }); }
    // Clears the observer so the lambda, which holds this, is not called after the log is gone.
    ~BalloonLog() { TrayIcon::setBalloonObserver({}); }
};

} // namespace

class TestHelpCommands : public QObject {
    Q_OBJECT

private slots:
    void linksGoToTheDesktop_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QUrl>("url");
        // The command column holds the id as text so it fits a QString column; the test turns it
        // back into a CommandId.
        QTest::addRow("Velotra Online") << cmd::velotraOnline.toString() << kProductPageUrl;
        QTest::addRow("the maker's site") << cmd::homePage.toString() << QUrl(QStringLiteral("https://www.kestrum.com/"));
    }
    void linksGoToTheDesktop()
    {
        QFETCH(QString, command);
        QFETCH(QUrl, url);
        Window w;
        w.run(CommandId(qPrintable(command)));
        // Exactly one URL: each command must open its address once and nothing else.
        QCOMPARE(w.opened.urls, QList<QUrl>{url});
    }

    void viewHelpOpensTheManual()
    {
        Window w;
        w.run(cmd::viewHelp);
        QVERIFY(w.opened.urls.isEmpty());  // no manual in this program folder: nothing, and no message
        QVERIFY(w.fx.prompter.messages().isEmpty());
        // Once a manual file exists under the fixture's folder, with just a PDF header as content,
        // the same command opens it as a local file URL.
        const QString manual = w.fx.writeBytes(QStringLiteral("help/velotra.pdf"), "%PDF-1.4\n");
        w.run(cmd::viewHelp);
        QCOMPARE(w.opened.urls, QList<QUrl>{QUrl::fromLocalFile(manual)});
        // The button of the top strip runs the same command.
        auto* button = w.app.window().findChild<LabelButton*>(QStringLiteral("Labelhelp"));
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        // The click adds a second opening of the manual, showing that the button runs the same
        // command.
        QCOMPARE(w.opened.urls.size(), 2);
    }

    // The manual the build renders: a PDF that names every menu of the bar.
    void builtManualNamesEveryMenu()
    {
        // The PDF comes from the build directory named by the environment; the size floor of 10000
        // bytes rejects an empty or stub file, and the path is printed on failure.
        const QString pdf = qEnvironmentVariable("VELOTRA_BINARY_DIR") + QStringLiteral("/help/velotra.pdf");
        QVERIFY2(QFileInfo(pdf).size() > 10000, qPrintable(pdf));
        QProcess p;
        // pdftotext writes the text to standard output when given "-"; the test waits at most 30
        // seconds for it.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdf, QStringLiteral("-")});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        // NFKC reads ligatures ("fi") as their letters.
        const QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
        int menus = 0;
        for (const MenuEntry& e : MainMenuTable()) {
            // Only top-level entries of the menu table are menus of the bar; the tray menu is
            // skipped because it is not one of them.
            if (e.depth != 0 || e.id == cmd::trayMenu)
                continue;
            // Mnemonic markers are removed, so "&Help" is looked for as "Help".
            const QString caption = QString::fromUtf8(e.caption).remove(u'&');
            QVERIFY2(text.contains(caption), qPrintable(caption));
            ++menus;
        }
        // The count of menus checked; adding or removing a top-level menu changes it.
        QCOMPARE(menus, 7);
        // Section titles, a file name, a command and a shortcut the manual must also contain.
        for (const char* part : {"The Velotra alphabet", "Keys", "The files Velotra keeps", "data/vltrsave.dat",
                                 "Check for Updates", "Ctrl+P"})
            QVERIFY2(text.contains(QString::fromUtf8(part)), part);
    }

    void aboutBox()
    {
        Window w;
        // The main window is shown and exposed so the About box opens in front of a real window.
        w.app.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.app.window()));
        w.run(cmd::about);
        // The box is found as a child of the main window by its object name.
        auto* about = w.app.window().findChild<AboutWindow*>(QStringLiteral("Form2"));
        QVERIFY(about);
        QVERIFY(about->isVisible());
        QVERIFY(about->isModal());
        QCOMPARE(about->windowTitle(), QStringLiteral(" About"));
        QCOMPARE(about->size(), QSize(400, 125));
        QCOMPARE(about->versionLabel()->objectName(), QStringLiteral("Label3"));
        QCOMPARE(about->versionLabel()->text(), QStringLiteral("Version 2.0"));
        QCOMPARE(about->mailLabel()->objectName(), QStringLiteral("Label4"));
        QCOMPARE(about->mailLabel()->toolTip(), QStringLiteral("Send Email"));
        QVERIFY(about->mailLabel()->font().underline());
        QCOMPARE(about->siteArea()->objectName(), QStringLiteral("Label9"));
        QCOMPARE(about->siteArea()->toolTip(), QStringLiteral("https://www.kestrum.com/"));
        QCOMPARE(about->siteArea()->accessibleName(), QStringLiteral("https://www.kestrum.com/"));

        // A click on the mail label opens a mailto URL with a subject and a click on the site area
        // opens the site, in that order, and the box stays open.
        QTest::mouseClick(about->mailLabel(), Qt::LeftButton);
        QTest::mouseClick(about->siteArea(), Qt::LeftButton);
        QCOMPARE(w.opened.urls, (QList<QUrl>{QUrl(QStringLiteral("mailto:support@kestrum.com?subject=Velotra")),
                                             QUrl(QStringLiteral("https://www.kestrum.com/"))}));
        // The subject is read back as a query item, so it must be a real query parameter and not
        // merely part of the text.
        QCOMPARE(QUrlQuery(w.opened.urls.at(0)).queryItemValue(QStringLiteral("subject")), QStringLiteral("Velotra"));
        QVERIFY(about->isVisible());

        // The command again brings the same box forward.
        w.run(cmd::about);
        // A second run of the command must not create another box.
        QCOMPARE(w.app.window().findChildren<AboutWindow*>().size(), 1);

        // A QPointer becomes null only when the object is deleted, so the check below proves the
        // box was unloaded and not just hidden; QTRY_VERIFY keeps the event loop running while the
        // deletion is carried out.
        QPointer<AboutWindow> guard(about);
        QTest::keyClick(about, Qt::Key_Escape);
        QTRY_VERIFY(guard.isNull());  // closed and unloaded
    }

    void aboutBoxClosesOnAClick_data()
    {
        QTest::addColumn<bool>("onText");
        QTest::addColumn<bool>("doubleClick");
        // A single click on the text is not one of the ways that must close the box.
        QTest::addRow("click on the window") << false << false;
        QTest::addRow("double-click on the window") << false << true;
        QTest::addRow("double-click on the text") << true << true;
    }
    void aboutBoxClosesOnAClick()
    {
        QFETCH(bool, onText);
        QFETCH(bool, doubleClick);
        Window w;
        w.run(cmd::about);
        QPointer<AboutWindow> about = w.app.window().findChild<AboutWindow*>();
        QVERIFY(about);
        // The static_cast gives both branches of the conditional the same type.
        QWidget* target = onText ? static_cast<QWidget*>(about->textLabel()) : about.data();
        // Points just inside the target's edge: 3 pixels from the text label's right end, or 5
        // pixels from the window's lower right corner.
        const QPoint spot = onText ? QPoint(about->textLabel()->width() - 3, 5) : QPoint(about->width() - 5, about->height() - 5);
        if (doubleClick)
            QTest::mouseDClick(target, Qt::LeftButton, {}, spot);
        else
            QTest::mouseClick(target, Qt::LeftButton, {}, spot);
        QTRY_VERIFY(about.isNull());
        // No URL was opened, so the click closed the box without acting as a link.
        QVERIFY(w.opened.urls.isEmpty());
    }

    void aboutBoxTakesTheMainWindowOffTopWhileOpen()
    {
        Window w;
        w.app.load(QString());  // the tray icon, which shows the balloons
        w.app.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.app.window()));
        // Turns always-on-top on before the box opens; the assertion below confirms it took
        // effect.
        w.run(cmd::alwaysOnTop);
        QVERIFY(w.app.windowEffects().isOnTop());
        // Created after the state was switched on, so the balloon of that switch is not recorded.
        BalloonLog balloons;
        w.run(cmd::about);
        QPointer<AboutWindow> about = w.app.window().findChild<AboutWindow*>();
        QVERIFY(about);
        // While the box is open the main window is off top, announced by one balloon; closing the
        // box restores it with a second.
        QVERIFY(!w.app.windowEffects().isOnTop());
        QCOMPARE(balloons.shown, QStringList{QStringLiteral("Always on top: Deactivated")});
        QTest::keyClick(about, Qt::Key_Escape);
        QTRY_VERIFY(about.isNull());
        QVERIFY(w.app.windowEffects().isOnTop());
        QCOMPARE(balloons.shown,
                 (QStringList{QStringLiteral("Always on top: Deactivated"), QStringLiteral("Always on top: Activated")}));
    }

    void updateCheck_data()
    {
        QTest::addColumn<QByteArray>("title");
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("automatic");
        // The answer is stored as an int because the column type must be registered with the
        // test's metatypes; the row's value is cast back to StandardButton.
        QTest::addColumn<int>("answer");  // to the question of a new version; NoButton: none expected
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("opensProductPage");
        const QString newer = QStringLiteral("A new update available do you want to download it?");
        // Title "v20" brings the no-update message only when checked by hand and nothing when
        // automatic; spaces and a line break around it change nothing.
        QTest::addRow("v20, manual") << QByteArray("v20") << 200 << false << int(QMessageBox::NoButton)
                                     << "No Update available" << false;
        QTest::addRow("v20, automatic") << QByteArray("v20") << 200 << true << int(QMessageBox::NoButton) << "" << false;
        QTest::addRow("v20 with spaces and a line break, manual")
            << QByteArray("\n  v20 ") << 200 << false << int(QMessageBox::NoButton) << "No Update available" << false;
        // "v21" and also "v3" bring the question, and only Yes opens the product page; "Update",
        // the capital "V21" and a 404 page titled "v21" bring no message at all.
        QTest::addRow("v21, manual, Yes") << QByteArray("v21") << 200 << false << int(QMessageBox::Yes) << newer << true;
        QTest::addRow("v21, manual, No") << QByteArray("v21") << 200 << false << int(QMessageBox::No) << newer << false;
        QTest::addRow("v21, automatic, Yes") << QByteArray("v21") << 200 << true << int(QMessageBox::Yes) << newer << true;
        QTest::addRow("v3, automatic, No") << QByteArray("v3") << 200 << true << int(QMessageBox::No) << newer << false;
        QTest::addRow("Update, manual") << QByteArray("Update") << 200 << false << int(QMessageBox::NoButton) << ""
                                        << false;
        QTest::addRow("Update, automatic") << QByteArray("Update") << 200 << true << int(QMessageBox::NoButton) << ""
                                           << false;
        QTest::addRow("V21 in capitals, manual") << QByteArray("V21") << 200 << false << int(QMessageBox::NoButton)
                                                 << "" << false;
        QTest::addRow("error page titled v21, manual") << QByteArray("v21") << 404 << false
                                                       << int(QMessageBox::NoButton) << "" << false;
    }
    void updateCheck()
    {
        QFETCH(QByteArray, title);
        QFETCH(int, status);
        QFETCH(bool, automatic);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, opensProductPage);
        Window w;
        LoopbackServer server(LoopbackServer::Mode::Page, title, status);
        // The server is stored as the update site before the check is started.
        SaveOption("UpdateSite", server.address());
        UpdateCheck* check = w.updateCheck();
        QVERIFY(check);
        QSignalSpy done(check, &UpdateCheck::finished);
        // The answer is scripted before anything is asked so the prompter can hand it out when the
        // question comes.
        if (answer != QMessageBox::NoButton)
            w.fx.prompter.answer(QMessageBox::StandardButton(answer));
        if (automatic) {
            // The automatic check starts from a key press in the editor, with the controller's
            // date fixed so the run does not depend on the real day.
            w.app.controller().today = [] { return QDate(2026, 3, 15); };
            QTest::keyClick(w.app.editor(), Qt::Key_A);
        } else {
            w.run(cmd::checkForUpdates);
        }
        // The window goes on while the page loads.
        QVERIFY(check->isRunning());
        // Nothing asked yet: the question or message comes only after the page has arrived, while
        // the window keeps working.
        QVERIFY(w.fx.prompter.asked.isEmpty());
        QVERIFY(done.wait(5000));
        // Exactly one request, for this path under the stored address.
        QCOMPARE(server.requestLines, QStringList{"GET /downloads/products/velotra/update.htm HTTP/1.1"});
        QCOMPARE(w.fx.prompter.messages(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            const PromptRequest& m = w.fx.prompter.lastMessage();
            QCOMPARE(m.title, QStringLiteral("Update"));
            QCOMPARE(m.icon, QMessageBox::Information);
            // A plain message carries only Ok; the question of a new version carries Yes and No.
            QCOMPARE(m.buttons, answer == QMessageBox::NoButton ? QMessageBox::StandardButtons(QMessageBox::Ok)
                                                                : (QMessageBox::Yes | QMessageBox::No));
        }
        QCOMPARE(w.opened.urls, opensProductPage ? QList<QUrl>{kProductPageUrl} : QList<QUrl>());
        QVERIFY(w.scriptedAsPlanned());
    }

    // No answer at all: a server that never replies, a refused connection.
    void updateCheckWithoutAnAnswerEndsSilently_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::addRow("server that never answers") << false;
        QTest::addRow("connection refused") << true;
    }
    void updateCheckWithoutAnAnswerEndsSilently()
    {
        QFETCH(bool, refused);
        Window w;
        LoopbackServer silent(LoopbackServer::Mode::NeverAnswer);
        SaveOption("UpdateSite", refused ? refusedAddress() : silent.address());
        UpdateCheck* check = w.updateCheck();
        QVERIFY(check);
        // A 700 ms timeout keeps the never-answering case short; the 650 ms floor below leaves
        // slack for timer coarseness.
        check->setTimeout(700);
        QSignalSpy done(check, &UpdateCheck::finished);
        QElapsedTimer clock;
        clock.start();
        w.run(cmd::checkForUpdates);
        QVERIFY(check->isRunning());
        // The window answers meanwhile: typing goes on.
        QTest::keyClicks(w.app.editor(), QStringLiteral("abc"));
        QCOMPARE(w.app.editor()->Text().toLower(), QStringLiteral("abc"));
        QVERIFY(done.wait(5000));
        // A refused connection ends at once, so only the silent server is checked for the full
        // wait and for the one request it received.
        if (!refused) {
            QVERIFY2(clock.elapsed() >= 650, qPrintable(QString::number(clock.elapsed())));
            QCOMPARE(silent.requestLines.size(), 1);
        }
        QVERIFY(w.fx.prompter.asked.isEmpty());
        QVERIFY(w.opened.urls.isEmpty());
        QVERIFY(!check->isRunning());
    }

    void updateSiteSetting_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("address");
        QTest::addRow("nothing stored: the maker's site") << "" << "https://www.kestrum.com/";
        QTest::addRow("a loopback address without the last slash") << "http://127.0.0.1:8080" << "http://127.0.0.1:8080/";
        QTest::addRow("spaces around") << "  http://127.0.0.1:8080/  " << "http://127.0.0.1:8080/";
    }
    void updateSiteSetting()
    {
        QFETCH(QString, stored);
        QFETCH(QString, address);
        // GuiFixture alone is enough here: only the stored option and the address derived from it
        // are involved.
        GuiFixture fx;
        SaveOption("UpdateSite", stored);
        // The stored value is trimmed and given a final slash; an empty value falls back to the
        // default site.
        QCOMPARE(UpdateSiteAddress(), address);
    }
};

QTEST_MAIN(TestHelpCommands)
#include "tst_helpcommands.moc"
