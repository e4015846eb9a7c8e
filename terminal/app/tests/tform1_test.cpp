/*
 * Checks the help window: its key guide line by line, its caption, fonts, button and support line.
 * It also checks that the button holds the focus when the form shows, and that clicking it, Enter
 * or Escape closes the window.
 */
#include "terminal/app/tests/test_application.h"
#include "terminal/app/tform1.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class TForm1Test : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }
};

TEST_F(TForm1Test, KeyGuideReadsLineForLine)
{
    // The guide as the memo should show it, split at newlines. Leading spaces count, and the two
    // empty strings at the end mean the text ends with two newlines.
    const QStringList expected = {
        "1.帮助：按F1 调出本窗口",
        "2.提示：按Z或者z，或者输入部分商品编号或者条码，调出商品目录，可以按回",
        "   车选择合适的商品品种。",
        "3.收款：输入或者扫描正确的商品编号和条码后，如果是单件模式，则自动增加",
        "   一个该商品的数量。如果是多件方式，则光标停留在数量栏，等待输入",
        "  正确的数量后，按回车键；如果在7秒内没有输入，则自动按照单件计算。",
        "  删除：用上下箭头选择合适的条目，按Delete键进行删除。",
        "4.单件/多件的选择方式是 F10. 打印/不打印小票 是 Insert",
        "5.结算：扫描完商品后，按 F9 或者 Home 或者 空格 进入结帐，在合适的栏目输入金额",
        "。可以使用上下   箭头进行选择。按回车键后，提示找零数目。确认无误并进行实际收",
        "款后 ，按F9或者 Home或者 空格  进行结算并打印小票。",
        "6.会员操作：在收款前，询问对方是否会员，如果是，询问会员号码或者留 下的电话号",
        "码。按F6输入会员号，完成后，按回车。提示是否是会员，如果是，则返回收款台窗口",
        "，显示会员编号以及状态。此时按照正常收款操作即 可。",
        "7.团购，促销：按照正常收银进行，满足条件软件自动计算。",
        "8.退货：按F7进入退货窗口，输入收银条编号后，显示可以退货的数量和品种，按上下",
        "  箭头选择品种，按左右箭头选择数量/价格栏。输入合适的数字后。按F9。 软件提示输",
        " 入 退款的金额。按回车或者F9确认后，打印退货小票。！！退货小票 需要保留，不能",
        "  交给顾客。",
        "9.上班：输入用户名称，密码。软件验证无误，提示输入班次的零用金。输入正确的",
        "   数字后，进入正常营业状态。",
        "10.换班：输入用户名称，密码。软件验证无误，提示输入此时收银台的现金数额，如",
        "  和实际无误即可进入正常营业状态。如不符，按照门店的规定处理后进入营业状态。",
        "11.下班：到达规定的下班时间后，按CTRL+F9 或者选择下班菜单。提示输入本班次的",
        " 收款情况，并要求输入确认。无误后，打印下班小票。",
        "12.退出：按SHIFT+F4",
        "",
        "",
    };
    const TForm1 form;
    const QStringList lines = form.Memo1->toPlainText().split(u'\n');
    // The count is compared first, so a missing or extra line fails plainly before any per-line
    // message.
    ASSERT_EQ(lines.size(), expected.size());
    for (qsizetype i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    EXPECT_TRUE(form.Memo1->isReadOnly());
    EXPECT_EQ(form.Memo1->font().family(), QString("宋体"));
    EXPECT_EQ(form.Memo1->font().pixelSize(), 13);
}

TEST_F(TForm1Test, CaptionButtonAndSupportLine)
{
    const TForm1 form;
    EXPECT_EQ(form.objectName(), QString("Form1"));
    EXPECT_EQ(form.windowTitle(), QString("帮助内容"));
    EXPECT_EQ(form.font().pixelSize(), 15);
    EXPECT_EQ(form.Button1->text(), QString("确定"));
    EXPECT_EQ(form.Label1->text(), QString("技术服务电话: 400-800-1234"));
}

TEST_F(TForm1Test, ButtonHasTheFocusAndClosesTheWindow)
{
    // Each way of pressing the button must hide the form. A fresh form per case keeps one case's
    // closing from affecting the next.
    const struct {
        const char *how;
        std::function<void(TForm1 &)> act;
    } cases[] = {
        {"click", [](TForm1 &f) { QTest::mouseClick(f.Button1, Qt::LeftButton); }},
        {"Enter", [](TForm1 &f) { QTest::keyClick(f.Button1, Qt::Key_Return); }},
        {"Escape", [](TForm1 &f) { QTest::keyClick(f.Button1, Qt::Key_Escape); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.how);
        TForm1 form;
        form.show();
        // Focus is on the button as soon as the form is shown.
        EXPECT_EQ(form.focusWidget(), form.Button1);
        c.act(form);
        EXPECT_FALSE(form.isVisible());
    }
}

}  // namespace
