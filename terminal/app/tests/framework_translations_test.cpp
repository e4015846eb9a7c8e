/*
 * Checks that loading the framework's own translations for a locale makes Qt's stock texts
 * (message-box buttons, a line edit's context menu) read in that language, and that a locale with
 * no translations loads nothing. Each test calls loadFrameworkTranslations on the shared
 * application and reads widget texts through shownText. The fixture's teardown deletes every
 * translator the application holds, so one test's language never carries into the next.
 */
#include "common/text/framework_translations.h"
#include "terminal/app/tests/test_application.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A text as read on screen, without its mnemonic or shortcut: "复制(&C)\tCtrl+C" reads "复制".
QString shownText(const QString &text)
{
    // Matches a parenthesised mnemonic such as "(&C)" or a bare ampersand. At an opening bracket
    // the first alternative wins, so "(&C)" is removed whole rather than leaving "(C)". The
    // pattern is static, so it is compiled only once.
    static const QRegularExpression mnemonic(QStringLiteral("\\(&.\\)|&"));
    // Keeps only the part before the first tab, which drops a shortcut such as "Ctrl+C"; with no
    // tab the whole text is kept.
    return text.section(u'\t', 0, 0).remove(mnemonic);
}

class FrameworkTranslationsTest : public ::testing::Test {
protected:
    void SetUp() override { testApplication(); }
    // Each test leaves the framework in its own language.
    void TearDown() override { qDeleteAll(qApp->findChildren<QTranslator *>()); }
};

TEST_F(FrameworkTranslationsTest, StandardButtonsSpeakChineseUnderAChineseLocale)
{
    ASSERT_TRUE(loadFrameworkTranslations(*qApp, QLocale(QLocale::Chinese, QLocale::China)));
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    const struct {
        QMessageBox::StandardButton button;
        const char *text;
    } buttons[] = {{QMessageBox::Yes, "是"}, {QMessageBox::No, "否"},
                   {QMessageBox::Ok, "确定"}, {QMessageBox::Cancel, "取消"}};
    for (const auto &b : buttons)
        EXPECT_EQ(shownText(box.button(b.button)->text()), QString(b.text));
}

TEST_F(FrameworkTranslationsTest, AnEntrysContextMenuSpeaksChinese)
{
    ASSERT_TRUE(loadFrameworkTranslations(*qApp, QLocale(QLocale::Chinese, QLocale::China)));
    QLineEdit entry(QStringLiteral("6901234567892"));
    const std::unique_ptr<QMenu> menu(entry.createStandardContextMenu());
    QStringList texts;
    for (const QAction *action : menu->actions()) {
        if (!action->isSeparator())
            texts << shownText(action->text());
    }
    EXPECT_TRUE(texts.contains(QStringLiteral("复制"))) << texts.join(u',').toStdString();
    EXPECT_TRUE(texts.contains(QStringLiteral("粘贴"))) << texts.join(u',').toStdString();
}

TEST_F(FrameworkTranslationsTest, ALocaleWithoutTranslationsKeepsTheFrameworksOwnTexts)
{
    // The C locale has no framework translation, so the loader reports false and installs no
    // translator.
    EXPECT_FALSE(loadFrameworkTranslations(*qApp, QLocale::c()));
    EXPECT_TRUE(qApp->findChildren<QTranslator *>().isEmpty());
    QMessageBox box(QMessageBox::NoIcon, QString(), QString(), QMessageBox::Yes);
    EXPECT_EQ(shownText(box.button(QMessageBox::Yes)->text()), QString("Yes"));
}

}  // namespace
