// What the Memory Archive and the Favourites windows share: a tool window with
// a list and, beside it, the read-only Sentences Viewer; a row of picture
// buttons; the keys handled alike by the list, the viewer and the window; a
// double click on the background hides it, and dragging the background moves it.
#pragma once

#include <QWidget>

class LabelButton;
class QListWidget;
class QPlainTextEdit;

class ListWindow : public QWidget {
    Q_OBJECT
public:
    // The tooltip of the list: " 12 Entry, hello" (countWord "Entry").
    ListWindow(const QString& objectName, const QString& caption, const QString& countWord, QWidget* owner);

    QListWidget* list() const { return m_list; }
    QPlainTextEdit* viewer() const { return m_viewer; }
    LabelButton* button(const QString& objectName) const;

    QString selectedEntry() const;  // "" when none is selected
    bool viewerShown() const;
    void toggleViewer();
    void updateListToolTip();

protected:
    // A key of the list, the viewer or the window; true when it was taken.
    virtual bool key(int key, Qt::KeyboardModifiers modifiers, QObject* from) = 0;
    LabelButton* addButton(const QString& objectName, const QString& toolTip, const QString& icon,
                           const QString& glyph, int twipsX);
    void showSelectedInViewer();

    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QListWidget* m_list = nullptr;
    QPlainTextEdit* m_viewer = nullptr;
    QString m_countWord;
    QPoint m_pressOffset;
    bool m_dragging = false;
};
