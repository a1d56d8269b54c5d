#pragma once
// SIGTERM, SIGHUP (sent when a session ends) and SIGINT, turned into a Qt
// signal on the event loop, so that they end the program the orderly way:
// the windows store their settings as on a close.

#include <QObject>
#include <QSocketNotifier>
#include <memory>

class TerminationSignals : public QObject {
    Q_OBJECT

public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

signals:
    void terminationRequested(int signalNumber);

private:
    void ReadSignal();

    std::unique_ptr<QSocketNotifier> m_pNotifier;
};
