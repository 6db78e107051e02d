#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the place of the system browser for http and https addresses while it lives:
// records what the application asked to open.
class BrowserSpy : public QObject
{
    Q_OBJECT
public:
    BrowserSpy();
    ~BrowserSpy() override;

    QList<QUrl> opened;

public slots:
    void open(const QUrl &url);
};
