/*
 * Builds the help dialog: a read-only text box holding the key guide, and under it a row with the
 * support telephone label on the left and a default OK button on the right that accepts the
 * dialog. The constructor does all the building. showEvent, once the dialog is shown, centres it
 * on its screen and puts the keyboard focus on the button.
 */
#include "terminal/app/tform1.h"

#include "terminal/session/window_fonts.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QVBoxLayout>

namespace {

QStringList keyGuide()
{
    // The lines are broken by hand at fixed widths. The two empty strings at the end become
    // trailing blank lines after the join.
    return {
        QStringLiteral("1.帮助：按F1 调出本窗口"),
        QStringLiteral("2.提示：按Z或者z，或者输入部分商品编号或者条码，调出商品目录，可以按回"),
        QStringLiteral("   车选择合适的商品品种。"),
        QStringLiteral("3.收款：输入或者扫描正确的商品编号和条码后，如果是单件模式，则自动增加"),
        QStringLiteral("   一个该商品的数量。如果是多件方式，则光标停留在数量栏，等待输入"),
        QStringLiteral("  正确的数量后，按回车键；如果在7秒内没有输入，则自动按照单件计算。"),
        QStringLiteral("  删除：用上下箭头选择合适的条目，按Delete键进行删除。"),
        QStringLiteral("4.单件/多件的选择方式是 F10. 打印/不打印小票 是 Insert"),
        QStringLiteral("5.结算：扫描完商品后，按 F9 或者 Home 或者 空格 进入结帐，在合适的栏目输入金额"),
        QStringLiteral("。可以使用上下   箭头进行选择。按回车键后，提示找零数目。确认无误并进行实际收"),
        QStringLiteral("款后 ，按F9或者 Home或者 空格  进行结算并打印小票。"),
        QStringLiteral("6.会员操作：在收款前，询问对方是否会员，如果是，询问会员号码或者留 下的电话号"),
        QStringLiteral("码。按F6输入会员号，完成后，按回车。提示是否是会员，如果是，则返回收款台窗口"),
        QStringLiteral("，显示会员编号以及状态。此时按照正常收款操作即 可。"),
        QStringLiteral("7.团购，促销：按照正常收银进行，满足条件软件自动计算。"),
        QStringLiteral("8.退货：按F7进入退货窗口，输入收银条编号后，显示可以退货的数量和品种，按上下"),
        QStringLiteral("  箭头选择品种，按左右箭头选择数量/价格栏。输入合适的数字后。按F9。 软件提示输"),
        QStringLiteral(" 入 退款的金额。按回车或者F9确认后，打印退货小票。！！退货小票 需要保留，不能"),
        QStringLiteral("  交给顾客。"),
        QStringLiteral("9.上班：输入用户名称，密码。软件验证无误，提示输入班次的零用金。输入正确的"),
        QStringLiteral("   数字后，进入正常营业状态。"),
        QStringLiteral("10.换班：输入用户名称，密码。软件验证无误，提示输入此时收银台的现金数额，如"),
        QStringLiteral("  和实际无误即可进入正常营业状态。如不符，按照门店的规定处理后进入营业状态。"),
        QStringLiteral("11.下班：到达规定的下班时间后，按CTRL+F9 或者选择下班菜单。提示输入本班次的"),
        QStringLiteral(" 收款情况，并要求输入确认。无误后，打印下班小票。"),
        QStringLiteral("12.退出：按SHIFT+F4"),
        QString(),
        QString(),
    };
}

}  // namespace

TForm1::TForm1(QWidget *parent)
    : QDialog(parent)
    , Memo1(new QPlainTextEdit(this))
    , Button1(new QPushButton(QStringLiteral("确定"), this))
    , Label1(new QLabel(QStringLiteral("技术服务电话: ") + kSupportTelephone, this))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("帮助内容"));
    // The label and the button inherit this 15-pixel 宋体; the text box gets its own smaller
    // 13-pixel one below.
    setFont(windowFont(kSongTi, 15));

    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setFont(windowFont(kSongTi, 13));
    Memo1->setReadOnly(true);
    // Without wrapping, the hand-made breaks stay as they are, and a line wider than the box
    // scrolls sideways rather than breaking a second time.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setPlainText(keyGuide().join(u'\n'));

    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &QDialog::accept);
    Label1->setObjectName(QStringLiteral("Label1"));

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Label1);
    bottom->addStretch();
    bottom->addWidget(Button1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addLayout(bottom);
    resize(720, 520);
}

void TForm1::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // screen() can be null, and then the move is skipped. Example: an available area of 1920x1040
    // has centre (959,519), and the 720x520 dialog's rect centre is (359,259), so the dialog moves
    // to (600,260).
    if (const QScreen *shown = screen())
        move(shown->availableGeometry().center() - rect().center());
    // Set after the base show, so the focus lands on a visible widget.
    Button1->setFocus();
}
