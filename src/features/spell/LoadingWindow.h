// "Loading Words ...": shown while the dictionary is read for the first time.
#pragma once

#include <QDialog>

class LoadingWindow : public QDialog {
    Q_OBJECT
public:
    explicit LoadingWindow(QWidget* parent);

public slots:
    // Esc does not take the window away while the words load.
    void reject() override {}
};
