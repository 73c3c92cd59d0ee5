#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

// A certificate authority and a server certificate for 127.0.0.1 and
// localhost, made once per process with the openssl tool in a temporary
// folder, so no key is ever kept in the source tree.
class TestAuthority {
public:
    static const TestAuthority& shared();

    bool valid() const { return !m_authority.isNull() && !m_certificate.isNull() && !m_key.isNull(); }
    const QSslCertificate& authority() const { return m_authority; }
    const QSslCertificate& certificate() const { return m_certificate; }
    const QSslKey& key() const { return m_key; }
    const QString& failure() const { return m_failure; }

private:
    TestAuthority();
    bool run(const QString& folder, const QStringList& arguments);

    QSslCertificate m_authority;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QString m_failure;
};
