// The splash window: fades in while it builds the other windows, one 50 ms
// tick at a time, then shows the main window.
#pragma once

#include <QTimer>
#include <QWidget>

class Form20;

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(const QString& commandLine, QWidget* parent = nullptr);

    void Start();        // the load: opacity 0, topmost, the timer
    void Timer1Tick();   // one step of the sequence

    int SplashStep = 0;
    int Line1X2 = 1240;  // end of the progress line, in twips
    static constexpr int kLine2X1 = 1245;
    static constexpr int kLine2X2 = 3570;
    QTimer Timer1;

    Form20* mainWindow() const { return m_main; }

signals:
    void finished();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;

private:
    void finish();

    QString m_commandLine;
    Form20* m_main = nullptr;
};
