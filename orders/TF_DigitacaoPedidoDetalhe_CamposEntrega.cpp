// The order's delivery and reference fields: the delivery-place search, the
// commercial section (which dictates the price table), the port of origin,
// the remittance customer and the return note. Every search and lookup binds
// the order's codes as parameters.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/U_ZELTA.h"
#include "orders/U_DigitacaoPedido.h"
#include "platform/core/Exception.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

namespace zelta {

namespace {

const char* const kSqlPesquisaLocal =
    R"(SELECT L.SEQUENCIAL_LOCAL_ENTREGA "Código", L.NOME "Local", L.ENDERECO "Endereço",
       L.NUMERO "Número", L.BAIRRO "Bairro", L.CIDADE "Cidade"
  FROM ZELTA_FIN.LOCAL_ENTREGA L
 WHERE L.CODIGO_CLIENTE = :CLIENTE)";

// The section's description and the table the customer buys by in it.
const char* const kSqlSecaoTabela = R"(SELECT /*PRG#270*/ S.DESCRICAO, T.NUMERO_TABELA, T.DESCRICAO DESCRICAO_TABELA
  FROM ZELTA_VEN.SECAO_COMERCIAL S, ZELTA_VEN.SECAO_COMERCIAL_CLIENTE SC, ZELTA_VEN.TABELA_PRECO T
 WHERE SC.ID_SECAO_COMERCIAL = S.ID_SECAO_COMERCIAL
   AND SC.CODIGO_CLIENTE = :CLIENTE
   AND S.ID_SECAO_COMERCIAL = :SECAO
   AND T.SEQUENCIAL_TABELA_PRECO = SC.SEQUENCIAL_TABELA_PRECO)";

// A live customer of the order's agent, by its code.
const char* const kSqlClienteRemessa = R"(SELECT /*PRG#270*/ E.NOME
  FROM ZELTA_FIN.CLIENTE C, ZELTA_FIN.CLIENTE_REPRESENTANTE CR, ZELTA_VEN.ENTIDADE E
 WHERE CR.CODIGO_CLIENTE = C.CODIGO_CLIENTE
   AND E.ID_ENTIDADE = C.ID_ENTIDADE
   AND CR.CODIGO_REPRESENTANTE = :REPRESENTANTE
   AND CR.DATA_EXCLUSAO IS NULL
   AND CR.USUARIO_EXCLUSAO IS NULL
   AND C.CODIGO_CLIENTE = :CLIENTE)";

// An open incoming note of the company whose category asks for an occurrence bulletin.
const char* const kSqlNotaDevolucao = R"(SELECT /*PRG#270*/ N.NUMERO_NOTA, N.SERIE
  FROM ZELTA_MAT.NOTA_ENTRADA N, ZELTA_MAT.CATEGORIA_NOTA_ENTRADA CN
 WHERE CN.CODIGO_CATEGORIA = N.SEQUENCIAL_CATEGORIA_ENTRADA
   AND NVL(CN.SOLICITAR_BOLETIM_OCORRENCIA, 0) = 1
   AND NVL(N.SITUACAO, ' ') NOT IN ('F', 'C')
   AND N.CODIGO_EMPRESA = :EMPRESA
   AND N.SEQUENCIAL_NOTA_ENTRADA = :NOTA)";

bool editando(const db::Query& q) { return q.state() == db::State::Edit || q.state() == db::State::Insert; }

bool vazio(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace

void TF_DigitacaoPedidoDetalhe::montaCamposEntrega() {
    ui::bindClick(B_Local_Entrega, this, [this](QObject*) { B_Local_EntregaClick(); });
    ui::bindExit(DBEditSecao, this, [this](QObject*) { DBEdit9Exit(); });
    ui::bindExit(DBEdit14, this, [this](QObject*) { DBEdit14Exit(); });
    DBEdit15 = findChild<ui::DBEdit*>(QStringLiteral("DBEditClienteRemessa"));
    if (DBEdit15) ui::bindExit(DBEdit15, this, [this](QObject*) { DBEdit15Exit(); });
    ui::bindExit(DBNotaDevolucao, this, [this](QObject*) { DBNotaDevolucaoExit(); });
}

void TF_DigitacaoPedidoDetalhe::B_Local_EntregaClick() {
    if (vazio(Campo("CODIGO_CLIENTE"))) {
        ui::Dialogs::messageDlg(QStringLiteral("É necessário informar o Cliente!"), ui::mtWarning, ui::mbOK);
        if (DBEdit4->isEnabled() && DBEdit4->isVisible())
            DBEdit4->setFocus();
        else
            Panel_AgenteCliente->setFocus();
        throw Abort();
    }
    if (DBLookupComboBox2->isEnabled() && DBLookupComboBox2->isVisible()) DBLookupComboBox2->setFocus();
    if (!F_PesquisaGlobal5) return;
    const QVariant local = F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaLocal),
                                                   {{QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE")}}, 1, 2, 3,
                                                   pgWordSearch, QString());
    if (!local.isValid() || local.isNull()) return;
    db::Query& p = Pedido();
    if (!editando(p)) p.edit();
    p.fieldByName(QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")).setValue(local);
    AbreLocalEntrega(1, local);
    DBLookupComboBox2->setKeyValue(local);
    DBLookupComboBox2CloseUp();
}

void TF_DigitacaoPedidoDetalhe::DBEdit9Exit() {
    db::Query& p = Pedido();
    if (vazio(Campo("ID_SECAO_COMERCIAL")) || !RegistroAlterado(&p)) return;
    db::Query q(DataBaseName());
    abreCom(
        q, QString::fromUtf8(kSqlSecaoTabela),
        {{QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE")}, {QStringLiteral("SECAO"), Campo("ID_SECAO_COMERCIAL")}});
    // A section without a table of the customer changes nothing.
    if (q.isEmpty()) return;
    escreve("DESCRICAO_SECAO_COMERCIAL", q.fieldByName(QStringLiteral("DESCRICAO")).value());
    escreve("NUMERO_TABELA", q.fieldByName(QStringLiteral("NUMERO_TABELA")).value());
    escreve("DESCRICAO_TABELA_PRECO", q.fieldByName(QStringLiteral("DESCRICAO_TABELA")).value());
    Secao_OK = true;
    TabelaPreco_OK = true;
}

void TF_DigitacaoPedidoDetalhe::DBEdit14Exit() {
    if (DBEdit14->text().trimmed().isEmpty() || !editando(Pedido())) return;
    escreve("DESCRICAO_PORTO", BuscaValor(QStringLiteral("ZELTA_VEN.PORTO"), QStringLiteral("DESCRICAO"),
                                          QStringLiteral("SEQUENCIAL_PORTO"), QString(), DBEdit14->text().trimmed())
                                   .toString());
}

void TF_DigitacaoPedidoDetalhe::DBEdit15Exit() {
    db::Query& p = Pedido();
    if (vazio(Campo("CODIGO_CLIENTE_REMESSA"))) {
        tabRemessaContaOrdemPanelSituacaoSEFAZ->hide();
        return;
    }
    db::Query q(DataBaseName());
    abreCom(q, QString::fromUtf8(kSqlClienteRemessa),
            {{QStringLiteral("REPRESENTANTE"), Campo("CODIGO_REPRESENTANTE")},
             {QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE_REMESSA")}});
    if (q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Cliente não Encontrado"), ui::mtError, ui::mbOK);
        if (editando(p)) {
            escreve("RAZAO_CLIENTE_REMESSA", QVariant());
            escreve("CODIGO_CLIENTE_REMESSA", QVariant());
        }
        tabRemessaContaOrdemPanelSituacaoSEFAZ->hide();
        return;
    }
    escreve("RAZAO_CLIENTE_REMESSA", q.fieldByName(QStringLiteral("NOME")).value());
    // The remittance customer's registry situation.
    tabRemessaContaOrdemPanelSituacaoSEFAZ->setVisible(
        db::Query::scalar(QStringLiteral("SELECT COUNT(*) FROM ZELTA_FIN.HISTORICO_BLOQUEIO_CLIENTE "
                                         " WHERE CODIGO_CLIENTE = :CLIENTE AND TIPO_MOTIVO = 7"),
                          {{QStringLiteral("CLIENTE"), Campo("CODIGO_CLIENTE_REMESSA")}}, 0, DataBaseName())
            .toInt() > 0);
}

void TF_DigitacaoPedidoDetalhe::DBNotaDevolucaoExit() {
    db::Query& p = Pedido();
    const QVariant nota = Campo("NOTA_DEVOLUCAO");
    if (vazio(nota) || nota.toDouble() == 0 || !editando(p)) return;
    db::Query q(DataBaseName());
    abreCom(q, QString::fromUtf8(kSqlNotaDevolucao),
            {{QStringLiteral("EMPRESA"), Campo("CODIGO_EMPRESA")}, {QStringLiteral("NOTA"), nota}});
    if (q.isEmpty()) {
        NotaDevolucao_Ok = false;
        ui::Dialogs::messageDlg(QStringLiteral("Atenção! Nota de Devolução não está aberta ou não pertence ao cliente "
                                               "informado neste pedido! Por favor Verifique!"),
                                ui::mtError, ui::mbOK);
        throw Abort();
    }
    escreve("DESC_ENTRADA_DEV", QStringLiteral("Nota: ") + q.fieldByName(QStringLiteral("NUMERO_NOTA")).asString() +
                                    QStringLiteral(" Série: ") + q.fieldByName(QStringLiteral("SERIE")).asString());
    escreve("nro_nota_Dev", q.fieldByName(QStringLiteral("NUMERO_NOTA")).value());
    NotaDevolucao_Ok = true;
    CabecalhoCompleto();
}

} // namespace zelta
