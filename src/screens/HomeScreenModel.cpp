#include "HomeScreenModel.h"

#include "base/AssignNotified.h"
#include "shell/App.h"
#include "shell/AppContext.h"

#include <QDebug>
#include <QPointer>

namespace {
const QString kWelcome = QStringLiteral("Welcome to Kolmira!");

// The routes of buttons 0 to 5; button 6 logs in or out.
const QStringList kButtonRoutes = {
    QStringLiteral("/live"),  QStringLiteral("/channel"), QStringLiteral("/highlight"),
    QStringLiteral("/movie"), QStringLiteral("/serie"),   QStringLiteral("/profile"),
};
constexpr int kLoginButton = 6;

AppContext &context() { return App::instance()->context(); }

// Any stored value other than the exact text "true" counts as logged out.
bool storedLoggedIn() { return context().store.value(QStringLiteral("isLoggedIn")) == QStringLiteral("true"); }
} // namespace

// The open notice's closing, awaited by the start sequence. The destructor ends the wait
// too, so that the coroutines waiting finish and free their frames rather than stay
// suspended for ever when the screen closes with a notice open.
struct HomeScreenModel::NoticeClosed {
    HomeScreenModel &model;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> waiter) noexcept { model.m_noticeWaiter = waiter; }
    void await_resume() const noexcept {}
};

HomeScreenModel::HomeScreenModel(QObject *parent) : QObject(parent), m_marqueeText(kWelcome) {}

HomeScreenModel::~HomeScreenModel()
{
    // QPointer is cleared in ~QObject, which runs later, so the resumed coroutines still see a
    // non-null self; m_closing is what makes checkLogin() stop before it goes on to the next
    // notice or emits a signal.
    m_closing = true;
    if (const auto waiter = std::exchange(m_noticeWaiter, {}))
        waiter.resume();
}

void HomeScreenModel::start()
{
    getMarqueeText();
    // Set before checkLogin(), which starts running at once and may clear the flag before it
    // returns.
    m_noticesRunning = true;
    checkLogin();
}

QCoro::Task<> HomeScreenModel::getMarqueeText()
{
    QPointer<HomeScreenModel> self(this);
    const QString text = co_await context().notices.getMarqueeData();
    if (!self)
        co_return;
    m_marqueeText = text.isEmpty() ? kWelcome : text;
    emit marqueeTextChanged();
}

QCoro::Task<> HomeScreenModel::checkLogin()
{
    QPointer<HomeScreenModel> self(this);
    qInfo().noquote() << "checkLogin(): is calling";
    co_await context().whenStoreOpen();
    if (!self)
        co_return;
    if (storedLoggedIn()) {
        co_await checkUpdate();
        if (!self || m_closing)
            co_return;
        co_await showAnnouncement();
        if (!self || m_closing)
            co_return;
        // Set after the notices, so m_loggedIn is still false while they show; loginOrlogout()
        // therefore reads the store instead.
        m_loggedIn = true;
    } else {
        m_loggedIn = false;
    }
    emit loggedInChanged();
    m_noticesRunning = false;
    if (m_logoutWaiting) {
        m_logoutWaiting = false;
        showDialog(Dialog::Logout);
    }
}

QCoro::Task<bool> HomeScreenModel::checkUpdate()
{
    QPointer<HomeScreenModel> self(this);
    const QSizeF box = m_windowSize / 2;
    const auto offer = co_await context().notices.fetchUpdateOffer();
    if (!self || !offer)
        co_return false;
    // The link and the box size must be in place before showDialog(), whose signal makes the view
    // read the notice.
    m_updateLink = offer->link;
    m_noticeBoxSize = box;
    showDialog(Dialog::Update, QStringLiteral("Update Available"), offer->text);
    co_await NoticeClosed{*this};
    co_return true;
}

QCoro::Task<bool> HomeScreenModel::showAnnouncement()
{
    QPointer<HomeScreenModel> self(this);
    const QSizeF box = m_windowSize / 2;
    const auto announcement = co_await context().notices.fetchAnnouncement();
    if (!self || !announcement)
        co_return false;
    m_noticeBoxSize = box;
    showDialog(Dialog::Announcement, announcement->title, announcement->body);
    co_await NoticeClosed{*this};
    co_return true;
}

void HomeScreenModel::handleKeyEvent()
{
    // The first key moves the highlight to button 0 even if a click had selected another; later
    // keys do so just when nothing is selected.
    if (m_firstKeyPending) {
        m_firstKeyPending = false;
        select(0);
    }
    if (m_selectedIndex == kNoSelection)
        select(0);
}

void HomeScreenModel::select(int index)
{
    assignNotified(m_selectedIndex, index, this, &HomeScreenModel::selectedIndexChanged);
}

void HomeScreenModel::activate(int index)
{
    if (index < 0 || index > kLoginButton)
        return;
    select(index);
    // Button 6 has no entry in kButtonRoutes, which ends at index 5, so it must branch off before
    // the lookup.
    if (index == kLoginButton)
        loginOrlogout();
    else
        App::instance()->navigate(kButtonRoutes[index]);
}

void HomeScreenModel::loginOrlogout()
{
    if (storedLoggedIn()) {
        // The start-up notices come first: a Logout pressed while they are still being
        // fetched or shown waits for them, so that no dialog takes another's place.
        if (m_noticesRunning)
            m_logoutWaiting = true;
        else
            showDialog(Dialog::Logout);
        return;
    }
    qInfo().noquote() << "Already logged out, navigating to LoginPage.";
    App::instance()->navigate(QStringLiteral("/login"), App::Navigation::ClearAndPush);
}

void HomeScreenModel::showDialog(Dialog dialog, const QString &title, const QString &text)
{
    m_dialog = dialog;
    m_noticeTitle = title;
    m_noticeText = text;
    emit dialogChanged();
}

void HomeScreenModel::closeDialog(Dialog dialog)
{
    if (dialog == Dialog::None || m_dialog != dialog)
        return;
    const bool notice = dialog == Dialog::Update || dialog == Dialog::Announcement;
    // Closed before the resume: the coroutine runs on inside resume() and may open the
    // announcement, which a later showDialog(Dialog::None) would wipe. The waiter slot is emptied
    // first for the same reason, as the announcement may store its own handle there.
    showDialog(Dialog::None);
    if (const auto waiter = notice ? std::exchange(m_noticeWaiter, {}) : std::coroutine_handle<>())
        waiter.resume();
}

void HomeScreenModel::downloadUpdate()
{
    if (m_dialog == Dialog::Update)
        App::instance()->launchDownloadInBrowser(m_updateLink);
}

void HomeScreenModel::confirmLogout()
{
    // A second press while the logout runs would open a second login page.
    if (m_dialog == Dialog::Logout && !m_loggingOut)
        logOut();
}

QCoro::Task<> HomeScreenModel::logOut()
{
    QPointer<HomeScreenModel> self(this);
    m_loggingOut = true;
    const bool loggedOut = co_await context().auth.logOutAndInvalidateToken();
    if (!self)
        co_return;
    // Cleared on failure too: the dialog is still open then, and Log Out can be pressed again.
    m_loggingOut = false;
    if (!loggedOut)
        co_return;
    App::instance()->showAppToast(QStringLiteral("Logged out successfully"));
    showDialog(Dialog::None);
    App::instance()->navigate(QStringLiteral("/login"), App::Navigation::Push);
}
