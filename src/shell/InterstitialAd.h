#pragma once

#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class QQuickItem;

// One showing of the image ad over a screen: the dialog (InterstitialAdDialog.qml, which only
// draws it), its countdown, Back and the link. The outcome is true when the ad ran out or the
// user ended it, false when it could not be shown or its dialog vanished otherwise; only the
// first one counts. It deletes itself, and its dialog, once the outcome is given.
class InterstitialAd : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Shown by App.showVodOrHighlighAd()")
    Q_PROPERTY(QUrl image READ image CONSTANT)
    Q_PROPERTY(QSizeF dialogSize READ dialogSize CONSTANT)
    Q_PROPERTY(int countdown READ countdown NOTIFY countdownChanged)
public:
    using Done = std::function<void(bool outcome)>;
    static constexpr int kSeconds = 5;

    // image: an address that is not http or https is not fetched (it shows as failed).
    InterstitialAd(const QString &image, QString link, int tickMs, Done done, QObject *parent);

    // Builds the dialog over the screen's window, sized after the window as it is now, and
    // starts the countdown. done is not called once the screen has closed.
    void show(QQuickItem *screen);

    QUrl image() const { return m_image; }
    QSizeF dialogSize() const { return m_dialogSize; }
    int countdown() const { return m_countdown; }

    // Back: the user skips the ad.
    Q_INVOKABLE void skip();
    // "Open Ad Link": the link in the system browser, and the ad ends.
    Q_INVOKABLE void openLink();
    // The dialog closed, by whatever way.
    Q_INVOKABLE void dialogClosed();

signals:
    void countdownChanged();
    // A short notification for the user (App::showAppToast).
    void notification(const QString &text);

private:
    void tick();
    bool dialogShown() const;
    void closeWith(bool outcome);
    void finish(bool outcome);

    QUrl m_image;
    QString m_link;
    Done m_done;
    QTimer m_timer;
    int m_countdown = kSeconds;
    QSizeF m_dialogSize;
    QPointer<QQuickItem> m_screen;
    QPointer<QObject> m_dialog;
    std::optional<bool> m_outcome; // chosen by the way out, given when the dialog has closed
    bool m_closed = false;
    bool m_finished = false;
};
