#include "tests/netdoubles/FakeCTeManager.h"

#include <algorithm>

#include "platform/db/Database.h"

#include <QRegularExpression>

namespace zelta::netdoubles {

FakeCTeManager::FakeCTeManager(FakeManagerService& service) : service_(service) {
    const QString k = QStringLiteral("cte");
    service.on(k, QStringLiteral("modo"), [this](const FakeManagerService::Call& c) {
        if (c.hasParam(QStringLiteral("Modo"))) modos << c.param(QStringLiteral("Modo"));
        return QStringLiteral("ModoOperacao=Normal\r\nNumeroAutomatico=0");
    });
    service.on(k, QStringLiteral("status"), [](const FakeManagerService::Call&) {
        return QStringLiteral("AMBIENTE=1 - Produção|MODOATUAL=Normal|SCAN=Desativado|NORMAL=107 Serviço em Operação[Estatística]");
    });
    service.on(k, QStringLiteral("envia"), [this](const FakeManagerService::Call& c) {
        const QString arquivo = c.param(QStringLiteral("arquivo"));
        lotes << arquivo;
        static const QRegularExpression id(QStringLiteral("^ID_3=CTe([0-9]{44})\\r?$"), QRegularExpression::MultilineOption);
        static const QRegularExpression lote(QStringLiteral("^idLote=([0-9]+)\\r?$"), QRegularExpression::MultilineOption);
        const QString numeroLote = lote.match(arquivo).captured(1);
        for (auto it = id.globalMatch(arquivo); it.hasNext();) {
            const QString chave = it.next().captured(1);
            estados_.insert(chave, saidas_.value(chave, Estado{}));
            if (!numeroLote.isEmpty()) chavesDoLote_[numeroLote] << chave;
        }
        return QStringLiteral("OK");
    });
    service.on(k, QStringLiteral("consulta"), [this](const FakeManagerService::Call& c) {
        const QString filtro = c.param(QStringLiteral("Filtro"));
        QStringList chaves;
        if (filtro.startsWith(QLatin1String("chave="))) chaves << filtro.mid(6).trimmed();
        else if (filtro.startsWith(QLatin1String("lote="))) chaves = chavesDoLote_.value(filtro.mid(5).trimmed());
        QStringList linhas;
        for (const QString& chave : chaves)
            if (estados_.contains(chave)) linhas << linhaConsulta(chave);
        return linhas.join(QStringLiteral("\r\n"));
    });
    service.on(k, QStringLiteral("xml"), [this](const FakeManagerService::Call& c) {
        pedidosXml << c.params;
        if (!excecaoXml.first.isEmpty()) return service_.exception(excecaoXml.first, excecaoXml.second);
        const QString chave = c.param(QStringLiteral("ChaveNota"));
        return estados_.contains(chave) ? QStringLiteral("<cteProc>%1</cteProc>").arg(chave) : service_.exception(
                                              QStringLiteral("EspdManCTeHandleNotFoundException"), QStringLiteral("CT-e não encontrado"));
    });
    service.on(k, QStringLiteral("resolve"), [this](const FakeManagerService::Call& c) {
        const QString chave = c.param(QStringLiteral("chaveNota"));
        resolvidas << chave;
        if (!paralisacao.isEmpty()) return QStringLiteral("Serviço PARALISADO: cStat ") + paralisacao;
        if (!excecaoResolve.first.isEmpty()) return service_.exception(excecaoResolve.first, excecaoResolve.second);
        if (resolucoes_.contains(chave)) estados_.insert(chave, resolucoes_.value(chave));
        return linhaConsulta(chave);
    });
    // A cancellation the authority takes (101, 135) leaves the key cancelled at the manager.
    service.on(k, QStringLiteral("cancela"), [this](const FakeManagerService::Call& c) {
        QHash<QString, QString> campos;
        for (const char* nome : {"ChaveNota", "Justificativa", "fuso", "CNPJ", "Grupo"})
            campos.insert(QString::fromLatin1(nome), c.param(QString::fromLatin1(nome)));
        cancelamentos << campos;
        cancelamentosComTransacao << db::Database::anyInTransaction();
        const QString chave = campos.value(QStringLiteral("ChaveNota"));
        const Cancelamento r = cancelas_.value(chave, Cancelamento{});
        if (r.codigo == QLatin1String("101") || r.codigo == QLatin1String("135")) {
            Estado e = estados_.value(chave);
            e.situacao = QStringLiteral("CANCELADA");
            e.dataCancelamento = QStringLiteral("18/12/2026 09:30:00");
            estados_.insert(chave, e);
        }
        return QStringList{r.protocolo, r.codigo, r.motivo}.join(service_.delimiter());
    });
    service.on(k, QStringLiteral("inutiliza"), [this](const FakeManagerService::Call& c) {
        QHash<QString, QString> campos;
        for (const char* nome : {"Ano", "cnpj", "Serie", "CTIni", "CTFin", "Justificativa"})
            campos.insert(QString::fromLatin1(nome), c.param(QString::fromLatin1(nome)));
        // A range the authority voided already is refused as such, never voided twice.
        const bool jaInutilizada = std::any_of(inutilizacoes.cbegin(), inutilizacoes.cend(), [&](const auto& anterior) {
            return anterior.value(QStringLiteral("concedida")) == u"1" && anterior.value(QStringLiteral("cnpj")) == campos.value(QStringLiteral("cnpj")) &&
                   anterior.value(QStringLiteral("Serie")) == campos.value(QStringLiteral("Serie")) &&
                   anterior.value(QStringLiteral("CTIni")) == campos.value(QStringLiteral("CTIni")) &&
                   anterior.value(QStringLiteral("CTFin")) == campos.value(QStringLiteral("CTFin"));
        });
        if (!recusaInutilizacao.isEmpty() || jaInutilizada) {
            inutilizacoes << campos;
            return jaInutilizada ? QStringLiteral("|256|REJEICAO, cStat 256, Um CT-e da faixa ja esta inutilizado na Base de dados da SEFAZ")
                                 : QStringLiteral("|241|REJEICAO, cStat 241, ") + recusaInutilizacao;
        }
        campos.insert(QStringLiteral("concedida"), QStringLiteral("1"));
        inutilizacoes << campos;
        return protocoloInutilizacao + QStringLiteral("|102|Inutilizacao de numero homologado");
    });
    service.on(k, QStringLiteral("descarta"), [this](const FakeManagerService::Call& c) {
        const QString chave = c.param(QStringLiteral("chaveNota"));
        descartadas << chave;
        estados_.remove(chave);
        return QStringLiteral("OK");
    });
}

QString FakeCTeManager::linhaConsulta(const QString& chave) const {
    const Estado e = estados_.value(chave);
    const QString& d = service_.delimiter();
    return QStringList{e.protocolo, chave, e.cstat, e.motivo, e.situacao, QStringLiteral("0"), QString(), e.dataCancelamento,
                       e.dataAutorizacao, e.numero, e.serie, QString()}
        .join(d);
}

} // namespace zelta::netdoubles
