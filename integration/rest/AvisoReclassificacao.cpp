/*
 * Turns a prepared reclassification post into an outbox entry and later sends the owed ones
 * through TAvisosPendentes, which does the claiming and marking. Registra belongs in the
 * transaction of the change and EnviaDevidos after its commit, because the outbox sends nothing
 * while a transaction is open. The text functions then word the outcome for the user.
 */
#include "integration/rest/AvisoReclassificacao.h"

#include "integration/rest/AvisosPendentes.h"

namespace zelta {

const QString TAvisosReclassificacao::kApi = QStringLiteral("QuorvaneWebhooks");
const QString TAvisosReclassificacao::kRecurso = QStringLiteral("Reclassificacao");

qlonglong TAvisosReclassificacao::Registra(const TReclassificacao::Envio& envio) {
    TAvisoPendente aviso;
    aviso.api = kApi;
    aviso.recurso = kRecurso;
    aviso.chave = envio.id;
    aviso.operacao = envio.operacao;
    aviso.servico = envio.servico;
    aviso.complemento = envio.jsonRetorno;
    aviso.documento = envio.documento;
    return TAvisosPendentes().Registra(aviso);
}

TAvisosReclassificacao::Envios TAvisosReclassificacao::EnviaDevidos(std::optional<qlonglong> procurado, int conexaoMs,
                                                                    int totalMs) {
    Envios envios;
    TAvisosPendentes fila;
    const auto resultado = fila.EnviaDevidos(kApi, kRecurso, [&](const TAvisoPendente& aviso) {
        TReclassificacao reclassificacao;
        reclassificacao.setTimeouts(conexaoMs, totalMs);
        reclassificacao.setChaveIdempotencia(aviso.chaveIdempotencia());
        // The braces fill Envio by position, so this order must follow its fields; complemento is
        // what Registra took from jsonRetorno.
        const QString resposta =
            reclassificacao.Envia({aviso.chave, aviso.operacao, aviso.complemento, aviso.servico, aviso.documento});
        // It starts as Pendente, so a reply other than the exact text OK leaves the notice owed.
        TRespostaAviso r;
        if (resposta == QLatin1String("OK")) {
            r.desfecho = DesfechoAviso::Enviado;
            r.retorno = resposta;
        } else {
            r.mensagem = resposta;
            r.parar = reclassificacao.semResposta();
        }
        // The first failure is kept until the notice asked about fails too: with failures on 5 and
        // 7 and procurado 7, the text of 7 remains.
        if (r.desfecho != DesfechoAviso::Enviado &&
            (envios.falhaDoAviso.isEmpty() || (procurado && aviso.id == *procurado)))
            envios.falhaDoAviso = resposta;
        return r;
    });
    envios.enviados = resultado.enviados;
    envios.avisoEnviado = procurado && resultado.enviadosIds.contains(*procurado);
    for (const TAvisoPendente& falho : resultado.falhos) envios.falhos << falho.chave;
    // This list also holds entries closed before the sending loop, so avisoEsgotado can be set
    // without a post in this run.
    for (const TAvisoPendente& falho : resultado.falhosAgora) {
        envios.falhosAgora << falho.chave;
        if (procurado && falho.id == *procurado) envios.avisoEsgotado = true;
    }
    return envios;
}

QString TAvisosReclassificacao::DestinoDoAviso(const Envios& envios, const QString& quando) {
    if (envios.avisoEsgotado)
        return QStringLiteral(
            "o aviso ao parceiro falhou em todas as tentativas permitidas e não será reenviado "
            "automaticamente.");
    return QStringLiteral("o aviso ao parceiro ficou pendente e será reenviado ") + quando + QLatin1Char('.');
}

QString TAvisosReclassificacao::TextoFalhos(const QStringList& chaves) {
    if (chaves.isEmpty()) return {};
    return QStringLiteral(
               "Avisos de reclassificação que falharam em todas as tentativas e não serão reenviados "
               "automaticamente (ZELTA_MAT.AVISO_INTEGRACAO, situação F): ") +
           chaves.join(QStringLiteral(", ")) + QLatin1Char('.');
}

QString TAvisosReclassificacao::ParagrafoFalhos(const QStringList& chaves) {
    // An empty text gets no line breaks, so callers can append the result without testing it.
    const QString texto = TextoFalhos(chaves);
    return texto.isEmpty() ? texto : QStringLiteral("\r\r") + texto;
}

} // namespace zelta
