/*
 * Shows and edits one customer's released prices as a worksheet, one row per product, for a chosen
 * company, agent, price table, payment condition and period. Leaving a code field resolves the
 * typed code into a v_ member and goes on to the codes that depend on it; b_executeClick then
 * binds these members and the dates and reopens Q_Produtos. The dataset caches its updates, so the
 * writing happens in Q_ProdutosBeforePost, which locks the stored releases, compares them with
 * what the row was loaded with, and updates or inserts in one transaction. The after-post handler
 * then moves the row's old values to what was stored, because the next comparison relies on them.
 * A second dialog keeps the list of standard products, which the worksheet shows even without a
 * release.
 */
#include "orders/U_LiberacaoPrecoProduto.h"

#include "frame/C_PesquisaGlobal5.h"
#include "frame/FiltroEmpresaPeriodo.h"
#include "frame/U_ZELTA.h"
#include "orders/RegrasLiberacaoPreco.h"
#include "orders/U_LiberacaoPreco.h"
#include "platform/core/Exception.h"
#include "platform/db/Connection.h"
#include "platform/db/GuardedWrite.h"
#include "platform/db/Values.h"
#include "platform/db/Transaction.h"
#include "platform/ui/NumberText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControls.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Guard.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ToolBar.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QLabel>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <utility>

namespace zelta {

namespace {

// Companies the user may see, plus a row with code 0 that stands for all of them. The '09' mask
// pads to two digits and keeps a blank for the sign, so company 1 reads "( 01) " followed by its
// name.
const char* const kSqlEmpresas = R"(select * from(
select codigo_empresa, '('||to_char(codigo_empresa,'09')||') '||razao_social razao_social
  from zelta_fis.empresa
 where ZELTA.PERMISSAO_EMPRESA(EMPRESA.CODIGO_EMPRESA)=1
union all
select 0, '<Todas>' from dual
)order by razao_social)";

// A release of the criteria whose validity holds the whole period.
const char* const kCasaLiberacao = R"(lp.codigo_empresa = :empresa
   AND :data_vencimento BETWEEN lp.data_vencimento AND NVL(lp.data_vencimento_final, lp.data_vencimento)
   AND :data_vencimento_final BETWEEN lp.data_vencimento AND NVL(lp.data_vencimento_final, lp.data_vencimento)
   AND lp.codigo_representante = :representante
   AND lp.codigo_cliente = :cliente
   AND lp.sequencial_tabela_preco = :tabela_preco
   AND nvl(lp.sequencial_condicao_pagamento,0) = :condicao_pagamento)";

// Three disjoint sets: standard products with matching releases, standard products without one
// (priced by the table, released price 0), and other products with matching releases. Releases are
// folded by product, condition and forced sale: two releases at 10.00 and 9.50 show as one row
// with 9.50 and LIBERACOES = 2. That count is what a later write or delete is checked against. The
// %1 marks take the same criteria, so the second set excludes exactly what the first one finds.
const char* const kSqlProdutos = R"(SELECT /*PRG #6575*/ X.* FROM (
SELECT pr.sequencial_produto, pr.codigo_produto,
       to_number(substr(zelta.so_numero(pr.codigo_produto), 1, 50)) ordem, pr.descricao,
       MIN(lp.preco_anterior) preco_anterior, MIN(lp.preco_liberado) preco_liberado,
       MAX(lp.altera_comissao) altera_comissao, MAX(lp.comissao) comissao,
       MAX(lp.peso_minimo_liberacao) peso_minimo_liberacao, lp.sequencial_condicao_pagamento,
       nvl(lp.venda_liberada,0) venda_liberada, 1 padrao, COUNT(*) liberacoes
  FROM zelta_ven.produto pr, zelta_ven.liberacao_preco lp
 WHERE EXISTS (SELECT 1 FROM zelta_ven.liberacao_preco_produto pp WHERE pp.sequencial_produto = pr.sequencial_produto)
   AND lp.sequencial_produto = pr.sequencial_produto
   AND %1
 GROUP BY pr.sequencial_produto, pr.codigo_produto, lp.sequencial_condicao_pagamento, pr.descricao, nvl(lp.venda_liberada,0)
UNION ALL
SELECT pr.sequencial_produto, pr.codigo_produto,
       to_number(substr(zelta.so_numero(pr.codigo_produto), 1, 50)) ordem, pr.descricao,
       zelta_ven.pkg_tabela_preco.preco_minimo(:tabela_preco, pr.sequencial_produto, :empresa, :cliente,
           :condicao_pagamento, :data_vencimento, pr.sequencial_linha,
           (SELECT c.sequencial_regiao_venda FROM zelta_fin.cliente c WHERE c.codigo_cliente = :cliente),
           :representante) preco_anterior,
       0 preco_liberado, 0 altera_comissao, 0 comissao, 0 peso_minimo_liberacao, 0 sequencial_condicao_pagamento,
       0 venda_liberada, 1 padrao, 0 liberacoes
  FROM zelta_ven.produto pr
 WHERE EXISTS (SELECT 1 FROM zelta_ven.liberacao_preco_produto pp WHERE pp.sequencial_produto = pr.sequencial_produto)
   AND NOT EXISTS (SELECT 1 FROM zelta_ven.liberacao_preco lp WHERE lp.sequencial_produto = pr.sequencial_produto AND %1)
UNION ALL
SELECT pr.sequencial_produto, pr.codigo_produto,
       to_number(substr(zelta.so_numero(pr.codigo_produto), 1, 50)) ordem, pr.descricao,
       MIN(lp.preco_anterior) preco_anterior, MIN(lp.preco_liberado) preco_liberado,
       MAX(lp.altera_comissao) altera_comissao, MAX(lp.comissao) comissao,
       MAX(lp.peso_minimo_liberacao) peso_minimo_liberacao, lp.sequencial_condicao_pagamento,
       nvl(lp.venda_liberada,0) venda_liberada, 0 padrao, COUNT(*) liberacoes
  FROM zelta_ven.produto pr, zelta_ven.liberacao_preco lp
 WHERE NOT EXISTS (SELECT 1 FROM zelta_ven.liberacao_preco_produto pp WHERE pp.sequencial_produto = pr.sequencial_produto)
   AND lp.sequencial_produto = pr.sequencial_produto
   AND %1
 GROUP BY pr.sequencial_produto, pr.codigo_produto, lp.sequencial_condicao_pagamento, pr.descricao, nvl(lp.venda_liberada,0)
) X order by X.ordem)";

// Rewrites every release the key matches, so a row folded from several gives them all the same
// price, commission and validity. The WHERE sees the dates as stored before the SET: a release
// valid from the 1st to the 31st matches a period from the 10th to the 15th and is then narrowed
// to it. Under "Rede" the minimum weight is stored as null.
const char* const kSqlAtualiza = R"(UPDATE /*PRG #6575*/ zelta_ven.liberacao_preco lp
   SET preco_anterior = :preco_anterior, preco_liberado = :preco_liberado,
       peso_minimo_liberacao = decode(:rede, 1, null, :peso_minimo_liberacao),
       data_vencimento = :data_vencimento, data_vencimento_final = :data_vencimento_final,
       comissao = :comissao, altera_comissao = :altera_comissao, rede = :rede, venda_liberada = :venda_liberada,
       liberado_preco_fora_alcada = :liberado_preco_fora_alcada
 WHERE lp.sequencial_produto = :sequencial_produto
   AND lp.codigo_empresa = :codigo_empresa
   AND lp.codigo_representante = :codigo_representante
   AND lp.codigo_cliente = :codigo_cliente
   AND lp.sequencial_tabela_preco = :sequencial_tabela_preco
   AND :data_vencimento BETWEEN lp.data_vencimento AND NVL(lp.data_vencimento_final, lp.data_vencimento)
   AND :data_vencimento_final BETWEEN lp.data_vencimento AND NVL(lp.data_vencimento_final, lp.data_vencimento)
   AND nvl(lp.sequencial_condicao_pagamento,0) = :sequencial_condicao_pagamento)";

// A condition of 0 is stored as NULL, which the other statements read back with nvl(...,0) = 0.
// The two sides must stay in step, or a release without a condition would not be found again after
// being written.
const char* const kSqlInsere = R"(INSERT /*PRG #6575*/ INTO zelta_ven.liberacao_preco (id_liberacao_preco, codigo_cliente,
       codigo_empresa, codigo_representante, sequencial_tabela_preco, sequencial_condicao_pagamento, sequencial_produto,
       preco_anterior, preco_liberado, peso_minimo_liberacao, data_vencimento, data_vencimento_final, comissao,
       altera_comissao, rede, venda_liberada, liberado_preco_fora_alcada)
VALUES (:id_liberacao_preco, :codigo_cliente, :codigo_empresa, :codigo_representante, :sequencial_tabela_preco,
       decode(:sequencial_condicao_pagamento,0,NULL, :sequencial_condicao_pagamento), :sequencial_produto,
       :preco_anterior, :preco_liberado, decode(:rede, 1, null, :peso_minimo_liberacao), :data_vencimento,
       :data_vencimento_final, :comissao, :altera_comissao, :rede, :venda_liberada, :liberado_preco_fora_alcada))";

// Uses the same key as the locking read, so the number of rows deleted can be compared with the
// number of releases that read has just checked.
const char* const kSqlExclui = R"( DELETE /*PRG #6575*/ zelta_ven.liberacao_preco
   WHERE codigo_empresa = :codigo_empresa
     AND codigo_cliente = :codigo_cliente
     AND codigo_representante = :codigo_representante
     AND sequencial_tabela_preco = :sequencial_tabela_preco
     AND nvl(sequencial_condicao_pagamento,0) = :sequencial_condicao_pagamento
     AND sequencial_produto = :sequencial_produto
     AND :data_vencimento BETWEEN data_vencimento AND NVL(data_vencimento_final, data_vencimento)
     AND :data_vencimento_final BETWEEN data_vencimento AND NVL(data_vencimento_final, data_vencimento))";

// The releases a worksheet row stands for (the keys of the update and the
// delete), locked while the row is compared with them.
const char* const kSqlLeLiberacoes = R"(SELECT /*PRG #6575*/ preco_liberado, altera_comissao, comissao,
       peso_minimo_liberacao, nvl(venda_liberada,0) venda_liberada
  FROM zelta_ven.liberacao_preco
 WHERE codigo_empresa = :codigo_empresa
   AND codigo_cliente = :codigo_cliente
   AND codigo_representante = :codigo_representante
   AND sequencial_tabela_preco = :sequencial_tabela_preco
   AND nvl(sequencial_condicao_pagamento,0) = :sequencial_condicao_pagamento
   AND sequencial_produto = :sequencial_produto
   AND :data_vencimento BETWEEN data_vencimento AND NVL(data_vencimento_final, data_vencimento)
   AND :data_vencimento_final BETWEEN data_vencimento AND NVL(data_vencimento_final, data_vencimento)
   FOR UPDATE)";

// Entity codes of the customer's agents, leaving out links that carry an exclusion date or user.
// The descending order puts the highest code first, for the field that is filled in when a
// customer is entered.
const char* const kSqlRepresentantesDoCliente = R"( SELECT /*PRG #6575*/ distinct E.CODIGO_ENTIDADE
  FROM ZELTA_FIN.REPRESENTANTE R, ZELTA_FIN.CLIENTE_REPRESENTANTE CR, ZELTA_VEN.ENTIDADE E
 WHERE R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE
   AND R.ID_ENTIDADE = E.ID_ENTIDADE
    AND CR.CODIGO_CLIENTE = :CLIENTE 
    AND CR.DATA_EXCLUSAO IS NULL 
    AND CR.USUARIO_EXCLUSAO IS NULL 
  ORDER BY 1 DESC )";

// Tables of the company that are linked to the agent, lowest number first, as the source of the
// suggested table. A null CANCELADO fails the <> test in SQL, so such a table is left out as well.
const char* const kSqlTabelasRepresentante = R"(SELECT /*PRG #6575*/ T.Numero_Tabela,
       T.Descricao 
  FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_VEN.TABELA_PRECO_REPRESENTANTE TP
 WHERE T.CODIGO_EMPRESA          = :CODIGO_EMPRESA            
   AND TP.CODIGO_REPRESENTANTE   = :REPRESENTANTE             
   AND TP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND T.CANCELADO <> 1 
 ORDER BY T.NUMERO_TABELA)";

// TIPO_PRECO decides whether a payment condition applies to the table, and
// VARIACAO_UNIDADE_VENDIDA whether its price depends on a quantity; a null variation counts as 0.
const char* const kSqlTabela = R"(SELECT /*PRG #6575*/ SEQUENCIAL_TABELA_PRECO, DESCRICAO, TIPO_PRECO, NVL(VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA
  FROM ZELTA_VEN.TABELA_PRECO
 WHERE CODIGO_EMPRESA  = :CODIGO_EMPRESA 
   AND NUMERO_TABELA   = :NUMERO_TABELA  )";

// The table on the customer's own record, used when the typed number is not found for the company.
const char* const kSqlTabelaDoCliente = R"(SELECT /*PRG #6575*/ T.SEQUENCIAL_TABELA_PRECO,
       T.Numero_Tabela,
       T.Descricao 
  FROM ZELTA_FIN.CLIENTE C, ZELTA_VEN.TABELA_PRECO T
 WHERE C.CODIGO_CLIENTE = :CLIENTE 
   AND C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO 
   AND T.CANCELADO <> 1 )";

// The suggested condition comes through the customer's situation, not from the customer row
// itself; a customer without a situation, or a situation without a condition, yields no row.
const char* const kSqlCondicaoDoCliente = R"(SELECT /*PRG #6575*/ P.CODIGO_CONDICAO_PAGAMENTO 
  FROM ZELTA_FIN.CLIENTE C, ZELTA_FIN.CONDICAO_SITUACAO S, ZELTA_VEN.CONDICAO_PAGAMENTO P
 WHERE C.CODIGO_CLIENTE = :CLIENTE
   AND C.SEQUENCIAL_SITUACAO_CLIENTE = S.SEQUENCIAL_SITUACAO_CLIENTE
   AND S.SEQUENCIAL_CONDICAO_PAGAMENTO = P.SEQUENCIAL_CONDICAO_PAGAMENTO)";

// Finds a typed product by its code and asks the pricing package for its table price at one date.
// The sales region is looked up from the customer inside the call and is null if that customer
// does not exist.
const char* const kSqlProduto = R"(SELECT sequencial_produto,
       descricao,
       zelta_ven.pkg_tabela_preco.preco_minimo( :tabela_preco, sequencial_produto, :empresa, :cliente,
           :condicao_pagamento, :DATA, sequencial_linha,
           (SELECT c.sequencial_regiao_venda FROM zelta_fin.cliente c WHERE c.codigo_cliente = :cliente), NULL) preco_anterior
  FROM zelta_ven.produto
 WHERE codigo_produto = :codigo_produto)";

// DISTINCT is needed because the join yields a customer once for each agent linked to it.
const char* const kSqlPesquisaClientes = R"(SELECT DISTINCT E.CODIGO_ENTIDADE "Código", E.FANTASIA "Fantasia", E.NOME "Razão Social",
       E.CPF_CNPJ "CNPJ"
  FROM ZELTA_VEN.ENTIDADE E, ZELTA_FIN.CLIENTE C, ZELTA_FIN.CLIENTE_REPRESENTANTE CR
 WHERE E.ID_ENTIDADE = C.ID_ENTIDADE
   AND C.CODIGO_CLIENTE = CR.CODIGO_CLIENTE
   AND CR.DATA_EXCLUSAO IS NULL
   AND CR.USUARIO_EXCLUSAO IS NULL
 ORDER BY E.FANTASIA)";

// Restricted to agents with a live link to the current customer, the same condition that picks the
// suggested agent.
const char* const kSqlPesquisaRepresentantes = R"(SELECT DISTINCT E.CODIGO_ENTIDADE "Código", E.FANTASIA "Fantasia", E.NOME "Razão Social",
       E.CPF_CNPJ "CNPJ"
  FROM ZELTA_VEN.ENTIDADE E, ZELTA_FIN.REPRESENTANTE R, ZELTA_FIN.CLIENTE_REPRESENTANTE CR
 WHERE E.ID_ENTIDADE = R.ID_ENTIDADE
   AND R.CODIGO_REPRESENTANTE = CR.CODIGO_REPRESENTANTE
   AND CR.DATA_EXCLUSAO IS NULL
   AND CR.USUARIO_EXCLUSAO IS NULL
   AND CR.CODIGO_CLIENTE = :CLIENTE
  ORDER BY E.FANTASIA)";

const char* const kSqlPesquisaTabelas = R"(SELECT T.NUMERO_TABELA "Número Tabela", T.DESCRICAO "Descrição"
  FROM ZELTA_VEN.TABELA_PRECO T, ZELTA_VEN.TABELA_PRECO_REPRESENTANTE TP
 WHERE T.SEQUENCIAL_TABELA_PRECO = TP.SEQUENCIAL_TABELA_PRECO
   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND TP.CODIGO_REPRESENTANTE = :REPRESENTANTE
   AND T.CANCELADO <> 1)";

// Standard products are left out because the worksheet already has a row for them, with or without
// a release; choosing one here would give the product a second row.
const char* const kSqlPesquisaProdutos = R"(SELECT p.codigo_produto "Código", p.descricao "Descrição"
  FROM zelta_ven.produto p
 WHERE NOT EXISTS (SELECT 1 FROM zelta_ven.liberacao_preco_produto pp WHERE pp.sequencial_produto = p.sequencial_produto))";

// Sorted by the number taken from the code rather than by its text, so that 9 comes before 10.
const char* const kSqlProdutosPadrao = R"(SELECT /*PRG #6575*/ p.sequencial_produto, p.codigo_produto, p.descricao,
       to_number(substr(zelta.so_numero(p.codigo_produto), 1, 50)) ordem
  FROM zelta_ven.produto p
 WHERE EXISTS (SELECT 1 FROM zelta_ven.liberacao_preco_produto pp WHERE pp.sequencial_produto = p.sequencial_produto)
 order by ordem)";

const char* const kSqlParametros = R"(SELECT /*PRG #6575*/ NVL(LIBERAR_PRECO_ACORDO_QTDE_NEG, 0) LIBERAR_PRECO_ACORDO_QTDE_NEG
  FROM ZELTA_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA)";

// Shown in Panel1 only while the selected column is the forced sale; see
// DTVProdutoFocusedItemChanged.
const char* const kDicaVendaLiberada =
    "* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de estar bloqueada na tabela de "
    "preço";

core::Decimal dec(const db::DataSet& d, const char* campo) {
    return core::Decimal::fromVariant(d.fieldByName(campo).value());
}

// A post is due only in these two states; a row that is merely being browsed has nothing to write.
bool editando(const db::DataSet& d) { return d.state() == db::State::Edit || d.state() == db::State::Insert; }

// An empty string counts as null because Oracle stores it that way; without this, a value read
// back from the database could seem to differ from the one held in the row.
bool nulo(const QVariant& v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); }

// Folds one release's value into the row's figure as the worksheet reads it
// (the lowest or the highest, nulls left out as the SQL aggregate leaves them).
void agrega(QVariant& figura, const QVariant& valor, bool menor) {
    // Nulls are skipped, so a figure stays null only when no release had a value, just as MIN and
    // MAX behave in the worksheet's query.
    if (nulo(valor)) return;
    // With no figure yet there is nothing to compare and the value is taken as it is. For the
    // lowest of 10.00, null and 9.50 the figure goes 10.00, 10.00, 9.50.
    const int c = nulo(figura) ? 0 : db::values::compare(valor, figura, false);
    if (nulo(figura) || (menor ? c < 0 : c > 0)) figura = valor;
}

// Qt turns an invalid time into midnight when the date is valid. The validity tests use BETWEEN on
// Oracle dates, which carry a time: a release ending on the 15th at 00:00 would not cover the 15th
// at 10:00.
QDateTime dia(const QDate& d) { return QDateTime(d, QTime()); }

} // namespace

// Returns a null variant when the search window does not exist; the callers treat null as "nothing
// chosen" and leave their data alone.
QVariant PesquisaProdutoNaoPadrao() {
    if (!F_PesquisaGlobal5) return {};
    return F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaProdutos), 1, 2, 1, pgWordSearch, QString());
}

// Builds the window in code: the queries and their events first, then the criteria, the grid with
// its buttons and menu, and finally the bindings from controls to methods. No worksheet is loaded
// here; that waits for FormShow.
TF_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto(QWidget* owner)
    : TF_Single_Form5(owner), QEmpresa(DataBaseName(), QStringLiteral("QEmpresa")),
      DS_Empresa(QStringLiteral("DS_Empresa"), &QEmpresa), Q_Produtos(DataBaseName(), QStringLiteral("Q_Produtos")),
      DS_Produtos(QStringLiteral("DS_Produtos"), &Q_Produtos), Q_Entidade(DataBaseName(), QStringLiteral("Q_Entidade")),
      Q_Parametros(DataBaseName(), QStringLiteral("Q_Parametros")) {
    setObjectName(QStringLiteral("F_LiberacaoPrecoProduto"));
    setCaption(QStringLiteral("Planilha de Liberação"));
    QEmpresa.sql().setText(QString::fromUtf8(kSqlEmpresas));
    // An entity without a code of its own is found by its id, through the NVL on the key.
    Q_Entidade.sql().setText(
        QStringLiteral("SELECT /*PRG #6575*/ ID_ENTIDADE, FANTASIA FROM ZELTA_VEN.ENTIDADE "
                       "WHERE NVL(CODIGO_ENTIDADE, ID_ENTIDADE) = :CODIGO_ENTIDADE"));
    Q_Parametros.sql().setText(QString::fromUtf8(kSqlParametros));
    // QString::arg replaces every %1 in the text, so one call puts the criteria into all three
    // parts of the worksheet query.
    Q_Produtos.sql().setText(QString::fromUtf8(kSqlProdutos).arg(QString::fromUtf8(kCasaLiberacao)));
    // Posting a row only keeps it in memory. A worksheet row can stand for several releases, so
    // the dataset could not write it by itself; Q_ProdutosBeforePost does so with its own
    // statements.
    Q_Produtos.setCachedUpdates(true);
    Q_Produtos.afterOpen = [this](db::DataSet& ds) { Q_ProdutosAfterOpen(ds); };
    Q_Produtos.afterInsert = [this](db::DataSet& ds) { Q_ProdutosAfterInsert(ds); };
    Q_Produtos.beforePost = [this](db::DataSet& ds) { Q_ProdutosBeforePost(ds); };
    // A row written by hand is what the database now holds: its next change compares with that.
    Q_Produtos.afterPost = [this](db::DataSet& ds) {
        // The list is taken and emptied in one step, so the values of one row cannot reach
        // another. A row posted with a released price of 0 wrote nothing, leaves the list empty
        // and keeps its old values.
        const QList<std::pair<QString, QVariant>> gravados = std::exchange(gravados_, {});
        for (const auto& [campo, valor] : gravados) ds.refreshValue(campo, valor);
    };
    // Whether the delete button is available depends on the current row's PADRAO, so it is worked
    // out again at each move.
    Q_Produtos.afterScroll = [this](db::DataSet&) { atualizaBotoes(); };

    auto* criterios = new QWidget(this);
    auto* g = new QGridLayout(criterios);
    g->addWidget(new QLabel(QStringLiteral("Empresa"), criterios), 0, 0);
    dblEmpresa = ComboEmpresas(QStringLiteral("dblEmpresa"), DS_Empresa, criterios, 360);
    dblEmpresa->onCloseUp = [this](QObject*) { b_executeClick(); };
    g->addWidget(dblEmpresa, 0, 1, 1, 3);
    struct Criterio {
        const char* rotulo;
        // References to the window's own pointers: assigning c.edit in the loop below sets
        // NumEdit2, NumEdit1 and so on. This also works through a const Criterio, since only the
        // reference is const, not the pointer it refers to.
        QLineEdit*& edit;
        const char* nomeEdit;
        ui::SpeedButton*& botao;
        const char* nomeBotao;
        const char* dica;
        QLabel*& nome;
        const char* nomeLabel;
    };
    const Criterio lista[] = {
        {"Cliente", NumEdit2, "NumEdit2", SpeedButton8, "SpeedButton8", "Pesquisa Clientes", Label5, "Label5"},
        {"Representante", NumEdit1, "NumEdit1", SpeedButton2, "SpeedButton2", "Pesquisa Representantes", Label2, "Label2"},
        {"Tabela de Preço", NumEdit3, "NumEdit3", SpeedButton3, "SpeedButton3", "Pesquisa Tabela de Preços", Label6,
         "Label6"},
        {"Condição", NumEdit4, "NumEdit4", SpeedButton4, "SpeedButton4", "Pesquisa Condições de Pagamento", Label9,
         "Label9"},
    };
    // Row 0 holds the company. The four codes take rows 1 to 4, the "Rede" box row 5 and the dates
    // row 6.
    int linha = 1;
    for (const Criterio& c : lista) {
        g->addWidget(new QLabel(QString::fromUtf8(c.rotulo), criterios), linha, 0);
        c.edit = new QLineEdit(criterios);
        c.edit->setObjectName(QString::fromLatin1(c.nomeEdit));
        c.edit->setMaximumWidth(110);
        g->addWidget(c.edit, linha, 1);
        c.botao = new ui::SpeedButton(QString::fromLatin1(c.nomeBotao), QStringLiteral("..."), criterios,
                                      QString::fromUtf8(c.dica));
        g->addWidget(c.botao, linha, 2);
        c.nome = new QLabel(criterios);
        c.nome->setObjectName(QString::fromLatin1(c.nomeLabel));
        c.nome->setMinimumWidth(280);
        g->addWidget(c.nome, linha, 3);
        // The pointer is copied for the lambda, which outlives both the loop variable and the
        // local list.
        ui::SpeedButton* botao = c.botao;
        // F3 does the same as the button beside the field, and respects its disabled state: with a
        // single-price table the condition cannot be searched from the keyboard either.
        ui::bindKeyDown(c.edit, this, [botao](QObject*, int& key, Qt::KeyboardModifiers) {
            if (key == Qt::Key_F3 && botao->isEnabled()) ui::performClick(botao);
        });
        ++linha;
    }
    CheckBox1 = new QCheckBox(QStringLiteral("Rede"), criterios);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    g->addWidget(CheckBox1, linha++, 1);
    g->addWidget(new QLabel(QStringLiteral("Data"), criterios), linha, 0);
    auto* periodo = new QHBoxLayout;
    ZozazoDateTimeEdit1 = new ui::DateEdit(QStringLiteral("ZozazoDateTimeEdit1"), criterios);
    ZozazoDateTimeEdit2 = new ui::DateEdit(QStringLiteral("ZozazoDateTimeEdit2"), criterios);
    periodo->addWidget(ZozazoDateTimeEdit1);
    periodo->addWidget(new QLabel(QStringLiteral("a"), criterios));
    periodo->addWidget(ZozazoDateTimeEdit2);
    b_execute = new ui::SpeedButton(QStringLiteral("b_execute"), QStringLiteral("Execute"), criterios,
                                    QStringLiteral("Carrega os produtos (F9)"));
    b_execute->setShortcut(QKeySequence(Qt::Key_F9));
    periodo->addWidget(b_execute);
    periodo->addStretch(1);
    g->addLayout(periodo, linha, 1, 1, 3);
    g->setColumnStretch(3, 1);
    ClientLayout()->addWidget(criterios);

    cxGrid3 = new QGroupBox(QStringLiteral(" Produtos "), this);
    cxGrid3->setObjectName(QStringLiteral("cxGrid3"));
    auto* caixa = new QHBoxLayout(cxGrid3);
    DTVProduto = new ui::DataGrid(QStringLiteral("DTVProduto"), cxGrid3);
    DTVProduto->setDataSource(&DS_Produtos);
    const ui::ColumnSpec colunas[] = {
        {"DTVProdutoCODIGO_PRODUTO", "CODIGO_PRODUTO", "Código", 80},
        {"DTVProdutoDESCRICAO_PRODUTO", "DESCRICAO", "Descrição", 260, true},
        {"DTVProdutoPESO_MINIMO", "PESO_MINIMO_LIBERACAO", "Peso Mínimo", 90},
        {"DTVProdutoPRECO_ANTERIOR", "PRECO_ANTERIOR", "Preço Tabela", 90, true},
        {"DTVProdutoPRECO_LIBERADO", "PRECO_LIBERADO", "Preço Liberado", 100},
        {"DTVProdutoVENDA_LIBERADA", "VENDA_LIBERADA", "Forçar Venda Liberada", 130},
        {"DTVProdutoALTERA_COMISSAO", "ALTERA_COMISSAO", "", 30},
        {"DTVProdutoCOMISSAO", "COMISSAO", "Comissão", 80},
    };
    DTVProduto->addColumns(colunas);
    // The texts match the 1 and 0 that the query returns for the flag and that
    // Q_ProdutosBeforePost writes back as integers.
    DTVProduto->column(QStringLiteral("DTVProdutoVENDA_LIBERADA"))->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    DTVProduto->column(QStringLiteral("DTVProdutoALTERA_COMISSAO"))->setCheckBox(QStringLiteral("1"), QStringLiteral("0"));
    // Kept at hand because its caption and read-only state change with the price table, the
    // company's parameter and the "Rede" box.
    DTVProdutoPESO_MINIMO = DTVProduto->column(QStringLiteral("DTVProdutoPESO_MINIMO"));
    DTVProduto->onKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers) { DTVProdutoKeyDown(key); };
    // currentChanged fires for a move between columns as well as between rows, which the hint
    // needs since it depends on the column.
    connect(DTVProduto->view()->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { DTVProdutoFocusedItemChanged(); });
    caixa->addWidget(DTVProduto, 1);
    auto* botoes = new QVBoxLayout;
    B_Adiciona = new ui::SpeedButton(QStringLiteral("B_Adiciona"), QStringLiteral("&Incluir"), cxGrid3);
    B_Exclui = new ui::SpeedButton(QStringLiteral("B_Exclui"), QStringLiteral("&Excluir"), cxGrid3);
    b_produtos = new ui::SpeedButton(QStringLiteral("b_produtos"), QStringLiteral("&Produtos Padrão"), cxGrid3);
    for (ui::SpeedButton* b : {B_Adiciona, B_Exclui, b_produtos}) botoes->addWidget(b);
    botoes->addStretch(1);
    caixa->addLayout(botoes);
    ClientLayout()->addWidget(cxGrid3, 1);
    PopupMenu1 = new ui::PopupMenu(QStringLiteral("PopupMenu1"), this);
    Incluir1 = PopupMenu1->addItem(QStringLiteral("Incluir1"), QStringLiteral("&Incluir"),
                                   QKeySequence(Qt::CTRL | Qt::Key_Insert));
    Excluir1 = PopupMenu1->addItem(QStringLiteral("Excluir1"), QStringLiteral("&Excluir"),
                                   QKeySequence(Qt::CTRL | Qt::Key_Delete));
    ProdutosPadrao1 = PopupMenu1->addItem(QStringLiteral("ProdutosPadrao1"), QStringLiteral("&Produtos Padrão"));
    ui::setPopupMenu(cxGrid3, PopupMenu1);
    ui::setPopupMenu(DTVProduto, PopupMenu1);
    ui::bindMenuClick(Incluir1, this, [this](QObject*) { B_AdicionaClick(); });
    // The menu deletes whatever the button's state (a standard product's releases too).
    ui::bindMenuClick(Excluir1, this, [this](QObject*) { B_ExcluiClick(); });
    ui::bindMenuClick(ProdutosPadrao1, this, [this](QObject*) { b_produtosClick(); });
    DTVProduto->onDblClick = [this](QObject*) { SpeedButton8Click(); };
    Panel1 = new QLabel(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setText(QString::fromUtf8(kDicaVendaLiberada));
    ClientLayout()->addWidget(Panel1);

    ui::bindExit(NumEdit2, this, [this](QObject*) { NumEdit2Exit(); });
    ui::bindExit(NumEdit1, this, [this](QObject*) { NumEdit1Exit(); });
    ui::bindExit(NumEdit3, this, [this](QObject*) { NumEdit3Exit(); });
    ui::bindExit(NumEdit4, this, [this](QObject*) { NumEdit4Exit(); });
    // Leaving the end date reloads the worksheet; a change of the start date takes effect with
    // that or with F9.
    ui::bindExit(ZozazoDateTimeEdit2, this, [this](QObject*) { b_executeClick(); });
    ui::bindClick(SpeedButton8, this, [this](QObject*) { SpeedButton8Click(); });
    ui::bindClick(SpeedButton2, this, [this](QObject*) { SpeedButton2Click(); });
    ui::bindClick(SpeedButton3, this, [this](QObject*) { SpeedButton3Click(); });
    ui::bindClick(SpeedButton4, this, [this](QObject*) { SpeedButton4Click(); });
    ui::bindClick(CheckBox1, this, [this](QObject*) { CheckBox1Click(); });
    ui::bindClick(b_execute, this, [this](QObject*) { b_executeClick(); });
    ui::bindClick(B_Adiciona, this, [this](QObject*) { B_AdicionaClick(); });
    ui::bindClick(B_Exclui, this, [this](QObject*) { B_ExcluiClick(); });
    ui::bindClick(b_produtos, this, [this](QObject*) { b_produtosClick(); });
    ui::bindClick(B_Sair, this, [this](QObject*) { B_SairClick(); });
    resize(940, 600);
    // Comes last, so that a creation handler finds the controls and bindings in place.
    fireCreate();
}

// Code of the current row of QEmpresa. 0 means the "<Todas>" row, a closed query or an empty one;
// Q_ProdutosBeforePost refuses to write for it.
qint64 TF_LiberacaoPrecoProduto::empresa() const {
    return QEmpresa.active() && !QEmpresa.isEmpty() ? QEmpresa.fieldByName("CODIGO_EMPRESA").value().toLongLong() : 0;
}

// Says whether the worksheet can be used. The condition is left out on purpose: 0 there is a valid
// choice meaning "no condition", while 0 in one of these three means an unresolved code.
bool TF_LiberacaoPrecoProduto::criterios() const {
    return v_codigo_representante != 0 && v_codigo_cliente != 0 && v_sequencial_tabela_preco != 0;
}

// Shows the message, moves the focus to the field if one is given and enabled, and throws Abort.
// It does not return, so callers must put their members in the state they want before calling it.
void TF_LiberacaoPrecoProduto::recusa(QWidget* campo, const QString& texto, int tipo) {
    ui::Dialogs::messageDlg(texto, static_cast<ui::MsgDlgType>(tipo), ui::mbOK);
    if (campo && campo->isEnabled()) campo->setFocus();
    throw Abort();
}

// The company list has to be open and its key set before the first load, because empresa() reads
// the current company from it. The grid stays disabled until customer, agent and table are known.
void TF_LiberacaoPrecoProduto::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    const QDate hoje = DataHoraServidor().date();
    ZozazoDateTimeEdit1->setDate(hoje);
    ZozazoDateTimeEdit2->setDate(hoje);
    QEmpresa.close();
    QEmpresa.open();
    dblEmpresa->reloadList();
    dblEmpresa->setKeyValue(EmpresaAtual());
    b_executeClick();
    if (dblEmpresa->isEnabled()) dblEmpresa->setFocus();
    // The constructor puts the hint text in the panel; from here on it appears only for the forced
    // sale column.
    Panel1->clear();
}

// Finishes a pending row before something else happens to the dataset. A row still without a
// product code is dropped silently, so pressing "Incluir" twice leaves one blank row, not an
// error; other rows go through Q_ProdutosBeforePost, which may refuse them with an exception.
void TF_LiberacaoPrecoProduto::posta() {
    if (!editando(Q_Produtos)) return;
    if (Q_Produtos.fieldByName("CODIGO_PRODUTO").asString().trimmed().isEmpty()) {
        Q_Produtos.cancel();
        return;
    }
    Q_Produtos.post();
}

void TF_LiberacaoPrecoProduto::B_SairClick() {
    // If the pending row is refused, the exception skips close() and the window stays open with
    // the row still being edited.
    posta();
    close();
}

// Reloads the worksheet for the current codes and dates. The pending row goes first because
// closing the dataset would lose it; if it is refused, nothing is closed.
void TF_LiberacaoPrecoProduto::b_executeClick() {
    posta();
    Q_Produtos.close();
    // Names as they appear in the worksheet query. A parameter used in several of its parts, such
    // as empresa, is set once by name.
    const std::pair<const char*, QVariant> valores[] = {
        {"empresa", empresa()},
        {"representante", v_codigo_representante},
        {"cliente", v_codigo_cliente},
        {"tabela_preco", v_sequencial_tabela_preco},
        {"condicao_pagamento", v_sequencial_condicao_pagamento},
        {"data_vencimento", dia(ZozazoDateTimeEdit1->date())},
        {"data_vencimento_final", dia(ZozazoDateTimeEdit2->date())},
    };
    for (const auto& [nome, valor] : valores) Q_Produtos.paramByName(QString::fromLatin1(nome)).setValue(valor);
    // The company's parameters are opened before the worksheet because Q_ProdutosAfterOpen reads
    // them to set up the quantity column.
    Q_Parametros.close();
    Q_Parametros.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa());
    Q_Parametros.open();
    Q_Produtos.open();
}

// Tells whether the quantity column may be typed in. It may when the company's parameter is 1 and
// "Rede" is off, or, if olhaVariacao is set, when the table's variation is not 0. With "Rede" on
// and a variation of 1, liberaQuantidade(true) is true and liberaQuantidade(false) is false. A
// company without a parameter row counts as parameter 0.
bool TF_LiberacaoPrecoProduto::liberaQuantidade(bool olhaVariacao) const {
    const bool acordo = !Q_Parametros.isEmpty() && Q_Parametros.fieldByName("LIBERAR_PRECO_ACORDO_QTDE_NEG").asInteger() == 1;
    return (!CheckBox1->isChecked() && acordo) || (olhaVariacao && v_variacao_unidade_vendida != 0);
}

// Runs at each load and fits the grid to the criteria: what is enabled, how figures look, what the
// quantity column means. The fields' change handlers are attached here too.
void TF_LiberacaoPrecoProduto::Q_ProdutosAfterOpen(db::DataSet& d) {
    B_Adiciona->setEnabled(criterios());
    cxGrid3->setEnabled(criterios());
    atualizaBotoes();
    for (const char* campo : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "COMISSAO"})
        ui::setValueKind(d.fieldByName(campo), ui::ValueKind::Money);
    // With a variation of 1 the column holds a planned quantity and shows whole numbers with
    // grouping; otherwise it holds a weight and uses the weight mask.
    d.fieldByName("PESO_MINIMO_LIBERACAO")
        .setDisplayFormat(v_variacao_unidade_vendida == 1 ? QStringLiteral(",0") : ui::valueMask(ui::ValueKind::Weight));
    DTVProdutoPESO_MINIMO->setReadOnly(!liberaQuantidade(true));
    const bool acordo = !Q_Parametros.isEmpty() && Q_Parametros.fieldByName("LIBERAR_PRECO_ACORDO_QTDE_NEG").asInteger() == 1;
    if (v_variacao_unidade_vendida == 1)
        DTVProdutoPESO_MINIMO->setCaption(QStringLiteral("Qtde Prevista"));
    else if (!CheckBox1->isChecked() && acordo)
        DTVProdutoPESO_MINIMO->setCaption(QStringLiteral("Peso Mínimo"));
    // carregando_ is set while code fills the row, so the lookup answers to the user's typing or
    // to a search result, not to values written by the window itself.
    d.fieldByName("CODIGO_PRODUTO").onChange = [this](db::Field&) {
        if (!carregando_) CarregaProdutoPlanilha();
    };
    d.fieldByName("PESO_MINIMO_LIBERACAO").onChange = [this](db::Field&) {
        if (!carregando_) PesoMinimoValidate();
    };
}

// The button removes releases of products that are not standard ones. PADRAO is read only after
// checking that the dataset is open and has a row.
void TF_LiberacaoPrecoProduto::atualizaBotoes() {
    B_Exclui->setEnabled(criterios() && Q_Produtos.active() && !Q_Produtos.isEmpty() &&
                         Q_Produtos.fieldByName("PADRAO").asInteger() == 0);
}

// A row added by hand starts with PADRAO 0, so it counts as a non-standard product and the delete
// button can apply to it. The rollback object restores carregando_ even if a field assignment
// throws.
void TF_LiberacaoPrecoProduto::Q_ProdutosAfterInsert(db::DataSet& d) {
    const QScopedValueRollback<bool> guarda(carregando_, true);
    for (const char* campo : {"PADRAO", "ALTERA_COMISSAO", "VENDA_LIBERADA"}) d.fieldByName(campo).setAsInteger(0);
}

// Completes a row after its product code changes: description, internal key and table price at the
// start of the period. The guard matters for an unknown code: clearing CODIGO_PRODUTO is itself a
// change and would otherwise start the lookup again with a null code and repeat the message.
void TF_LiberacaoPrecoProduto::CarregaProdutoPlanilha() {
    db::Query& d = Q_Produtos;
    const QScopedValueRollback<bool> guarda(carregando_, true);
    db::Query q(DataBaseName());
    q.sql().setText(QString::fromUtf8(kSqlProduto));
    q.paramByName(QStringLiteral("tabela_preco")).setValue(v_sequencial_tabela_preco);
    q.paramByName(QStringLiteral("empresa")).setValue(empresa());
    q.paramByName(QStringLiteral("cliente")).setValue(v_codigo_cliente);
    q.paramByName(QStringLiteral("condicao_pagamento")).setValue(v_sequencial_condicao_pagamento);
    q.paramByName(QStringLiteral("DATA")).setValue(dia(ZozazoDateTimeEdit1->date()));
    q.paramByName(QStringLiteral("codigo_produto")).setValue(d.fieldByName("CODIGO_PRODUTO").value());
    q.open();
    if (q.isEmpty()) {
        ui::Dialogs::messageDlg(QStringLiteral("Produto não encontrado!"), ui::mtError, ui::mbOK);
        d.fieldByName("CODIGO_PRODUTO").setValue(QVariant());
        return;
    }
    d.fieldByName("DESCRICAO").setValue(q.fieldByName("DESCRICAO").value());
    d.fieldByName("SEQUENCIAL_PRODUTO").setValue(q.fieldByName("SEQUENCIAL_PRODUTO").value());
    d.fieldByName("PRECO_ANTERIOR").setValue(q.fieldByName("PRECO_ANTERIOR").value());
    // The released price and commission belonged to the previous product, so they start again from
    // 0. A released price of 0 also means the row is not written until a price is typed.
    for (const char* campo : {"PRECO_LIBERADO", "COMISSAO", "ALTERA_COMISSAO"}) d.fieldByName(campo).setAsInteger(0);
}

// Looks up the table price again when the planned quantity changes, for tables with a variation of
// 1 only. If no price is found for the quantity, the price already in the row stays. Writing
// PRECO_ANTERIOR does not come back here, since that field has no change handler.
void TF_LiberacaoPrecoProduto::PesoMinimoValidate() {
    db::Query& d = Q_Produtos;
    if (v_variacao_unidade_vendida != 1 || !editando(d)) return;
    core::Decimal preco, custo;
    if (PrecoTabelaLiberacao(v_sequencial_tabela_preco, d.fieldByName("SEQUENCIAL_PRODUTO").value(),
                             v_sequencial_condicao_pagamento, dec(d, "PESO_MINIMO_LIBERACAO").toVariant(), preco, custo,
                             DataBaseName()))
        d.fieldByName("PRECO_ANTERIOR").setValue(preco.toVariant());
}

// Checks the row and writes it to the database before the dataset accepts it. An exception at any
// step stops the post, so the row stays in edit and the worksheet does not show as saved something
// that was refused.
void TF_LiberacaoPrecoProduto::Q_ProdutosBeforePost(db::DataSet& d) {
    // Emptied first, so that a refusal or an early return below leaves nothing for the after-post
    // handler to apply.
    gravados_.clear();
    if (d.fieldByName("CODIGO_PRODUTO").asString().trimmed().isEmpty()) throw Abort();
    const QScopedValueRollback<bool> guarda(carregando_, true);
    // Without a released price there is no release, so a commission typed in the row has nothing
    // to belong to and is cleared.
    if (dec(d, "PRECO_LIBERADO").isZero()) {
        d.fieldByName("COMISSAO").setAsInteger(0);
        d.fieldByName("ALTERA_COMISSAO").setAsInteger(0);
    }
    // A release belongs to one company: with "<Todas>" there is none to write for.
    if (empresa() == 0)
        recusa(dblEmpresa, QStringLiteral("Escolha a empresa das liberações: com <Todas> não é possível gravar."),
               ui::mtWarning);
    // Condition 0 means the release has none, so there is no link with the table to look for.
    if (v_sequencial_condicao_pagamento != 0 &&
        !CondicaoPermitidaNaTabela(v_codigo_cliente, v_sequencial_condicao_pagamento, v_sequencial_tabela_preco,
                                   DataBaseName()))
        recusa(nullptr,
               QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
               ui::mtWarning);
    // The same authority as a release typed in the list: the first band
    // that covers the discount authorises it.
    const AutorizacaoLiberacaoPreco autorizacao =
        AutorizaLiberacaoPrecoDoUsuario(dec(d, "PRECO_ANTERIOR"), dec(d, "PRECO_LIBERADO"), DataBaseName());
    // Only an outright refusal stops here. A discount outside the user's authority may still go on
    // as ForaAlcada, and is then stored with liberado_preco_fora_alcada = 1.
    if (autorizacao.resultado == AutorizacaoLiberacaoPreco::Recusada) recusa(nullptr, autorizacao.mensagem, ui::mtWarning);
    // Accepts the row in memory without touching the database; this is how a standard product can
    // be passed through with no release. Releases already stored stay as they are.
    if (dec(d, "PRECO_LIBERADO").isZero()) return; // nothing to write

    // One list serves the locking read, the update and the insert. Each statement takes the names
    // it contains, so a new column needs an entry here as well as in the SQL.
    const db::Params parametros{
        {QStringLiteral("preco_anterior"), dec(d, "PRECO_ANTERIOR").toVariant()},
        {QStringLiteral("preco_liberado"), dec(d, "PRECO_LIBERADO").toVariant()},
        {QStringLiteral("rede"), CheckBox1->isChecked() ? 1 : 0},
        {QStringLiteral("peso_minimo_liberacao"), dec(d, "PESO_MINIMO_LIBERACAO").toVariant()},
        {QStringLiteral("data_vencimento"), dia(ZozazoDateTimeEdit1->date())},
        {QStringLiteral("data_vencimento_final"), dia(ZozazoDateTimeEdit2->date())},
        {QStringLiteral("comissao"), dec(d, "COMISSAO").toVariant()},
        {QStringLiteral("altera_comissao"), d.fieldByName("ALTERA_COMISSAO").asInteger()},
        {QStringLiteral("venda_liberada"), d.fieldByName("VENDA_LIBERADA").asInteger()},
        {QStringLiteral("liberado_preco_fora_alcada"),
         autorizacao.resultado == AutorizacaoLiberacaoPreco::ForaAlcada ? 1 : 0},
        {QStringLiteral("sequencial_produto"), d.fieldByName("SEQUENCIAL_PRODUTO").value()},
        {QStringLiteral("codigo_empresa"), empresa()},
        {QStringLiteral("codigo_representante"), v_codigo_representante},
        {QStringLiteral("codigo_cliente"), v_codigo_cliente},
        {QStringLiteral("sequencial_tabela_preco"), v_sequencial_tabela_preco},
        {QStringLiteral("sequencial_condicao_pagamento"), v_sequencial_condicao_pagamento},
    };
    db::Query atualiza(DataBaseName());
    // Opened before the releases are read with FOR UPDATE, so that their locks last until the
    // commit and nobody can change them between the comparison and the update.
    db::Transaction transacao(atualiza.database());
    // The releases are rewritten only as the row read them: none another
    // clerk added for the product meanwhile, none changed or removed.
    const qint64 lidas = confereLiberacoesLidas(d, parametros);
    atualiza.sql().setText(QString::fromUtf8(kSqlAtualiza));
    for (const db::Param& p : parametros)
        if (atualiza.findParam(p.name)) atualiza.paramByName(p.name).setValue(p.value);
    // Also runs when nothing was read; it then matches no release, the expected count is 0, and
    // the insert below does the work.
    atualiza.execSql();
    // A row that stands for 2 releases must update exactly 2; another count raises an error before
    // the commit is reached.
    db::requireWrittenAll(atualiza.rowsAffected(), lidas);
    // Nothing read means a new row or a standard product that had no release yet, so this is its
    // first one.
    if (lidas == 0) {
        db::Query insere(DataBaseName());
        insere.sql().setText(QString::fromUtf8(kSqlInsere));
        for (const db::Param& p : parametros)
            if (insere.findParam(p.name)) insere.paramByName(p.name).setValue(p.value);
        insere.paramByName(QStringLiteral("id_liberacao_preco"))
            .setValue(ProximoValorSequence(QStringLiteral("ZELTA_VEN.SQ_LIBERACAO_PRECO")));
        insere.execSql();
    }
    // Reached only if every statement succeeded. The stored values are noted after it, so a failed
    // write leaves the list empty.
    transacao.commit();
    // What the database now holds for the row, so that a later change of it compares with that.
    gravados_ = {{QStringLiteral("LIBERACOES"), qMax<qint64>(lidas, 1)}};
    // Picks from the parameters the columns that confereLiberacoesLidas compares; the upper-case
    // parameter name is the field's name. Under "Rede" the SQL stored a null weight whatever was
    // typed, so null is noted, or the next change would look like someone else's. The count noted
    // above is max(0, 1) = 1 after an insert and stays 3 after an update of 3.
    for (const db::Param& p : parametros) {
        const QString campo = p.name.toUpper();
        if (campo == QLatin1String("PESO_MINIMO_LIBERACAO"))
            gravados_.append({campo, CheckBox1->isChecked() ? QVariant() : p.value});
        else if (campo == QLatin1String("PRECO_LIBERADO") || campo == QLatin1String("COMISSAO") ||
                 campo == QLatin1String("ALTERA_COMISSAO") || campo == QLatin1String("VENDA_LIBERADA"))
            gravados_.append({campo, p.value});
    }
}

// Locks the releases behind a worksheet row and checks that they are still what the row was loaded
// with; returns how many there are, 0 for a row without any. It folds them as the worksheet query
// does and compares with the fields' old values, not with what the user has typed since. Call it
// inside the transaction that does the writing, because the locks end with that transaction.
qint64 TF_LiberacaoPrecoProduto::confereLiberacoesLidas(const db::DataSet& linha, const db::Params& chave) {
    db::Query le(DataBaseName());
    le.sql().setText(QString::fromUtf8(kSqlLeLiberacoes));
    for (const db::Param& p : chave)
        if (le.findParam(p.name)) le.paramByName(p.name).setValue(p.value);
    le.open();
    QVariant preco, altera, comissao, peso;
    bool mesmaVenda = true;
    // The worksheet groups by forced sale but the key does not include it, so this flag is checked
    // on each release rather than through a folded figure.
    const int venda = linha.fieldByName("VENDA_LIBERADA").oldValue().toInt();
    qint64 encontradas = 0;
    for (; !le.eof(); le.next(), ++encontradas) {
        agrega(preco, le.fieldByName("PRECO_LIBERADO").value(), true);
        agrega(altera, le.fieldByName("ALTERA_COMISSAO").value(), false);
        agrega(comissao, le.fieldByName("COMISSAO").value(), false);
        agrega(peso, le.fieldByName("PESO_MINIMO_LIBERACAO").value(), false);
        mesmaVenda = mesmaVenda && le.fieldByName("VENDA_LIBERADA").asInteger() == venda;
    }
    // An inserted row was never loaded, so it expects no releases whatever its LIBERACOES holds.
    // If another user has meanwhile created one for the same product, 1 is found against 0 and the
    // write is refused.
    const qint64 lidas = linha.state() == db::State::Insert ? 0 : linha.fieldByName("LIBERACOES").oldValue().toLongLong();
    // Tested first to give the more precise message: 2 loaded and 0 found means deleted, while 2
    // loaded and 1 or 3 found falls to the next test and means changed.
    if (lidas > 0 && encontradas == 0) throw db::DatabaseError(db::UpdateSQL::kRegistroExcluido);
    if (encontradas != lidas) throw db::DatabaseError(db::UpdateSQL::kRegistroAlterado);
    // There are no figures to compare here: the zeros shown for a standard product without a
    // release come from the query, not from a stored row.
    if (lidas == 0) return 0;
    // Two nulls are equal and a null differs from any value, including 0; a weight that went from
    // null to 0 therefore counts as a change.
    const auto igual = [&linha](const QVariant& agora, const char* campo) {
        const QVariant lido = linha.fieldByName(campo).oldValue();
        return nulo(agora) == nulo(lido) && (nulo(agora) || db::values::compare(agora, lido, false) == 0);
    };
    if (!mesmaVenda || !igual(preco, "PRECO_LIBERADO") || !igual(altera, "ALTERA_COMISSAO") ||
        !igual(comissao, "COMISSAO") || !igual(peso, "PESO_MINIMO_LIBERACAO"))
        throw db::DatabaseError(db::UpdateSQL::kRegistroAlterado);
    return lidas;
}

// Resolves the customer and then fills the rest in order: agent, price table, condition, and with
// them the worksheet. Text that is not a number converts to 0 and is looked up as code 0. An Abort
// thrown at one step ends the whole chain.
void TF_LiberacaoPrecoProduto::NumEdit2Exit() {
    Q_Entidade.close();
    Q_Entidade.paramByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(NumEdit2->text().trimmed().toLongLong());
    Q_Entidade.open();
    // Reset before the lookup, so that a code that is not found does not leave the previous
    // customer in force.
    v_codigo_cliente = 0;
    const QVariant id = Q_Entidade.isEmpty() ? QVariant() : Q_Entidade.fieldByName("ID_ENTIDADE").value();
    // An entity that exists but is not a customer gives a null here, which converts to 0.
    if (!id.isNull())
        v_codigo_cliente = BuscaValor(QStringLiteral("ZELTA_FIN.CLIENTE"), QStringLiteral("CODIGO_CLIENTE"),
                                      QStringLiteral("ID_ENTIDADE"), QString(), id)
                               .toLongLong();
    Label5->setText(Q_Entidade.isEmpty() ? QString() : Q_Entidade.fieldByName("FANTASIA").asString());
    // The code is cleared before the refusal because recusa throws; otherwise an inactive customer
    // would remain usable in the criteria.
    if (!id.isNull() && id.toLongLong() != 0 && EntidadeAtiva(id.toDouble()) == 0) {
        v_codigo_cliente = 0;
        recusa(NumEdit2,
               QStringLiteral("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
                              "Entidades! "),
               ui::mtError);
    }
    // An unknown customer gets here as 0. When no agent is linked to it, the refusal below covers
    // that case too.
    const QVariant representante = db::Query::scalar(QString::fromUtf8(kSqlRepresentantesDoCliente),
                                                     {{QStringLiteral("CLIENTE"), v_codigo_cliente}}, QVariant(),
                                                     DataBaseName());
    if (representante.isNull())
        recusa(NumEdit2,
               QStringLiteral("Atenção! O cliente informado não está parametrizado em nenhum Representante. Por "
                              "favor, verifique!"),
               ui::mtError);
    // Setting the text does not move the focus, so the exit handler has to be called to resolve
    // the suggested agent.
    NumEdit1->setText(representante.toString());
    NumEdit1Exit();
    // Must come after the agent is resolved, since the tables offered are those linked to
    // v_codigo_representante.
    const QVariant tabela = db::Query::scalar(
        QString::fromUtf8(kSqlTabelasRepresentante),
        {{QStringLiteral("CODIGO_EMPRESA"), empresa()}, {QStringLiteral("REPRESENTANTE"), v_codigo_representante}},
        QVariant(), DataBaseName());
    NumEdit3->setText(tabela.toString());
    NumEdit3Exit();
}

// Resolves the agent's entity code. An unknown entity, or one that is not an agent, returns
// quietly with 0, which keeps the worksheet disabled through criterios(); an inactive agent is
// refused with a message.
void TF_LiberacaoPrecoProduto::NumEdit1Exit() {
    Q_Entidade.close();
    Q_Entidade.paramByName(QStringLiteral("CODIGO_ENTIDADE")).setValue(NumEdit1->text().trimmed().toLongLong());
    Q_Entidade.open();
    v_codigo_representante = 0;
    const QVariant id = Q_Entidade.isEmpty() ? QVariant() : Q_Entidade.fieldByName("ID_ENTIDADE").value();
    const QVariant representante =
        id.isNull() ? QVariant()
                    : BuscaValor(QStringLiteral("ZELTA_FIN.REPRESENTANTE"), QStringLiteral("CODIGO_REPRESENTANTE"),
                                 QStringLiteral("ID_ENTIDADE"), QString(), id);
    Label2->setText(Q_Entidade.isEmpty() ? QString() : Q_Entidade.fieldByName("FANTASIA").asString());
    if (representante.isNull()) return;
    v_codigo_representante = representante.toLongLong();
    if (id.toLongLong() != 0 && EntidadeAtiva(id.toDouble()) == 0) {
        v_codigo_representante = 0;
        recusa(NumEdit1,
               QStringLiteral("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
                              "Entidades! "),
               ui::mtError);
    }
}

// Resolves the table number within the company, falling back to the customer's own table, and
// decides from its price type whether a payment condition applies. For a table found by number it
// ends in a reload, directly or through NumEdit4Exit.
void TF_LiberacaoPrecoProduto::NumEdit3Exit() {
    v_sequencial_tabela_preco = 0;
    db::Query q(DataBaseName());
    q.sql().setText(QString::fromUtf8(kSqlTabela));
    q.paramByName(QStringLiteral("CODIGO_EMPRESA")).setValue(empresa());
    q.paramByName(QStringLiteral("NUMERO_TABELA")).setValue(NumEdit3->text().trimmed());
    q.open();
    if (q.isEmpty()) {
        // Not a table of the company: the customer's own table instead.
        db::Query c(DataBaseName());
        c.sql().setText(QString::fromUtf8(kSqlTabelaDoCliente));
        c.paramByName(QStringLiteral("CLIENTE")).setValue(v_codigo_cliente);
        c.open();
        v_sequencial_tabela_preco = c.isEmpty() ? 0 : c.fieldByName("SEQUENCIAL_TABELA_PRECO").value().toLongLong();
        NumEdit3->setText(c.isEmpty() ? QString() : c.fieldByName("NUMERO_TABELA").asString());
        Label6->setText(c.isEmpty() ? QString() : c.fieldByName("DESCRICAO").asString());
        return;
    }
    v_sequencial_tabela_preco = q.fieldByName("SEQUENCIAL_TABELA_PRECO").value().toLongLong();
    Label6->setText(q.fieldByName("DESCRICAO").asString());
    // Set before the reload, since Q_ProdutosAfterOpen uses it for the quantity column's caption,
    // format and read-only state.
    v_variacao_unidade_vendida = q.fieldByName("VARIACAO_UNIDADE_VENDIDA").asInteger();
    if (q.fieldByName("TIPO_PRECO").asString() == u"UN") {
        // Releases on a table of single price carry no condition.
        NumEdit4->clear();
        NumEdit4->setEnabled(false);
        SpeedButton4->setEnabled(false);
        Label9->clear();
        // With 0 the worksheet matches releases whose condition is null, and the insert stores
        // null again.
        v_sequencial_condicao_pagamento = 0;
        b_executeClick();
        return;
    }
    // Undoes the lock left by a single-price table chosen earlier.
    NumEdit4->setEnabled(true);
    SpeedButton4->setEnabled(true);
    // Offers the condition from the customer's situation. Without one the field is blank, and
    // NumEdit4Exit loads the worksheet with condition 0.
    NumEdit4->setText(db::Query::scalar(QString::fromUtf8(kSqlCondicaoDoCliente),
                                        {{QStringLiteral("CLIENTE"), v_codigo_cliente}}, QVariant(), DataBaseName())
                          .toString());
    NumEdit4Exit();
}

// Resolves the condition code and reloads the worksheet. Blank is accepted as "no condition"; an
// unknown code, or one not allowed for this customer and table, is refused and the worksheet is
// not reloaded.
void TF_LiberacaoPrecoProduto::NumEdit4Exit() {
    v_sequencial_condicao_pagamento = 0;
    const QString codigo = NumEdit4->text().trimmed();
    if (codigo.isEmpty()) {
        Label9->clear();
        b_executeClick();
        return;
    }
    const QVariant condicao = BuscaValor(QStringLiteral("ZELTA_VEN.CONDICAO_PAGAMENTO"),
                                         QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"),
                                         QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), codigo);
    if (condicao.isNull()) {
        ui::Dialogs::messageBox(QStringLiteral("Condição não informada ou não cadastrada!"), QStringLiteral("Atenção"),
                                ui::MB_OK | ui::MB_ICONWARNING);
        NumEdit4->setFocus();
        throw Abort();
    }
    v_sequencial_condicao_pagamento = condicao.toLongLong();
    if (!CondicaoPermitidaNaTabela(v_codigo_cliente, condicao, v_sequencial_tabela_preco, DataBaseName())) {
        v_sequencial_tabela_preco = 0;
        Label9->clear();
        recusa(NumEdit4,
               QStringLiteral("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
               ui::mtWarning);
    }
    Label9->setText(BuscaValor(QStringLiteral("ZELTA_VEN.CONDICAO_PAGAMENTO"), QStringLiteral("DESCRICAO"),
                               QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), QString(), codigo)
                        .toString());
    b_executeClick();
}

// Opens the customer search and puts the chosen code through the same path as a typed one. Null
// means nothing was chosen, and the field keeps its text. The other search buttons work the same
// way.
void TF_LiberacaoPrecoProduto::SpeedButton8Click() {
    if (!F_PesquisaGlobal5) return;
    NumEdit2->setFocus();
    const QVariant r = F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaClientes), 1, 2, 3, pgWordSearch, QString());
    if (r.isNull()) return;
    NumEdit2->setText(r.toString());
    NumEdit2Exit();
}

void TF_LiberacaoPrecoProduto::SpeedButton2Click() {
    if (!F_PesquisaGlobal5) return;
    NumEdit1->setFocus();
    // Bound to the resolved customer, so the customer has to be entered before this search can
    // list an agent.
    const QVariant r = F_PesquisaGlobal5->Open(QString::fromUtf8(kSqlPesquisaRepresentantes),
                                               {{QStringLiteral("CLIENTE"), v_codigo_cliente}}, 1, 2, 3, pgWordSearch,
                                               QString());
    if (r.isNull()) return;
    NumEdit1->setText(r.toString());
    NumEdit1Exit();
}

void TF_LiberacaoPrecoProduto::SpeedButton3Click() {
    if (!F_PesquisaGlobal5) return;
    NumEdit3->setFocus();
    // Takes the same company and agent as the suggested table, so the list holds the tables that
    // suggestion is drawn from.
    const QVariant r = F_PesquisaGlobal5->Open(
        QString::fromUtf8(kSqlPesquisaTabelas),
        {{QStringLiteral("CODIGO_EMPRESA"), empresa()}, {QStringLiteral("REPRESENTANTE"), v_codigo_representante}}, 1, 1,
        3, pgWordSearch, QString());
    if (r.isNull()) return;
    NumEdit3->setText(r.toString());
    NumEdit3Exit();
}

void TF_LiberacaoPrecoProduto::SpeedButton4Click() {
    if (!F_PesquisaGlobal5) return;
    NumEdit4->setFocus();
    // The description comes first in this list and the code second, so the result is taken from
    // column 2, where the other searches take column 1.
    const QVariant r = F_PesquisaGlobal5->Open(
        SqlCondicoesPermitidas(QStringLiteral("DISTINCT P.DESCRICAO \"Descrição\", P.CODIGO_CONDICAO_PAGAMENTO \"Código\"")),
        {{QStringLiteral("CODIGO_CLIENTE"), v_codigo_cliente},
         {QStringLiteral("SEQUENCIAL_TABELA_PRECO"), v_sequencial_tabela_preco}},
        2, 1, 3, pgWordSearch, QString());
    if (r.isNull()) return;
    NumEdit4->setText(r.toString());
    NumEdit4Exit();
}

// Handles F3 in the product code column, and Tab or Enter in the commission column of a new row.
// Other keys are left to the grid, as key is not changed for them.
void TF_LiberacaoPrecoProduto::DTVProdutoKeyDown(int& key) {
    ui::GridColumn* coluna = DTVProduto->selectedColumn();
    if (key == Qt::Key_F3 && coluna && coluna->objectName() == u"DTVProdutoCODIGO_PRODUTO") {
        const QVariant codigo = PesquisaProdutoNaoPadrao();
        if (codigo.isNull()) return;
        // The dataset must be in edit before a field is assigned. The assignment then fires the
        // field's change handler, which loads the product's description and price.
        if (!editando(Q_Produtos)) Q_Produtos.edit();
        Q_Produtos.fieldByName("CODIGO_PRODUTO").setValue(codigo);
        return;
    }
    // Typing product after product: leaving the commission of a new row
    // saves it and starts the next one at its code.
    if ((key == Qt::Key_Tab || key == Qt::Key_Return || key == Qt::Key_Enter) && coluna &&
        coluna->objectName() == u"DTVProdutoCOMISSAO" && Q_Produtos.state() == db::State::Insert) {
        // If the row is refused, the exception stops here and no new row is started, so the user
        // stays on the one to correct.
        posta();
        Q_Produtos.append();
        DTVProduto->setSelectedColumn(DTVProduto->column(QStringLiteral("DTVProdutoCODIGO_PRODUTO")));
        // Marks the key as handled, so that the grid does not also move the selection away from
        // the code column just chosen.
        key = 0;
    }
}

void TF_LiberacaoPrecoProduto::DTVProdutoFocusedItemChanged() {
    ui::GridColumn* coluna = DTVProduto->selectedColumn();
    Panel1->setText(coluna && coluna->objectName() == u"DTVProdutoVENDA_LIBERADA" ? QString::fromUtf8(kDicaVendaLiberada)
                                                                                 : QString());
}

// Here the "Rede" box and the company's parameter decide alone; the table's variation is taken
// into account when the worksheet is next opened. The rows are not reloaded, and the new setting
// is applied to a row when it is posted.
void TF_LiberacaoPrecoProduto::CheckBox1Click() { DTVProdutoPESO_MINIMO->setReadOnly(!liberaQuantidade(false)); }

// The pending row is finished first; if it is refused, no new one is added.
void TF_LiberacaoPrecoProduto::B_AdicionaClick() {
    posta();
    Q_Produtos.append();
    DTVProduto->setFocus();
}

void TF_LiberacaoPrecoProduto::B_ExcluiClick() {
    // The popup menu item is not disabled along with the button, so an empty worksheet has to be
    // caught here.
    if (!Q_Produtos.active() || Q_Produtos.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    if (Q_Produtos.state() == db::State::Insert) Q_Produtos.cancel();
    // A pending edit of an existing row is written first. The after-post handler then brings its
    // old values up to date, and the comparison before the delete works with what is stored.
    posta();
    db::Query exclui(DataBaseName());
    // Covers the locking read, the delete and the check of the count, as in the post.
    db::Transaction transacao(exclui.database());
    exclui.sql().setText(QString::fromUtf8(kSqlExclui));
    const std::pair<const char*, QVariant> valores[] = {
        {"codigo_empresa", empresa()},
        {"codigo_cliente", v_codigo_cliente},
        {"codigo_representante", v_codigo_representante},
        {"sequencial_tabela_preco", v_sequencial_tabela_preco},
        {"sequencial_condicao_pagamento", v_sequencial_condicao_pagamento},
        {"sequencial_produto", Q_Produtos.fieldByName("SEQUENCIAL_PRODUTO").value()},
        {"data_vencimento", dia(ZozazoDateTimeEdit1->date())},
        {"data_vencimento_final", dia(ZozazoDateTimeEdit2->date())},
    };
    db::Params chave;
    for (const auto& [nome, valor] : valores) {
        // The same pairs go to the delete and to the locking read, so both address the same
        // releases.
        exclui.paramByName(QString::fromLatin1(nome)).setValue(valor);
        chave.push_back({QString::fromLatin1(nome), valor});
    }
    // Only the releases the row was read with: one another clerk changed or
    // added meanwhile is not deleted unseen.
    const qint64 lidas = confereLiberacoesLidas(Q_Produtos, chave);
    exclui.execSql();
    // The count must equal the number of releases just compared; otherwise an error is raised and
    // the commit is skipped.
    db::requireWrittenAll(exclui.rowsAffected(), lidas);
    transacao.commit();
    // A standard product does not disappear after its releases are deleted: the reload shows it
    // again with its table price and a released price of 0.
    b_executeClick();
}

// The list of standard products decides which products the worksheet shows without a release, so
// it is reloaded after the dialog closes, whether or not something changed there.
void TF_LiberacaoPrecoProduto::b_produtosClick() {
    auto* dialogo = new TF_LiberacaoPrecoProdutoPadrao(this);
    dialogo->showModal();
    dialogo->free();
    b_executeClick();
}

// Small dialog over the list of standard products. Adding and deleting go straight to the table
// with their own statements, and the read-only grid is reopened after each, so there is no pending
// row to save when it closes.
TF_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao(QWidget* owner)
    : TF_Single_Form5(owner), Q_ProdutosPadrao(DataBaseName(), QStringLiteral("Q_ProdutosPadrao")),
      DS_ProdutosPadrao(QStringLiteral("DS_ProdutosPadrao"), &Q_ProdutosPadrao) {
    setObjectName(QStringLiteral("F_LiberacaoPrecoProdutoPadrao"));
    setCaption(QStringLiteral("Produtos Padrão"));
    Q_ProdutosPadrao.sql().setText(QString::fromUtf8(kSqlProdutosPadrao));
    auto* corpo = new QWidget(this);
    auto* h = new QHBoxLayout(corpo);
    DBGrid1 = new ui::DataGrid(QStringLiteral("DBGrid1"), corpo);
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(&DS_ProdutosPadrao);
    DBGrid1->addColumn(QStringLiteral("col_CODIGO_PRODUTO"), QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"), 90);
    DBGrid1->addColumn(QStringLiteral("col_DESCRICAO"), QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 300);
    h->addWidget(DBGrid1, 1);
    auto* botoes = new QVBoxLayout;
    B_Adiciona = new ui::SpeedButton(QStringLiteral("B_Adiciona"), QStringLiteral("Adiciona"), corpo);
    B_Exclui = new ui::SpeedButton(QStringLiteral("B_Exclui"), QStringLiteral("Exclui"), corpo);
    botoes->addWidget(B_Adiciona);
    botoes->addWidget(B_Exclui);
    botoes->addStretch(1);
    h->addLayout(botoes);
    ClientLayout()->addWidget(corpo, 1);
    ui::bindClick(B_Adiciona, this, [this](QObject*) { B_AdicionaClick(); });
    ui::bindClick(B_Exclui, this, [this](QObject*) { B_ExcluiClick(); });
    resize(520, 380);
    fireCreate();
}

void TF_LiberacaoPrecoProdutoPadrao::FormShow(QObject* sender) {
    TF_Single_Form5::FormShow(sender);
    Q_ProdutosPadrao.close();
    Q_ProdutosPadrao.open();
}

// The search offers only products not yet in the list, which keeps a product from being added
// twice. The INSERT ... SELECT turns the chosen code into the product's internal key, and inserts
// nothing if the code no longer exists.
void TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick() {
    const QVariant codigo = PesquisaProdutoNaoPadrao();
    if (codigo.isNull()) return;
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("INSERT INTO zelta_ven.liberacao_preco_produto(id_liberacao_preco_produto, sequencial_produto)"
                                   "SELECT zelta_ven.sq_liberacao_preco_produto.nextval, sequencial_produto"
                                   "  FROM zelta_ven.produto"
                                   " WHERE codigo_produto = :codigo_produto"));
    q.paramByName(QStringLiteral("codigo_produto")).setValue(codigo);
    q.execSql();
    // Reopened rather than appended to, so that the new product appears in its place in the
    // numeric order.
    Q_ProdutosPadrao.close();
    Q_ProdutosPadrao.open();
}

// Takes the product off the standard list only; its releases stay. Those that match the criteria
// still appear in the worksheet, now with PADRAO 0, and a product without one drops out of it.
void TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick() {
    if (!Q_ProdutosPadrao.active() || Q_ProdutosPadrao.isEmpty()) return;
    if (ui::Dialogs::messageDlg(QStringLiteral("Deseja excluir registro?"), ui::mtConfirmation, ui::mbYesNo) !=
        ui::mrYes)
        return;
    db::Query q(DataBaseName());
    q.sql().setText(QStringLiteral("DELETE zelta_ven.liberacao_preco_produto WHERE sequencial_produto = :sequencial_produto"));
    q.paramByName(QStringLiteral("sequencial_produto"))
        .setValue(Q_ProdutosPadrao.fieldByName("SEQUENCIAL_PRODUTO").value());
    q.execSql();
    Q_ProdutosPadrao.close();
    Q_ProdutosPadrao.open();
}

} // namespace zelta
