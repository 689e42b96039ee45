// The Linux power back end against python3-dbusmock's logind and desktop
// service mocks on private buses: what each action asks, with which
// arguments, and what a refusal or a missing service leads to.
#include "platform/os/linux/linux_power_system.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QThread>
#include <deque>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "integration/dbus_mock.h"
#include "integration/private_bus_environment.h"
#include "platform/os/linux/create_power_system.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/os_error.h"
#include "power/power_actions.h"

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to be in the namespace of the
// Qt types, which a Qt build may configure to be other than the global one.
QT_BEGIN_NAMESPACE
// Readable QStringList comparisons in failure messages.
inline void PrintTo(const QStringList& list, std::ostream* out) {
    *out << '{';
    for (const QString& item : list) *out << " [" << item.toStdString() << ']';
    *out << " }";
}
QT_END_NAMESPACE

namespace dormivo {
namespace {

using test::DBusMock;
using test::PrivateBusEnvironment;

// The id StartLogind registers with the mock and lets GetSessionByPID return, so seeing "c2" in a
// logged call shows that the id came from the lookup.
constexpr const char* kSession = "c2";

using Failure = PowerActions::Failure;
using Report = PowerActions::Report;
using enum os::Forcing;
using enum os::Prompting;

// A request held as a value, so that tests can list requests in tables. The name serves for
// failure messages; run passes the report on to the back end's answer.
struct Action {
    const char* name;
    std::function<void(PowerActions&, Report)> run;
};

// These actions are all Unattended, which logind's log shows as the argument False, as in
// "PowerOff False". With MayPrompt it is True.
const Action kShutdown{"DoShutdown",
                       [](PowerActions& p, Report r) { p.DoShutdown(Unattended, r); }};
const Action kReboot{"DoReboot", [](PowerActions& p, Report r) { p.DoReboot(Unattended, r); }};
const Action kHibernate{"DoHibernate",
                        [](PowerActions& p, Report r) { p.DoHibernate(Unattended, r); }};
const Action kLock{"DoLock", [](PowerActions& p, Report r) { p.DoLock(Unattended, r); }};
const Action kForcedLogOff{"DoLogOff(Forced)",
                           [](PowerActions& p, Report r) { p.DoLogOff(Forced, Unattended, r); }};
const Action kMonitorOff{"DoCloseMonitor",
                         [](PowerActions& p, Report r) { p.DoCloseMonitor(Unattended, r); }};
const Action kSleep{"DoSleep", [](PowerActions& p, Report r) { p.DoSleep(Unattended, r); }};

// Makes one request and runs the event loop until its answer comes (the
// back end never waits for logind itself).
Failure AnswerOf(const std::function<void(Report)>& request) {
    // Two levels of optional: the outer one says whether an answer came, the inner Failure is
    // empty when the action was taken.
    std::optional<Failure> answer;
    request([&](Failure failure) { answer = std::move(failure); });
    QDeadlineTimer deadline(10000);
    // The answer is delivered through the event loop, so the loop has to be run here in short
    // passes until the callback has filled in answer or 10 s are over.
    while (!answer && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    EXPECT_TRUE(answer.has_value()) << "no answer within 10 s";
    // After a timeout the caller gets an empty Failure, which looks like an action that was taken;
    // the expectation above is what marks the test as failed.
    return answer.value_or(Failure{});
}

// Goes to the back end directly, past PowerActions, and with Plain: a LogOff asked for this way is
// the one put to the desktop's session manager, not to logind.
Failure AnswerOf(os::PowerSystem& system, os::PowerAction action) {
    return AnswerOf([&](Report report) { system.Perform(action, Plain, Unattended, report); });
}

// The back end under test over the private buses; refuses to run otherwise.
class PrivateBusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Comes before anything is built: a fatal failure in SetUp keeps the test body from
        // running, so no shut down request can go to the machine's real logind.
        ASSERT_TRUE(PrivateBusEnvironment::PointsAtPrivateBuses());
        buses = PrivateBusEnvironment::Buses();
        // The environment outlives a test. A session id or dry run value left by an earlier one
        // would change which calls the back end makes.
        qunsetenv("XDG_SESSION_ID");
        qunsetenv(os::kDryRunVariable);
        // A new back end for each test, so a session id that one test looked up is not remembered
        // in the next.
        system = std::make_unique<os::LinuxPowerSystem>(buses->System(), buses->Session());
        power = std::make_unique<PowerActions>(*system);
    }

    Failure Answer(const Action& action) {
        return AnswerOf([&](Report report) { action.run(*power, report); });
    }

    // The error box a refused log off would show, or nothing when it was taken.
    std::optional<EOSError> LogOffError(os::Forcing forcing) {
        // RaiseOSError turns the code and text into the exception a user would see; catching it
        // here lets a test compare both parts as plain values. With code 5 the message starts
        // "System Error.  Code: 5." and the text follows on the next line.
        const Failure failure =
            AnswerOf([&](Report report) { power->DoLogOff(forcing, Unattended, report); });
        if (!failure) return std::nullopt;
        try {
            RaiseOSError(failure->code, failure->text);
        } catch (const EOSError& error) {
            return error;
        }
        return std::nullopt;
    }

    test::PrivateBuses* buses = nullptr;
    std::unique_ptr<os::LinuxPowerSystem> system;
    // Built on *system and declared after it, so it is destroyed first.
    std::unique_ptr<PowerActions> power;
};

// Also needs python3-dbusmock; skipped, and says so, without it.
class MockedServiceTest : public PrivateBusTest {
protected:
    void SetUp() override {
        PrivateBusTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the setup would carry on here.
        if (HasFatalFailure()) return;
        // Static, so the Python probe runs once for the whole program although SetUp runs before
        // each test.
        static const QString whyUnavailable = DBusMock::WhyUnavailable();
        if (!whyUnavailable.isEmpty()) GTEST_SKIP() << whyUnavailable.toStdString();
    }

    // Started and with its setup calls taken from the log; nullptr (and a
    // failure) when it did not start.
    DBusMock* Start(DBusMock mock) {
        QString error;
        if (!mock.Start(error)) {
            // This failure does not end the test by itself, so callers have to check the pointer
            // before they use it.
            ADD_FAILURE() << error.toStdString();
            return nullptr;
        }
        mocks.push_back(std::move(mock));
        return &mocks.back();
    }

    // logind with one session, "c2", which logind counts this process in.
    DBusMock* StartLogind(const QString& parametersJson = {}) {
        DBusMock* logind = Start(DBusMock::Logind(*buses, parametersJson));
        if (logind == nullptr) return nullptr;
        const auto session =
            logind->Control(QStringLiteral("AddSession"),
                            {QString::fromLatin1(kSession), QStringLiteral("seat0"),
                             static_cast<quint32>(::getuid()), QStringLiteral("tester"), true});
        // A failed setup call is recorded but still returns the mock; the test goes on and is
        // reported as failed in the end.
        EXPECT_TRUE(session.ok) << session.errorMessage.toStdString();
        // The template lacks GetSessionByPID.
        EXPECT_TRUE(logind->AddMethod(
            QStringLiteral("GetSessionByPID"), QStringLiteral("u"), QStringLiteral("o"),
            QStringLiteral("ret = dbus.ObjectPath('/org/freedesktop/login1/session/%1')")
                .arg(QString::fromLatin1(kSession))));
        logind->TakeCalls();
        return logind;
    }

    // The caller names bus name, path and interface separately because they need not match: the
    // Xfce session manager's interface is spelled differently from its bus name.
    DBusMock* StartSessionService(const QString& name, const QString& path,
                                  const QString& interface) {
        return Start(DBusMock::Object(*buses, DBusMock::Bus::Session, name, path, interface));
    }

    // What logind logs next, waited for up to 5 s without running the
    // event loop: what arrives has gone out without it.
    static QStringList NextCalls(DBusMock& logind) {
        QStringList calls;
        // 500 rounds of 10 ms make up the 5 s. The first batch found is returned, so a call logged
        // a moment later is left for the next look. An empty list means that nothing came.
        for (int i = 0; i < 500 && calls.isEmpty(); ++i) {
            calls = logind.TakeCalls();
            if (calls.isEmpty()) QThread::msleep(10);
        }
        return calls;
    }

    std::deque<DBusMock> mocks;  // a deque keeps the pointers Start handed out

    // GetSessionByPID is logged with this number, so the expected call has to be put together at
    // run time.
    const QString pid = QString::number(::getpid());
};

TEST_F(MockedServiceTest, EachActionArrivesAsItsLogindCallWithOurSession) {
    DBusMock* logind = StartLogind();
    ASSERT_NE(logind, nullptr);
    struct Case {
        Action action;
        QStringList calls;
    };
    // The cases run in this order on one back end. Shut down, restart and sleep are preceded by
    // their Can question, while hibernate goes out without one. Turning the monitor off must leave
    // logind's log empty.
    const Case cases[] = {
        {kShutdown, {"CanPowerOff", "PowerOff False"}},
        {kReboot, {"CanReboot", "Reboot False"}},
        {kHibernate, {"Hibernate False"}},
        {kSleep, {"CanSuspend", "Suspend False"}},
        {kLock, {"GetSessionByPID " + pid, "LockSession \"c2\""}},
        // The session looked up once serves the later requests.
        {kForcedLogOff, {"TerminateSession \"c2\""}},
        {kLock, {"LockSession \"c2\""}},
        {kMonitorOff, {}},
    };
    for (const Case& c : cases) {
        // The answer is dropped on purpose, since what counts here is the call that arrived.
        // TakeCalls empties the log as it reads, so a case is compared with its own calls alone.
        Answer(c.action);
        EXPECT_EQ(logind->TakeCalls(), c.calls) << c.action.name;
    }
}

TEST_F(MockedServiceTest, SessionFromTheLoginEnvironmentNeedsNoLookup) {
    DBusMock* logind = StartLogind();
    ASSERT_NE(logind, nullptr);
    // Set after the back end was built and still honoured, so the variable is read at the request.
    // The mock was given "c2" and not "7", which makes the source of the id plain in the log.
    qputenv("XDG_SESSION_ID", "7");
    Answer(kLock);
    Answer(kForcedLogOff);
    EXPECT_EQ(logind->TakeCalls(), QStringList({"LockSession \"7\"", "TerminateSession \"7\""}));
}

TEST_F(MockedServiceTest, NoShutdownRestartOrSleepWhereLogindAnswersNa) {
    struct Case {
        const char* canAnswers;
        Action action;
        bool requested;
    };
    // canAnswers is handed to the logind template as its parameters; requested says whether the
    // action itself, and not just the question about it, must show up in the log.
    const Case cases[] = {
        {R"({"CanPowerOff": "na", "CanReboot": "na"})", kShutdown, false},
        {R"({"CanPowerOff": "na", "CanReboot": "na"})", kReboot, false},
        // Each action asks about itself: one "na" blocks only its own.
        {R"({"CanPowerOff": "na"})", kShutdown, false},
        {R"({"CanPowerOff": "na"})", kReboot, true},
        // Only "na" blocks; logind itself decides about the rest.
        {R"({"CanPowerOff": "challenge"})", kShutdown, true},
        {R"({"CanPowerOff": "no"})", kShutdown, true},
        // Sleep is not asked for where the policy says "no" either.
        {R"({"CanSuspend": "na"})", kSleep, false},
        {R"({"CanSuspend": "no"})", kSleep, false},
        {R"({"CanSuspend": "challenge"})", kSleep, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.action.name) + " with " + c.canAnswers);
        // The answers are fixed on the mock's command line, so a case needs a logind of its own.
        DBusMock* logind = StartLogind(QString::fromLatin1(c.canAnswers));
        ASSERT_NE(logind, nullptr);
        Answer(c.action);
        const QStringList calls = logind->TakeCalls();
        // The anchor and the trailing space pick out the request alone: "PowerOff False" counts,
        // "CanPowerOff" does not. The count is therefore 1 for a request that went out and 0 for
        // one that was held back.
        EXPECT_EQ(calls.filter(QRegularExpression("^(PowerOff|Reboot|Suspend) ")).size(),
                  c.requested ? 1 : 0)
            << calls.join(" | ").toStdString();
        // Stops the mock and waits until its name is free, because the next round starts another
        // under the same name. The logind pointer is invalid from here on.
        mocks.clear();
    }
}

TEST_F(MockedServiceTest, AnActionPreparedAheadGoesOutWithoutAskingAgain) {
    DBusMock* logind = StartLogind();
    ASSERT_NE(logind, nullptr);
    power->Prepare(os::PowerAction::Shutdown);
    // The question goes out at once; its answer is read at the request.
    EXPECT_EQ(NextCalls(*logind), QStringList({"CanPowerOff"}));
    // No failure means that the request was taken; the log below then holds PowerOff without a
    // second CanPowerOff.
    EXPECT_FALSE(Answer(kShutdown).has_value());
    EXPECT_EQ(logind->TakeCalls(), QStringList({"PowerOff False"}));
    // The answer serves one request; one about another action serves none.
    Answer(kShutdown);
    // The prepared answer is about Reboot, so the shut down that follows must ask again. The log
    // of both requests reads: question and PowerOff for the first, CanReboot from Prepare, then
    // question and PowerOff once more.
    power->Prepare(os::PowerAction::Reboot);
    Answer(kShutdown);
    EXPECT_EQ(logind->TakeCalls(), QStringList({"CanPowerOff", "PowerOff False", "CanReboot",
                                                "CanPowerOff", "PowerOff False"}));
    mocks.clear();

    // The same back end now meets a new logind under the old name. A prepared "na" must refuse the
    // request just as a fresh one does, and the log shows a single question with no PowerOff after
    // it.
    logind = StartLogind(R"({"CanPowerOff": "na"})");
    ASSERT_NE(logind, nullptr);
    power->Prepare(os::PowerAction::Shutdown);
    const auto failure = Answer(kShutdown);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, 1314u);
    EXPECT_EQ(logind->TakeCalls(), QStringList({"CanPowerOff"}));
}

// A scheduled shut down has its answer two seconds ahead: the request then
// leaves within the call, not after a later pass of the event loop, which
// may come only after the window has been repainted.
TEST_F(MockedServiceTest, AnAnswerReadAheadSendsTheRequestWithinTheCall) {
    DBusMock* logind = StartLogind();
    ASSERT_NE(logind, nullptr);
    power->Prepare(os::PowerAction::Shutdown);
    // Waits until the question has reached logind, so that the pause below is spent on the
    // answer's way back.
    ASSERT_EQ(NextCalls(*logind), QStringList({"CanPowerOff"}));
    QThread::msleep(300);  // the answer reaches the bus thread meanwhile
    std::optional<Failure> answer;
    // Called directly and not through AnswerOf, which would run the event loop and hide a request
    // that needed a pass of it.
    power->DoShutdown(Unattended, [&](Failure failure) { answer = std::move(failure); });
    // NextCalls sleeps without handling events, so a PowerOff seen here was sent from within
    // DoShutdown.
    EXPECT_EQ(NextCalls(*logind), QStringList({"PowerOff False"}));
    QDeadlineTimer deadline(10000);
    // Only now does the loop run, to bring in the outcome of the PowerOff call.
    while (!answer && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    ASSERT_TRUE(answer.has_value());
    // The outer optional holds an answer and the Failure inside it is empty: the shut down was
    // accepted.
    EXPECT_FALSE(answer->has_value());
}

// A stuck logind never holds the program: the request returns before any
// answer, and a call that times out is reported as unanswered, not as
// refused.
TEST_F(MockedServiceTest, AStuckLogindIsNotWaitedForAndItsSilenceIsReported) {
    // Covers both places where logind can hang: at the question, where no request has gone out
    // yet, and at the request after a normal answer.
    for (const char* stuck : {"CanPowerOff", "PowerOff"}) {
        SCOPED_TRACE(stuck);
        DBusMock* logind = StartLogind();
        ASSERT_NE(logind, nullptr);
        // Replaces the stuck method by one that sleeps for 6 s, with the signature of the real
        // one: CanPowerOff takes nothing and returns a string, PowerOff takes a boolean and
        // returns nothing. The back end has to give up before the 6 s are over for NoReply to be
        // reported.
        ASSERT_TRUE(logind->AddMethod(stuck, stuck == std::string("PowerOff") ? "b" : "",
                                      stuck == std::string("PowerOff") ? "" : "s",
                                      "import time; time.sleep(6); ret = 'yes'"));
        bool answered = false;
        const Failure failure = AnswerOf([&](Report report) {
            // report is captured by value because this callback runs after the enclosing lambda
            // has returned and its parameter is gone.
            power->DoShutdown(Unattended, [&, report](Failure f) {
                answered = true;
                report(std::move(f));
            });
            // Checked straight after DoShutdown returns, before AnswerOf runs the event loop: an
            // answer given inside the call would already have set the flag.
            EXPECT_FALSE(answered) << "answered before the request returned";
        });
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->code, 1460u);
        // rfind with position 0 that yields 0 means "starts with". The rest of the text is the
        // D-Bus library's own wording and is left unchecked.
        EXPECT_EQ(failure->text.rfind(std::string("logind gave no answer to ") + stuck +
                                          ": "
                                          "org.freedesktop.DBus.Error.NoReply",
                                      0),
                  0u)
            << failure->text;
        mocks.clear();
    }
}

TEST_F(MockedServiceTest, InteractiveRequestsLetLogindAskTheUser) {
    DBusMock* logind = StartLogind();
    ASSERT_NE(logind, nullptr);
    // MayPrompt must arrive as True in the request itself. The questions take no argument, so they
    // look the same as in the unattended case.
    AnswerOf([&](Report r) { power->DoShutdown(MayPrompt, r); });
    AnswerOf([&](Report r) { power->DoReboot(MayPrompt, r); });
    AnswerOf([&](Report r) { power->DoHibernate(MayPrompt, r); });
    AnswerOf([&](Report r) { power->DoSleep(MayPrompt, r); });
    EXPECT_EQ(logind->TakeCalls(),
              QStringList({"CanPowerOff", "PowerOff True", "CanReboot", "Reboot True",
                           "Hibernate True", "CanSuspend", "Suspend True"}));
}

TEST_F(MockedServiceTest, RefusalsComeBackWithWhatLogindAnswered) {
    struct Refusal {
        const char* canAnswers;
        const Action* action;
        const char* text;
    };
    // Here the refusal comes from the question: the text quotes logind's answer and the method
    // asked, and the code is 1314.
    for (const Refusal& c :
         {Refusal{R"({"CanPowerOff": "na"})", &kShutdown,
                  "logind answered \"na\" to CanPowerOff: this session cannot do it, so it was "
                  "not asked"},
          Refusal{R"({"CanSuspend": "no"})", &kSleep,
                  "logind answered \"no\" to CanSuspend: this session cannot do it, so it was "
                  "not asked"}}) {
        SCOPED_TRACE(c.canAnswers);
        DBusMock* logind = StartLogind(QString::fromLatin1(c.canAnswers));
        ASSERT_NE(logind, nullptr);
        const auto failure = Answer(*c.action);
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->code, 1314u);
        EXPECT_EQ(failure->text, c.text);
        mocks.clear();
    }
    DBusMock* logind = StartLogind();
    ASSERT_NE(logind, nullptr);
    // The new logind answers the questions as usual, but the requests themselves now raise an
    // error. The refusal thus comes one step later than above and has code 5.
    for (const char* method : {"PowerOff", "Hibernate", "Suspend"})
        ASSERT_TRUE(logind->AddMethod(method, "b", "",
                                      "raise dbus.exceptions.DBusException('Access denied', "
                                      "name='org.freedesktop.DBus.Error.AccessDenied')"));
    for (const auto& [name, action] :
         {std::pair{"PowerOff", &kShutdown}, std::pair{"Hibernate", &kHibernate},
          std::pair{"Suspend", &kSleep}}) {
        const auto failure = Answer(*action);
        ASSERT_TRUE(failure.has_value()) << name;
        EXPECT_EQ(failure->code, 5u);
        // The text is built from the method, the D-Bus error name and the error's message, in that
        // order.
        EXPECT_EQ(failure->text, std::string("logind did not carry out ") + name +
                                     ": org.freedesktop.DBus.Error.AccessDenied: Access denied");
    }
}

TEST_F(MockedServiceTest, RefusedForcedLogOffReportsWhatLogindAnswered) {
    DBusMock* logind = StartLogind();
    ASSERT_NE(logind, nullptr);
    // Just the termination is replaced. The session lookup before it still works, so the refusal
    // reported is that of TerminateSession.
    ASSERT_TRUE(logind->AddMethod("TerminateSession", "s", "",
                                  "raise dbus.exceptions.DBusException('Permission denied', "
                                  "name='org.freedesktop.DBus.Error.AccessDenied')"));

    const auto error = LogOffError(Forced);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->ErrorCode(), 5u);
    EXPECT_EQ(error->Message(),
              "System Error.  Code: 5.\r\nlogind did not carry out TerminateSession: "
              "org.freedesktop.DBus.Error.AccessDenied: Permission denied");
}

TEST_F(MockedServiceTest, PlainLogOffAsksTheDesktopSessionManager) {
    struct Case {
        const char* desktop;
        QString name, path, interface, method, signature;
        QString logged;
    };
    // logged is the method with its arguments as the mock writes them, and the signature has to
    // fit them: "u" for the 1 GNOME gets, "bb" for False True with Xfce, none for KDE.
    const Case cases[] = {
        {"GNOME", "org.gnome.SessionManager", "/org/gnome/SessionManager",
         "org.gnome.SessionManager", "Logout", "u", "Logout 1"},
        {"KDE", "org.kde.Shutdown", "/Shutdown", "org.kde.Shutdown", "logout", "", "logout"},
        {"Xfce", "org.xfce.SessionManager", "/org/xfce/SessionManager", "org.xfce.Session.Manager",
         "Logout", "bb", "Logout False True"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        // One session manager is on the bus at a time. Nothing else changes between the rounds, so
        // the choice of call follows from the service that is there.
        DBusMock* manager = StartSessionService(c.name, c.path, c.interface);
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->AddMethod(c.method, c.signature, ""));
        // Drops whatever the setup logged, so that the comparison below sees the log off alone.
        manager->TakeCalls();
        EXPECT_FALSE(LogOffError(Plain).has_value());
        EXPECT_EQ(manager->TakeCalls(), QStringList{c.logged});
        mocks.clear();
    }
}

TEST_F(MockedServiceTest, RefusedPlainLogOffReportsWhatTheSessionManagerAnswered) {
    DBusMock* gnome = StartSessionService("org.gnome.SessionManager", "/org/gnome/SessionManager",
                                          "org.gnome.SessionManager");
    ASSERT_NE(gnome, nullptr);
    ASSERT_TRUE(gnome->AddMethod("Logout", "u", "",
                                 "raise dbus.exceptions.DBusException('Logout interface is only "
                                 "available during the Running phase', "
                                 "name='org.gnome.SessionManager.NotInRunning')"));

    const auto error = LogOffError(Plain);
    ASSERT_TRUE(error.has_value());
    // An error other than AccessDenied comes out with code 31, while its D-Bus name and message
    // are passed on unchanged.
    EXPECT_EQ(error->Message(),
              "System Error.  Code: 31.\r\nThe GNOME session manager did not carry out Logout: "
              "org.gnome.SessionManager.NotInRunning: Logout interface is only available during "
              "the Running phase");
}

TEST_F(MockedServiceTest, MonitorOffWithoutX11AsksTheCompositor) {
    {
        SCOPED_TRACE("GNOME");
        DBusMock* mutter =
            StartSessionService("org.gnome.Mutter.DisplayConfig", "/org/gnome/Mutter/DisplayConfig",
                                "org.gnome.Mutter.DisplayConfig");
        ASSERT_NE(mutter, nullptr);
        // The property must exist before the back end can set it. It starts at 0, so the 3 in the
        // log is the back end's doing.
        ASSERT_TRUE(mutter
                        ->Control("AddProperty", {QString(), QStringLiteral("PowerSaveMode"),
                                                  QVariant::fromValue(QDBusVariant(0))})
                        .ok);
        mutter->TakeCalls();
        EXPECT_FALSE(Answer(kMonitorOff).has_value());
        // A property write is logged as "Set" with path, interface and property, then the value.
        // TakeCalls leaves out reads but keeps writes, so it can be checked here.
        EXPECT_EQ(mutter->TakeCalls(),
                  QStringList{"Set /org/gnome/Mutter/DisplayConfig "
                              "org.gnome.Mutter.DisplayConfig.PowerSaveMode 3"});
        // Takes the GNOME service off the bus, which leaves KDE's as the one to ask in the next
        // block.
        mocks.clear();
    }
    {
        SCOPED_TRACE("KDE");
        DBusMock* kde = StartSessionService("org.kde.kglobalaccel", "/component/org_kde_powerdevil",
                                            "org.kde.kglobalaccel.Component");
        ASSERT_NE(kde, nullptr);
        ASSERT_TRUE(kde->AddMethod("invokeShortcut", "s", ""));
        kde->TakeCalls();
        EXPECT_FALSE(Answer(kMonitorOff).has_value());
        // KDE gets a named shortcut to invoke, so the string has to match to the letter.
        EXPECT_EQ(kde->TakeCalls(), QStringList{"invokeShortcut \"Turn Off Screen\""});
    }
}

TEST_F(MockedServiceTest, DryRunVariableChoosesABackEndThatOnlyPrints) {
    DBusMock* logind = StartLogind();
    ASSERT_NE(logind, nullptr);

    // Any value but none, "" or "0" is a dry run: "yes" must never shut down.
    for (const char* value : {"1", "yes", "true", "on", "11", "no"}) {
        SCOPED_TRACE(value);
        qputenv(os::kDryRunVariable, value);
        // The back end writes to the standard error descriptor itself.
        ::testing::internal::CaptureStderr();
        {
            // Created after the variable is set, as the factory chooses by it. The scope ends the
            // back end before the captured output is read.
            const auto dryRun = os::CreatePowerSystem();
            PowerActions actions(*dryRun);
            actions.DoShutdown();
            actions.DoLogOff(Forced);
        }
        const std::string printed = ::testing::internal::GetCapturedStderr();
        // The logind mock is running and reachable, so an empty log shows that the dry run made no
        // call, not that there was nobody to receive it.
        EXPECT_EQ(logind->TakeCalls(), QStringList());
        EXPECT_NE(printed.find("this is a dry run"), std::string::npos) << printed;
        EXPECT_NE(printed.find("dry run: power off"), std::string::npos) << printed;
    }

    // Unset, empty or "0", the same factory reaches logind (on the private
    // bus the environment names).
    for (const char* value : {static_cast<const char*>(nullptr), "", "0"}) {
        // The null pointer stands for a variable that is not set and cannot be printed, hence the
        // substitute text.
        SCOPED_TRACE(value ? value : "(unset)");
        if (value)
            qputenv(os::kDryRunVariable, value);
        else
            qunsetenv(os::kDryRunVariable);
        const auto real = os::CreatePowerSystem();
        // Uses the back end the factory made, not the fixture's, which was built without the
        // factory.
        AnswerOf([&](Report r) { real->Perform(os::PowerAction::Shutdown, Plain, Unattended, r); });
        EXPECT_EQ(logind->TakeCalls(), QStringList({"CanPowerOff", "PowerOff False"}));
    }
    qunsetenv(os::kDryRunVariable);
}

// No logind on the system bus, or no system bus at all: nothing is
// performed, each refusal comes back with its reason, and nothing crashes.
TEST_F(PrivateBusTest, WithoutLogindEveryLogindActionIsRefused) {
    // The private bus is up but has no logind, so the question already fails: the text names
    // CanPowerOff, and no PowerOff follows.
    const auto refused = AnswerOf(*system, os::PowerAction::Shutdown);
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->code, 1722u);
    EXPECT_NE(refused->text.find("CanPowerOff: org.freedesktop.DBus.Error.ServiceUnknown"),
              std::string::npos)
        << refused->text;
    for (const os::PowerAction action : {os::PowerAction::Reboot, os::PowerAction::Hibernate})
        EXPECT_EQ(AnswerOf(*system, action).value_or(os::PowerFailure{}).code, 1722u);

    // With the session id given, lock and forced log off need no lookup, so it is the request
    // itself that finds no logind.
    qputenv("XDG_SESSION_ID", "c2");
    EXPECT_EQ(Answer(kLock).value_or(os::PowerFailure{}).code, 1722u);
    const auto error = LogOffError(Forced);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->ErrorCode(), 1722u);
    EXPECT_NE(error->Message().find("org.freedesktop.DBus.Error.ServiceUnknown"), std::string::npos)
        << error->Message();
}

TEST_F(PrivateBusTest, WithoutASystemBusLogindCannotBeAsked) {
    // A path in the private buses' folder where no socket is expected, so the connection fails
    // without touching another bus. The connection has its own name, which keeps it apart from
    // those the fixture uses.
    const QString noBus = QStringLiteral("unix:path=") + buses->Folder() + "/no_such_bus";
    os::LinuxPowerSystem unconnected(
        QDBusConnection::connectToBus(noBus, QStringLiteral("dormivo-test-no-bus")),
        buses->Session());
    PowerActions actions(unconnected);

    for (const os::PowerAction action : {os::PowerAction::Shutdown, os::PowerAction::Reboot,
                                         os::PowerAction::Hibernate, os::PowerAction::Lock}) {
        const auto refused = AnswerOf(unconnected, action);
        ASSERT_TRUE(refused.has_value());
        EXPECT_EQ(refused->code, 1722u);
        // The text starts with the bus and not with a method, which tells this case from a bus
        // that is there but has no logind, though both have code 1722.
        EXPECT_EQ(refused->text.rfind("The system bus is not reachable", 0), 0u) << refused->text;
    }
    // A plain log off takes the session bus, which is still connected here, so it gets a different
    // code from the forced one below, which needs logind.
    EXPECT_EQ(AnswerOf(unconnected, os::PowerAction::LogOff).value_or(os::PowerFailure{}).code,
              50u);  // no desktop session manager either
    const Failure forced = AnswerOf([&](Report r) { actions.DoLogOff(Forced, Unattended, r); });
    EXPECT_EQ(forced.value_or(os::PowerFailure{}).code, 1722u);
}

TEST_F(PrivateBusTest, MonitorOffWithNothingToAskIsRefused) {
    const QByteArray display = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    const Failure failure = Answer(kMonitorOff);
    // Put back before the first ASSERT, since a failed one leaves the test at once and later tests
    // would run without DISPLAY.
    if (!display.isEmpty()) qputenv("DISPLAY", display);
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->code, 50u);
    EXPECT_EQ(failure->text.rfind("The monitor cannot be turned off here", 0), 0u) << failure->text;
}

TEST_F(PrivateBusTest, PlainLogOffWithNoSessionManagerIsRefused) {
    // The session bus is reachable but no mock was started on it, so there is no manager to ask
    // and the text names the three that were looked for.
    const auto error = LogOffError(Plain);
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->ErrorCode(), 50u);
    EXPECT_EQ(error->Message(),
              "System Error.  Code: 50.\r\nNo desktop session manager (GNOME, KDE or Xfce) is "
              "running on the session bus to ask for a log off");
}

}  // namespace
}  // namespace dormivo
