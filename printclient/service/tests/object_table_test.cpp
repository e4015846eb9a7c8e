/*
 * Tests ObjectTable with FakeDispatch objects. The fixture's table allows 2 objects and a
 * 60-second idle timeout, and its clock reads the test's `now`, so time moves only when a test
 * advances it. Each object belongs to the origin that made it. The living count checks that ended
 * objects were released.
 */
#include "printclient/service/object_table.h"
#include "printclient/service/tests/fake_dispatch.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;
using printservice::ObjectTable;

const QString kShop = QStringLiteral("http://shop.example");
const QString kOther = QStringLiteral("http://other.example");

struct ObjectTableTest : ::testing::Test {
    std::chrono::steady_clock::time_point now{};
    ObjectTable table{[](QString *) { return makeFake(); }, {2, 60s}, [this] { return now; }};

    void TearDown() override
    {
        // Replacing the table with an empty one ends all of its objects, so the count must return
        // to 0 whatever the test left behind.
        table = ObjectTable([](QString *) { return makeFake(); }, {});
        EXPECT_EQ(FakeDispatch::living, 0);
    }
};

TEST_F(ObjectTableTest, AnObjectBelongsToTheOriginThatMadeIt)
{
    QString why;
    const QString id = table.create(kShop, &why);
    ASSERT_FALSE(id.isEmpty()) << why.toStdString();
    EXPECT_EQ(id.size(), 32);
    EXPECT_TRUE(table.find(id, kShop));
    EXPECT_FALSE(table.find(id, kOther));
    EXPECT_FALSE(table.release(id, kOther));
    // An unknown id is refused just as a foreign origin is.
    EXPECT_FALSE(table.find(QStringLiteral("0"), kShop));

    EXPECT_TRUE(table.release(id, kShop));
    EXPECT_EQ(FakeDispatch::living, 0);
    EXPECT_FALSE(table.find(id, kShop));
    EXPECT_FALSE(table.release(id, kShop));
}

TEST_F(ObjectTableTest, RefusesObjectsPastItsLimitUntilOneEnds)
{
    QString why;
    const QString first = table.create(kShop, &why);
    ASSERT_FALSE(table.create(kOther, &why).isEmpty());
    // Origins share the limit: one object each fills both slots, and the refusal's reason mentions
    // the limit 2.
    EXPECT_TRUE(table.create(kShop, &why).isEmpty());
    EXPECT_TRUE(why.contains(u'2')) << why.toStdString();
    EXPECT_EQ(FakeDispatch::living, 2);

    table.release(first, kShop);
    EXPECT_FALSE(table.create(kShop, &why).isEmpty());
}

TEST_F(ObjectTableTest, EndsObjectsLeftUnusedForTheIdleTimeout)
{
    QString why;
    const QString used = table.create(kShop, &why);
    const QString left = table.create(kShop, &why);
    // Finding `used` at 40 s restarts its idle time. At 60 s, `left` has been idle 60 s and `used`
    // 20 s, so endIdle ends only `left`, and a full timeout already counts as idle.
    now += 40s;
    table.find(used, kShop);
    now += 20s;
    table.endIdle();
    EXPECT_TRUE(table.find(used, kShop));
    EXPECT_FALSE(table.find(left, kShop));
    EXPECT_EQ(table.size(), 1);

    // A full table makes room from idle objects before it refuses.
    ASSERT_FALSE(table.create(kShop, &why).isEmpty());
    // At 120 s both objects were last touched at 60 s, so create ends them both to make room and
    // the new object is the only one left.
    now += 60s;
    EXPECT_FALSE(table.create(kShop, &why).isEmpty()) << why.toStdString();
    EXPECT_EQ(table.size(), 1);
}

TEST_F(ObjectTableTest, PassesOnWhyTheComponentCouldNotBeMade)
{
    // The factory's reason reaches the caller unchanged, and nothing enters the table.
    ObjectTable failing(
        [](QString *why) {
            *why = QStringLiteral("Ticketprint.ticketprint58 is not registered");
            return com::Ref<com::Dispatch>();
        },
        {});
    QString why;
    EXPECT_TRUE(failing.create(kShop, &why).isEmpty());
    EXPECT_EQ(why, QStringLiteral("Ticketprint.ticketprint58 is not registered"));
    EXPECT_EQ(failing.size(), 0);
}

}  // namespace
