/*
 * Tests the installer dialog through its widgets: texts, fonts, size and centring, tab order, and
 * the close paths that must leave everything untouched. It also drives the packaging button and
 * the install button, which must write the library and leave class, ProgID and type library
 * records in the registry. Each test gets its own program, library and registry folders, pointed
 * to by environment variables for its lifetime.
 */
#include "test_support.h"

#include "printclient/com/guid.h"
#include "printclient/com/registry.h"
#include "printclient/installer/component_pack.h"
#include "printclient/installer/tform1.h"

#include <QDir>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const ShownBox kInstalled{QStringLiteral("安装成功!"), QStringLiteral("打印组件")};

class TForm1Test : public ::testing::Test {
protected:
    // The body runs after every member is built, so the form already sees the environment set by
    // libdir and registry.
    TForm1Test()
    {
        ensureTestApplication();
        form = std::make_unique<TForm1>(programFolder.path(), box);
        form->show();
    }

    QPushButton *button(const char *name) const
    {
        return form->findChild<QPushButton *>(QLatin1String(name));
    }
    static QStringList entries(const QString &folder)
    {
        return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    }

    const QTemporaryDir programFolder;
    const QTemporaryDir libraryFolder;
    const QTemporaryDir registryFolder;
    // Declared after the folders they name, since members are initialised in declaration order.
    const ScopedVariable libdir{"PRINTCLIENT_LIBDIR", libraryFolder.path()};
    const ScopedVariable registry{"PRINTCLIENT_REGISTRY", registryFolder.filePath("registry.ini")};
    RecordingBox box;
    // Declared last, so it is destroyed first, before the box it reports to.
    std::unique_ptr<TForm1> form;
};

TEST_F(TForm1Test, ShowsItsTextsInASmallCentredDialog)
{
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Corvela打印客户端组件 V1.01"));
    const struct {
        const char *name;
        const char *text;
    } children[] = {
        {"lbl1", "打印组件"},
        {"lbl2", "能对本地提供完备的打印支持"},
        {"Button2", "安装"},
        {"btn1", "取消"},
        {"Button1", "Button1"},
    };
    for (const auto &child : children) {
        SCOPED_TRACE(child.name);
        const QWidget *widget = form->findChild<QWidget *>(QLatin1String(child.name));
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->property("text").toString(), QString::fromUtf8(child.text));
        EXPECT_EQ(widget->font().family(), QStringLiteral("宋体"));
        EXPECT_EQ(widget->font().pixelSize(), 12);
    }
    EXPECT_EQ(form->size(), QSize(333, 85));
    // Equal minimum and maximum sizes keep the dialog from being resized.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_EQ(form->geometry().center(), form->screen()->availableGeometry().center());
    EXPECT_TRUE(form->rect().contains(button("Button2")->geometry()));
    EXPECT_TRUE(form->rect().contains(button("btn1")->geometry()));
    // Button1 exists but lies outside the dialog's rectangle, so it is not visible.
    EXPECT_FALSE(form->rect().intersects(button("Button1")->geometry()));
}

TEST_F(TForm1Test, TabMovesBetweenInstallAndCancelOnly)
{
    // Focus only goes to an active window, so the test waits for activation before checking it.
    QApplication::setActiveWindow(form.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    // Starting on the install button, Tab goes to cancel and back, never reaching Button1.
    const char *order[] = {"Button2", "btn1", "Button2"};
    for (const char *name : order) {
        EXPECT_EQ(QApplication::focusWidget(), button(name)) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
}

TEST_F(TForm1Test, CancelAndTheFrameOnlyCloseTheWindow)
{
    const struct {
        const char *name;
        std::function<void(TForm1 &)> close;
    } ways[] = {
        {"取消",
         [](TForm1 &f) { QTest::mouseClick(f.findChild<QPushButton *>("btn1"), Qt::LeftButton); }},
        {"frame", [](TForm1 &f) { f.close(); }},
    };
    for (const auto &way : ways) {
        SCOPED_TRACE(way.name);
        // Shown again because the previous way left it closed.
        form->show();
        way.close(*form);
        EXPECT_FALSE(form->isVisible());
        EXPECT_TRUE(box.shown.empty());
        // Closing must not install, register or pack anything.
        EXPECT_TRUE(entries(libraryFolder.path()).isEmpty());
        EXPECT_TRUE(entries(registryFolder.path()).isEmpty());
        EXPECT_TRUE(entries(programFolder.path()).isEmpty());
    }
}

TEST_F(TForm1Test, PackagingButtonPacksTheLibraryBesideTheInstaller)
{
    // The built component is used so the pack can be compared with it byte for byte.
    const QByteArray library = readFile(QStringLiteral(TICKETPRINT_LIBRARY));
    ASSERT_TRUE(writeFile(programFolder.filePath("Ticketprint.dll"), library));

    button("Button1")->click();

    const QByteArray packed = readFile(programFolder.filePath("comp.dll"));
    EXPECT_EQ(packed.left(2), QByteArray("\x78\x9c"));
    EXPECT_EQ(printsetup::unpackLibrary(packed).library, library);
    EXPECT_TRUE(box.shown.empty());
    // A successful pack shows no box and leaves the dialog open.
    EXPECT_TRUE(form->isVisible());
}

TEST_F(TForm1Test, PackagingWithoutALibraryShowsWhy)
{
    button("Button1")->click();

    ASSERT_EQ(box.shown.size(), 1u);
    EXPECT_EQ(box.shown.front().caption, QStringLiteral("打印组件"));
    // The text is whatever the failed open reported, so only the caption is checked.
    EXPECT_FALSE(QFile::exists(programFolder.filePath("comp.dll")));
}

TEST_F(TForm1Test, InstallPutsTheEmbeddedComponentInPlaceAndRegistersItEachTime)
{
    const QString installed = QDir(libraryFolder.path()).filePath("Ticketprint.dll");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        box.shown.clear();
        // A fresh form for the second run, since a successful install closes the first.
        if (run > 1) {
            form = std::make_unique<TForm1>(programFolder.path(), box);
            form->show();
        }

        // The second time as a keyboard user does it: Enter on the focused install button.
        if (run == 1)
            button("Button2")->click();
        else
            QTest::keyClick(button("Button2"), Qt::Key_Return);

        // The second run installs over the first copy, which must register again.
        EXPECT_EQ(box.shown, std::vector<ShownBox>{kInstalled});
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(readFile(installed), readFile(QStringLiteral(TICKETPRINT_LIBRARY)));
        const auto clsid = com::Guid::parse(u"{5E92D3A8-C147-4B0E-9F26-1AD84C7E3B60}");
        const auto libid = com::Guid::parse(u"{3F1A8C52-7D4E-4B19-A6C3-58E2B07D914F}");
        ASSERT_TRUE(clsid && libid);
        const auto classRecord = com::registry::findClass(*clsid);
        ASSERT_TRUE(classRecord.has_value());
        // Canonical paths compare equal even when the recorded path and the temporary folder
        // differ by links or slashes.
        EXPECT_EQ(QFileInfo(classRecord->libraryPath).canonicalFilePath(),
                  QFileInfo(installed).canonicalFilePath());
        EXPECT_EQ(classRecord->threadingModel, QStringLiteral("Apartment"));
        const auto progId = com::registry::findProgId(QStringLiteral("Ticketprint.ticketprint58"));
        ASSERT_TRUE(progId.has_value());
        EXPECT_EQ(progId->clsid, *clsid);
        EXPECT_TRUE(com::registry::findTypeLib(*libid).has_value());
    }
}

TEST(PrintPackTest, EmbeddedResourceIsTheComponentPackedAtTheDefaultLevel)
{
    // The resource compiled into the test binary must be the current component, packed the same
    // way packFile packs it.
    QFile resource(QStringLiteral(":/PRINTPACK"));
    ASSERT_TRUE(resource.open(QIODevice::ReadOnly));
    const QByteArray packed = resource.readAll();
    EXPECT_EQ(packed.left(2), QByteArray("\x78\x9c"));
    EXPECT_EQ(printsetup::unpackLibrary(packed).library,
              readFile(QStringLiteral(TICKETPRINT_LIBRARY)));
}

}  // namespace
