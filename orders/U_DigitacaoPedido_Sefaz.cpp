// The tax-registry situation of an order's customer and remittance customer:
// each query whose answer was read is recorded on the customer, and a
// customer the registry reports as not enabled is blocked.
#include "orders/U_DigitacaoPedido.h"

#include "frame/U_ConsultaCadastroSefaz.h"
#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "platform/db/Query.h"

namespace zelta {

QString TF_DigitacaoPedido::SituacaoCadastroSefaz(const QVariant& codigoCliente, const QVariant& codigoEmpresa) {
    db::Query cliente(DataBaseName());
    cliente.open(QStringLiteral("SELECT CGC, UF, TIPO_PESSOA FROM ZELTA_FIN.CLIENTE WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"),
                 {{QStringLiteral("CODIGO_CLIENTE"), codigoCliente}});
    if (cliente.isEmpty() || cliente.fieldByName("TIPO_PESSOA").asString() != u"J") return QStringLiteral("H");
    const QString cnpj = cliente.fieldByName("CGC").asString();
    const QString uf = cliente.fieldByName("UF").asString();
    try {
        if (!F_SEFAZ) return QStringLiteral("N");
        const int resultado = F_SEFAZ->ConsultaCNPJ(codigoEmpresa.toDouble(), cnpj, uf);
        const QString resposta = F_SEFAZ->XMLCadastro();
        switch (resultado) {
        case 0:
        case 2:
            GravaOcorrenciaConsultaSefaz(cnpj, resposta, codigoCliente);
            return QStringLiteral("H");
        case 1:
            GravaOcorrenciaConsultaSefaz(cnpj, resposta, codigoCliente);
            BloqueiaClienteInativoSefaz(codigoCliente);
            return QStringLiteral("B");
        default:
            // -1 means the registry could not decide: the order waits for a
            // clerk to enable it instead of passing as enabled.
            return QStringLiteral("N");
        }
    } catch (const std::exception&) {
        // A failed query or record leaves the order undecided; the clerk may enable it.
        return QStringLiteral("N");
    }
}

void TF_DigitacaoPedido::GravaOcorrenciaConsultaSefaz(const QString& cnpj, const QString& resposta,
                                                      const QVariant& codigoCliente) {
    db::Query grava(DataBaseName());
    grava.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA, TIPO_CONSULTA, "
        "       TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO) "
        "VALUES (ZELTA_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CODIGO_CLIENTE, SYSDATE, 'Z', 0, 'Consulta Automática Sefaz', "
        "        SYSDATE, USER, :NOME_ARQUIVO, :ARQUIVO)"));
    grava.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(codigoCliente);
    grava.paramByName(QStringLiteral("NOME_ARQUIVO"))
        .setAsString(cnpj + QDate::currentDate().toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml"));
    grava.paramByName(QStringLiteral("ARQUIVO")).setDataType(db::FieldType::Memo);
    grava.paramByName(QStringLiteral("ARQUIVO")).setAsString(resposta);
    grava.execSql();
}

void TF_DigitacaoPedido::BloqueiaClienteInativoSefaz(const QVariant& codigoCliente) {
    db::Query grava(DataBaseName());
    grava.sql().setText(QStringLiteral(
        "INSERT INTO ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO, CODIGO_CLIENTE, "
        "       USUARIO, TIPO_MOTIVO) "
        "VALUES (ZELTA_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ', 'B', "
        "        :CODIGO_CLIENTE, USER, 7)"));
    grava.paramByName(QStringLiteral("CODIGO_CLIENTE")).setValue(codigoCliente);
    grava.execSql();
}

void TF_DigitacaoPedido::ConsultaClienteNotaRemessaSituacaoSEFAZ(TF_DigitacaoPedidoDetalhe* janela) {
    db::Field& remessa = MainTable.fieldByName("CODIGO_CLIENTE_REMESSA");
    db::Field& situacao = MainTable.fieldByName("SITUACAO_SEFAZ_REMESSA");
    const QVariant categoria = MainTable.fieldByName("SEQUENCIAL_CATEGORIA_PEDIDO").value();
    if (!janela) janela = F_DigitacaoPedidoDetalhe;
    if (remessa.asFloat() > 0 && categoria.toDouble() > 0) {
        const int geraRemessa =
            db::Query::scalar(QStringLiteral("SELECT NVL(GERAR_NOTA_REMESSA, 0) FROM ZELTA_VEN.CATEGORIA_PEDIDO "
                                             " WHERE SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA"),
                              {{QStringLiteral("CATEGORIA"), categoria}}, 0)
                .toInt();
        if (geraRemessa == 1 && janela && janela->ativaConsultaSEFAZ(categoria.toDouble()))
            situacao.setValue(SituacaoCadastroSefaz(remessa.value(), EmpresaSelecionada()));
        else
            situacao.clear();
        if (janela) janela->MostraSituacaoSefazRemessa();
        return;
    }
    situacao.clear();
    if (janela) janela->tabRemessaContaOrdemPanelSituacaoSEFAZ->hide();
}

} // namespace zelta
