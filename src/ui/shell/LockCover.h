// The picture that covers the main window while the program is locked.
#pragma once

#include <QWidget>

class LockCover : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;
};
