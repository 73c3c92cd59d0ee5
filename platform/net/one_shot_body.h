#pragma once

#include <QByteArray>
#include <QIODevice>

// A request body that can be read through once. Qt's HTTP stack sends a
// request again by itself when a kept-alive connection closes before the
// answer, and it rewinds the body to do so; refusing the rewind turns that
// second send into a failure, so a request that may have reached the server
// is never repeated behind the caller's back.
class OneShotBody : public QIODevice {
    Q_OBJECT
public:
    explicit OneShotBody(QByteArray bytes, QObject* parent = nullptr);

    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }
    bool seek(qint64 pos) override;
    // How often the transport asked to go back to the start.
    int rewinds_refused() const { return m_refused; }

protected:
    qint64 readData(char* data, qint64 max_size) override;
    qint64 writeData(const char* data, qint64 max_size) override;

private:
    QByteArray m_bytes;
    int m_refused { 0 };
};
