#include "tests/netdoubles/FakeMDFeManager.h"

#include <QRegularExpression>

namespace zelta::netdoubles {

namespace {

QString chaveDoFiltro(const QString& filtro) {
    return filtro.startsWith(QLatin1String("chave=")) ? filtro.mid(6).trimmed() : QString();
}

} // namespace

FakeMDFeManager::FakeMDFeManager(FakeManagerService& service) : service_(service) {
    const QString k = QStringLiteral("mdfe");
    service.on(k, QStringLiteral("envia"), [this](const FakeManagerService::Call& c) {
        const QString arquivo = c.param(QStringLiteral("arquivo"));
        lotes << arquivo;
        static const QRegularExpression id(QStringLiteral("^ID_3=MDFe([0-9]{44})\\r?$"), QRegularExpression::MultilineOption);
        QStringList linhas;
        const QString& d = service_.delimiter();
        for (auto it = id.globalMatch(arquivo); it.hasNext();) {
            const QString chave = it.next().captured(1);
            if (modo.startsWith(QLatin1String("Conting"), Qt::CaseInsensitive)) {
                Estado e;
                e.cstat = QStringLiteral("999");
                e.motivo = QStringLiteral("MDFe registrado em Contingência");
                e.situacao = QStringLiteral("REGISTRADA");
                e.protocolo.clear();
                estados_.insert(chave, e);
                linhas << chave + d + QStringLiteral("999") + d + QStringLiteral("CONTINGÊNCIA REGISTRADA");
                continue;
            }
            estados_.insert(chave, saidas_.value(chave, Estado{}));
            linhas << QStringLiteral("LOTE") + d + chave + d + QStringLiteral("ENVIADA");
        }
        linhas << linhasExtrasEnvio;
        return linhas.join(QStringLiteral("\r\n"));
    });
    service.on(k, QStringLiteral("consulta"), [this](const FakeManagerService::Call& c) {
        const QString chave = chaveDoFiltro(c.param(QStringLiteral("Filtro")));
        const QString campos = c.param(QStringLiteral("Campos"));
        consultadas << chave;
        if (campos == u"xml") return estados_.contains(chave) ? QStringLiteral("<mdfeProc>%1</mdfeProc>").arg(chave) : QString();
        if (campos == u"xmlcancdestinatario")
            return QStringLiteral("XMLCANC: <procCancMDFe>%1</procCancMDFe>lixo").arg(chave);
        return estados_.contains(chave) ? linhaConsulta(chave) : QString();
    });
    service.on(k, QStringLiteral("resolve"), [this](const FakeManagerService::Call& c) {
        const QString chave = c.param(QStringLiteral("chaveNota"));
        resolvidas << chave;
        if (!excecaoResolve.first.isEmpty()) return service_.exception(excecaoResolve.first, excecaoResolve.second);
        if (resolucoes_.contains(chave)) estados_.insert(chave, resolucoes_.value(chave));
        return QStringLiteral("OK");
    });
    service.on(k, QStringLiteral("descarta"), [this](const FakeManagerService::Call& c) {
        const QString chave = c.param(QStringLiteral("chaveNota"));
        descartadas << chave;
        estados_.remove(chave);
        return QStringLiteral("OK");
    });
    service.on(k, QStringLiteral("status"), [this](const FakeManagerService::Call&) { return statusTexto(); });
    service.on(k, QStringLiteral("modo"), [this](const FakeManagerService::Call& c) {
        if (!c.hasParam(QStringLiteral("Modo")))
            return QStringLiteral("[Config]\r\nNumeroAutomatico=%1\r\nModoOperacao=%2\r\n")
                .arg(numeracaoAutomatica ? 1 : 0)
                .arg(modo);
        const QString pedido = c.param(QStringLiteral("Modo"));
        modo = pedido.compare(QLatin1String("NORMAL"), Qt::CaseInsensitive) == 0 ? QStringLiteral("Normal")
                                                                                   : QStringLiteral("Contingencia");
        return QStringLiteral("OK") + service_.delimiter() + QStringLiteral("Modo alterado para ") + modo;
    });
    service.on(k, QStringLiteral("cancela"), [this](const FakeManagerService::Call& c) {
        cancelamentos << c.params;
        const QString chave = c.param(QStringLiteral("ChaveNota"));
        const QString& d = service_.delimiter();
        if (!excecaoCancela.first.isEmpty()) return service_.exception(excecaoCancela.first, excecaoCancela.second);
        if (recusasCancelamento_.contains(chave)) {
            const auto [cstat, motivo] = recusasCancelamento_.value(chave);
            return QString() + d + cstat + d + motivo;
        }
        Estado e = estados_.value(chave);
        e.situacao = QStringLiteral("CANCELADA");
        e.cstat = QStringLiteral("135");
        e.motivo = QStringLiteral("Evento registrado e vinculado a MDF-e");
        e.dataCancelamento = QStringLiteral("17/12/2026 18:10:00");
        estados_.insert(chave, e);
        return QStringLiteral("951260000099001") + d + QStringLiteral("135") + d + e.motivo;
    });
    service.on(k, QStringLiteral("encerra"), [this](const FakeManagerService::Call& c) {
        encerramentos << c.params;
        if (!excecaoEncerra.first.isEmpty()) return service_.exception(excecaoEncerra.first, excecaoEncerra.second);
        const QString chave = c.param(QStringLiteral("ChaveNota"));
        Estado e = estados_.value(chave);
        e.situacao = QStringLiteral("ENCERRADA");
        e.cstat = QStringLiteral("135");
        e.motivo = QStringLiteral("Evento registrado e vinculado a MDF-e");
        e.dataEncerramento = QStringLiteral("17/12/2026 18:20:00");
        e.protocoloEncerramento = QStringLiteral("951260000099002");
        estados_.insert(chave, e);
        return QStringLiteral("135") + service_.delimiter() + e.motivo;
    });
    service.on(k, QStringLiteral("inccond"), [this](const FakeManagerService::Call& c) {
        condutores << c.params;
        return QStringLiteral("135") + service_.delimiter() + QStringLiteral("Evento registrado e vinculado a MDF-e");
    });
    service.on(k, QStringLiteral("email"), [this](const FakeManagerService::Call& c) {
        emails << c.params;
        return QStringLiteral("Email enviado com sucesso");
    });
    service.on(k, QStringLiteral("imprime"), [this](const FakeManagerService::Call& c) {
        const QString chave = c.param(QStringLiteral("ChaveNota"));
        impressas << chave;
        return service_.baseUrl() + QStringLiteral("/pdf/") + chave + QStringLiteral(".pdf");
    });
    service.http().onPrefix(QStringLiteral("GET"), QStringLiteral("/pdf/"), [this](const RecordedRequest&) {
        return FakeReply::bytes(pdf, "application/pdf");
    });
    service.on(k, QStringLiteral("xml"), [this](const FakeManagerService::Call& c) {
        const QString chave = c.param(QStringLiteral("ChaveNota"));
        xmls << chave;
        if (xmlComFalha.contains(chave))
            return service_.exception(QStringLiteral("EspdManMDFeException"), QStringLiteral("XML não encontrado para a chave ") + chave);
        if (xmlVazio.contains(chave)) return QString();
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<mdfeProc versao=\"3.00\">\r\n<chMDFe>%1</chMDFe>\r\n</mdfeProc>")
            .arg(chave);
    });
}

QString FakeMDFeManager::linhaConsulta(const QString& chave) const {
    const Estado e = estados_.value(chave);
    // Unless told otherwise the number is the key's.
    const QString numero = e.numero.isEmpty() && chave.size() == 44 ? QString::number(chave.mid(25, 9).toLongLong()) : e.numero;
    return QStringList{e.protocolo, chave, e.cstat, e.motivo, e.situacao, QStringLiteral("N"), QString(), e.dataCancelamento,
                       e.dataAutorizacao, numero, e.serie, QString(), e.dataEncerramento, e.protocoloEncerramento}
        .join(service_.delimiter());
}

QString FakeMDFeManager::statusTexto() const {
    return QStringLiteral("[Status]\r\nAMBIENTE=Produção|\r\nMODOATUAL=%1|\r\nSCAN=0 - inativo|\r\n"
                          "NORMAL=1 - 107 Serviço em Operação|\r\n[Estatística]\r\nTempoMedio=1\r\n")
        .arg(modo);
}

} // namespace zelta::netdoubles
