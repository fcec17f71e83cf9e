/*
 * Shows a frameless splash while start-up runs in 50 ms timer steps. start puts a SplashPrompter
 * in front of the current prompter and makes the splash topmost at opacity 0. Each tick raises the
 * opacity and lengthens the progress line. The third tick builds the main window through the
 * caller's function, and the ninth calls finish. finish shows the main window, keeps it disabled
 * for a second, hides the splash, puts back the earlier prompter, shows the messages that were
 * held, and emits finished. An exception in a tick stops the sequence, reports it and ends the
 * program.
 */
#include "ui/shell/SplashWindow.h"

#include "core/settings/SettingsStore.h"
#include "ui/editor/EditorBox.h"
#include "ui/platform/Platform.h"
#include "ui/platform/Twips.h"
#include "ui/shell/MainWindow.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

#include <exception>
#include <utility>

// While the splash is up, it stays above every window, so a message box of the
// start-up (a file too large or unreadable) would open under it and the start
// would look stuck. A plain message waits until the splash has gone; anything
// that needs an answer first sends the splash away.
class SplashPrompter : public Prompter {
public:
    // m_next is the prompter in use before the splash; every request ends up there, either at once
    // or after finish.
    SplashPrompter(Prompter& next, QWidget& splash)
        : m_next(next)
        , m_splash(splash)
    {
    }

    Prompter& next() const { return m_next; }
    // std::exchange hands back the held requests and leaves the list empty, so each request is
    // shown only once.
    QList<PromptRequest> takeHeld() { return std::exchange(m_held, {}); }

    QMessageBox::StandardButton message(const PromptRequest& request) override
    {
        // Only a plain message with Ok or no buttons is held, and the caller gets Ok back at once.
        if (m_splash.isVisible() && (request.buttons == QMessageBox::Ok || request.buttons == QMessageBox::NoButton)) {
            m_held.append(request);
            return QMessageBox::Ok;
        }
        // Anything that needs an answer hides the splash first, so the dialog is not covered.
        stepAside();
        return m_next.message(request);
    }
    QString openFileName(const FileDialogRequest& request) override
    {
        stepAside();
        return m_next.openFileName(request);
    }
    QString saveFileName(const FileDialogRequest& request) override
    {
        stepAside();
        return m_next.saveFileName(request);
    }
    QFont chooseFont(const QFont& initial, bool* ok) override
    {
        stepAside();
        return m_next.chooseFont(initial, ok);
    }
    QColor chooseColor(const QColor& initial, bool* ok) override
    {
        stepAside();
        return m_next.chooseColor(initial, ok);
    }
    QString inputText(const QString& prompt, const QString& title, const QString& initial, bool* ok) override
    {
        stepAside();
        return m_next.inputText(prompt, title, initial, ok);
    }
    QString dialogInput(const DialogInputRequest& request) override
    {
        stepAside();
        return m_next.dialogInput(request);
    }
    bool choosePrinter(QPrinter& printer) override
    {
        stepAside();
        return m_next.choosePrinter(printer);
    }
    // A beep covers nothing, so the splash stays.
    void beep() override { m_next.beep(); }

private:
    void stepAside()
    {
        // Once hidden, the splash is no longer visible, so later messages go straight through
        // instead of being held.
        if (m_splash.isVisible())
            m_splash.hide();
    }

    Prompter& m_next;
    QWidget& m_splash;
    QList<PromptRequest> m_held;
};

SplashWindow::SplashWindow(std::function<MainWindow*()> build, std::function<void()> ready, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
    , m_build(std::move(build))
    , m_ready(std::move(ready))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Velotra"));
    setFixedSize(px(4800), px(2085));
    setCursor(Qt::WaitCursor);
    // Centred on the primary screen; with no screen it stays where it is.
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    m_timer.setInterval(50);
    connect(&m_timer, &QTimer::timeout, this, &SplashWindow::tick);
}

SplashWindow::~SplashWindow() { releasePrompter(); }

void SplashWindow::releasePrompter()
{
    if (!m_prompter)
        return;
    // The earlier prompter is restored only while this one is still installed; a prompter set
    // later is left in place.
    if (&prompter() == m_prompter.get())
        SetPrompter(&m_prompter->next());
    m_prompter.reset();
}

void SplashWindow::start()
{
    // The chain starts from whatever prompter is current at this moment.
    m_prompter = std::make_unique<SplashPrompter>(prompter(), *this);
    SetPrompter(m_prompter.get());
    showNormal();
    SetWindowOpacity(this, 0);
    SetTopmost(this);
    m_timer.start();
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void SplashWindow::tick()
{
    try {
        // The line starts at 1240 twips and grows 232 per tick, so it reaches 2400 after five
        // ticks.
        m_lineEnd += 232;
        switch (m_step) {
        case 2:
            // m_step starts at 0, so the build runs on the third tick.
            m_main = m_build();
            break;
        case 8:
            // This is the ninth tick; finish stops the timer itself.
            finish();
            break;
        default:
            // the satellite windows join here as they are built
            break;
        }
        ++m_step;
        // The opacity value grows by 10 per step: 20 after the first tick, 30 after the second.
        SetWindowOpacity(this, 10 * m_step + 10);
        update();
    } catch (const std::exception& e) {
        m_timer.stop();
        releasePrompter();
        hide();
        QApplication::restoreOverrideCursor();
        MsgBox(QStringLiteral("0") + QString::fromLocal8Bit(e.what()), QStringLiteral("Velotra - Loading"),
               QMessageBox::Critical);
        UnloadAllAndEnd();
    }
}

void SplashWindow::finish()
{
    // "AppDimensions" is "Changed" only after a save at exit, so only a first run or a run after a
    // reset is centred here.
    if (GetSetting(QStringLiteral("Options"), QStringLiteral("AppDimensions")) != QLatin1String("Changed")) {
        if (const QScreen* screen = QApplication::primaryScreen()) {
            const QRect area = screen->geometry();
            m_main->move((area.width() - m_main->frameGeometry().width()) / 2,
                         (area.height() - m_main->frameGeometry().height()) / 2);
        }
    }
    ClearWindowOpacity(this);
    if (m_ready)
        m_ready();
    m_timer.stop();
    // The progress line is drawn full for the last second.
    m_lineEnd = kLineEnd;
    update();
    m_main->show();
    raise();  // the splash stays in front during the last second
    // The main window is shown but takes no input while the splash waits in front of it.
    m_main->setEnabled(false);
    QApplication::restoreOverrideCursor();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    WaitSeconds(1);
    QApplication::restoreOverrideCursor();
    m_main->setEnabled(true);
    hide();
    m_main->activateWindow();
    m_main->raise();
    m_main->editor()->setFocus();
    // what start-up had to say, now that nothing covers it
    const QList<PromptRequest> held = m_prompter ? m_prompter->takeHeld() : QList<PromptRequest>();
    releasePrompter();
    for (const PromptRequest& request : held)
        prompter().message(request);
    emit finished();
}

void SplashWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(rect(), Qt::black);
    QRadialGradient glow(QPointF(width() * 0.3, height() * 0.35), width() * 0.7);
    glow.setColorAt(0, QColor(0x1d, 0x3a, 0x5c));
    glow.setColorAt(1, Qt::black);
    p.fillRect(rect(), glow);

    QFont title(QStringLiteral("Noto Sans"));
    title.setPixelSize(34);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xf2, 0xf5, 0xf8));
    p.drawText(QRect(24, 18, width() - 48, 44), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Velotra"));

    QFont arabic(QStringLiteral("Noto Naskh Arabic"));
    arabic.setPixelSize(26);
    p.setFont(arabic);
    p.setPen(QColor(0x9f, 0xd0, 0xff));
    p.drawText(QRect(24, 16, width() - 48, 48), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("\u0641\u064A\u0644\u0648\u062A\u0631\u0627"));

    QFont small(QStringLiteral("Noto Sans"));
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(QColor(0xa8, 0xb3, 0xc0));
    // each pair drawn on its own, so that no bidi run joins a digit to the next letter
    const char16_t* pairs[][2] = {{u"7", u"\u062D"}, {u"3", u"\u0639"}, {u"2", u"\u0623"}, {u"7'", u"\u062E"}};
    int x = 24;
    for (const auto& pair : pairs) {
        const QString latin = QString::fromUtf16(pair[0]) + QStringLiteral(" =");
        p.drawText(QRect(x, 62, 40, 20), Qt::AlignLeft | Qt::AlignVCenter, latin);
        const int w = p.fontMetrics().horizontalAdvance(latin);
        p.drawText(QRect(x + w + 4, 62, 30, 20), Qt::AlignLeft | Qt::AlignVCenter, QString::fromUtf16(pair[1]));
        // Each pair moves on by its text width plus 34 pixels: 4 pixels of gap, a 30-pixel cell
        // for the second string, no further spacing.
        x += w + 34;
    }

    const int y = px(1845);
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    // A dark track runs the full length of the line, from kLineStart to kLineEnd.
    p.drawLine(px(kLineStart), y, px(kLineEnd), y);
    p.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 2));
    // The light part stops at kLineEnd however far m_lineEnd has grown.
    p.drawLine(px(1238), y, px(std::min(m_lineEnd, kLineEnd)), y);
}

// A click on the splash does nothing but beep.
void SplashWindow::mousePressEvent(QMouseEvent*) { Beep(); }
