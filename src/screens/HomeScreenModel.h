#pragma once

#include <QCoroTask>
#include <QObject>
#include <QSizeF>
#include <QtQml/qqmlregistration.h>

#include <coroutine>

// The home menu's state: which button is highlighted (not the keyboard focus: the two
// differ on purpose), the marquee text, whether button 6 logs out, and the dialogs of the
// start sequence and of logging out. One dialog shows at a time and none replaces another:
// the logout dialog waits until the start-up notices are over.
class HomeScreenModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectedIndexChanged)
    Q_PROPERTY(bool loggedIn READ loggedIn NOTIFY loggedInChanged)
    Q_PROPERTY(QString marqueeText READ marqueeText NOTIFY marqueeTextChanged)
    Q_PROPERTY(Dialog dialog READ dialog NOTIFY dialogChanged)
    Q_PROPERTY(QString noticeTitle READ noticeTitle NOTIFY dialogChanged)
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY dialogChanged)
    // Half the window's size when the notice's check started: the notice's text box.
    Q_PROPERTY(QSizeF noticeBoxSize READ noticeBoxSize NOTIFY dialogChanged)
    Q_PROPERTY(QSizeF windowSize MEMBER m_windowSize)
public:
    static constexpr int kNoSelection = 8;

    enum class Dialog { None, Update, Announcement, Logout };
    Q_ENUM(Dialog)

    explicit HomeScreenModel(QObject *parent = nullptr);
    ~HomeScreenModel() override;

    int selectedIndex() const { return m_selectedIndex; }
    bool loggedIn() const { return m_loggedIn; }
    QString marqueeText() const { return m_marqueeText; }
    Dialog dialog() const { return m_dialog; }
    QString noticeTitle() const { return m_noticeTitle; }
    QString noticeText() const { return m_noticeText; }
    QSizeF noticeBoxSize() const { return m_noticeBoxSize; }

    // The start sequence: the marquee text and, for a logged-in user, the update offer and
    // the announcement, side by side.
    Q_INVOKABLE void start();
    // Every key event (press or release) that reaches the screen.
    Q_INVOKABLE void handleKeyEvent();
    // A click on, or activation of, button `index`.
    Q_INVOKABLE void activate(int index);
    // The update dialog's "Download Update": opens the offer, the dialog stays.
    Q_INVOKABLE void downloadUpdate();
    // The dialog's "OK" / "Cancel" (and, for the logout dialog, a click outside it): closes
    // `dialog` if it is the one shown, else nothing.
    Q_INVOKABLE void closeDialog(HomeScreenModel::Dialog dialog);
    // The logout dialog's "Log Out"; ignored while a logout runs.
    Q_INVOKABLE void confirmLogout();

signals:
    void selectedIndexChanged();
    void loggedInChanged();
    void marqueeTextChanged();
    void dialogChanged();

private:
    struct NoticeClosed;
    QCoro::Task<> getMarqueeText();
    QCoro::Task<> checkLogin();
    QCoro::Task<bool> checkUpdate();
    QCoro::Task<bool> showAnnouncement();
    QCoro::Task<> logOut();
    void loginOrlogout();
    void select(int index);
    void showDialog(Dialog dialog, const QString &title = {}, const QString &text = {});

    int m_selectedIndex = kNoSelection;
    bool m_firstKeyPending = true;
    bool m_loggedIn = false;
    bool m_noticesRunning = false;          // the start sequence's update offer and announcement
    std::coroutine_handle<> m_noticeWaiter; // the start sequence, while a notice is open
    bool m_closing = false;                 // in the destructor
    bool m_logoutWaiting = false;           // Logout pressed while they ran
    bool m_loggingOut = false;
    QString m_marqueeText;
    Dialog m_dialog = Dialog::None;
    QString m_noticeTitle;
    QString m_noticeText;
    QString m_updateLink;
    QSizeF m_noticeBoxSize;
    QSizeF m_windowSize;
};
