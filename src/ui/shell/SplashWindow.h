// The splash window: fades in while the program is built, one 50 ms tick at
// a time, then shows the main window. It only animates: the building is the
// caller's, handed over as a function.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>

class MainWindow;
class SplashPrompter;

class SplashWindow : public QWidget {
    Q_OBJECT
public:
    // build makes the program and returns its main window, not shown yet;
    // ready runs once the main window is shown and usable.
    SplashWindow(std::function<MainWindow*()> build, std::function<void()> ready, QWidget* parent = nullptr);
    ~SplashWindow() override;

    // Opacity 0, topmost, the timer. Until the main window is usable, messages
    // wait for the splash to go, and questions send it away first.
    void start();
    void tick();   // one step of the sequence

    int step() const { return m_step; }
    int lineEnd() const { return m_lineEnd; }  // end of the progress line, in twips
    static constexpr int kLineStart = 1245;
    static constexpr int kLineEnd = 3570;
    QTimer& timer() { return m_timer; }
    MainWindow* mainWindow() const { return m_main; }

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    void finish();
    void releasePrompter();  // the prompter in use before start() again

    std::function<MainWindow*()> m_build;
    std::function<void()> m_ready;
    QTimer m_timer;
    int m_step = 0;
    int m_lineEnd = 1240;
    MainWindow* m_main = nullptr;
    std::unique_ptr<SplashPrompter> m_prompter;
};
