#pragma once

#include <QWidget>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace printclient {
class MessageBox;
}

// The installer's only window: install the component, cancel, or (out of reach below the
// client area) build the packed component beside the installer.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(const QString &programFolder, printclient::MessageBox &box, QWidget *parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Button2Click();
    void btn1Click();
    void Button1Click();

    const QString programFolder_;
    printclient::MessageBox &box_;

    QLabel *lbl1;
    QLabel *lbl2;
    QPushButton *Button2;
    QPushButton *btn1;
    QPushButton *Button1;
};
