#include "orders/U_LiberacaoPreco.h"

#include "frame/FiltroEmpresaPeriodo.h"
#include "frame/U_DataModule_Library.h"
#include "frame/U_ZELTA.h"
#include "orders/RegrasLiberacaoPreco.h"
#include "orders/U_LiberacaoPrecoDetalhe.h"
#include "orders/U_LiberacaoPrecoProduto.h"
#include "platform/core/Exception.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/ToolBar.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>

namespace zelta {

namespace {

// The joins of the list and of the newest release copied into a new one.
const char* const kSqlJoinsLiberacao = R"(  FROM ZELTA_VEN.LIBERACAO_PRECO L, ZELTA_FIN.CLIENTE C, ZELTA_VEN.ENTIDADE EC,
       ZELTA_FIN.REPRESENTANTE R, ZELTA_VEN.ENTIDADE ER, ZELTA_VEN.PRODUTO P, ZELTA_VEN.TABELA_PRECO T,
       ZELTA_VEN.CONDICAO_PAGAMENTO CP
 WHERE L.CODIGO_CLIENTE = C.CODIGO_CLIENTE
   AND C.ID_ENTIDADE = EC.ID_ENTIDADE
   AND L.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE
   AND R.ID_ENTIDADE = ER.ID_ENTIDADE
   AND L.SEQUENCIAL_PRODUTO = P.SEQUENCIAL_PRODUTO
   AND L.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND L.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO(+)
   AND L.CODIGO_EMPRESA = :CODIGO_EMPRESA)";

const char* const kSqlColunasLiberacao = R"(SELECT /*PRG#295*/ L.CODIGO_CLIENTE, L.SEQUENCIAL_PRODUTO, L.CODIGO_REPRESENTANTE,
       L.DATA_VENCIMENTO, L.PRECO_ANTERIOR, L.PRECO_LIBERADO, L.ID_LIBERACAO_PRECO, L.CODIGO_EMPRESA,
       L.SEQUENCIAL_TABELA_PRECO, L.ALTERA_COMISSAO, L.SEQUENCIAL_CONDICAO_PAGAMENTO, L.COMISSAO, L.USUARIO,
       L.PRECO_CUSTO_ANTERIOR, L.PRECO_CUSTO_LIBERADO, L.ALTERA_PRECO_CUSTO,
       NVL(L.VENDA_LIBERADA,1) VENDA_LIBERADA, L.LIBERADO_PRECO_FORA_ALCADA, L.PESO_MINIMO_LIBERACAO, L.REDE,
       L.SEQUENCIAL_ITEM_PEDIDO,
       EC.CODIGO_ENTIDADE CODIGO_ENTIDADE_CLIENTE, EC.CPF_CNPJ CGC_CLIENTE, EC.FANTASIA CLIENTE,
       EC.NOME RAZAO_SOCIAL_CLIENTE,
       ER.CODIGO_ENTIDADE CODIGO_ENTIDADE_REPRESENTANTE, ER.NOME RAZAO_SOCIAL_REPRESENTANTE,
       ER.FANTASIA REPRESENTANTE,
       P.CODIGO_PRODUTO, P.DESCRICAO PRODUTO,
       T.NUMERO_TABELA, T.DESCRICAO TABELA_PRECO, NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA,
       CP.CODIGO_CONDICAO_PAGAMENTO, CP.DESCRICAO CONDICAO_PAGAMENTO
)";

const char* const kSqlOrdem = " ORDER BY L.DATA_VENCIMENTO DESC, L.ID_LIBERACAO_PRECO DESC";

const char* const kUpdInsert = R"(INSERT /*PRG#295*/ INTO ZELTA_VEN.LIBERACAO_PRECO (ID_LIBERACAO_PRECO, CODIGO_CLIENTE,
       CODIGO_EMPRESA, CODIGO_REPRESENTANTE, SEQUENCIAL_TABELA_PRECO, SEQUENCIAL_CONDICAO_PAGAMENTO,
       SEQUENCIAL_PRODUTO, PRECO_ANTERIOR, PRECO_LIBERADO, DATA_VENCIMENTO, COMISSAO, ALTERA_COMISSAO,
       PRECO_CUSTO_ANTERIOR, PRECO_CUSTO_LIBERADO, ALTERA_PRECO_CUSTO, VENDA_LIBERADA, LIBERADO_PRECO_FORA_ALCADA,
       PESO_MINIMO_LIBERACAO, REDE, SEQUENCIAL_ITEM_PEDIDO)
VALUES (:ID_LIBERACAO_PRECO, :CODIGO_CLIENTE, :CODIGO_EMPRESA, :CODIGO_REPRESENTANTE, :SEQUENCIAL_TABELA_PRECO,
       :SEQUENCIAL_CONDICAO_PAGAMENTO, :SEQUENCIAL_PRODUTO, :PRECO_ANTERIOR, :PRECO_LIBERADO, :DATA_VENCIMENTO,
       :COMISSAO, :ALTERA_COMISSAO, :PRECO_CUSTO_ANTERIOR, :PRECO_CUSTO_LIBERADO, :ALTERA_PRECO_CUSTO,
       :VENDA_LIBERADA, :LIBERADO_PRECO_FORA_ALCADA, :PESO_MINIMO_LIBERACAO, :REDE, :SEQUENCIAL_ITEM_PEDIDO))";

// Customer, agent, company, table, condition, product, date, previous prices
// and order item of a saved release never change.
const char* const kUpdModify = R"(UPDATE /*PRG#295*/ ZELTA_VEN.LIBERACAO_PRECO SET
       PRECO_LIBERADO             = :PRECO_LIBERADO,
       PRECO_CUSTO_LIBERADO       = :PRECO_CUSTO_LIBERADO,
       ALTERA_PRECO_CUSTO         = :ALTERA_PRECO_CUSTO,
       ALTERA_COMISSAO            = :ALTERA_COMISSAO,
       COMISSAO                   = :COMISSAO,
       VENDA_LIBERADA             = :VENDA_LIBERADA,
       LIBERADO_PRECO_FORA_ALCADA = :LIBERADO_PRECO_FORA_ALCADA,
       PESO_MINIMO_LIBERACAO      = :PESO_MINIMO_LIBERACAO,
       REDE                       = :REDE
 WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO)";

const char* const kUpdDelete = R"(DELETE /*PRG#295*/ FROM ZELTA_VEN.LIBERACAO_PRECO
 WHERE ID_LIBERACAO_PRECO = :OLD_ID_LIBERACAO_PRECO)";

const char* const kSqlEmpresas = R"(SELECT /*PRG#295*/ codigo_empresa,
       '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social
  FROM zelta_fis.empresa
 WHERE zelta.permissao_empresa(empresa.codigo_empresa) = 1
 ORDER BY 2)";

const char* const kSqlParametros = R"(SELECT /*PRG#295*/ utiliza_ordem_carregamento, consulta_sintegra,
       consulta_sintegra_marchant, utiliza_frete_pedido, dias_maximo_entrega, tabela_preco_descentralizada,
       filtro_digitacao_pedido
  FROM zelta_ven.parametros
 WHERE codigo_empresa = :codigo_empresa)";

const char* const kSqlPermissaoUsuario = R"(SELECT /*PRG#295*/ NVL(F.PERMITE_PREC_FORA_FX_LIBERACAO, 0) PERMITE_PREC_FORA_FX_LIBERACAO
  FROM ZELTA_RH.FUNCIONARIO F
 WHERE F.USERNAME = TRIM(USER))";

const char* const kSqlTabela = R"(SELECT /*PRG#295*/ SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO
  FROM ZELTA_VEN.TABELA_PRECO
 WHERE NUMERO_TABELA = :NUMERO_TABELA)";

const char* const kSqlTabelaUnitaria = R"(SELECT /*PRG#295*/ 1 FROM ZELTA_VEN.TABELA_PRECO
 WHERE SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
   AND TIPO_PRECO = 'UN')";

const char* const kSqlPrecoTabela = R"(SELECT /*PRG#295*/ Y.PRECO + DECODE(Y.ACRESCIMO, 0, 0, ROUND(Y.PRECO * Y.ACRESCIMO / 100, Y.PRECISAO)) - DECODE(Y.LIMITE_DESCONTO, 0, 0, ROUND(Y.PRECO * Y.LIMITE_DESCONTO / 100, Y.PRECISAO)) PRECO,
       Y.PRECO_CUSTO, Y.VENDA_LIBERADA
  FROM (SELECT CASE WHEN X.VARIACAO_UNIDADE_VENDIDA = 1 THEN
                 CASE WHEN (:UNIDADE <= X.FAIXA1) OR (X.FAIXA2 IS NULL) THEN X.PRECO + NVL(X.VLR_DESCONTO_FAIXA, 0)
                      WHEN (:UNIDADE <= X.FAIXA2) OR (X.FAIXA3 IS NULL) THEN X.PRECO + NVL(X.VLR_DESCONTO_FAIXA2, 0)
                      WHEN (:UNIDADE <= X.FAIXA3) OR (X.FAIXA4 IS NULL) THEN X.PRECO + NVL(X.VLR_DESCONTO_FAIXA3, 0)
                      WHEN (:UNIDADE <= X.FAIXA4) OR (X.FAIXA5 IS NULL) THEN X.PRECO + NVL(X.VLR_DESCONTO_FAIXA4, 0)
                      WHEN (:UNIDADE <= X.FAIXA5) OR (X.FAIXA6 IS NULL) THEN X.PRECO + NVL(X.VLR_DESCONTO_FAIXA5, 0)
                      ELSE X.PRECO + NVL(X.VLR_DESCONTO_FAIXA6, 0) END
               ELSE X.PRECO_ORIGINAL END PRECO,
               X.PRECO_CUSTO, X.VENDA_LIBERADA, X.ACRESCIMO, X.PRECISAO, X.LIMITE_DESCONTO
          FROM (SELECT DECODE(NVL(V.PERMITE_DESCONTO,0),1,V.PRECO-(V.PRECO*(V.DESCONTO/100)),V.PRECO) PRECO,
                       NVL(V.PRECO,0) PRECO_ORIGINAL, NVL(V.PRECO_CUSTO,0) PRECO_CUSTO,
                       V.FAIXA1, V.FAIXA2, V.FAIXA3, V.FAIXA4, V.FAIXA5, V.FAIXA6,
                       V.VLR_DESCONTO_FAIXA, V.VLR_DESCONTO_FAIXA2, V.VLR_DESCONTO_FAIXA3, V.VLR_DESCONTO_FAIXA4,
                       V.VLR_DESCONTO_FAIXA5, V.VLR_DESCONTO_FAIXA6, V.VENDA_LIBERADA,
                       NVL(V.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA,
                       NVL(TC.ACRESCIMO, 0) ACRESCIMO, NVL(TC.PRECISAO, 0) PRECISAO,
                       NVL(TC.LIMITE_DESCONTO, 0) LIMITE_DESCONTO
                  FROM ZELTA_VEN.V_TABELA_PRECO_VARIACAO V,
                       (SELECT C.* FROM ZELTA_VEN.TABELA_PRECO_CONDICAO C
                         WHERE C.SEQUENCIAL_CONDICAO_PAGAMENTO  = :SEQUENCIAL_CONDICAO_PAGAMENTO) TC
                 WHERE V.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
                   AND V.SEQUENCIAL_PRODUTO = :SEQUENCIAL_PRODUTO
                   AND V.SEQUENCIAL_TABELA_PRECO = TC.SEQUENCIAL_TABELA_PRECO (+)) X) Y)";

// What follows the select of the condition query: the conditions of the
// customer's credit situation that the table allows ('CA': the table's list,
// 'CO': its items' conditions, 'UN': any).
const char* const kSqlCondicoesCorpo = R"(
  FROM ZELTA_VEN.Condicao_Pagamento P , ZELTA_FIN.Condicao_Situacao S, ZELTA_FIN.Cliente C
 Where C.Codigo_Cliente = :CODIGO_CLIENTE
   and C.Sequencial_Situacao_Cliente = S.Sequencial_Situacao_Cliente
   and S.Sequencial_Condicao_Pagamento = P.Sequencial_Condicao_Pagamento
   and (EXISTS (SELECT 1 FROM ZELTA_VEN.TABELA_PRECO_CONDICAO TC, ZELTA_VEN.TABELA_PRECO T
                 WHERE TC.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
                   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
                   AND T.SEQUENCIAL_TABELA_PRECO = TC.SEQUENCIAL_TABELA_PRECO
                   AND T.TIPO_PRECO = 'CA')
     OR EXISTS (SELECT 1 FROM ZELTA_VEN.ITEM_PRECO IP, ZELTA_VEN.TABELA_PRECO T
                 WHERE IP.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
                   AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO
                   AND T.SEQUENCIAL_TABELA_PRECO = IP.SEQUENCIAL_TABELA_PRECO
                   AND T.TIPO_PRECO = 'CO')
     OR EXISTS (SELECT 1 FROM ZELTA_VEN.TABELA_PRECO T
                 WHERE T.SEQUENCIAL_TABELA_PRECO = :SEQUENCIAL_TABELA_PRECO
                   AND T.TIPO_PRECO = 'UN')))";


// Fields copied from the company's newest release into a new one.
const char* const kCamposCopiados[] = {
    "CODIGO_REPRESENTANTE", "CODIGO_CLIENTE", "SEQUENCIAL_TABELA_PRECO", "SEQUENCIAL_CONDICAO_PAGAMENTO",
    "CODIGO_ENTIDADE_REPRESENTANTE", "REPRESENTANTE", "CODIGO_ENTIDADE_CLIENTE", "CLIENTE", "NUMERO_TABELA",
    "TABELA_PRECO", "CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO"};

QString sqlLista() {
    return QString::fromUtf8(kSqlColunasLiberacao) + QString::fromUtf8(kSqlJoinsLiberacao) +
           QString::fromLatin1(kSqlOrdem);
}

core::Decimal dec(const db::DataSet& d, const char* campo) {
    return core::Decimal::fromVariant(d.fieldByName(campo).value());
}

// Whether the entity with this code is inactive; no code is never inactive.
bool EntidadeInativa(const QVariant& codigo) {
    if (codigo.isNull() || codigo.toDouble() == 0) return false;
    const QVariant id = BuscaValor(QStringLiteral("zelta_ven.entidade"), QStringLiteral("id_entidade"),
                                   QStringLiteral("codigo_entidade"), QString(), codigo);
    return EntidadeAtiva(id.toDouble()) == 0;
}

} // namespace

bool PrecoTabelaLiberacao(const QVariant& tabela, const QVariant& produto, const QVariant& condicao,
                          const QVariant& unidade, core::Decimal& preco, core::Decimal& custo,
                          const QString& database, QVariant* vendaLiberada) {
    db::Query q(database);
    q.sql().setText(QString::fromUtf8(kSqlPrecoTabela));
    q.paramByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).setValue(tabela);
    q.paramByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(produto);
    q.paramByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")).setValue(condicao);
    q.paramByName(QStringLiteral("UNIDADE")).setValue(unidade);
    q.open();
    if (q.isEmpty()) return false;
    preco = dec(q, "PRECO");
    custo = dec(q, "PRECO_CUSTO");
    if (vendaLiberada) *vendaLiberada = q.fieldByName("VENDA_LIBERADA").value();
    return true;
}

QString SqlCondicoesPermitidas(const QString& colunas) {
    return QStringLiteral("SELECT /*PRG#295*/ ") + colunas + QString::fromUtf8(kSqlCondicoesCorpo);
}

bool CondicaoPermitidaNaTabela(const QVariant& cliente, const QVariant& condicao, const QVariant& tabela,
                               const QString& database) {
    return !db::Query::scalar(SqlCondicoesPermitidas(QStringLiteral("1")) +
                                  QStringLiteral("\n   and P.SEQUENCIAL_CONDICAO_PAGAMENTO = :SEQUENCIAL_CONDICAO_PAGAMENTO"),
                              {{QStringLiteral("CODIGO_CLIENTE"), cliente},
                               {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), condicao},
                               {QStringLiteral("SEQUENCIAL_TABELA_PRECO"), tabela}},
                              QVariant(), database)
                .isNull();
}

TF_LiberacaoPreco::TF_LiberacaoPreco(QWidget* owner)
    : TF_EntryGrid5(owner), Q_Empresa(DataBaseName(), QStringLiteral("Q_Empresa")),
      DS_Empresa(QStringLiteral("DS_Empresa"), &Q_Empresa), Q_Parametros(DataBaseName(), QStringLiteral("Q_Parametros")),
      Q_PermissaoUsuario(DataBaseName(), QStringLiteral("Q_PermissaoUsuario")) {
    setObjectName(QStringLiteral("F_LiberacaoPreco"));
    setCaption(QStringLiteral("Liberação de Preço"));
    MainTable.sql().setText(sqlLista());
    MainTable.setCachedUpdates(true);
    UPD_MainTable.insertSQL().setText(QString::fromUtf8(kUpdInsert));
    UPD_MainTable.modifySQL().setText(QString::fromUtf8(kUpdModify));
    UPD_MainTable.deleteSQL().setText(QString::fromUtf8(kUpdDelete));
    MainTable.setUpdateObject(&UPD_MainTable);
    MainTable.afterInsert = [this](db::DataSet& ds) { MainTableAfterInsert(ds); };
    MainTable.beforePost = [this](db::DataSet& ds) { MainTableBeforePost(ds); };
    Q_Empresa.sql().setText(QString::fromUtf8(kSqlEmpresas));
    Q_Parametros.sql().setText(QString::fromUtf8(kSqlParametros));
    Q_PermissaoUsuario.sql().setText(QString::fromUtf8(kSqlPermissaoUsuario));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* topo = new QHBoxLayout(Panel1);
    topo->addWidget(new QLabel(QStringLiteral("Empresa"), Panel1));
    DBLookupComboBox1 = ComboEmpresas(QStringLiteral("DBLookupComboBox1"), DS_Empresa, Panel1, 360);
    DBLookupComboBox1->onCloseUp = [this](QObject*) { DBLookupComboBox1CloseUp(); };
    topo->addWidget(DBLookupComboBox1);
    topo->addStretch(1);
    ClientLayout()->addWidget(Panel1);

    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setReadOnly(true);
    DBGrid1->setStyles(EstiloGrade(true));
    DBGrid1->setDataSource(&DS_MainTable);
    static const ui::ColumnSpec colunas[] = {
        {nullptr, "DATA_VENCIMENTO", "Data", 90},     {nullptr, "CLIENTE", "Cliente", 220},
        {nullptr, "PRODUTO", "Produto", 240},         {nullptr, "PRECO_ANTERIOR", "Anterior", 100},
        {nullptr, "PRECO_LIBERADO", "Liberado", 100}, {nullptr, "REPRESENTANTE", "Representante", 200},
    };
    DBGrid1->addColumns(colunas, QStringLiteral("col_"));
    DBGrid1->onDblClick = [this](QObject*) { B_NovoClick(B_Altera); };
    LigaCliqueTitulo(DBGrid1);
    ClientLayout()->addWidget(DBGrid1, 1);

    Panel2 = new QFrame(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* base = new QHBoxLayout(Panel2);
    SpeedButton1 = new ui::SpeedButton(QStringLiteral("SpeedButton1"), QStringLiteral("Planilha de Liberação"), Panel2);
    base->addWidget(SpeedButton1);
    base->addStretch(1);
    ClientLayout()->addWidget(Panel2);

    ui::bindClick(B_Novo, this, [this](QObject* s) { B_NovoClick(s); });
    ui::bindClick(B_Altera, this, &TF_LiberacaoPreco::B_AlteraClick);
    ui::bindClick(B_Exclui, this, &TF_LiberacaoPreco::B_ExcluiClick);
    ui::bindClick(B_Localiza, this, &TF_LiberacaoPreco::B_LocalizaClick);
    ui::bindClick(SpeedButton1, this, [this](QObject*) { SpeedButton1Click(); });
    resize(1060, 560);
    fireCreate();
}

TF_LiberacaoPreco::~TF_LiberacaoPreco() {
    if (F_LiberacaoPrecoDetalhe) F_LiberacaoPrecoDetalhe->free();
}

void TF_LiberacaoPreco::FormCreate(QObject* sender) {
    TF_EntryGrid5::FormCreate(sender);
    F_LiberacaoPrecoDetalhe = new TF_LiberacaoPrecoDetalhe(this);
    Q_Empresa.open();
    DBLookupComboBox1->reloadList();
    abreParametros(Q_Empresa.isEmpty() ? QVariant() : Q_Empresa.fieldByName("CODIGO_EMPRESA").value());
    MainTable.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(QVariant());
}

void TF_LiberacaoPreco::FormShow(QObject* sender) {
    DBLookupComboBox1->setKeyValue(EmpresaAtual());
    TF_EntryGrid5::FormShow(sender);
    B_LocalizaClick(B_Localiza);
}

void TF_LiberacaoPreco::abreParametros(const QVariant& empresa) {
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("codigo_empresa")).setValue(empresa);
    Q_Parametros.open();
}

QVariant TF_LiberacaoPreco::EmpresaEscolhida() const {
    return Q_Empresa.active() && !Q_Empresa.isEmpty() ? Q_Empresa.fieldByName("CODIGO_EMPRESA").value() : QVariant();
}

void TF_LiberacaoPreco::B_LocalizaClick(QObject* sender) {
    TF_EntryGrid5::B_LocalizaClick(sender);
    MainTable.close();
    MainTable.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaEscolhida());
    MainTable.open();
    // The order window picks the company and searches without showing the
    // list: the releases' checks must read that company's parameters.
    abreParametros(EmpresaEscolhida());
}

void TF_LiberacaoPreco::DBLookupComboBox1CloseUp() { B_LocalizaClick(B_Localiza); }

void TF_LiberacaoPreco::B_NovoClick(QObject* sender) {
    if (!F_LiberacaoPrecoDetalhe) return;
    if (sender == B_Novo) {
        F_LiberacaoPrecoDetalhe->NovoRegistro(MainTable);
    } else if (sender == B_Exclui) {
        if (B_Exclui->isEnabled()) F_LiberacaoPrecoDetalhe->ExcluiRegistro(MainTable, true, 0);
    } else if (MainTable.active() && !MainTable.isEmpty()) {
        F_LiberacaoPrecoDetalhe->AlteraRegistro(MainTable);
    }
}

void TF_LiberacaoPreco::B_AlteraClick(QObject* sender) { B_NovoClick(sender); }

void TF_LiberacaoPreco::B_ExcluiClick(QObject* sender) { B_NovoClick(sender); }

void TF_LiberacaoPreco::SpeedButton1Click() {
    auto* planilha = new TF_LiberacaoPrecoProduto(this);
    planilha->showModal();
    planilha->free();
    // The worksheet wrote releases of its own.
    MainTable.close();
    MainTable.open();
}

void TF_LiberacaoPreco::MainTableAfterOpen(db::DataSet& dataSet) {
    TF_EntryGrid5::MainTableAfterOpen(dataSet);
    for (const char* campo : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "PRECO_CUSTO_ANTERIOR", "PRECO_CUSTO_LIBERADO"})
        ui::setValueKind(dataSet.fieldByName(campo), ui::ValueKind::UnitPrice);
    ui::setValueKind(dataSet.fieldByName("COMISSAO"), ui::ValueKind::Money);
}

void TF_LiberacaoPreco::MainTableAfterInsert(db::DataSet& d) {
    d.fieldByName("ID_LIBERACAO_PRECO").setAsFloat(ProximoValorSequence(QStringLiteral("ZELTA_VEN.SQ_LIBERACAO_PRECO")));
    d.fieldByName("CODIGO_EMPRESA").setValue(EmpresaEscolhida());
    d.fieldByName("DATA_VENCIMENTO").setAsDateTime(QDateTime(DataHoraServidor().date(), QTime()));
    for (const char* campo : {"ALTERA_COMISSAO", "ALTERA_PRECO_CUSTO", "VENDA_LIBERADA", "REDE"})
        d.fieldByName(campo).setAsInteger(0);
    d.fieldByName("USUARIO").setAsString(UsuarioAtual());
    if (LeConfiguracao(QStringLiteral("calculo_faturamento")).toString() != u"METODO_C") return;
    db::Query ultima(DataBaseName());
    ultima.sql().setText(QString::fromUtf8(kSqlColunasLiberacao) + QString::fromUtf8(kSqlJoinsLiberacao) +
                         QStringLiteral("\n   AND T.CANCELADO <> 1") + QString::fromLatin1(kSqlOrdem));
    ultima.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(EmpresaEscolhida());
    ultima.open();
    if (ultima.isEmpty()) return;
    for (const char* campo : kCamposCopiados) d.fieldByName(campo).setValue(ultima.fieldByName(campo).value());
}

void TF_LiberacaoPreco::recusa(const QString& texto, int tipo) {
    ui::Dialogs::messageDlg(texto, static_cast<ui::MsgDlgType>(tipo), ui::mbOK);
    throw Abort();
}

void TF_LiberacaoPreco::MainTableBeforePost(db::DataSet& d) {
    if (EntidadeInativa(d.fieldByName("CODIGO_ENTIDADE_CLIENTE").value()))
        recusa(QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                              "Entidades! "),
               ui::mtError);
    if (EntidadeInativa(d.fieldByName("CODIGO_ENTIDADE_REPRESENTANTE").value()))
        recusa(QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
                              "Entidades! "),
               ui::mtError);
    if (d.fieldByName("SEQUENCIAL_PRODUTO").isNull())
        recusa(QStringLiteral("Não foi informado o produto. Por favor, verifique!"), ui::mtError);
    if (d.fieldByName("PRECO_LIBERADO").isNull())
        recusa(QStringLiteral("Não foi informado o Preço Liberado. Por favor, verifique!"), ui::mtError);
    d.fieldByName("LIBERADO_PRECO_FORA_ALCADA").setAsInteger(0);

    // The user's authority over the discount. A covered discount is no reason
    // to skip the table, condition and quantity checks below: they hold for
    // every release.
    const AutorizacaoLiberacaoPreco autorizacao =
        AutorizaLiberacaoPrecoDoUsuario(dec(d, "PRECO_ANTERIOR"), dec(d, "PRECO_LIBERADO"), DataBaseName());
    if (autorizacao.resultado == AutorizacaoLiberacaoPreco::Recusada) recusa(autorizacao.mensagem, ui::mtWarning);
    if (autorizacao.resultado != AutorizacaoLiberacaoPreco::SemDesconto)
        d.fieldByName("USUARIO").setAsString(UsuarioAtual());
    if (autorizacao.resultado == AutorizacaoLiberacaoPreco::ForaAlcada)
        d.fieldByName("LIBERADO_PRECO_FORA_ALCADA").setAsInteger(1);

    const bool descentralizada = Q_Parametros.active() && !Q_Parametros.isEmpty() &&
                                 Q_Parametros.fieldByName("tabela_preco_descentralizada").asInteger() == 1;
    const QVariant numero = d.fieldByName("NUMERO_TABELA").value();
    const QVariant achada =
        descentralizada
            ? db::Query::scalar(QString::fromUtf8(kSqlTabela) + QStringLiteral(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA "),
                                {{QStringLiteral("NUMERO_TABELA"), numero},
                                 {QStringLiteral("CODIGO_EMPRESA"), d.fieldByName("CODIGO_EMPRESA").value()}},
                                QVariant(), DataBaseName())
            : db::Query::scalar(QString::fromUtf8(kSqlTabela), {{QStringLiteral("NUMERO_TABELA"), numero}}, QVariant(),
                                DataBaseName());
    if (achada.isNull())
        recusa(QStringLiteral("Tabela de Preço não existente ou não permitida para a empresa selecionada! "),
               ui::mtError);

    const bool porQuantidade = d.fieldByName("VARIACAO_UNIDADE_VENDIDA").asInteger() == 1;
    const bool releTabela =
        d.state() == db::State::Insert ||
        (d.state() == db::State::Edit &&
         (d.fieldByName("SEQUENCIAL_PRODUTO").value() != d.fieldByName("SEQUENCIAL_PRODUTO").oldValue() ||
          d.fieldByName("SEQUENCIAL_TABELA_PRECO").value() != d.fieldByName("SEQUENCIAL_TABELA_PRECO").oldValue()));
    if (releTabela) {
        core::Decimal preco, custo;
        if (PrecoTabelaLiberacao(d.fieldByName("SEQUENCIAL_TABELA_PRECO").value(),
                                 d.fieldByName("SEQUENCIAL_PRODUTO").value(),
                                 d.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value(),
                                 porQuantidade ? d.fieldByName("PESO_MINIMO_LIBERACAO").value() : QVariant(0), preco,
                                 custo, DataBaseName())) {
            d.fieldByName("PRECO_ANTERIOR").setValue(preco.toVariant());
            d.fieldByName("PRECO_CUSTO_ANTERIOR").setValue(custo.toVariant());
        }
    }

    const QVariant tabela = d.fieldByName("SEQUENCIAL_TABELA_PRECO").value();
    const bool unitaria = !db::Query::scalar(QString::fromUtf8(kSqlTabelaUnitaria),
                                             {{QStringLiteral("SEQUENCIAL_TABELA_PRECO"), tabela}}, QVariant(),
                                             DataBaseName())
                               .isNull();
    if (unitaria)
        d.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").setValue(QVariant());
    else if (!CondicaoPermitidaNaTabela(d.fieldByName("CODIGO_CLIENTE").value(),
                                        d.fieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO").value(), tabela,
                                        DataBaseName()))
        recusa(QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
               ui::mtWarning);

    if (porQuantidade && !(dec(d, "PESO_MINIMO_LIBERACAO") > 0))
        recusa(QStringLiteral("A Tabela de Preço informada exige que seja informado a Quantidade Prevista. Por favor "
                              "verifique."),
               ui::mtError);
}

} // namespace zelta
