#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The help content window: the key guide and the support telephone.
class TForm1 : public QDialog {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
    QPushButton *Button1;
    QLabel *Label1;

protected:
    void showEvent(QShowEvent *event) override;
};

// The support number the help window names.
inline const QString kSupportTelephone = QStringLiteral("400-800-1234");
