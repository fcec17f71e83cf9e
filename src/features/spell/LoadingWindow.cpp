#include "features/spell/LoadingWindow.h"

#include <QLabel>
#include <QVBoxLayout>

LoadingWindow::LoadingWindow(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("Form12"));
    setWindowTitle(QStringLiteral("Loading Words ..."));
    setCursor(Qt::WaitCursor);
    auto* label = new QLabel(QStringLiteral("Loading Words ...\n\nFor the first time only"), this);
    label->setObjectName(QStringLiteral("Label26"));
    label->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->addWidget(label);
    setFixedSize(sizeHint().expandedTo(QSize(240, 100)));
}
