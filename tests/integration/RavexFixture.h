#pragma once
#include "integration/monitoring/U_IntegracaoMonitoramentoViagens.h"
#include "tests/integration/IntegracaoFixture.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <QThread>
#include <memory>

namespace zelta::test {

// The delivery-monitoring partner's API (id 7, "Ravex") pointed at the
// fixture's double under "/rv/", and what its tests read of the requests.
class RavexTest : public IntegracaoTest {
protected:
    void SetUp() override {
        IntegracaoTest::SetUp();
        exec(QStringLiteral("INSERT INTO ZELTA_MAT.INTEGRACAO_API (ID_INTEGRACAO_API, NOME, URL, USUARIO, SENHA) "
                            "VALUES (7, 'Ravex', :url, 'serra.azul', 'rv-2024')"),
             params({{QStringLiteral("url"), service.baseUrl() + QStringLiteral("/rv/")}}));
    }

    // The trip-monitoring window of company 1 for a load, shown headless.
    std::unique_ptr<monitoramento::TF_IntegracaoMonitoramentoViagens> janela(double romaneio = 0) {
        auto j = std::make_unique<monitoramento::TF_IntegracaoMonitoramentoViagens>();
        j->vCodigoEmpresa = 1;
        j->vSequencialRomaneio = romaneio;
        j->timeoutMs = 3000;
        j->FormShow(nullptr);
        return j;
    }
    // "METHOD /path" of every request, in order.
    QStringList caminhos() {
        QStringList l;
        for (const netdoubles::RecordedRequest& r : service.requests()) l << r.method + u' ' + r.path;
        return l;
    }
    // The body of the first request to a path.
    QByteArray corpoBruto(const QString& caminho) {
        for (const netdoubles::RecordedRequest& r : service.requests())
            if (r.path == caminho) return r.body;
        return {};
    }
    QJsonObject corpoJson(const QString& caminho) { return QJsonDocument::fromJson(corpoBruto(caminho)).object(); }
    // A partner that stalls past the client's time-out. Its late answer
    // touches nothing of the test, which may be over by then.
    static netdoubles::FakeReply atrasada(int ms) {
        QThread::msleep(ms);
        return netdoubles::FakeReply::json(R"({"success":true,"data":"tarde"})");
    }
};

} // namespace zelta::test
