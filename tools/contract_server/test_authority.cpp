/*
 * Builds a throwaway certificate authority and a server certificate signed by it, by running
 * openssl in a temporary folder and loading the results into memory. A failed step leaves a text
 * in failure() and valid() false.
 */
#include "tools/contract_server/test_authority.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// An unreadable file gives empty bytes, which load as a null certificate or key and are caught by
// valid().
QByteArray read_all(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

// Built on the first call and kept for the process, so a failure isn't retried either.
const TestAuthority& TestAuthority::shared()
{
    static const TestAuthority authority;
    return authority;
}

bool TestAuthority::run(const QString& folder, const QStringList& arguments)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(QStringLiteral("openssl"), arguments);
    // waitForFinished() also returns false when openssl couldn't be started, not just after 30
    // seconds.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        m_failure = QStringLiteral("openssl %1: %2").arg(arguments.value(0), QString::fromLocal8Bit(process.readAllStandardError()));
        return false;
    }
    return true;
}

TestAuthority::TestAuthority()
{
    // The folder is deleted when the constructor returns, so everything needed must be loaded
    // before then.
    QTemporaryDir folder;
    if (!folder.isValid()) {
        m_failure = QStringLiteral("no temporary folder");
        return;
    }
    const QString dir = folder.path();
    QFile extensions(dir + "/leaf.ext");
    if (!extensions.open(QIODevice::WriteOnly)) {
        m_failure = QStringLiteral("cannot write the extensions");
        return;
    }
    extensions.write("subjectAltName=DNS:localhost,IP:127.0.0.1\n"
                     "basicConstraints=critical,CA:FALSE\n"
                     "keyUsage=critical,digitalSignature\n"
                     "extendedKeyUsage=serverAuth\n");
    // Closing flushes the text to disk before openssl reads it.
    extensions.close();
    const QStringList ec { "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes" };
    // Order matters: the last command signs the leaf request with the authority's key, and &&
    // stops at the first failure so its message is kept.
    const bool made = run(dir, QStringList { "req", "-x509" } + ec + QStringList { "-keyout", "ca.key", "-out", "ca.pem", "-days", "2", "-subj", "/CN=Contract Test Authority", "-addext", "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign" })
        && run(dir, QStringList { "req" } + ec + QStringList { "-keyout", "leaf.key", "-out", "leaf.csr", "-subj", "/CN=localhost" })
        && run(dir, { "x509", "-req", "-in", "leaf.csr", "-CA", "ca.pem", "-CAkey", "ca.key", "-CAcreateserial", "-out", "leaf.pem", "-days", "2", "-extfile", "leaf.ext" });
    if (!made)
        return;
    m_authority = QSslCertificate(read_all(dir + "/ca.pem"), QSsl::Pem);
    m_certificate = QSslCertificate(read_all(dir + "/leaf.pem"), QSsl::Pem);
    m_key = QSslKey(read_all(dir + "/leaf.key"), QSsl::Ec, QSsl::Pem);
    if (!valid())
        m_failure = QStringLiteral("openssl output did not load");
}
