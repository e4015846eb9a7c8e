/*
 * Loads the built component library with dlopen and drives it through its four exported entry
 * points and through createObject. Each test points PRINTCLIENT_REGISTRY at a registry file in its
 * own temporary folder, so registration starts from nothing. The tests cover registration and
 * removal, creation by ProgId, interface queries, dispatch by name and id with argument
 * conversion, the object safety interface, and the unload rules that depend on live objects and
 * server locks.
 */
#include "printclient/com/class_factory.h"
#include "printclient/com/create_object.h"
#include "printclient/com/object_safety.h"
#include "printclient/com/registry.h"
#include "printclient/com/server_entry.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <dlfcn.h>

#include <gtest/gtest.h>

namespace {

using namespace com;

constexpr char kProgId[] = "Ticketprint.ticketprint58";
const Guid kClsid = *Guid::parse(u"{5E92D3A8-C147-4B0E-9F26-1AD84C7E3B60}");
const Guid kIid = *Guid::parse(u"{B84C1E07-2A9D-4F63-8E15-C7D03A96F251}");
const Guid kLibid = *Guid::parse(u"{3F1A8C52-7D4E-4B19-A6C3-58E2B07D914F}");

// The built library, loaded as an installer does to call its entry points.
struct Library {
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here and not at the
    // first call. RTLD_LOCAL keeps the library's symbols out of later lookups.
    Library() : handle(dlopen(TICKETPRINT_LIBRARY, RTLD_NOW | RTLD_LOCAL)) {}
    ~Library()
    {
        if (handle)
            dlclose(handle);
    }
    template <class Function>
    Function entry(const char *name) const
    {
        // Yields a null function pointer when the name is not exported, and SetUp checks for that.
        return reinterpret_cast<Function>(dlsym(handle, name));
    }
    void *handle;
};

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        // Set before any entry point runs, so registration and creation in this test read and
        // write only this folder's file.
        qputenv("PRINTCLIENT_REGISTRY", folder_.filePath(QStringLiteral("registry.ini")).toLocal8Bit());
        // An ASSERT in SetUp ends the test before its body runs, so later tests never call through
        // a null pointer.
        ASSERT_TRUE(library_.handle) << dlerror();
        registerServer_ = library_.entry<RegisterServerFunction>(kRegisterServerName);
        unregisterServer_ = library_.entry<UnregisterServerFunction>(kUnregisterServerName);
        canUnloadNow_ = library_.entry<CanUnloadNowFunction>(kCanUnloadNowName);
        getClassObject_ = library_.entry<GetClassObjectFunction>(kGetClassObjectName);
        ASSERT_TRUE(registerServer_ && unregisterServer_ && canUnloadNow_ && getClassObject_);
    }
    void TearDown() override { qunsetenv("PRINTCLIENT_REGISTRY"); }

    // A failed creation is reported with its reason but still returns a null reference, so callers
    // check it themselves.
    Ref<Dispatch> create()
    {
        QString why;
        Ref<Dispatch> object = createObject(QString::fromLatin1(kProgId), &why);
        EXPECT_TRUE(object) << why.toStdString();
        return object;
    }

    // Declared before library_, so the folder exists before the library loads and is removed only
    // after it unloads.
    QTemporaryDir folder_;
    Library library_;
    RegisterServerFunction registerServer_ = nullptr;
    UnregisterServerFunction unregisterServer_ = nullptr;
    CanUnloadNowFunction canUnloadNow_ = nullptr;
    GetClassObjectFunction getClassObject_ = nullptr;
};

TEST_F(ServerTest, ExportsOnlyTheFourEntryPoints)
{
    // A symbol of the library's internal code must not be found. Only the entry points may be
    // visible.
    EXPECT_FALSE(library_.entry<void *>("_ZN11ticketprint8toPixelsExi"));
}

TEST_F(ServerTest, RegistrationWritesTheRecordsAndRemovalTakesThemAway)
{
    ASSERT_EQ(registerServer_(), kOk);
    // Registering a second time must also succeed.
    ASSERT_EQ(registerServer_(), kOk);
    // The records must hold the absolute path of the library, even when TICKETPRINT_LIBRARY is
    // relative.
    const QString library = QFileInfo(QString::fromLocal8Bit(TICKETPRINT_LIBRARY)).absoluteFilePath();

    const auto progId = registry::findProgId(QString::fromLatin1(kProgId));
    ASSERT_TRUE(progId);
    EXPECT_EQ(progId->clsid, kClsid);
    const auto classRecord = registry::findClass(kClsid);
    ASSERT_TRUE(classRecord);
    EXPECT_EQ(classRecord->name, QStringLiteral("ticketprint58 Object"));
    EXPECT_EQ(classRecord->libraryPath, library);
    EXPECT_EQ(classRecord->threadingModel, QStringLiteral("Apartment"));
    EXPECT_EQ(classRecord->progId, QString::fromLatin1(kProgId));
    EXPECT_EQ(classRecord->typeLib, kLibid);
    const auto typeLib = registry::findTypeLib(kLibid);
    ASSERT_TRUE(typeLib);
    EXPECT_EQ(typeLib->name, QStringLiteral("Ticketprint"));
    EXPECT_EQ(typeLib->helpText, QStringLiteral("Ticketprint Library"));
    EXPECT_EQ(typeLib->version, QStringLiteral("1.0"));
    EXPECT_EQ(typeLib->locale, 0x0409u);
    EXPECT_EQ(typeLib->libraryPath, library);

    ASSERT_EQ(unregisterServer_(), kOk);
    EXPECT_FALSE(registry::findProgId(QString::fromLatin1(kProgId)));
    EXPECT_FALSE(registry::findClass(kClsid));
    EXPECT_FALSE(registry::findTypeLib(kLibid));
    QString why;
    // With the records gone, creation must fail and say why.
    EXPECT_FALSE(createObject(QString::fromLatin1(kProgId), &why));
    EXPECT_FALSE(why.isEmpty());
}

TEST_F(ServerTest, RegistrationIntoAnUnwritableRegistryFails)
{
    // A path under /proc cannot be created, so writing the registry must fail.
    qputenv("PRINTCLIENT_REGISTRY", "/proc/printclient/registry.ini");
    EXPECT_NE(registerServer_(), kOk);
}

TEST_F(ServerTest, CreationByProgIdMakesANewObjectEachTime)
{
    ASSERT_EQ(registerServer_(), kOk);
    const Ref<Dispatch> first = create();
    const Ref<Dispatch> second = create();
    ASSERT_TRUE(first && second);
    // Each creation yields a separate object.
    EXPECT_NE(first.get(), second.get());

    Ref<Unknown> same;
    // The object's own interface id answers the same pointer as its dispatch interface.
    EXPECT_EQ(first->queryInterface(kIid, same.put()), kOk);
    EXPECT_EQ(static_cast<void *>(same.get()), static_cast<void *>(first.get()));
    // Starts as a non-null value so the test proves that a refused query clears the output.
    void *none = &none;
    EXPECT_EQ(first->queryInterface(kClsid, &none), kNoInterface);
    EXPECT_EQ(none, nullptr);
}

TEST_F(ServerTest, DispatchByNameAndById)
{
    ASSERT_EQ(registerServer_(), kOk);
    const Ref<Dispatch> object = create();
    ASSERT_TRUE(object);

    std::vector<DispId> ids;
    // Names match regardless of case. After the member name, each further name is a parameter,
    // answered with its zero-based position: colsw is the seventh parameter of gr, so it gets 6.
    EXPECT_EQ(object->idsOfNames({QStringLiteral("INITPRINTER")}, &ids), kOk);
    EXPECT_EQ(ids, std::vector<DispId>{217});
    EXPECT_EQ(object->idsOfNames({QStringLiteral("Gr"), QStringLiteral("COLSW")}, &ids), kOk);
    EXPECT_EQ(ids, (std::vector<DispId>{222, 6}));
    EXPECT_EQ(object->idsOfNames({QStringLiteral("print")}, &ids), kUnknownName);

    struct Case {
        const char *what;
        DispId id;
        std::vector<Variant> args;
        Result result;
        Variant answer;
    };
    // The Boolean parameter accepts 0, and Long parameters accept numeric text, even with a
    // leading space. Non-numeric text is a type mismatch, a short argument list is a bad count,
    // and methods other than initprinter answer an empty Variant.
    const Case cases[] = {
        {"initprinter answers Param1", 217, {Variant(false), Variant(1), Variant(80), Variant(120)}, kOk, Variant(0)},
        {"numbers as text and as boolean", 217,
         {Variant(0), Variant(QStringLiteral("1")), Variant(QStringLiteral(" 80")), Variant(120)}, kOk, Variant(0)},
        {"text that is no number", 217, {Variant(false), Variant(QStringLiteral("one")), Variant(80), Variant(120)},
         kTypeMismatch, Variant()},
        {"missing argument", 217, {Variant(false), Variant(1), Variant(80)}, kBadParamCount, Variant()},
        {"setuppage", 212, {Variant(800), Variant(1200)}, kOk, Variant()},
        {"no such member", 300, {}, kMemberNotFound, Variant()},
    };
    for (const Case &c : cases) {
        Variant answer;
        ErrorInfo error;
        EXPECT_EQ(object->invoke(c.id, c.args, &answer, &error), c.result) << c.what;
        EXPECT_EQ(answer, c.answer) << c.what;
    }

    Variant answer;
    ErrorInfo error;
    // Id 214 is newpage. Called without a job, its error text becomes an exception carrying the
    // ProgId as source.
    EXPECT_EQ(object->invoke(214, {}, &answer, &error), kException);
    EXPECT_EQ(error.source, QString::fromLatin1(kProgId));
    EXPECT_EQ(error.description, QStringLiteral("Printer is not printing"));
}

TEST_F(ServerTest, ObjectSafetySucceedsAndChangesNothing)
{
    ASSERT_EQ(registerServer_(), kOk);
    const Ref<Dispatch> object = create();
    ASSERT_TRUE(object);
    Ref<ObjectSafety> safety;
    ASSERT_EQ(object->queryInterface(kIidObjectSafety, safety.put()), kOk);
    std::uint32_t supported = 0xAB;
    std::uint32_t enabled = 0xCD;
    // The outputs keep the values they held before the call, which shows the call writes nothing
    // into them.
    EXPECT_EQ(safety->getInterfaceSafetyOptions(kIidDispatch, &supported, &enabled), kOk);
    EXPECT_EQ(supported, 0xABu);
    EXPECT_EQ(enabled, 0xCDu);
    // Setting the untrusted-caller option is accepted.
    EXPECT_EQ(safety->setInterfaceSafetyOptions(kIidDispatch, ObjectSafety::kSafeForUntrustedCaller,
                                                ObjectSafety::kSafeForUntrustedCaller),
              kOk);
}

TEST_F(ServerTest, CanUnloadOnlyWithoutObjectsOrLocks)
{
    EXPECT_EQ(canUnloadNow_(), kOk);
    Ref<ClassFactory> factory;
    // A class object is only given for the component's class id. The interface id is refused.
    EXPECT_EQ(getClassObject_(&kIid, &kIidClassFactory, factory.put()), kClassNotAvailable);
    ASSERT_EQ(getClassObject_(&kClsid, &kIidClassFactory, factory.put()), kOk);
    // A class factory that is still held keeps the library from unloading.
    EXPECT_EQ(canUnloadNow_(), kFalse);

    Ref<Dispatch> object;
    ASSERT_EQ(factory->createInstance(nullptr, kIidDispatch, object.put()), kOk);
    // Passing an outer object asks for aggregation, which the factory refuses.
    EXPECT_EQ(factory->createInstance(object.get(), kIidDispatch, Ref<Dispatch>().put()), kNoAggregation);
    ASSERT_EQ(factory->lockServer(true), kOk);
    factory.reset();
    // The lock outlives both the factory and the object, so unloading stays refused until
    // lockServer(false).
    EXPECT_EQ(canUnloadNow_(), kFalse);
    object.reset();
    EXPECT_EQ(canUnloadNow_(), kFalse);
    ASSERT_EQ(getClassObject_(&kClsid, &kIidClassFactory, factory.put()), kOk);
    ASSERT_EQ(factory->lockServer(false), kOk);
    factory.reset();
    EXPECT_EQ(canUnloadNow_(), kOk);
}

TEST_F(ServerTest, CreationFailsWithAReasonWhenNothingIsRegistered)
{
    QString why;
    // The registry file is fresh in every test, so nothing has been registered here.
    EXPECT_FALSE(createObject(QString::fromLatin1(kProgId), &why));
    EXPECT_FALSE(why.isEmpty());
}

}  // namespace
