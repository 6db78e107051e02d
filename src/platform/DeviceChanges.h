#pragma once

#include <QObject>

#include <memory>

// Tells when input devices may have come or gone, without waking the program otherwise:
// the OS says so (Linux: the device folder changes; Windows: the window gets
// WM_DEVICECHANGE). What changed is for the caller to find out.
class DeviceChanges : public QObject
{
    Q_OBJECT
public:
    explicit DeviceChanges(QObject *parent = nullptr);
    ~DeviceChanges() override;

signals:
    void changed();

private:
    struct Watch;
    std::unique_ptr<Watch> m_watch;
};
