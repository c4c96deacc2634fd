// Carrier e-mail notices of the manager window's load page and the load
// grid's spreadsheet export.
#include "edoc/U_eDoc_AvisoTransportadora.h"

#include "edoc/U_eDoc.h"
#include "frame/U_ZELTA.h"
#include "platform/core/DateFormat.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Query.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/PageControl.h"

namespace zelta {

namespace {

const QString kTransportadora = QStringLiteral(R"(SELECT R.SEQUENCIAL_ROMANEIO, T.CODIGO_TRANSPORTADORA SEQUENCIAL_TRANSPORTADORA,
       T.ID_AUTO_TEXTO,
       (SELECT MIN(EE.EMAIL) FROM ZELTA_VEN.ENTIDADE_EMAIL EE WHERE EE.ID_ENTIDADE = T.ID_ENTIDADE) E_MAIL,
       NS.SEQUENCIAL_PEDIDO, NS.NOTA_SAIDA, NS.DATA_EMISSAO, NF.CHAVE_ACESSO, NS.PESO_BRUTO, NS.VALOR_TOTAL,
       ' ' TEXTO, R.PLACA_VEICULO, T.RAZAO_SOCIAL
  FROM ZELTA_VEN.ROMANEIO R, ZELTA_MAT.NOTA_SAIDA NS, ZELTA_NFE.NOTA_FISCAL NF, ZELTA_VEN.TRANSPORTADORA T
 WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
   AND NF.ID_NOTA_FISCAL = NS.ID_NOTA_FISCAL
   AND T.CODIGO_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
   AND NVL(T.ENVIAR_EMAIL_TRANSPORTADORA, 0) = 1
   AND R.SEQUENCIAL_ROMANEIO IN (SELECT NS2.SEQUENCIAL_ROMANEIO
                                   FROM ZELTA_MAT.NOTA_SAIDA NS2
                                  WHERE NS2.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ZELTA.CLAUSULA_IN WHERE CHAVE = 15))
 ORDER BY R.SEQUENCIAL_ROMANEIO DESC, NS.NOTA_SAIDA)");

const QString kDadosEmailTransp = QStringLiteral(R"(SELECT EE.EMAIL DESTINO, E.MAIL_FATURAMENTO_SAIDA REMETENTE, E.RAZAO_SOCIAL,
       E.SMTP, E.PORTA, E.POSSUI_CONEXAO_SEGURA_SSL, E.UTILIZA_AUTENTICACAO_SERVIDOR
  FROM ZELTA_FIS.EMPRESA E, ZELTA_VEN.TRANSPORTADORA T, ZELTA_VEN.ENTIDADE_EMAIL EE
 WHERE E.CODIGO_EMPRESA = :codigo_empresa
   AND T.CODIGO_TRANSPORTADORA = :sequencial_transportadora
   AND EE.ID_ENTIDADE = T.ID_ENTIDADE
 ORDER BY EE.ID_ENTIDADE_EMAIL)");

const QString kInserirNotificacao = QStringLiteral(R"(INSERT INTO ZELTA.NOTIFICACAO
  (ID_NOTIFICACAO, ID_PROCESSO_NOTIFICACAO, DATA_CRIACAO, USUARIO_CRIACAO, TIPO, REMETENTE, DESTINATARIO,
   ASSUNTO, MENSAGEM, ENVIADO, TABELA, CHAVE, CODIGO_EMPRESA)
VALUES
  (:ID_NOTIFICACAO, :ID_PROCESSO_NOTIFICACAO, TRUNC(SYSDATE), USER, :TIPO, :REMETENTE, :DESTINATARIO,
   :ASSUNTO, :MENSAGEM, 0, :TABELA, :CHAVE, :CODIGO_EMPRESA))");

QString numero(const QVariant& v) { return QString::number(qint64(v.toDouble())); }

QString substitui(QString texto, const QString& marca, const QString& valor) {
    return texto.replace(marca, valor, Qt::CaseInsensitive);
}

// One notice being built: the template and the carrier's addresses.
struct TAviso {
    bool temTexto = false;
    QVariant processo;
    QString assunto, corpo;
    QStringList destinos;
    QString remetente;
};

} // namespace

void EnviarEmailTransportadora(TF_eDoc& janela, db::Query& selecao) {
    LimpaClausulaIn(15);
    QVariant chave, empresa;
    for (selecao.first(); !selecao.eof(); selecao.next()) {
        if (selecao.fieldByName("SITUACAO").asString() == QLatin1String("A"))
            InsereClausulaIn(15, selecao.fieldByName("ID_NOTA_FISCAL").asFloat());
        chave = selecao.fieldByName("ID_NOTA_FISCAL").value();
        empresa = selecao.fieldByName("CODIGO_EMPRESA").value();
    }

    db::Query Q_Transportadora(DataBaseName(), QStringLiteral("Q_Transportadora"));
    Q_Transportadora.sql().add(kTransportadora);
    Q_Transportadora.open();
    if (Q_Transportadora.eof()) return;
    janela.exibirLog(QStringLiteral("Enviando e-mail para Transportadora ..."));

    db::Query qryAutoTexto(DataBaseName(), QStringLiteral("qryAutoTexto"));
    qryAutoTexto.sql().add(QStringLiteral(
        "SELECT A.ASSUNTO, A.MENSAGEM, A.ID_PROCESSO_NOTIFICACAO FROM ZELTA.AUTO_TEXTO A WHERE A.ID_AUTO_TEXTO = :ID_AUTO_TEXTO"));
    db::Query Q_DadosEmailTransp(DataBaseName(), QStringLiteral("Q_DadosEmailTransp"));
    Q_DadosEmailTransp.sql().add(kDadosEmailTransp);

    const auto campo = [&Q_Transportadora](const char* nome) -> db::Field& { return Q_Transportadora.fieldByName(QLatin1String(nome)); };
    QVariant romaneio, transportadora;
    bool haRomaneio = false;
    QString lista;
    int contador = 0;
    TAviso aviso;
    while (!Q_Transportadora.eof()) {
        if (!haRomaneio) {
            aviso = TAviso{};
            qryAutoTexto.open({{QStringLiteral("ID_AUTO_TEXTO"), campo("ID_AUTO_TEXTO").value()}});
            Q_DadosEmailTransp.open({{QStringLiteral("codigo_empresa"), empresa},
                                     {QStringLiteral("sequencial_transportadora"),
                                      campo("SEQUENCIAL_TRANSPORTADORA").value()}});
            QString razaoEmpresa;
            for (Q_DadosEmailTransp.first(); !Q_DadosEmailTransp.eof(); Q_DadosEmailTransp.next()) {
                aviso.destinos << Q_DadosEmailTransp.fieldByName("DESTINO").asString();
                aviso.remetente = Q_DadosEmailTransp.fieldByName("REMETENTE").asString();
                razaoEmpresa = Q_DadosEmailTransp.fieldByName("RAZAO_SOCIAL").asString();
            }
            aviso.temTexto = !qryAutoTexto.eof();
            if (aviso.temTexto) {
                aviso.processo = qryAutoTexto.fieldByName("ID_PROCESSO_NOTIFICACAO").value();
                const std::pair<QString, QString> marcas[] = {
                    {QStringLiteral("<placa_veiculo>"), campo("PLACA_VEICULO").asString()},
                    {QStringLiteral("<sequencial_romaneio>"), numero(campo("SEQUENCIAL_ROMANEIO").value())},
                    {QStringLiteral("<razao_social_empresa>"), razaoEmpresa},
                    {QStringLiteral("<razao_social_transportadora>"), campo("RAZAO_SOCIAL").asString()},
                };
                aviso.assunto = qryAutoTexto.fieldByName("ASSUNTO").asString();
                aviso.corpo = qryAutoTexto.fieldByName("MENSAGEM").asString();
                for (const auto& [marca, valor] : marcas) {
                    aviso.assunto = substitui(aviso.assunto, marca, valor);
                    aviso.corpo = substitui(aviso.corpo, marca, valor);
                }
            }
        }
        const QString quebra = QStringLiteral("\r\n");
        lista += QStringLiteral("     Pedido: ") + campo("SEQUENCIAL_PEDIDO").asString() + quebra +
                 QStringLiteral("     Nota: ") + campo("NOTA_SAIDA").asString() + quebra +
                 QStringLiteral("     Data: ") +
                 core::formatDateTime(QStringLiteral("dd/mm/yyyy"), campo("DATA_EMISSAO").asDateTime()) + quebra +
                 QStringLiteral("     Chave de Acesso: ") + campo("CHAVE_ACESSO").asString() + quebra +
                 QStringLiteral("     Peso Bruto: ") + campo("PESO_BRUTO").asString() + QStringLiteral(" Kg ") + quebra +
                 QStringLiteral("     Valor Total: R$ ") + campo("VALOR_TOTAL").asString() + quebra + quebra;
        romaneio = campo("SEQUENCIAL_ROMANEIO").value();
        transportadora = campo("SEQUENCIAL_TRANSPORTADORA").value();
        haRomaneio = true;
        ++contador;
        Q_Transportadora.next();

        const bool mesmoRomaneio =
            !Q_Transportadora.eof() && campo("SEQUENCIAL_ROMANEIO").asFloat() == romaneio.toDouble();
        if (mesmoRomaneio && contador <= 9) continue;
        if (mesmoRomaneio && contador == 10) lista += QStringLiteral("CONTINUE...");
        contador = 0;
        const QString corpo = substitui(aviso.corpo, QStringLiteral("<lista_dados_notas>"), lista);
        if (aviso.temTexto && !aviso.destinos.isEmpty()) {
            bool enviado = false;
            for (const QString& destino : std::as_const(aviso.destinos)) {
                try {
                    db::Query Q_InserirNotificacao(DataBaseName(), QStringLiteral("Q_InserirNotificacao"));
                    // A savepoint inside a caller's transaction: the notice is
                    // committed with the caller's work, never the caller's work with it.
                    db::Transaction t(Q_InserirNotificacao.database());
                    Q_InserirNotificacao.sql().add(kInserirNotificacao);
                    Q_InserirNotificacao.paramByName(QStringLiteral("ID_NOTIFICACAO"))
                        .setAsFloat(ProximoValorSequence(QStringLiteral("ZELTA.SQ_NOTIFICACAO")));
                    Q_InserirNotificacao.paramByName(QStringLiteral("ID_PROCESSO_NOTIFICACAO")).setValue(aviso.processo);
                    Q_InserirNotificacao.paramByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("E"));
                    Q_InserirNotificacao.paramByName(QStringLiteral("REMETENTE")).setAsString(aviso.remetente);
                    Q_InserirNotificacao.paramByName(QStringLiteral("DESTINATARIO")).setAsString(destino);
                    Q_InserirNotificacao.paramByName(QStringLiteral("ASSUNTO")).setAsString(aviso.assunto);
                    Q_InserirNotificacao.paramByName(QStringLiteral("MENSAGEM")).setAsString(corpo);
                    Q_InserirNotificacao.paramByName(QStringLiteral("TABELA"))
                        .setAsString(QStringLiteral("ZELTA_NFE.NOTA_FISCAL"));
                    Q_InserirNotificacao.paramByName(QStringLiteral("CHAVE")).setAsString(numero(chave));
                    Q_InserirNotificacao.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa);
                    Q_InserirNotificacao.execSql();
                    t.commit();
                    enviado = true;
                } catch (const std::exception&) {
                    // One bad address must not keep the notice from the carrier's other addresses.
                    janela.exibirLog(
                        QStringLiteral("Erro ao enviar email. Verifique os dados do Remetente e/ou Destinatário"));
                }
            }
            if (enviado)
                janela.exibirLog(QStringLiteral("E-mail do Romaneio (") + numero(romaneio) +
                                 QStringLiteral(") enviado para Transportadora (") + numero(transportadora) +
                                 QStringLiteral(")."));
        } else if (aviso.temTexto) {
            janela.exibirLog(QStringLiteral("Nenhum e-mail da Transportadora (") + numero(transportadora) +
                             QStringLiteral(") configurado!"));
        } else {
            janela.exibirLog(QStringLiteral("Texto de E-mail da Transportadora (") + numero(transportadora) +
                             QStringLiteral(") não configurado!"));
        }
        haRomaneio = false;
        lista.clear();
    }
    janela.exibirLog(QStringLiteral("Envio de email para Transportadora finalizado."));
}

void btnExportaRomaneioExcelClick(TF_eDoc& janela) {
    if (janela.Q_Romaneio.active() && !janela.Q_Romaneio.isEmpty()) ExportaGridExcel(janela.GridRomaneio);
}

void InstalaAvisoTransportadora(TF_eDoc& janela) {
    janela.passosEnvioNFe.enviarAvisosTransportadora = &EnviarEmailTransportadora;
    janela.defineRotinaAcao(TPaginaEdoc::NFe, TAcaoEdoc::ExportarExcel,
                            [](TF_eDoc& j, db::Query&) { btnExportaRomaneioExcelClick(j); });
}

} // namespace zelta
