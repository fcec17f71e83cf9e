// The About box: the product, its version, the maker's e-mail address as a
// link and the maker's site behind the picture. Any click, a double-click on
// the text or Esc closes it.
#pragma once

#include <QDialog>

class QLabel;
class LabelButton;

class AboutWindow : public QDialog {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* parent);

    QLabel* textLabel() const { return m_text; }
    QLabel* versionLabel() const { return m_version; }
    QLabel* mailLabel() const { return m_mail; }
    LabelButton* siteArea() const { return m_site; }

    // The address a click on the e-mail link opens.
    static QString mailLink();

signals:
    void siteClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void setMailUnderlined(bool underlined);

    QLabel* m_text;
    QLabel* m_version;
    QLabel* m_mail;
    LabelButton* m_site;
};
