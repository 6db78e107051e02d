#include "InterstitialAd.h"

#include "Routes.h"
#include "catalog/RecordFields.h"
#include "platform/BrowserLauncher.h"

#include <QDebug>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace {
void log(const QString &line) { qInfo().noquote() << line; }
} // namespace

InterstitialAd::InterstitialAd(const QString &image, QString link, int tickMs, Done done, QObject *parent)
    : QObject(parent), m_image(webAddress(image)), m_link(std::move(link)), m_done(std::move(done))
{
    m_timer.setInterval(tickMs);
    // A coarse timer may fire each tick up to 5 % early: the five seconds would come short.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &InterstitialAd::tick);
}

void InterstitialAd::show(QQuickItem *screen)
{
    m_screen = screen;
    QQmlEngine *engine = qmlEngine(screen);
    if (!engine) {
        finish(false);
        return;
    }
    QQuickWindow *window = screen->window();
    m_dialogSize = QSizeF(window->size()) * 0.95;
    QQmlComponent component(engine, moduleFile(QStringLiteral("controls/InterstitialAdDialog.qml")));
    QObject *dialog = component.createWithInitialProperties(
        {{QStringLiteral("ad"), QVariant::fromValue(this)},
         {QStringLiteral("parent"), QVariant::fromValue(window->contentItem())}});
    if (!dialog) {
        log(QStringLiteral("Error: ") + component.errorString());
        finish(false);
        return;
    }
    // The dialog belongs to the screen: it goes when the screen goes.
    dialog->setParent(screen);
    m_dialog = dialog;
    connect(dialog, &QObject::destroyed, this, &InterstitialAd::dialogClosed);
    QMetaObject::invokeMethod(dialog, "open");
    m_timer.start();
}

void InterstitialAd::tick()
{
    if (!dialogShown()) {
        m_timer.stop();
        finish(false);
    } else if (m_countdown > 1) {
        --m_countdown;
        emit countdownChanged();
    } else {
        m_timer.stop();
        closeWith(true);
    }
}

bool InterstitialAd::dialogShown() const { return m_dialog && m_dialog->property("visible").toBool(); }

void InterstitialAd::closeWith(bool outcome)
{
    if (!m_outcome)
        m_outcome = outcome;
    QMetaObject::invokeMethod(m_dialog, "close");
}

void InterstitialAd::skip()
{
    m_timer.stop();
    if (dialogShown())
        closeWith(true);
}

void InterstitialAd::openLink()
{
    m_timer.stop();
    log(QStringLiteral("Timer cancelled by Button press"));
    // Only http and https addresses are opened; anything else fails here.
    if (const auto failure = launchInBrowser(m_link)) {
        log(*failure);
        emit notification(QStringLiteral("Could not open ad link."));
    }
    if (dialogShown())
        closeWith(true);
    else
        finish(false);
}

void InterstitialAd::dialogClosed()
{
    if (m_closed)
        return;
    m_closed = true;
    m_timer.stop();
    log(QStringLiteral("Dialog popped. Cancelling timer just in case."));
    // After every other handler of the closing (the dialog gives the focus back), so that
    // the screen the outcome opens keeps the focus.
    const auto finishNow = [this] { finish(m_outcome.value_or(false)); };
    QMetaObject::invokeMethod(this, finishNow, Qt::QueuedConnection);
}

void InterstitialAd::finish(bool outcome)
{
    if (m_finished)
        return;
    m_finished = true;
    m_timer.stop();
    if (m_dialog)
        m_dialog->deleteLater(); // before this object, which its bindings read
    deleteLater();
    if (m_screen)
        m_done(outcome);
}
