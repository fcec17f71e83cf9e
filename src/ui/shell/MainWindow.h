// The main window, as a view: the top strip with its window buttons and title
// label, the tool row, the editor box, the indicator marks beside it and the
// Quick Favorites box. What the controls do is wired by the Application.
#pragma once

#include "ui/commands/CommandIds.h"

#include <QHash>
#include <QMainWindow>
#include <functional>

class CommandRegistry;
class EditorBox;
class LabelButton;
class QComboBox;
class QLabel;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);

    // Once the registry has put the menus in the bar: the window's final size,
    // and the tool buttons and window buttons running their commands.
    void attachCommands(CommandRegistry& commands);

    EditorBox* editor() const { return m_editor; }
    QLabel* titleLabel() const { return m_titleLabel; }
    QLabel* insertWordLabel() const { return m_insertWordLabel; }
    QComboBox* quickFavorites() const { return m_quickFavorites; }
    QLabel* memoryMark() const { return m_memoryMark; }
    QLabel* onTopMark() const { return m_onTopMark; }
    QLabel* privateMark() const { return m_privateMark; }
    QLabel* unlockMark() const { return m_unlockMark; }
    QLabel* angleUnitMark() const { return m_angleUnitMark; }
    QWidget* background() const { return m_canvas; }
    LabelButton* button(const QString& objectName) const { return m_buttons.value(objectName); }
    const QList<QLabel*>& marks() const { return m_marks; }

    // Runs handler when a mouse button is pressed on a mark (the label or its picture).
    void onMarkPress(QLabel* mark, std::function<void(Qt::MouseButton)> handler);

    // Brings the window to the front, restored (a second start of the program asks for it).
    void bringToFront();
    // From now on a close really closes the window (the program is ending).
    void allowClose() { m_closing = true; }

signals:
    // The close box or the window manager asked to close; the window stays
    // unless allowClose() was called before.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    LabelButton* addButton(const QString& objectName, const QString& toolTip, const QIcon& icon, const QPoint& pos);
    QLabel* addMark(const QString& objectName, const QString& text, const QIcon& icon, int y);
    void fitMarkCaptions();

    QWidget* m_canvas = nullptr;
    EditorBox* m_editor = nullptr;
    QLabel* m_titleLabel = nullptr;
    QLabel* m_insertWordLabel = nullptr;
    QComboBox* m_quickFavorites = nullptr;
    QLabel* m_memoryMark = nullptr;
    QLabel* m_onTopMark = nullptr;
    QLabel* m_privateMark = nullptr;
    QLabel* m_unlockMark = nullptr;
    QLabel* m_angleUnitMark = nullptr;
    QList<QLabel*> m_marks;  // the marks above, in the column's order
    QHash<QString, LabelButton*> m_buttons;
    bool m_closing = false;
};
