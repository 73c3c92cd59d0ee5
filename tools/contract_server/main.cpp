/*
 * Runs the contract server as a command-line program: it reads the options, starts listening with
 * or without TLS, prints the origin and enters the event loop. Bad input ends with code 2 and a
 * port that cannot be opened with code 1, so a calling script can tell them apart.
 */
#include "tools/contract_server/contract_server.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <cstdio>

namespace {

// A file that cannot be opened reads as empty, which later shows up as a null certificate or key.
QByteArray read_file(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Game server contract on 127.0.0.1, for tests and demos."));
    parser.addHelpOption();
    parser.addOption({ QStringLiteral("port"), QStringLiteral("Port to listen on (0 picks one)."), QStringLiteral("port"), QStringLiteral("8787") });
    parser.addOption({ QStringLiteral("tls-cert"), QStringLiteral("PEM certificate; with --tls-key the server speaks TLS."), QStringLiteral("file") });
    parser.addOption({ QStringLiteral("tls-key"), QStringLiteral("PEM private key of the certificate."), QStringLiteral("file") });
    parser.addOption({ QStringLiteral("pulse-ms"), QStringLiteral("Keep-alive events on every stream (0 for none)."), QStringLiteral("ms"), QStringLiteral("5000") });
    parser.process(app);

    bool number = false;
    const uint port = parser.value(QStringLiteral("port")).toUInt(&number);
    // Checked before the casts to quint16, which would otherwise wrap: 65537 would become 1.
    if (!number || port > 65535) {
        std::fprintf(stderr, "contract_server: bad port\n");
        return 2;
    }
    ContractServer server;
    bool listening = false;
    // Either option alone selects TLS. The missing half then reads as empty and ends in the error
    // below, so the server does not fall back to plain connections.
    if (parser.isSet(QStringLiteral("tls-cert")) || parser.isSet(QStringLiteral("tls-key"))) {
        const QSslCertificate certificate(read_file(parser.value(QStringLiteral("tls-cert"))), QSsl::Pem);
        const QByteArray key_text = read_file(parser.value(QStringLiteral("tls-key")));
        QSslKey key(key_text, QSsl::Rsa, QSsl::Pem);
        // QSslKey must be told the algorithm, so the same text is tried as RSA first and then as
        // EC.
        if (key.isNull())
            key = QSslKey(key_text, QSsl::Ec, QSsl::Pem);
        if (certificate.isNull() || key.isNull()) {
            std::fprintf(stderr, "contract_server: unreadable certificate or key\n");
            return 2;
        }
        listening = server.listen_tls(certificate, key, quint16(port));
    } else {
        listening = server.listen(quint16(port));
    }
    if (!listening) {
        std::fprintf(stderr, "contract_server: cannot listen on port %u\n", port);
        return 1;
    }
    server.set_pulse_interval_ms(parser.value(QStringLiteral("pulse-ms")).toInt());
    std::printf("%s\n", qPrintable(server.origin()));
    // Output to a pipe is usually buffered in blocks, so without the flush a parent process could
    // wait for the origin while exec() runs.
    std::fflush(stdout);
    return app.exec();
}
